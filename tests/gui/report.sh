#!/bin/sh
# Runs report.prg by xbrun.exe in the background, answers its error box with winprobe (the
# box must be a real window showing the report), and checks the exit code, the console
# output and Error.txt.
#
#   report.sh PREFIX xbrun.exe winprobe.exe SOURCE_DIR DIR
set -u
export LC_ALL=C
prefix=$1 runner=$2 winprobe=$3 src=$4 dir=$5
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir" && cp "$runner" "$winprobe" "$src/report.prg" "$dir/" && cd "$dir" || exit 2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

timeout -k 5 60 "$wine_run" --prefix "$prefix" ./xbrun.exe report.prg >stdout.txt 2>stderr.txt &
run=$!
trap 'kill $run 2>/dev/null' EXIT
timeout -k 5 30 "$wine_run" --prefix "$prefix" ./winprobe.exe --exe ./xbrun.exe --timeout 20000 \
    answer OK >box.txt || fail "no error box to answer"
wait $run
code=$?
trap - EXIT
[ "$code" -eq 1 ] || fail "exit code $code, expected 1"
grep -q 'text="Error GUI/6021  No es un objeto v.lido.: DESTROY' box.txt ||
    fail "the box does not show the report: $(cat box.txt)"
printf '\nbefore the error' | cmp -s - stdout.txt || fail "standard output: $(cat stdout.txt)"
[ -e Error.txt ] && grep -q '^Error GUI/6021  No es un objeto v.lido.: DESTROY' Error.txt ||
    fail "Error.txt lacks the report"
[ "$failed" -eq 0 ] || { cat box.txt stderr.txt; [ -e Error.txt ] && cat Error.txt; }
exit $failed
