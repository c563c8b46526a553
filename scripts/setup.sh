# Shared by run.sh and test.sh: installs the Debian packages the project needs and does not have.
# Usage: source scripts/setup.sh; ensure_packages PACKAGE...

# Runs a command as root: as it is when this is root, else through sudo.
as_root() {
    if [ "$(id -u)" -ne 0 ]; then
        sudo "$@"
    else
        "$@"
    fi
}

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Generates each locale named (as /etc/locale.gen lines, "de_DE.UTF-8 UTF-8") that `locale -a`
# does not list. They are enabled in /etc/locale.gen, so that locale-gen, which Debian runs again
# when the locales package is upgraded, keeps them.
ensure_locales() {
    local wanted missing=()
    for wanted in "$@"; do
        local name=${wanted%% *}
        local listed=${name/UTF-8/utf8}
        if ! locale -a 2>/dev/null | grep -qxF "$listed"; then
            missing+=("$wanted")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Generating locales: ${missing[*]}"
    for wanted in "${missing[@]}"; do
        if grep -qxF "# $wanted" /etc/locale.gen; then
            as_root sed -i "s/^# $wanted\$/$wanted/" /etc/locale.gen
        elif ! grep -qxF "$wanted" /etc/locale.gen; then
            echo "$wanted" | as_root tee -a /etc/locale.gen >/dev/null
        fi
    done
    as_root locale-gen
}

# What building the core, the window and the command line needs, their manual pages and their
# translations included, and wxWidgets' own texts in the user's language.
BUILD_PACKAGES=(build-essential cmake pkg-config libpng-dev zlib1g-dev libwxgtk3.2-dev
                libgtk-3-dev libcli11-dev nlohmann-json3-dev libstb-dev libexpected-dev help2man
                scdoc gettext wx3.2-i18n)
# What the tests and benchmarks add: the package test's Debian tools, the completion test's
# bash-completion, and what the end-to-end test of the window presses keys and reads the screen
# with, the window manager it restores the window's place under, and the accessibility bus and
# its Python bindings that the screen reader's test reads the window through, and the locales
# that the translations' tests run the programs under.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth desktop-file-utils
               appstream dpkg-dev lintian man-db bash-completion python3 xdotool x11-apps x11-utils
               netpbm openbox at-spi2-core dbus-daemon python3-pyatspi locales)
# The locales those tests run under, as /etc/locale.gen names them.
TEST_LOCALES=("de_DE.UTF-8 UTF-8")
# What the fuzz runs add: clang and its runtimes, libFuzzer's among them.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# What scripts/screenshot.sh adds to find the window and turn its pixels into a PNG file.
SCREENSHOT_PACKAGES=(x11-utils x11-apps netpbm)
# What scripts/windows.sh adds to cross-build both programs for 64-bit Windows and test them: the
# MinGW-w64 compilers (the posix thread model, which std::thread and std::async need), Wine to run
# what they build, the tools that fetch and unpack the libraries' Debian sources, GoogleTest's
# source to cross-build it, the header-only libraries the build shares with Linux's, and zip for
# the release. The checks under Wine use the tests' X server and xdotool for the window, and
# netpbm to edit the PNG files that both builds of tessel-cli import.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                  wine wine64 dpkg-dev googletest cmake make libcli11-dev nlohmann-json3-dev
                  libstb-dev libexpected-dev zip xvfb xauth xdotool x11-apps netpbm)
# What scripts/web.sh adds to compile the core to WebAssembly and make its page: Debian's
# Emscripten, the tools that fetch and unpack libpng's and zlib's Debian sources, GoogleTest's
# source, the header-only libraries the core shares with the Linux build, and gettext, whose
# catalogues the page's texts are made from.
WEB_PACKAGES=(emscripten cmake make dpkg-dev googletest libexpected-dev libstb-dev gettext python3)
# What the page's tests add: Debian's Chromium and its driver, and the Python bindings that drive
# it. The accessibility checker comes from the npm registry (web/package-lock.json).
WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium)

# npm, unless the machine has one already: Node from elsewhere than Debian brings its own, and
# Debian's would replace that Node with its own.
ensure_npm() {
    if ! command -v npm >/dev/null 2>&1; then
        ensure_packages npm
    fi
}
# What bench/report.sh adds to read the benchmarks' JSON output.
BENCH_PACKAGES=(python3)

# The time limit, in seconds, of each test that sets none of its own, as CMake's
# DART_TESTING_TIMEOUT gives it to a plain `ctest`; an instrumented build runs several times
# slower, so its tests get three times as long.
TEST_TIMEOUT_SECONDS=300
INSTRUMENTED_TEST_TIMEOUT_SECONDS=$((TEST_TIMEOUT_SECONDS * 3))

# Runs the tests labelled LABEL of the instrumented build BUILD, keeping the whole output, passed
# tests' included, in BUILD/ctest-output.log. Fails when a test fails, and, in case a test ignores
# a child's exit status, when a line of the output matches REPORTS, the sanitizer's report lines.
run_instrumented_tests() {
    local build=$1 label=$2 reports=$3
    local output=$build/ctest-output.log
    local status=0
    ctest --test-dir "$build" -V -j "$(nproc)" -L "$label" --no-tests=error \
        --timeout "$INSTRUMENTED_TEST_TIMEOUT_SECONDS" >"$output" 2>&1 || status=$?
    sed -n '/tests passed\|tests failed/,$p' "$output"
    if [ "$status" -ne 0 ]; then
        ctest --test-dir "$build" --rerun-failed --output-on-failure \
            --timeout "$INSTRUMENTED_TEST_TIMEOUT_SECONDS" || true
    fi
    if grep -E "$reports" "$output" >&2; then
        echo "Sanitizer reports in the test output; see $output" >&2
        status=1
    fi
    return "$status"
}
