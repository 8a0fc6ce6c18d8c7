/*
 * Builds the label in two passes over the entries: the first counts the ghost parts to choose the
 * shared wording, the second writes the lines in list order.
 */
#include "evidence/MediaLabel.h"

#include <algorithm>

namespace wispdeck::MediaLabel {

namespace {

const char* AggregateLine(std::size_t ghostParts) {
    switch (ghostParts) {
        case 2:
            return "partial ghost\n";
        case 3:
            return "majority ghost\n";
        default:
            return "full ghost\n";
    }
}

}  // namespace

std::string Build(const std::vector<EvidenceCapture::FocalEvidence>& entries,
                  const std::function<bool(std::string_view)>& isGhostPart, std::size_t maxLines) {
    if (entries.empty()) {
        return "Nothing";
    }
    // The count covers the whole list, even entries that maxLines later cuts off, so the wording
    // reflects what was captured rather than what fits.
    const auto ghostParts = static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(),
                      [&](const EvidenceCapture::FocalEvidence& entry) { return isGhostPart(entry.type); }));
    const bool aggregate = ghostParts >= 2;
    std::string label;
    std::size_t lines = 0;
    bool aggregated = false;
    for (const EvidenceCapture::FocalEvidence& entry : entries) {
        if (maxLines != 0 && lines >= maxLines) {
            break;
        }
        if (aggregate && isGhostPart(entry.type)) {
            if (aggregated) {
                continue;
            }
            aggregated = true;
            label += AggregateLine(ghostParts);
        } else {
            label += entry.type + "\n";
        }
        // Ghost parts folded into the aggregate line never get here, so they use up none of
        // maxLines.
        ++lines;
    }
    return label;
}

}  // namespace wispdeck::MediaLabel
