# Run at every build: writes the git commit into a header, touching the file only when the commit
# changed, so a new commit rebuilds one source file and nothing else.
execute_process(COMMAND git rev-parse --short=12 HEAD
                WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE commit
                OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET
                RESULT_VARIABLE failed)
if(failed OR NOT commit)
    set(commit "unknown")
endif()
set(text "#pragma once\n#define KILN_BUILD_ID \"${commit}\"\n")
set(old "")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
    file(WRITE ${OUTPUT} "${text}")
endif()
