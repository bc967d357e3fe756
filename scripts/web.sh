#!/usr/bin/env bash
# The game in a web page: builds the site into build-web/site/ (index.html and what it loads: the
# whole site, static) and serves that folder alone at http://127.0.0.1:8080/.
#
#   scripts/web.sh [--build] [--dist] [--port N]
#     --build   only build
#     --dist    only build, then write the site as one archive, build-web/ironvale-web.tar.gz
#     --port N  serve at this port instead of 8080 (always on 127.0.0.1)
#
# Steps: the packages (hosts/web/packages.txt), a native build's generated pictures and sounds
# (build-web/native, or the build folder named by IRONVALE_WEB_NATIVE, e.g. build), split into
# the first scenes' and the streamed rest (build-web/first), SQLite compiled to WebAssembly from
# Debian's source package (build-web/sqlite), the program (build-web/wasm), then the site's files
# copied together into build-web/site and each that compresses written beside it compressed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=setup.sh
source "$root/scripts/setup.sh"

build_only=0
dist=0
port=8080
while [ $# -gt 0 ]; do
    case $1 in
        --build) build_only=1 ;;
        --dist) build_only=1 dist=1 ;;
        --port)
            [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
            port=$2
            shift ;;
        --port=*) port=${1#--port=} ;;
        -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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
        -DIRONVALE_WEB_ASSETS="$out/first" >/dev/null
    cmake --build "$out/wasm" -j "$jobs" --target ironvale-web
}

# The first scenes' files go into the program's data file; the rest into the stream (pack.py).
split_assets() {
    mkdir -p "$out/site"
    python3 "$root/hosts/web/site/pack.py" "$native/assets" "$out/first" "$out/site"
}

# The site, and nothing else, in build-web/site: the page, the program and the generated icons.
# The version names this build's files together: the service worker keeps one whole version.
assemble_site() {
    local site=$out/site page=$root/hosts/web/page file version
    find "$site" -maxdepth 1 -type f ! -name 'ironvale-assets.*' -delete  # what an older build left
    for file in ironvale-web.js ironvale-web.wasm ironvale-web.data; do
        cp "$out/wasm/$file" "$site/$file.tmp" && mv "$site/$file.tmp" "$site/$file"
    done
    cp "$page"/*.js "$page"/*.css "$page"/*.webmanifest "$site/"
    rm -f "$site/bridge.js"  # compiled into the program
    cp "$native"/icons/*.png "$site/"
    version=$(cd "$site" && cat ironvale-web.js ironvale-web.wasm ironvale-web.data ironvale-assets.json ironvale-assets*.pack ./*.css \
        $(ls ./*.js | grep -v ironvale-web.js) ./*.webmanifest "$page/index.html" | sha256sum | cut -c1-16)
    sed -e "s/@VERSION@/$version/g" \
        -e "s/@WASM_BYTES@/$(stat -c %s "$site/ironvale-web.wasm")/g" \
        -e "s/@DATA_BYTES@/$(stat -c %s "$site/ironvale-web.data")/g" \
        "$page/index.html" >"$site/index.html"
    sed -i -e "s/@VERSION@/$version/g" -e "s/@FILES@/$(site_files "$site")/" "$site/worker.js"
    compress_site "$site"
}

# The site's files as the worker keeps them, a JSON list (compressed copies are the server's).
site_files() {
    (cd "$1" && ls) | grep -v -e '\.br$' -e '\.gz$' -e '\.tmp$' |
        python3 -c 'import json, sys; print(json.dumps([line.strip() for line in sys.stdin]))'
}

# Each file that compresses is written beside itself as FILE.br (where Debian's brotli is there)
# and FILE.gz, for a server to send in its place: the pictures and sounds are compressed each, yet
# the program's data and the streamed packs of them still come out 4 to 17% smaller as a whole.
compress_site() {
    local site=$1 file
    rm -f "$site"/*.gz "$site"/*.br
    for file in "$site"/*.html "$site"/*.js "$site"/*.css "$site"/*.json "$site"/*.webmanifest "$site"/*.wasm \
        "$site"/*.data "$site"/*.pack; do
        gzip -9 -n -k -c "$file" >"$file.gz"
        if command -v brotli >/dev/null 2>&1; then brotli -q 11 -k -f -o "$file.br" "$file"; fi
    done
}

install_web_packages
ensure_packages
build_native_assets
split_assets
build_sqlite
build_program
assemble_site
echo "web.sh: the site is in $out/site ($(python3 "$root/hosts/web/site/served.py" "$out/site") bytes as served)"
if [ "$dist" -eq 1 ]; then
    tar -czf "$out/ironvale-web.tar.gz.tmp" -C "$out/site" . && mv "$out/ironvale-web.tar.gz.tmp" "$out/ironvale-web.tar.gz"
    echo "web.sh: the site as one archive: $out/ironvale-web.tar.gz (unpack it into any static host's folder)"
fi
[ "$build_only" -eq 1 ] && exit 0

echo "web.sh: serving $out/site at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 "$root/hosts/web/site/serve.py" "$out/site" "$port"
