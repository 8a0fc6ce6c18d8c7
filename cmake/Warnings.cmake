# Every target of ours builds with the same strict warnings; third-party headers come in as SYSTEM.
# The presets and CI turn them into errors; a plain build only shows them, since a newer or older
# compiler than CI's can raise ones we have not seen yet and should not stop someone building the game.
option(KILN_WERROR "Treat compiler warnings as errors (on in the presets and CI)" OFF)

add_library(wispdeck_warnings INTERFACE)
target_compile_options(wispdeck_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference
    -Wimplicit-fallthrough)
if(KILN_WERROR)
    target_compile_options(wispdeck_warnings INTERFACE -Werror)
endif()

add_library(wispdeck_sanitize INTERFACE)
if(KILN_SANITIZE)
    target_compile_options(wispdeck_sanitize INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(wispdeck_sanitize INTERFACE -fsanitize=address,undefined)
endif()
if(KILN_TSAN)
    if(KILN_SANITIZE)
        message(FATAL_ERROR "KILN_TSAN and KILN_SANITIZE cannot share a build: pick one sanitizer")
    endif()
    target_compile_options(wispdeck_sanitize INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(wispdeck_sanitize INTERFACE -fsanitize=thread)
endif()
