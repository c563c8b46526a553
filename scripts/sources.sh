# Shared by the scripts that build libraries from Debian's own sources (scripts/windows.sh,
# scripts/web.sh): the versions the Linux build uses, fetched once, each step built once into a
# cache keyed by those versions.
# Usage: source scripts/sources.sh, after scripts/setup.sh, with `prefix` (the cache folder the
# libraries are installed into) and `sources_dir` (where the sources are unpacked) set.

# Sets run_tests from the script's arguments, which are --test or none.
read_test_option() {
    run_tests=false
    local argument
    for argument in "$@"; do
        case $argument in
            --test) run_tests=true ;;
            *)
                echo "usage: $0 [--test]" >&2
                exit 2
                ;;
        esac
    done
}

# The version of the source package that the installed binary package PACKAGE was built from.
source_version() {
    dpkg-query -W -f='${source:Version}' "$1"
}

# A version as a part of a folder's name.
version_key() {
    local key=$1
    echo "${key//[:~+]/_}"
}

# Debian 12 lists its archives in deb822 form; `apt-get source` needs their deb-src entries.
enable_source_packages() {
    local sources=/etc/apt/sources.list.d/debian.sources
    if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
        return 0
    fi
    if [ -f "$sources" ]; then
        echo "Enabling Debian's source packages in $sources" >&2
        as_root sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources"
    else
        echo "Enabling Debian's source packages in /etc/apt/sources.list" >&2
        as_root sed -i -n 'p; s/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list
    fi
    apt_get update -qq
}

# Runs STEP's commands once: a step that finished leaves PREFIX/.done-STEP behind, so a run
# after an interrupted one starts that step again from its beginning.
once() {
    local step=$1
    shift
    if [ -f "$prefix/.done-$step" ]; then
        return 0
    fi
    echo "=== building $step into $prefix"
    local start=$SECONDS
    "$@"
    touch "$prefix/.done-$step"
    # The objects are not needed once installed, and wxWidgets' alone take most of a gigabyte.
    rm -rf "$prefix/work/$step"
    echo "=== $step built in $((SECONDS - start)) s"
}

# Fetches and unpacks the Debian source package PACKAGE, patches applied, at VERSION or, when the
# archive no longer has that one (a security update replaced it), at its newest, and prints its
# folder.
fetch_source() {
    local package=$1 version=$2
    mkdir -p "$sources_dir"
    local folder
    folder=$(find "$sources_dir" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
    if [ -z "$folder" ]; then
        enable_source_packages
        (cd "$sources_dir" &&
            { apt-get source -qq "$package=$version" || apt-get source -qq "$package"; } >&2)
        folder=$(find "$sources_dir" -mindepth 1 -maxdepth 1 -type d -name "$package-*" |
            head -n 1)
    fi
    echo "$folder"
}

# A new, empty folder to build STEP in, under the prefix; prints its path.
fresh_work_folder() {
    local work=$prefix/work/$1
    rm -rf "$work"
    mkdir -p "$work"
    echo "$work"
}
