#pragma once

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
};

}  // namespace kiln
