// libFuzzer target of the save and settings readers; scripts/fuzz runs it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/SaveOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string broke = wispdeck::fuzz::CheckSaveRoundTrip(input);
    if (!broke.empty()) {
        std::fprintf(stderr, "save oracle: %s\n", broke.c_str());
        std::abort();
    }
    return 0;
}
