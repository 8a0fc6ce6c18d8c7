#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wispdeck {

// The save's integrity value and the legacy scramble. The seed, the modulus and the table are part of
// the save format: every save ever written was checked or scrambled with them, so changing any of them
// turns every existing save into a "tampered" one (or a legacy text that no longer parses) and the
// player would lose the game. They may never change.
class SaveIntegrity {
public:
    static constexpr std::int64_t kSeed = 7'355'608'131'459'871'233;
    static constexpr std::int32_t kPositionModulus = 9973;
    // 78 characters, each once; the scramble replaces each by the one 39 places on, so it undoes itself.
    static constexpr std::string_view kScrambleTable =
        " hQ3TUi516E-9GO],'/t:kC?syAW+KFzZDSBLY}u8_lmdjRP!V4IN.{ov72\"xq0rJHep[wcXgnaMbf";
    static constexpr std::string_view kMarker = "\"prevAlignmentScore\":";

    // The integrity value of a save text: the key, its value and the comma after it are cut (every
    // occurrence of that piece), the JSON punctuation []{}:," and quotes are dropped, and the sum starts
    // at the seed and adds (index mod modulus) + v for each remaining character, v being a digit's
    // value and -1 for anything else. Bytes are characters: the game writes its saves as pure ASCII.
    // None when the text holds no marker followed by a comma.
    static std::optional<std::int64_t> TokenValue(std::string_view save);

    // The legacy substitution; characters outside the table stay as they are.
    static std::string Rot39(std::string_view input);
};

}  // namespace wispdeck
