# Compiles the core to WebAssembly with Emscripten (scripts/web.sh runs CMake through emcmake).
# TESSEL_WEB_PREFIX is the folder scripts/web.sh compiles libpng, zlib, libzip and GoogleTest
# into; libraries and headers are looked for there and in Emscripten's own folder only.
list(APPEND CMAKE_FIND_ROOT_PATH ${TESSEL_WEB_PREFIX})
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSEL_WEB_PREFIX)

# The core's results and its guards against hostile files catch C++ exceptions; Emscripten
# turns catching off unless asked. Every object and the link must agree.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The core's SSE2 paths (the dither, the block scan) compile to WebAssembly's 128-bit vectors
# through Emscripten's SSE2 headers, as every current browser runs them, so that the page runs
# the same paths as the native build, the ones its comparisons with tessel-cli then cover. Row
# "Importing a 1024 x 1024 PNG: the page's Open, Load PNG and Save vs tessel-cli import": Load
# PNG took 14.9 to 15.1 ms with them and 18.4 ms without, 18 to 19 %, just under the fifth a
# speed mechanism must save; kept because it adds no code. zlib and libpng are left as they
# are: compiled for the vectors too, they saved 11 % of Load PNG.
add_compile_options(-msimd128 -msse2)
# A firmware of tens of MiB is held whole, beside the pictures decoded from it.
add_link_options(-sALLOW_MEMORY_GROWTH=1)
# Debian's Emscripten runs its JavaScript tools on Node with Debian's own acorn, which Node finds
# only through NODE_PATH; the link is where it runs them, also when the build is started by hand.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs:$ENV{NODE_PATH}")
# The core's tests run under Node as the emulator; emcmake adds a flag to it that Node 20 no
# longer takes, and the tests need no threads.
list(FILTER CMAKE_CROSSCOMPILING_EMULATOR EXCLUDE REGEX "^--experimental-wasm-threads$")
