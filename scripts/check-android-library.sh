#!/usr/bin/env bash
# scripts/check-android-library.sh READELF LIBRARY
# Reads an Android build of libironvale.so back, as a phone's loader and the store's checks see it:
#   its exports   JNI_OnLoad alone (the native methods are bound with RegisterNatives), so the
#                 game's C++ symbols neither clash with another library's nor grow the table;
#   its needs     only libraries a phone has (libc, libm, libdl, liblog, libEGL, libGLESv2,
#                 libandroid); the version Debian's libraries add to a name (liblog.so.0) is not
#                 counted, the NDK's stubs have none, and glibc's dynamic loader stands for the
#                 phone's (it holds the stack protector's guard, which bionic keeps in libc);
#   its segments  every loadable segment aligned for 16 KB pages.
# Prints a line a check and exits 1 when any fails.
set -euo pipefail
readelf=${1:?usage: check-android-library.sh READELF LIBRARY}
library=${2:?usage: check-android-library.sh READELF LIBRARY}
failed=0
report() {  # report OK|FAILED WHAT
    echo "android library: $1: $2"
    [ "$1" = ok ] || failed=1
}

exports=$("$readelf" --dyn-syms -W "$library" |
    awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && ($5 == "GLOBAL" || $5 == "WEAK") && $4 != "SECTION" && $4 != "FILE" {
             sub(/@.*/, "", $8); print $8 }' | sort -u | paste -sd ' ')
if [ "$exports" = "JNI_OnLoad" ]; then
    report ok "exports JNI_OnLoad alone"
else
    report FAILED "exports more than JNI_OnLoad: $(echo "$exports" | cut -c1-400)"
fi

needed=$("$readelf" -d -W "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | paste -sd ' ')
foreign=""
for name in $needed; do
    case "${name%%.so*}" in
    libc | libm | libdl | liblog | libEGL | libGLESv2 | libandroid | ld-linux-*) ;;
    *) foreign+=" $name" ;;
    esac
done
if [ -n "$needed" ] && [ -z "$foreign" ]; then
    report ok "needs only what a phone has: $needed"
else
    report FAILED "needs what a phone lacks:${foreign:- (no NEEDED entry read)}"
fi

alignments=$("$readelf" -l -W "$library" | awk '$1 == "LOAD" { print $NF }' | paste -sd ' ')
small=""
for align in $alignments; do
    [ $((align)) -ge 16384 ] || small+=" $align"
done
if [ -n "$alignments" ] && [ -z "$small" ]; then
    report ok "loadable segments aligned for 16 KB pages: $alignments"
else
    report FAILED "loadable segments aligned below 16 KB:${small:- (no LOAD segment read)}"
fi
exit $failed
