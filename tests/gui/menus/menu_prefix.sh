#!/bin/sh
# Runs a menu program by xbrun.exe in a prefix of the tree whose Windows version is XP, where
# drop-down items are owner-drawn (PREFIX-xp, set up here), and compares its output.
#
#   menu_prefix.sh PREFIX xbrun.exe SOURCE.prg EXPECTED.out DIR
set -u
export LC_ALL=C
[ $# -eq 5 ] || { echo "usage: menu_prefix.sh PREFIX xbrun.exe SOURCE EXPECTED DIR" >&2; exit 2; }
prefix=$1 runner=$2 src=$3 expect=$4 dir=$5
wine_run="$(cd "$(dirname "$0")/../../.." && pwd)/scripts/wine-run"
opts="--prefix $prefix-xp"
"$wine_run" $opts --init || exit 2
"$wine_run" $opts --host wine reg add 'HKCU\Software\Wine' /v Version /d winxp /f \
    >/dev/null 2>&1 || exit 2
rm -rf "$dir" && mkdir -p "$dir" && cp "$runner" "$src" "$dir/" && cd "$dir" || exit 2
timeout -k 5 60 "$wine_run" $opts ./xbrun.exe --bytes "$(basename "$src")" >stdout.txt 2>stderr.txt
code=$?
[ "$code" -eq 0 ] || { echo "FAIL: exit code $code"; cat stderr.txt; exit 1; }
cmp -s "$expect" stdout.txt || { echo "FAIL: output differs"; diff "$expect" stdout.txt; exit 1; }
[ ! -e Error.txt ] || { echo "FAIL: Error.txt"; cat Error.txt; exit 1; }
exit 0
