#!/usr/bin/env bash
# The game in a web page: builds build-web/ (index.html and what it loads: the whole site, static)
# and serves it at http://127.0.0.1:8080/.
#
#   scripts/web.sh [--build] [--port N]
#     --build   only build
#     --port N  serve at this port instead of 8080 (always on 127.0.0.1)
#
# Steps: the packages (hosts/web/packages.txt), a native build's generated pictures and sounds
# (build-web/native, or the build folder named by IRONVALE_WEB_NATIVE, e.g. build), SQLite
# compiled to WebAssembly from Debian's source package (build-web/sqlite), the program
# (build-web/wasm), then the site's files copied together.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=setup.sh
source "$root/scripts/setup.sh"

build_only=0
port=8080
while [ $# -gt 0 ]; do
    case $1 in
        --build) build_only=1 ;;
        --port)
            [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
            port=$2
            shift ;;
        --port=*) port=${1#--port=} ;;
        -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "web.sh: unknown argument $1" >&2; exit 2 ;;
    esac
    shift
done
if ! [[ $port =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    echo "web.sh: --port needs a number from 1 to 65535, not '$port'" >&2
    exit 2
fi

out=$root/build-web
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # where Debian's node-acorn lives

install_web_packages() {
    local wanted missing=() package
    mapfile -t wanted < <(grep -v -e '^#' -e '^[[:space:]]*$' "$root/hosts/web/packages.txt")
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    command -v npm >/dev/null 2>&1 || missing+=(npm)
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "web.sh: installing ${missing[*]}"
    env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 update -qq
    env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
}

# SQLite is not packaged for WebAssembly: its amalgamation is made from Debian's source package
# (which needs a deb-src entry for the machine's own suites) and compiled with Emscripten.
build_sqlite() {
    local dir=$out/sqlite
    [ -f "$dir/libsqlite3.a" ] && return 0
    mkdir -p "$dir/source"
    if ! ls "$dir"/source/sqlite3_*.orig.tar.xz >/dev/null 2>&1; then
        if ! (cd "$dir/source" && apt-get source --download-only sqlite3 >/dev/null 2>&1); then
            add_source_entries
            (cd "$dir/source" && apt-get source --download-only sqlite3 >/dev/null)
        fi
    fi
    local tarball
    tarball=$(ls "$dir"/source/sqlite3_*.orig.tar.xz | grep -v -- '-www' | head -n 1)
    rm -rf "$dir/tree" && mkdir -p "$dir/tree"
    tar -xJf "$tarball" -C "$dir/tree" --strip-components=1
    (cd "$dir/tree" && ./configure >/dev/null && make sqlite3.c >/dev/null)
    cp "$dir/tree/sqlite3.c" "$dir/tree/sqlite3.h" "$dir/"
    # One page, one thread, one program on the save: exclusive locking keeps the WAL's index in
    # the heap (a browser has no shared memory to map), and nothing loads extensions.
    emcc -O2 -c "$dir/sqlite3.c" -o "$dir/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 \
        -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0
    emar rcs "$dir/libsqlite3.a" "$dir/sqlite3.o"
    rm -rf "$dir/tree" "$dir/sqlite3.o"
}

add_source_entries() {
    local list=/etc/apt/sources.list.d/ironvale-web-src.sources suites
    suites=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "web.sh: adding Debian's source entries for $suites to $list"
    cat > "$list" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suites $suites-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suites-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    apt-get -o DPkg::Lock::Timeout=900 update -qq
}

build_native_assets() {
    if [ -n "${IRONVALE_WEB_NATIVE:-}" ]; then
        native=$(cd "$IRONVALE_WEB_NATIVE" && pwd)
        [ -f "$native/assets/.generated" ] && return 0
        echo "web.sh: $native/assets holds no generated assets; build that folder first" >&2
        exit 1
    fi
    native=$out/native
    configure_build build-web/native -DCMAKE_BUILD_TYPE=Release -DIRONVALE_TESTS=OFF -DIRONVALE_DESKTOP=ON \
        -DIRONVALE_ANDROID=OFF -DIRONVALE_WINDOW_TESTS=OFF
    cmake --build "$out/native" -j "$jobs" --target ironvale_assets ironvale-sim
}

# The header-only libraries the runner uses (nlohmann-json, CLI11), as packages of their own that
# hold only their headers: the compiler must not see the rest of the host's /usr/include.
header_packages() {
    local packages=$out/packages name header version
    for name in nlohmann_json:nlohmann:3.11.2 CLI11:CLI:2.1.2; do
        IFS=: read -r name header version <<<"$name"
        mkdir -p "$packages/$name/include"
        ln -sfn "/usr/include/$header" "$packages/$name/include/$header"
        cat >"$packages/$name/${name}Config.cmake" <<CONFIG
if(NOT TARGET $name::$name)
  add_library($name::$name INTERFACE IMPORTED)
  set_target_properties($name::$name PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$packages/$name/include")
endif()
CONFIG
        cat >"$packages/$name/${name}ConfigVersion.cmake" <<VERSION
set(PACKAGE_VERSION "$version")
string(REGEX MATCH "^[0-9]+" wanted_major "\${PACKAGE_FIND_VERSION}")
set(PACKAGE_VERSION_COMPATIBLE TRUE)
if(wanted_major AND NOT wanted_major STREQUAL "${version%%.*}")
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
endif()
VERSION
    done
}

build_program() {
    # The compiler's own folders come first: the renderer is pointed at a folder holding only
    # the GLES headers, never at the whole sysroot (which would reorder the C++ library's headers).
    local gles
    gles=$(em-config CACHE)/sysroot/include/GLES2
    header_packages
    emcmake cmake -S "$root" -B "$out/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DIRONVALE_TESTS=OFF -DIRONVALE_DESKTOP=OFF -DIRONVALE_ANDROID=OFF -DIRONVALE_WINDOW_TESTS=OFF \
        -DCMAKE_CXX_FLAGS="-fexceptions -include $root/hosts/web/compat/FloatCharconv.h" -DCMAKE_EXE_LINKER_FLAGS=-fexceptions \
        ${IRONVALE_WERROR:+-DIRONVALE_WERROR=$IRONVALE_WERROR} \
        -DSQLite3_INCLUDE_DIR="$out/sqlite" -DSQLite3_LIBRARY="$out/sqlite/libsqlite3.a" \
        -DIRONVALE_STB_INCLUDE_DIR=/usr/include/stb \
        -Dnlohmann_json_DIR="$out/packages/nlohmann_json" -DCLI11_DIR="$out/packages/CLI11" \
        -DIRONVALE_GLES2_INCLUDE_DIR="$gles" -DIRONVALE_GLES2_LIBRARY=GL \
        -DIRONVALE_WEB_ASSETS="$native/assets" >/dev/null
    cmake --build "$out/wasm" -j "$jobs" --target ironvale-web
}

assemble_site() {
    local page=$root/hosts/web/page file
    for file in ironvale-web.js ironvale-web.wasm ironvale-web.data; do
        cp "$out/wasm/$file" "$out/$file.tmp" && mv "$out/$file.tmp" "$out/$file"
    done
    cp "$page"/index.html "$page"/*.js "$page"/*.css "$out/"
    rm -f "$out/bridge.js"  # compiled into the program
}

install_web_packages
ensure_packages
build_native_assets
build_sqlite
build_program
assemble_site
echo "web.sh: the site is in $out ($(du -cb "$out"/index.html "$out"/*.js "$out"/*.css "$out"/*.wasm "$out"/*.data | tail -n 1 | cut -f1) bytes)"
[ "$build_only" -eq 1 ] && exit 0

echo "web.sh: serving $out at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$out" "$port"
