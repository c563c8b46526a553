# tessel_windows_version(TARGET DESCRIPTION): gives the Windows program TARGET a version resource
# (packaging/windows/version.rc.in) with the project's version, so that Explorer's Properties,
# Details names the program, its version and its maker.

function(tessel_windows_version target description)
    set(TESSEL_RC_NAME ${target})
    set(TESSEL_RC_DESCRIPTION "${description}")
    string(SUBSTRING "${TESSEL_RELEASE_DATE}" 0 4 TESSEL_RC_YEAR)
    set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${resource} @ONLY)
    target_sources(${target} PRIVATE ${resource})
endfunction()
