# Every target of ours builds with the same strict warnings; third-party headers come in as SYSTEM.
add_library(wispdeck_warnings INTERFACE)
target_compile_options(wispdeck_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference
    -Wimplicit-fallthrough -Werror)

add_library(wispdeck_sanitize INTERFACE)
if(KILN_SANITIZE)
    target_compile_options(wispdeck_sanitize INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(wispdeck_sanitize INTERFACE -fsanitize=address,undefined)
endif()
