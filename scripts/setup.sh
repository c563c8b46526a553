# Shared by run.sh and test.sh: installs the Debian packages the project needs and does not have.
# Usage: source scripts/setup.sh; ensure_packages PACKAGE...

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
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the core, the window and the command line needs, their manual pages included.
BUILD_PACKAGES=(build-essential cmake pkg-config libpng-dev zlib1g-dev libwxgtk3.2-dev
                libcli11-dev nlohmann-json3-dev libstb-dev help2man scdoc)
# What the tests and benchmarks add: the package test's Debian tools and the completion test's
# bash-completion among them.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth desktop-file-utils
               appstream dpkg-dev lintian man-db bash-completion)
# What the fuzz runs add: clang and its runtimes, libFuzzer's among them.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# What scripts/screenshot.sh adds to find the window and turn its pixels into a PNG file.
SCREENSHOT_PACKAGES=(x11-utils x11-apps netpbm)
# What bench/report.sh adds to read the benchmarks' JSON output.
BENCH_PACKAGES=(python3)
