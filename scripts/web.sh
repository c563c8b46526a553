#!/usr/bin/env bash
# Compiles the core to WebAssembly with Debian's Emscripten and makes build-web/tessel.html: one
# file, the WebAssembly, the page's script and its worker inside it, that works when opened
# straight from disk, with no server and nothing fetched. With --test it also runs the core's
# tests compiled to WebAssembly under Node, and the page's tests in headless Chromium against
# the Linux build's build/tessel-cli. Non-zero on any failure.
#
# libpng and zlib are compiled by the same compiler from Debian's own sources, the versions the
# Linux build uses, and so is GoogleTest from the source Debian ships; once, into a cache outside
# the clone keyed by those versions and the compiler's, so that a later run only builds Tessel.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
source scripts/sources.sh

read_test_option "$@"

ensure_packages "${WEB_PACKAGES[@]}"
if [ "$run_tests" = true ]; then
    ensure_packages "${WEB_TEST_PACKAGES[@]}"
    ensure_npm
fi

# Debian's Emscripten runs its JavaScript tools on Node with Debian's own acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=$(nproc)
readonly jobs
readonly cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/tessel-web
readonly out=build-web

png_version=$(source_version libpng-dev)
zlib_version=$(source_version zlib1g-dev)
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
compiler_version=$(dpkg-query -W -f='${Version}' emscripten)
key=$(version_key "png-$png_version-zlib-$zlib_version-gtest-$gtest_version-emscripten-$compiler_version")
readonly prefix=$cache_root/$key
readonly sources_dir=$cache_root/src-$key

# Every piece is compiled as Tessel is: C++ exceptions caught, which the core's results need.
readonly web_flags="-O2 -fexceptions"

build_zlib() {
    local source work
    source=$(fetch_source zlib "$zlib_version")
    work=$(fresh_work_folder zlib)
    cp -a "$source/." "$work"
    (cd "$work" &&
        CFLAGS="$web_flags" emconfigure ./configure --static --prefix="$prefix" >/dev/null 2>&1 &&
        emmake make -j "$jobs" libz.a >/dev/null 2>&1 && emmake make install >/dev/null 2>&1)
}

build_libpng() {
    local source work
    source=$(fetch_source libpng1.6 "$png_version")
    work=$(fresh_work_folder libpng)
    (cd "$work" &&
        emconfigure "$source/configure" --host=wasm32-unknown-emscripten --prefix="$prefix" \
            --disable-shared --enable-static --disable-tools CFLAGS="$web_flags" \
            CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" >configure.log 2>&1 &&
        emmake make -j "$jobs" libpng16.la >make.log 2>&1 &&
        emmake make install-libLTLIBRARIES install-pkgincludeHEADERS install-nodist_pkgincludeHEADERS \
            install-pkgconfigDATA install-header-links install-library-links >install.log 2>&1)
}

build_googletest() {
    local work=$prefix/work/googletest
    rm -rf "$work"
    emcmake cmake -S /usr/src/googletest -B "$work" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=ON \
        -DCMAKE_CXX_FLAGS="$web_flags" >/dev/null
    cmake --build "$work" -j "$jobs" >/dev/null
    cmake --install "$work" >/dev/null
}

build_libraries() {
    mkdir -p "$prefix"
    once zlib build_zlib
    once libpng build_libpng
    if [ "$run_tests" = true ]; then
        once googletest build_googletest
    fi
}

build_tessel() {
    local tests=OFF linux_build=""
    if [ "$run_tests" = true ]; then
        tests=ON
        linux_build=$PWD/build
    fi
    emcmake cmake -S . -B "$out" -DTESSEL_WEB_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DTESSEL_LINUX_BUILD="$linux_build" \
        -DTESSEL_BUILD_TESTS="$tests" -DTESSEL_BUILD_BENCHMARKS=OFF -DTESSEL_BUILD_GUI=OFF \
        -DTESSEL_WERROR=ON >/dev/null
    cmake --build "$out" -j "$jobs"
}

start=$SECONDS
build_libraries
echo "=== libraries ready in $((SECONDS - start)) s"
build_tessel
echo "=== $out/tessel.html: $(du -h "$out/tessel.html" | cut -f1) ($(stat -c %s "$out/tessel.html") bytes)"
if [ "$run_tests" = true ]; then
    # The page's tests compare it with the Linux build's tessel-cli, and open the files its
    # fixture writer makes.
    if [ ! -x build/tessel-cli ] || [ ! -x build/tests/web/write_web_fixtures ]; then
        echo "build/tessel-cli and build/tests/web/write_web_fixtures are missing: build the" \
            "Linux side first (./test.sh does)" >&2
        exit 1
    fi
    (cd web && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
    ctest --test-dir "$out" --output-on-failure -j "$jobs" --timeout "$TEST_TIMEOUT_SECONDS"
    echo "=== web tests passed in $((SECONDS - start)) s"
fi
echo "=== web stage done in $((SECONDS - start)) s"
