#!/usr/bin/env bash
# Cross-builds build-windows/tessel.exe and build-windows/tessel-cli.exe for 64-bit Windows with
# MinGW-w64, each statically linked into one file to copy, and packs them with their read-me into
# build-windows/tessel-windows.zip. With --test it also builds the core's and the command line's
# tests for Windows and runs them under Wine, compares tessel-cli.exe with the Linux build's
# build/tessel-cli on the sample firmware, and starts tessel.exe on an X server and closes it as
# a user would. Non-zero on any failure.
#
# wxWidgets, libpng, zlib, libzip and GoogleTest are cross-built from Debian's own sources, the
# versions the Linux build uses, once, into a cache outside the clone keyed by those versions and
# the compiler's, so that a later run only builds Tessel.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
source scripts/sources.sh

read_test_option "$@"

ensure_packages "${WINDOWS_PACKAGES[@]}"
if [ "$run_tests" = true ]; then
    # The comparison with the Linux build runs both programs on a German desktop too.
    ensure_locales "${TEST_LOCALES[@]}"
fi

readonly host=x86_64-w64-mingw32
jobs=$(nproc)
readonly jobs
# The posix thread model's compilers: std::thread, std::mutex and std::async need it.
export CC=$host-gcc-posix CXX=$host-g++-posix
readonly cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/tessel-mingw
readonly out=build-windows

wx_version=$(source_version libwxgtk3.2-dev)
png_version=$(source_version libpng-dev)
zlib_version=$(source_version zlib1g-dev)
libzip_version=$(source_version libzip-dev)
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
compiler_version=$($CXX -dumpversion)
key="wx-$wx_version-png-$png_version-zlib-$zlib_version-gtest-$gtest_version-gcc-$compiler_version"
key=$(version_key "$key")
readonly sources_dir=$cache_root/src-$key

# Only what the window uses: the base and core libraries, with the system's (here the
# cross-built) zlib and libpng, and no other image format, no networking, XML, HTML, OpenGL,
# web view, media, styled text, ribbon, property grid, AUI, rich text or resources.
readonly wx_options=(
    --with-msw --disable-shared --enable-unicode --disable-debug_info
    --with-zlib=sys --with-libpng=sys --without-libjpeg --without-libtiff
    --without-liblzma --without-libcurl --without-expat --without-regex
    --without-opengl --disable-xrc --disable-html --disable-webview
    --disable-mediactrl --disable-stc --disable-ribbon --disable-propgrid --disable-aui
    --disable-richtext --disable-sockets --disable-webrequest --disable-protocol
    --disable-url --disable-fs_inet --disable-ipc --disable-svg --disable-glcanvasegl
    --disable-sound --disable-joystick --disable-help --disable-mshtmlhelp
    --disable-htmlhelp --disable-printarch --disable-postscript
    --disable-grid --disable-calendar
    --disable-datepick --disable-wizarddlg --disable-treelist --disable-richtooltip
    --disable-richmsgdlg --disable-webviewwebkit --disable-tests
)
# Headers that wxWidgets' Windows build leaves out although it builds their classes: the
# generic status bar, which the window draws its fields with on both systems.
readonly wx_uninstalled_headers=(wx/generic/statusbr.h)
# The libraries are keyed by how wxWidgets is built too, so that a changed option builds them
# anew.
wx_recipe=$(printf '%s\n' "${wx_options[@]}" "${wx_uninstalled_headers[@]}" | sha256sum)
readonly prefix=$cache_root/$key-wx-${wx_recipe:0:8}

build_zlib() {
    local source work
    source=$(fetch_source zlib "$zlib_version")
    work=$(fresh_work_folder zlib)
    cp -a "$source/." "$work"
    (cd "$work" &&
        CHOST=$host AR=$host-ar RANLIB=$host-ranlib ./configure --static --prefix="$prefix" \
            >/dev/null &&
        make -j "$jobs" libz.a >/dev/null && make install >/dev/null)
}

build_libpng() {
    local source work
    source=$(fetch_source libpng1.6 "$png_version")
    work=$(fresh_work_folder libpng)
    (cd "$work" &&
        "$source/configure" --host=$host --prefix="$prefix" --disable-shared --enable-static \
            CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" >/dev/null &&
        make -j "$jobs" >/dev/null && make install >/dev/null)
}

build_wxwidgets() {
    local source work
    source=$(fetch_source wxwidgets3.2 "$wx_version")
    work=$(fresh_work_folder wxwidgets)
    (cd "$work" &&
        "$source/configure" --host=$host --build="$(gcc -dumpmachine)" --prefix="$prefix" \
            "${wx_options[@]}" \
            CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" >configure.log &&
        make -j "$jobs" >make.log 2>&1 && make install >install.log)
    local header
    for header in "${wx_uninstalled_headers[@]}"; do
        install -D -m 644 "$source/include/$header" "$prefix/include/wx-3.2/$header"
    done
}

# Zip archives with deflate only, which is all a theme file uses: no other compression, no
# encryption (so no crypto library), no tools, tests or manual pages.
build_libzip() {
    local source work
    source=$(fetch_source libzip "$libzip_version")
    work=$(fresh_work_folder libzip)
    cmake -S "$source" -B "$work" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
        -DTESSEL_MINGW_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DENABLE_BZIP2=OFF \
        -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF \
        -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
        -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
        >"$work.configure.log"
    cmake --build "$work" -j "$jobs" >/dev/null
    cmake --install "$work" >/dev/null
}

