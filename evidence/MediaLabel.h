#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "evidence/EvidenceCapture.h"

namespace wispdeck::MediaLabel {

// The paper label of a desk prop: each entry's kind on a line, in list order, except that two or more
// ghost parts share one aggregate line where the first of them stands. At most `maxLines` lines (0: no
// limit); "Nothing" for an empty list.
std::string Build(const std::vector<EvidenceCapture::FocalEvidence>& entries,
                  const std::function<bool(std::string_view)>& isGhostPart, std::size_t maxLines);

}  // namespace wispdeck::MediaLabel
