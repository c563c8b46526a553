# A cross-build takes the header-only libraries (CLI11, nlohmann/json, tl::expected and
# stb_image_resize) from Debian's packages, as the Linux build does, but must not see the rest of
# /usr/include, whose zlib, libpng and C library headers are Linux's. So the build folder gets a
# folder of links to those headers alone, and each library a small package file naming it, which
# find_package reads through <Name>_DIR.
set(TESSEL_HEADER_ONLY_DIR ${CMAKE_BINARY_DIR}/header-only)
set(_tessel_config_dir ${CMAKE_BINARY_DIR}/header-only-config)
file(MAKE_DIRECTORY ${TESSEL_HEADER_ONLY_DIR} ${_tessel_config_dir})
foreach(_tessel_header CLI nlohmann tl stb/stb_image_resize.h)
    get_filename_component(_tessel_name ${_tessel_header} NAME)
    if(NOT EXISTS /usr/include/${_tessel_header})
        message(FATAL_ERROR "/usr/include/${_tessel_header} is missing: see WINDOWS_PACKAGES")
    endif()
    file(CREATE_LINK /usr/include/${_tessel_header} ${TESSEL_HEADER_ONLY_DIR}/${_tessel_name}
         SYMBOLIC)
endforeach()

function(_tessel_header_only_package package target version)
    set(_dir ${_tessel_config_dir}/${package})
    file(MAKE_DIRECTORY ${_dir})
    file(WRITE ${_dir}/${package}Config.cmake
         "if(NOT TARGET ${target})\n"
         "    add_library(${target} INTERFACE IMPORTED)\n"
         "    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES\n"
         "                          ${TESSEL_HEADER_ONLY_DIR})\n"
         "endif()\n")
    file(WRITE ${_dir}/${package}ConfigVersion.cmake
         "set(PACKAGE_VERSION ${version})\n"
         "if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)\n"
         "    set(PACKAGE_VERSION_COMPATIBLE FALSE)\n"
         "else()\n"
         "    set(PACKAGE_VERSION_COMPATIBLE TRUE)\n"
         "endif()\n")
    set(${package}_DIR ${_dir} CACHE PATH "Package file of the header-only ${package}" FORCE)
endfunction()

_tessel_header_only_package(CLI11 CLI11::CLI11 2.1.2)
_tessel_header_only_package(nlohmann_json nlohmann_json::nlohmann_json 3.11.2)
_tessel_header_only_package(tl-expected tl::expected 1.0.0)

# Debian builds stb's implementation into a Linux library of its own; here it is compiled in.
set(_tessel_stb_source ${CMAKE_BINARY_DIR}/generated/StbImageResize.c)
file(WRITE ${_tessel_stb_source}
     "#define STB_IMAGE_RESIZE_IMPLEMENTATION\n#include <stb_image_resize.h>\n")
add_library(tessel_stb STATIC ${_tessel_stb_source})
target_include_directories(tessel_stb SYSTEM PUBLIC ${TESSEL_HEADER_ONLY_DIR})
add_library(PkgConfig::STB ALIAS tessel_stb)
