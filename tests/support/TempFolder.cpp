/*
 * Creates a uniquely named folder and deletes it on destruction.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kiln::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wispdeck-test-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("TempFolder: mkdtemp failed");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error_code, a failed removal does not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace kiln::testing
