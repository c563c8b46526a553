# Runs scdoc, which reads its source on standard input and writes the page on standard output.
# Usage: cmake -DSCDOC=... -DINPUT=... -DOUTPUT=... -P Scdoc.cmake

cmake_minimum_required(VERSION 3.16)

execute_process(COMMAND "${SCDOC}" INPUT_FILE "${INPUT}" OUTPUT_FILE "${OUTPUT}"
                RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "scdoc failed on ${INPUT} (${status}): ${error}")
endif()
