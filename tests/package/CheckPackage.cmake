# Builds the Debian package of BUILD_DIR into OUT_DIR, emptied first, and checks it: the files it
# holds and their owners and modes, its control fields (the run-time dependencies among them,
# found by dpkg-shlibdeps), that its programs and manual pages work from the unpacked tree, and
# that lintian finds no error and no warning.
# Usage: cmake -DBUILD_DIR=... -DOUT_DIR=... -DVERSION=... -DSUMMARY=... -DAPPSTREAM_ID=...
#              -DCPACK=... -DDPKG=... -DDPKG_DEB=... -DLINTIAN=... -DMAN=... -DLANGUAGES=de,...
#              -P CheckPackage.cmake

cmake_minimum_required(VERSION 3.16)

function(fail)
    message(FATAL_ERROR ${ARGN})
endfunction()

# Runs a command; its standard output goes to `variable`, and any failure ends the test.
function(run variable)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                    ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        string(REPLACE ";" " " shown "${ARGN}")
        fail("${shown} failed (${status}):\n${output}${error}")
    endif()
    set(${variable} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${OUT_DIR}")
run(ignored "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${OUT_DIR}")
run(arch "${DPKG}" --print-architecture)
string(STRIP "${arch}" arch)
set(deb "${OUT_DIR}/tessel_${VERSION}_${arch}.deb")
if(NOT EXISTS "${deb}")
    file(GLOB made "${OUT_DIR}/*.deb")
    fail("cpack did not write ${deb}; it wrote: ${made}")
endif()

# The files, exactly; each owned by root, programs executable, everything else read-only.
set(programs usr/bin/tessel usr/bin/tessel-cli)
set(data
    usr/share/applications/tessel.desktop
    usr/share/icons/hicolor/scalable/apps/tessel.svg
    usr/share/metainfo/${APPSTREAM_ID}.metainfo.xml
    usr/share/man/man1/tessel.1.gz
    usr/share/man/man1/tessel-cli.1.gz
    usr/share/bash-completion/completions/tessel-cli
    usr/share/doc/tessel/copyright
    usr/share/doc/tessel/changelog.gz)
string(REPLACE "," ";" languages "${LANGUAGES}")
foreach(language IN LISTS languages)
    list(APPEND data usr/share/locale/${language}/LC_MESSAGES/tessel.mo)
endforeach()
run(listing "${DPKG_DEB}" --contents "${deb}")
string(REPLACE "\n" ";" listing "${listing}")
set(files)
foreach(line IN LISTS listing)
    if(line STREQUAL "")
        continue()
    endif()
    if(NOT line MATCHES "^([-d])([rwx-]+) root/root +[0-9]+ [^ ]+ [^ ]+ \\./(.*)$")
        fail("not a plain file or folder owned by root: ${line}")
    endif()
    set(kind "${CMAKE_MATCH_1}")
    set(mode "${CMAKE_MATCH_2}")
    string(REGEX REPLACE "/$" "" path "${CMAKE_MATCH_3}")
    if(kind STREQUAL "d" OR path IN_LIST programs)
        set(expected_mode "rwxr-xr-x")
    else()
        set(expected_mode "rw-r--r--")
        list(APPEND files "${path}")
    endif()
    if(NOT mode STREQUAL expected_mode)
        fail("${path} has the mode ${mode}, not ${expected_mode}")
    endif()
    if(NOT path MATCHES "^usr(/|$)")
        fail("the package puts ${path} outside /usr")
    endif()
endforeach()
foreach(program IN LISTS programs)
    if(NOT "${listing}" MATCHES "\\./${program}(;|$)")
        fail("the package lacks ${program}")
    endif()
endforeach()
list(SORT files)
list(SORT data)
if(NOT files STREQUAL data)
    string(REPLACE ";" "\n  " files "${files}")
    string(REPLACE ";" "\n  " data "${data}")
    fail("the package's files:\n  ${files}\nare not the expected:\n  ${data}")
endif()

# The control fields.
foreach(field "Package=tessel" "Version=${VERSION}" "Architecture=${arch}"
        "Section=graphics" "Priority=optional")
    string(REPLACE "=" ";" field "${field}")
    list(GET field 0 name)
    list(GET field 1 expected)
    run(value "${DPKG_DEB}" --field "${deb}" ${name})
    string(STRIP "${value}" value)
    if(NOT value STREQUAL expected)
        fail("${name}: ${value}, not ${expected}")
    endif()
endforeach()
run(maintainer "${DPKG_DEB}" --field "${deb}" Maintainer)
if(NOT maintainer MATCHES "^[^<]+ <[^ <>]+@[^ <>]+>\n$")
    fail("Maintainer is not a name and a mail address: ${maintainer}")
endif()
run(description "${DPKG_DEB}" --field "${deb}" Description)
string(REPLACE "\n" ";" description "${description}")
list(GET description 0 synopsis)
list(LENGTH description lines)
if(NOT synopsis STREQUAL SUMMARY OR lines LESS 3)
    fail("Description is not the summary and a longer text:\n${description}")
endif()
# The toolkit's own translations, which the window's German needs for its stock texts.
run(recommends "${DPKG_DEB}" --field "${deb}" Recommends)
if(NOT recommends MATCHES "(^|, )wx3\\.2-i18n")
    fail("Recommends lacks wx3.2-i18n: ${recommends}")
endif()
# dpkg-shlibdeps found the libraries the programs link: the toolkit and libpng among them.
run(depends "${DPKG_DEB}" --field "${deb}" Depends)
foreach(library libc6 libstdc\\+\\+6 libpng16-16 libwxgtk3\\.2)
    if(NOT depends MATCHES "(^|, )${library}")
        fail("Depends lacks ${library}: ${depends}")
    endif()
endforeach()

# The unpacked programs run, and the manual pages format without a warning.
set(tree "${OUT_DIR}/unpacked")
run(ignored "${DPKG_DEB}" --extract "${deb}" "${tree}")
run(version "${tree}/usr/bin/tessel-cli" --version)
if(NOT version STREQUAL "tessel-cli (Tessel) ${VERSION}\n")
    fail("the packaged tessel-cli --version printed ${version}")
endif()
# The unpacked command line finds its catalogue from where it lies, in the user's language.
if("de" IN_LIST languages)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=de_DE.UTF-8 LANGUAGE=
                            "${tree}/usr/bin/tessel-cli" info "${OUT_DIR}/no such firmware"
                    OUTPUT_VARIABLE ignored ERROR_VARIABLE refusal)
    if(NOT refusal STREQUAL "${OUT_DIR}/no such firmware konnte nicht geöffnet werden! (nicht vorhanden)\n")
        fail("the packaged tessel-cli did not speak German under de_DE.UTF-8: ${refusal}")
    endif()
endif()
foreach(page tessel tessel-cli)
    execute_process(COMMAND "${MAN}" --warnings -l "${tree}/usr/share/man/man1/${page}.1.gz"
                    RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
    if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT text MATCHES "SYNOPSIS")
        fail("man ${page} (${status}):\n${warnings}")
    endif()
endforeach()

# lintian: an error or a warning fails; the remaining notes are shown.
execute_process(COMMAND "${LINTIAN}" --fail-on error,warning --display-info "${deb}"
                RESULT_VARIABLE status OUTPUT_VARIABLE tags ERROR_VARIABLE error)
message(STATUS "lintian:\n${tags}")
if(NOT status EQUAL 0)
    fail("lintian (${status}) found errors or warnings:\n${tags}${error}")
endif()
