# Every target of the project builds with the same warnings, as private options.
function(tessel_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(TESSEL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
