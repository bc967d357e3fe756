# Shared by play.sh, test.sh and cross.sh: installs the Debian packages of scripts/packages.txt (or
# of the list file given to ensure_packages) that this machine lacks (as root, or through sudo), and
# configures a build folder.
# Source it; it defines functions only.

IRONVALE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

ensure_packages() {
    local wanted missing=() package
    mapfile -t wanted < <(grep -v -e '^#' -e '^[[:space:]]*$' "${1:-$IRONVALE_ROOT/scripts/packages.txt}")
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "setup: not a Debian system; make sure these are installed: ${wanted[*]}" >&2
        return 0
    fi
    for package in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "setup: missing packages (${missing[*]}); run as root or install sudo" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "setup: installing ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_build DIR [CMAKE OPTIONS...]: configures DIR (relative to the repository), with Ninja
# when the folder is new and ninja is installed.
configure_build() {
    local dir=$1
    shift
    local generator=()
    if [ ! -f "$IRONVALE_ROOT/$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
        generator=(-G Ninja)
    fi
    cmake -S "$IRONVALE_ROOT" -B "$IRONVALE_ROOT/$dir" "${generator[@]}" "$@" >/dev/null
}

# forget_other_generator DIR: the presets build with Ninja; a folder that another generator
# configured (play.sh's, where ninja was missing) is configured afresh.
forget_other_generator() {
    local cache=$IRONVALE_ROOT/$1/CMakeCache.txt
    if [ -f "$cache" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$cache"; then
        echo "setup: $1 was configured for another generator; configuring it afresh for Ninja"
        rm -rf "$cache" "$IRONVALE_ROOT/$1/CMakeFiles"
    fi
}

# configure_release_build: build/ as the test command's Release configuration (its workflow
# preset's configure step), so that play.sh and test.sh share build/ without rebuilding anything.
configure_release_build() {
    forget_other_generator build
    (cd "$IRONVALE_ROOT" && cmake --preset release >/dev/null)
}

build_jobs() {
    local cores
    cores=$(nproc 2>/dev/null || echo 4)
    echo $((cores > 8 ? 8 : cores))
}
