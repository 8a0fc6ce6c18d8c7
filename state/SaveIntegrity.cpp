/*
 * Builds the scramble map at compile time and walks a save text once to sum its integrity value.
 * Both operations depend solely on the text passed in and the constants of the class, so no state
 * lasts between calls.
 */
#include "state/SaveIntegrity.h"

#include <array>

namespace wispdeck {

namespace {

// Starts from the identity, so bytes outside the table map to themselves, then overwrites the
// table's own entries. The space at index 0 becomes the u at index 39, and u becomes (39 + 39) %
// 78 = 0, the space again.
constexpr std::array<char, 256> MakeScramble() {
    std::array<char, 256> map{};
    for (int c = 0; c < 256; ++c) {
        map[static_cast<std::size_t>(c)] = static_cast<char>(c);
    }
    const std::string_view table = SaveIntegrity::kScrambleTable;
    for (std::size_t i = 0; i < table.size(); ++i) {
        map[static_cast<unsigned char>(table[i])] = table[(i + 39) % table.size()];
    }
    return map;
}

constexpr bool EachOnce(std::string_view table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            if (table[i] == table[j]) {
                return false;
            }
        }
    }
    return true;
}

static_assert(SaveIntegrity::kScrambleTable.size() == 78 && EachOnce(SaveIntegrity::kScrambleTable));
static_assert(SaveIntegrity::kPositionModulus > 3);

constexpr std::array<char, 256> kScramble = MakeScramble();

bool Dropped(char c) {
    switch (c) {
        case '[':
        case ']':
        case '{':
        case '}':
        case ':':
        case ',':
        case '"':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<std::int64_t> SaveIntegrity::TokenValue(std::string_view save) {
    const std::size_t start = save.find(kMarker);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t comma = save.find(',', start + kMarker.size());
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view cut = save.substr(start, comma - start + 1);
    // Lower-casing, which the format also asks for, changes no character's value, so it is left out.
    std::uint64_t sum = static_cast<std::uint64_t>(kSeed);
    // Counts the summed characters alone: neither a cut piece nor dropped punctuation moves it. If
    // a:12 is what remains, the colon goes and the steps are 0 - 1, 1 + 1 and 2 + 2, so the seed
    // grows by 5.
    std::uint64_t index = 0;
    std::size_t at = 0;
    std::size_t nextCut = save.find(cut);
    while (at < save.size()) {
        if (at == nextCut) {
            at += cut.size();
            nextCut = save.find(cut, at);
            continue;
        }
        const char c = save[at++];
        if (Dropped(c)) {
            continue;
        }
        const std::int32_t value = (c >= '0' && c <= '9') ? c - '0' : -1;
        const auto step = static_cast<std::int32_t>(index % kPositionModulus) + value;
        // The sum is unsigned so that overflow wraps instead of being undefined; a step of -1 is
        // widened with its sign first and so subtracts one.
        sum += static_cast<std::uint64_t>(static_cast<std::int64_t>(step));
        ++index;
    }
    return static_cast<std::int64_t>(sum);
}

std::string SaveIntegrity::Rot39(std::string_view input) {
    std::string output(input);
    for (char& c : output) {
        c = kScramble[static_cast<unsigned char>(c)];
    }
    return output;
}

}  // namespace wispdeck
