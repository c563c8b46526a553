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
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# The files apt and dpkg lock while they work. On a fresh desktop the system's own updater holds
# them for minutes after boot.
PACKAGE_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
               /var/cache/apt/archives/lock)
PACKAGE_LOCK_TIMEOUT_SECONDS=900

# The process holding one of PACKAGE_LOCKS, as "PID (NAME)"; nothing when none is held.
package_lock_holder() {
    as_root lslocks --noheadings --raw --output PID,COMMAND,PATH 2>/dev/null |
        awk -v locks="${PACKAGE_LOCKS[*]}" '
            BEGIN { count = split(locks, list, " "); for (i = 1; i <= count; i++) held[list[i]] = 1 }
            $3 in held { print $1 " (" $2 ")"; exit }'
}

# Waits, saying so, while another package manager holds the package lock; fails once it has
# held it for PACKAGE_LOCK_TIMEOUT_SECONDS.
wait_for_package_lock() {
    local holder waited=0
    holder=$(package_lock_holder)
    if [ -z "$holder" ]; then
        return 0
    fi
    echo "Waiting for the package lock, which process $holder holds (up to" \
        "$((PACKAGE_LOCK_TIMEOUT_SECONDS / 60)) minutes)..." >&2
    while [ -n "$holder" ]; do
        if [ "$waited" -ge "$PACKAGE_LOCK_TIMEOUT_SECONDS" ]; then
            echo "The package lock is still held by process $holder after" \
                "$((PACKAGE_LOCK_TIMEOUT_SECONDS / 60)) minutes; try again when it has finished." >&2
            return 1
        fi
        sleep 2
        waited=$((waited + 2))
        holder=$(package_lock_holder)
    done
    echo "The package lock is free; going on." >&2
}

# apt-get as root, once no other package manager holds the lock. apt-get waits for dpkg's lock
# itself when told to, but `apt-get update` fails at once on the lists' lock: one taken again
# between the wait and the start is waited for again.
apt_get() {
    local status
    while true; do
        wait_for_package_lock || return 1
        status=0
        as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout="$PACKAGE_LOCK_TIMEOUT_SECONDS" "$@" || status=$?
        if [ "$status" -eq 0 ] || [ -z "$(package_lock_holder)" ]; then
            return "$status"
        fi
    done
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

# What building the core, the window and the command line needs, their manual pages (groff-base's
# preconv makes their characters outside ASCII groff's escapes) and their translations included,
# and wxWidgets' own texts in the user's language; libzip reads and writes theme files.
BUILD_PACKAGES=(build-essential cmake pkg-config libpng-dev zlib1g-dev libzip-dev
                libwxgtk3.2-dev libgtk-3-dev libcli11-dev nlohmann-json3-dev libstb-dev
                libexpected-dev help2man scdoc groff-base gettext wx3.2-i18n)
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
# source to cross-build it, the header-only libraries the build shares with Linux's, zip for the
# release and libzip-dev, whose version names the libzip to cross-build. The checks under
# Wine use the tests' X server and xdotool for the window, and netpbm to edit the PNG files that
# both builds of tessel-cli import.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                  wine wine64 dpkg-dev googletest cmake make libcli11-dev nlohmann-json3-dev
                  libstb-dev libexpected-dev libzip-dev zip xvfb xauth xdotool x11-apps netpbm)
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
