# Turns every character outside ASCII in a manual page written in UTF-8 into groff's escape for
# it (× becomes \[u00D7]), with groff's own preconv: man then shows the character in a UTF-8
# locale and its nearest ASCII form ("x", "->") in any other, where the raw bytes would show as
# question marks.
# Usage: cmake -DPRECONV=... -DINPUT=... -DOUTPUT=... -P RoffEscapes.cmake

cmake_minimum_required(VERSION 3.16)

# -r: no .lf requests, which would name the build folder's file in the page.
execute_process(COMMAND "${PRECONV}" -r -e UTF-8 "${INPUT}" OUTPUT_FILE "${OUTPUT}"
                RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "preconv failed on ${INPUT} (${status}): ${error}")
endif()
