/*
 * Checks file names against a fixed set of forbidden characters and turns clock readings into
 * sortable name parts. The functions keep no state.
 */
#include "engine/io/FileNames.h"

#include <fmt/format.h>

#include <algorithm>

namespace kiln {

namespace {

// Must list the same characters as the test in IsInvalidCharacter.
constexpr char kInvalid[] = {'\0',   '\x01', '\x02', '\x03', '\x04', '\x05', '\x06', '\x07', '\x08',
                             '\x09', '\x0a', '\x0b', '\x0c', '\x0d', '\x0e', '\x0f', '\x10', '\x11',
                             '\x12', '\x13', '\x14', '\x15', '\x16', '\x17', '\x18', '\x19', '\x1a',
                             '\x1b', '\x1c', '\x1d', '\x1e', '\x1f', '/',    '\\'};

}  // namespace

bool FileNames::IsInvalidCharacter(char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass as a control
    // character without this cast.
    auto byte = static_cast<unsigned char>(c);
    return byte < 32 || c == '/' || c == '\\';
}

std::string_view FileNames::InvalidCharacters() {
    // The explicit size is needed because the leading NUL would otherwise end the view at length
    // zero.
    return std::string_view(kInvalid, sizeof kInvalid);
}

bool FileNames::ContainsInvalidCharacter(std::string_view name) {
    return std::any_of(name.begin(), name.end(), IsInvalidCharacter);
}

bool FileNames::IsValid(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && !ContainsInvalidCharacter(name);
}

std::string FileNames::Stamp(std::chrono::microseconds sinceEpoch, char between) {
    using namespace std::chrono;
    const sys_time<microseconds> moment(sinceEpoch);
    // Rounding down keeps times before the epoch right: one second before it gives 19691231 and
    // 235959. Fractions of a second are dropped, so two moments within one second share a stamp.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(moment - day)};
    return fmt::format("{:04}{:02}{:02}{}{:02}{:02}{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), between,
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

}  // namespace kiln
