#!/bin/sh
# Runs a menu program by xbrun.exe in another prefix of the tree and compares its output: the
# unthemed prefix (visual styles off), or a prefix whose Windows version is XP, where drop-down
# items are owner-drawn.
#
#   menu_prefix.sh unthemed|xp PREFIX xbrun.exe SOURCE.prg EXPECTED.out DIR
set -u
export LC_ALL=C
kind=$1 prefix=$2 runner=$3 src=$4 expect=$5 dir=$6
wine_run="$(cd "$(dirname "$0")/../../.." && pwd)/scripts/wine-run"
case $kind in
    unthemed) opts="--prefix $prefix --unthemed" ;;
    xp) opts="--prefix $prefix-xp"
        "$wine_run" $opts --init || exit 2
        "$wine_run" $opts --host wine reg add 'HKCU\Software\Wine' /v Version /d winxp /f \
            >/dev/null 2>&1 || exit 2 ;;
    *) echo "usage: menu_prefix.sh unthemed|xp PREFIX xbrun.exe SOURCE EXPECTED DIR" >&2; exit 2 ;;
esac
rm -rf "$dir" && mkdir -p "$dir" && cp "$runner" "$src" "$dir/" && cd "$dir" || exit 2
timeout -k 5 60 "$wine_run" $opts ./xbrun.exe --bytes "$(basename "$src")" >stdout.txt 2>stderr.txt
code=$?
[ "$code" -eq 0 ] || { echo "FAIL: exit code $code"; cat stderr.txt; exit 1; }
cmp -s "$expect" stdout.txt || { echo "FAIL: output differs"; diff "$expect" stdout.txt; exit 1; }
[ ! -e Error.txt ] || { echo "FAIL: Error.txt"; cat Error.txt; exit 1; }
exit 0
