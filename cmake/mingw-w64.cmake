# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers of the posix thread model,
# which std::thread and std::async need. TESSEL_MINGW_PREFIX is the folder scripts/windows.sh
# cross-builds wxWidgets, libpng, zlib and GoogleTest into; libraries and headers are looked for
# there and in MinGW's own folder only, never among Linux's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TESSEL_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSEL_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSEL_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSEL_MINGW_HOST}-windres)

# The try_compile projects CMake makes while configuring read this file again: hand them the
# prefix and the Wine prefix too.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSEL_MINGW_PREFIX TESSEL_WINEPREFIX)
if(NOT TESSEL_MINGW_PREFIX AND DEFINED ENV{TESSEL_MINGW_PREFIX})
    set(TESSEL_MINGW_PREFIX $ENV{TESSEL_MINGW_PREFIX})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${TESSEL_MINGW_HOST} ${TESSEL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# wxWidgets' own wx-config of the cross-built library, not Linux's /usr/bin/wx-config.
set(wxWidgets_CONFIG_EXECUTABLE ${TESSEL_MINGW_PREFIX}/bin/wx-config)
# pkg-config would otherwise answer with Linux's libraries.
set(ENV{PKG_CONFIG_LIBDIR} ${TESSEL_MINGW_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# 64-bit file offsets and sizes in lseek and stat, as on Linux; wxWidgets is built so too.
set(CMAKE_C_FLAGS_INIT -D_FILE_OFFSET_BITS=64)
# windows.h would otherwise define min and max as macros, which breaks std::min and std::max.
set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -DNOMINMAX")

# One file to copy: libgcc, libstdc++ and winpthread linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Test programs, GoogleTest's discovery among them, run under Wine, quietly, in a Wine prefix of
# their own so that the user's is never touched, and without the .NET and HTML engines Wine would
# otherwise offer to download.
if(NOT TESSEL_WINEPREFIX)
    set(TESSEL_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    WINEPREFIX=${TESSEL_WINEPREFIX} wine)
