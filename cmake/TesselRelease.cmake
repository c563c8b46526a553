# TESSEL_RELEASE_DATE (YYYY-MM-DD, set beside the version) in the other forms that the release's
# files need: TESSEL_RELEASE_EPOCH, seconds since 1970 at its midnight UTC, which pins the date a
# generated manual page shows; TESSEL_RELEASE_RFC2822, the form of a Debian changelog's trailer.

foreach(form "EPOCH;+%s" "RFC2822;-R")
    list(GET form 0 name)
    list(GET form 1 format)
    execute_process(COMMAND date -u -d "${TESSEL_RELEASE_DATE} 00:00:00 UTC" ${format}
                    RESULT_VARIABLE status OUTPUT_VARIABLE TESSEL_RELEASE_${name}
                    ERROR_VARIABLE error OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "TESSEL_RELEASE_DATE ${TESSEL_RELEASE_DATE} is not a date: ${error}")
    endif()
endforeach()
