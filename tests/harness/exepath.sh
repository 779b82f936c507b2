#!/bin/sh
# winprobe --exe with a directory names one copy of a program: two copies of harness_app.exe
# run from two directories; a WM_CLOSE posted from each directory through ./harness_app.exe
# ends that directory's copy and leaves the other running.
#
#   exepath.sh PREFIX harness_app.exe winprobe.exe DIR
set -u
prefix=$1 app=$2 winprobe=$3 dir=$4
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir/one" "$dir/two" || exit 2
for d in one two; do cp "$app" "$winprobe" "$dir/$d/" || exit 2; done
failed=0
fail() { echo "FAIL: $*"; failed=1; }
probe() { (cd "$dir/$1" && shift && timeout -k 5 30 "$wine_run" --prefix "$prefix" ./winprobe.exe "$@"); }
start() { (cd "$dir/$1" && exec timeout -k 5 60 "$wine_run" --prefix "$prefix" ./harness_app.exe >app.out 2>&1); }
# Waits up to 20 s for the end of process $1.
ended() {
    i=0
    while kill -0 "$1" 2>/dev/null && [ $i -lt 200 ]; do sleep 0.1; i=$((i + 1)); done
    ! kill -0 "$1" 2>/dev/null
}

start one &
one=$!
trap 'kill $one $two 2>/dev/null' EXIT
probe one --exe ./harness_app.exe --timeout 20000 --visible wait XbHarnessMain >/dev/null ||
    fail "the first copy's window not found through its path"
start two &
two=$!
probe two --exe ./harness_app.exe --timeout 20000 --visible wait XbHarnessMain >/dev/null ||
    fail "the second copy's window not found through its path"

probe two --exe ./harness_app.exe post XbHarnessMain WM_CLOSE >/dev/null || fail "posting to the second"
ended $two || fail "the second copy still runs after its WM_CLOSE"
kill -0 $one 2>/dev/null || fail "the first copy ended on the second's WM_CLOSE"
probe one --exe ./harness_app.exe post XbHarnessMain WM_CLOSE >/dev/null || fail "posting to the first"
ended $one || fail "the first copy still runs after its WM_CLOSE"
exit $failed
