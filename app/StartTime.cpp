/*
 * Reads a UTC timestamp by checking the separators at their fixed places, then the numbers between
 * them, then whether the date exists.
 */
#include "app/StartTime.h"

#include <charconv>

namespace wispdeck {

namespace {

// The number must fill all count characters: "1x" fails because parsing stops before the end.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) {
        return false;
    }
    const char* begin = text.data() + at;
    auto [ptr, ec] = std::from_chars(begin, begin + count, out);
    return ec == std::errc() && ptr == begin + count;
}

}  // namespace

std::optional<kiln::UtcTime> ParseStartTime(std::string_view text) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length comes first, as it makes the indexing that follows valid; 20 is the form without
    // a fraction.
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text.back() != 'Z') {
        return std::nullopt;
    }
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) ||
        !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s)) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Second 60 is let through and runs over: 23:59:60 becomes 00:00:00 of the next day.
    if (!date.ok() || h > 23 || mi > 59 || s > 60) {
        return std::nullopt;
    }
    microseconds fraction{0};
    std::string_view rest = text.substr(19, text.size() - 20);
    if (!rest.empty()) {
        if (rest[0] != '.' || rest.size() < 2 || rest.size() > 7) {
            return std::nullopt;
        }
        int value = 0;
        if (!Digits(rest, 1, rest.size() - 1, value)) {
            return std::nullopt;
        }
        // Pads to six digits: ".25" gives 25, then four rounds make it 250000 microseconds.
        for (std::size_t i = rest.size() - 1; i < 6; ++i) {
            value *= 10;
        }
        fraction = microseconds(value);
    }
    return time_point_cast<microseconds>(sys_days{date} + hours{h} + minutes{mi} + seconds{s}) + fraction;
}

}  // namespace wispdeck