build_googletest() {
    local work=$prefix/work/googletest
    rm -rf "$work"
    cmake -S /usr/src/googletest -B "$work" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=OFF \
        >/dev/null
    cmake --build "$work" -j "$jobs" >/dev/null
    cmake --install "$work" >/dev/null
}

build_libraries() {
    mkdir -p "$prefix"
    once zlib build_zlib
    once libpng build_libpng
    once wxwidgets build_wxwidgets
    once googletest build_googletest
    # Added after the others were cached: its step is keyed by its own version, so that the
    # libraries built before it stay as they are.
    once "libzip-${libzip_version//[:~+]/_}" build_libzip
}

# Wine keeps its prefix (its C: drive, registry and user folders) in the cache as well: setting
# one up takes seconds, and the user's own ~/.wine is never touched.
readonly wine_prefix=$cache_root/wine-prefix
export WINEPREFIX=$wine_prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

build_tessel() {
    local tests=OFF
    if [ "$run_tests" = true ]; then
        tests=ON
    fi
    cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
        -DTESSEL_MINGW_PREFIX="$prefix" -DTESSEL_WINEPREFIX="$wine_prefix" \
        -DCMAKE_BUILD_TYPE=Release -DTESSEL_BUILD_TESTS="$tests" -DTESSEL_BUILD_BENCHMARKS=OFF \
        -DTESSEL_BUILD_GUI=ON -DTESSEL_WERROR=ON >/dev/null
    cmake --build "$out" -j "$jobs"
}

# The core's and the command line's tests under Wine; then tessel-cli.exe against the Linux
# build's tessel-cli, the window started and closed as a user would, and the window's tests of
# what only its Windows build does.
test_windows() {
    # A test that fails is run once more, its first failure still in the output: Wine has been
    # seen, rarely, to fail a run of tessel-cli.exe that passes at once when repeated.
    ctest --test-dir "$out" --output-on-failure -j "$jobs" --timeout "$TEST_TIMEOUT_SECONDS" \
        --repeat until-pass:2
    local linux_cli=build/tessel-cli sample=build/sample/firmware.bin
    local helpers=build/tests/e2e
    if [ ! -x "$linux_cli" ] || [ ! -f "$sample" ] || [ ! -x "$helpers/print_shortcuts" ]; then
        echo "$linux_cli, $sample or $helpers/print_shortcuts is missing: build the Linux side first" \
            "(./test.sh does)" >&2
        return 1
    fi
    tests/windows/cli_matches_linux.sh "$linux_cli" "$out/tessel-cli.exe" "$sample" "$wine_prefix"
    tests/windows/window_under_wine.sh "$out/tessel.exe" "$sample" "$wine_prefix"
    tests/windows/window_test_under_wine.sh "$out/tests/windows/window_test.exe" "$wine_prefix"
    # Every key of the menus pressed from each control; the Linux build's helpers write the
    # firmware and read the keys from the command table, the same code on both systems.
    LC_ALL=C LANGUAGE= python3 tests/windows/shortcuts_under_wine.py "$out/tessel.exe" \
        "$helpers/write_solid_firmware" "$helpers/write_solid_png" "$helpers/print_shortcuts" \
        "$wine_prefix"
}

# What a Windows user takes: the two programs, their translations, the read-me and the licence.
# The catalogues go beside the programs as locale\<LANG>\LC_MESSAGES\tessel.mo, where the window
# looks first, each with wxWidgets' own (wxstd-3.2.mo) for the toolkit's words.
make_zip() {
    local staging=$out/zip/tessel-windows
    rm -rf "$out/zip" "$out/tessel-windows.zip"
    mkdir -p "$staging"
    cp "$out/tessel.exe" "$out/tessel-cli.exe" "$staging/"
    $host-strip "$staging/tessel.exe" "$staging/tessel-cli.exe"
    cp -r "$out/locale" "$staging/locale"
    local language catalogue
    for language in $(grep -v '^#' po/LINGUAS); do
        for catalogue in tessel.mo wxstd-3.2.mo; do
            if [ ! -f "$staging/locale/$language/LC_MESSAGES/$catalogue" ]; then
                echo "the zip would lack locale/$language/LC_MESSAGES/$catalogue" >&2
                return 1
            fi
        done
    done
    # Windows' own editor shows only CR LF line ends on older systems.
    sed 's/$/\r/' packaging/windows/README-Windows.txt >"$staging/README-Windows.txt"
    sed 's/$/\r/' LICENSE >"$staging/LICENSE.txt"
    # Dated by the release, so that the same sources make the same zip.
    local release_date
    release_date=$(sed -n 's/^set(TESSEL_RELEASE_DATE \(.*\))$/\1/p' CMakeLists.txt)
    find "$out/zip" -exec touch -d "$release_date 00:00:00Z" {} +
    (cd "$out/zip" && zip -q -X -r ../tessel-windows.zip tessel-windows)
    echo "=== $out/tessel-windows.zip: $(du -h "$out/tessel-windows.zip" | cut -f1)"
}

start=$SECONDS
build_libraries
echo "=== libraries ready in $((SECONDS - start)) s"
build_tessel
echo "=== Tessel built in $((SECONDS - start)) s"
if [ "$run_tests" = true ]; then
    test_windows
    echo "=== Windows tests passed in $((SECONDS - start)) s"
fi
make_zip
# Wine's server outlives the last program by a few seconds; it is ended here, not left behind.
wineserver -k 2>/dev/null || true
echo "=== Windows stage done in $((SECONDS - start)) s"
