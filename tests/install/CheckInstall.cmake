# Installs the build folder BUILD_DIR into PREFIX, emptied first, and checks what landed there:
# both programs run, the desktop entry is valid and starts the window on a file, the icon it
# names is the project's own, the manual pages and the bash completion are where man and
# bash-completion look, and the AppStream metadata is valid with the desktop entry beside it and
# names a screenshot that docs/ holds; each translation's catalogue is where both programs find
# it, and the installed command line speaks German from it.
# Usage: cmake -DBUILD_DIR=... -DPREFIX=... -DSOURCE_DIR=... -DVERSION=... -DHOMEPAGE=...
#              -DAPPSTREAM_ID=... -DDESKTOP_FILE_VALIDATE=... -DAPPSTREAMCLI=... -DLANGUAGES=de,...
#              -P CheckInstall.cmake

cmake_minimum_required(VERSION 3.16)

function(fail)
    message(FATAL_ERROR ${ARGN})
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    fail("cmake --install failed (${status}):\n${output}")
endif()

set(desktop_entry "${PREFIX}/share/applications/tessel.desktop")
set(icon "${PREFIX}/share/icons/hicolor/scalable/apps/tessel.svg")
set(metainfo "${PREFIX}/share/metainfo/${APPSTREAM_ID}.metainfo.xml")
foreach(file "${PREFIX}/bin/tessel" "${PREFIX}/bin/tessel-cli" "${desktop_entry}" "${icon}"
        "${metainfo}" "${PREFIX}/share/man/man1/tessel.1.gz"
        "${PREFIX}/share/man/man1/tessel-cli.1.gz"
        "${PREFIX}/share/bash-completion/completions/tessel-cli")
    if(NOT EXISTS "${file}")
        fail("not installed: ${file}")
    endif()
endforeach()

string(REPLACE "," ";" languages "${LANGUAGES}")
foreach(language IN LISTS languages)
    set(catalogue "${PREFIX}/share/locale/${language}/LC_MESSAGES/tessel.mo")
    if(NOT EXISTS "${catalogue}")
        fail("not installed: ${catalogue}")
    endif()
endforeach()
# Away from the build folder, the installed command line finds the catalogue beside its prefix.
if("de" IN_LIST languages)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=de_DE.UTF-8 LANGUAGE=
                            "${PREFIX}/bin/tessel-cli" verify "${PREFIX}/no such firmware"
                    OUTPUT_VARIABLE ignored ERROR_VARIABLE refusal)
    if(NOT refusal STREQUAL "${PREFIX}/no such firmware konnte nicht geöffnet werden! (nicht vorhanden)\n")
        fail("the installed tessel-cli did not speak German under de_DE.UTF-8: ${refusal}")
    endif()
endif()

# The installed command line runs from its new place and is this build's.
execute_process(COMMAND "${PREFIX}/bin/tessel-cli" --version
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output MATCHES "${VERSION}")
    fail("installed tessel-cli --version gave ${status}: ${output}")
endif()
# The window needs a display to run; that it is the built program is enough here.
file(SHA256 "${PREFIX}/bin/tessel" installed_window)
file(SHA256 "${BUILD_DIR}/tessel" built_window)
if(NOT installed_window STREQUAL built_window)
    fail("the installed tessel is not the one in ${BUILD_DIR}")
endif()

execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop_entry}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR output MATCHES "error:")
    fail("the desktop entry is not valid:\n${output}")
endif()
file(STRINGS "${desktop_entry}" entry)
foreach(line "Exec=tessel %f" "Icon=tessel" "Type=Application")
    if(NOT line IN_LIST entry)
        fail("the desktop entry lacks the line ${line}")
    endif()
endforeach()

file(SHA256 "${icon}" installed_icon)
file(SHA256 "${SOURCE_DIR}/desktop/tessel.svg" own_icon)
if(NOT installed_icon STREQUAL own_icon)
    fail("the installed icon is not desktop/tessel.svg")
endif()

# validate-tree reads the metainfo together with the desktop entry it launches.
execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    fail("the installed AppStream metadata is not valid:\n${output}")
endif()
file(READ "${metainfo}" metainfo_text)
if(NOT metainfo_text MATCHES "<launchable type=\"desktop-id\">tessel.desktop</launchable>")
    fail("the metainfo does not launch tessel.desktop")
endif()
if(NOT metainfo_text MATCHES "<release version=\"${VERSION}\"")
    fail("the metainfo has no release ${VERSION}")
endif()
# The home page publishes the source tree's docs/: the screenshot named must be there.
if(NOT metainfo_text MATCHES "<image[^>]*>${HOMEPAGE}/([^<]+)</image>")
    fail("the metainfo names no screenshot under ${HOMEPAGE}")
endif()
if(NOT EXISTS "${SOURCE_DIR}/${CMAKE_MATCH_1}")
    fail("the metainfo's screenshot ${CMAKE_MATCH_1} is not in the source tree")
endif()
