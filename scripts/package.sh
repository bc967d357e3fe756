#!/usr/bin/env bash
# Sets up this machine, builds the desktop game into build/ (the test command's Release
# configuration) and packs it as a Debian package under dist/, then checks it the way Debian does:
# lintian (no error allowed), desktop-file-validate and appstreamcli validate.
#
#   scripts/package.sh          # writes dist/ironvale_VERSION_ARCH.deb
#
# Install it with `apt install ./dist/ironvale_*.deb`; the game is then in the desktop's menu and
# on the command line as `ironvale`.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ensure_packages
configure_release_build
build=$IRONVALE_ROOT/build
log=$build/package-build.log
echo "Building the desktop game into build/ (the build's output goes to build/package-build.log) ..."
if ! cmake --build "$build" -j "$(build_jobs)" --target ironvale ironvale_assets >"$log" 2>&1; then
    echo "The build failed; the end of build/package-build.log:" >&2
    tail -n 40 "$log" >&2
    exit 1
fi

deb=$("$IRONVALE_ROOT/tools/debian/make-deb.sh" "$build" "$IRONVALE_ROOT/dist")
echo "Packed: ${deb#"$IRONVALE_ROOT"/} ($(du -h "$deb" | cut -f1))"

checked=$(mktemp -d)
trap 'rm -rf "$checked"' EXIT
dpkg-deb -x "$deb" "$checked"
desktop-file-validate "$checked/usr/share/applications/com.ironvale.game.desktop"
echo "desktop-file-validate: the desktop entry is valid"
appstreamcli validate --no-net "$checked/usr/share/metainfo/com.ironvale.game.metainfo.xml"
# lintian fails on errors; its warnings and notes are shown for what they are (as root it also
# says it would rather not run so, which is left out).
if ! lintian --fail-on error --tag-display-limit 0 "$deb" 2>"$checked/lintian.log"; then
    grep -v 'running with root privileges' "$checked/lintian.log" >&2 || true
    echo "lintian: errors in ${deb#"$IRONVALE_ROOT"/}" >&2
    exit 1
fi
echo "lintian: no error"
