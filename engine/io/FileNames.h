#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace kiln {

// Characters no file name may hold on any platform the game's files travel to: NUL, the control
// characters 1 to 31, '/' and '\'.
class FileNames {
public:
    static bool IsInvalidCharacter(char c);
    // The invalid characters, NUL first; the view's size counts the NUL.
    static std::string_view InvalidCharacters();
    static bool ContainsInvalidCharacter(std::string_view name);
    // Non-empty, not "." or "..", and free of invalid characters.
    static bool IsValid(std::string_view name);
    // A moment as file names carry it, "yyyyMMdd" `between` "HHmmss", so names sort as the moments do.
    // `sinceEpoch` is a clock reading's time since its epoch, UTC or local.
    static std::string Stamp(std::chrono::microseconds sinceEpoch, char between);
};

}  // namespace kiln
