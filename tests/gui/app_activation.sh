#!/bin/sh
# Activation across processes: app_activation.prg's form is active; a second program
# (harness_app.exe) opens its window, which takes the activation, and is closed, which gives
# it back; then the form is closed. The program's lines are compared with app_activation.out.
#
#   app_activation.sh PREFIX xbrun.exe winprobe.exe harness_app.exe SOURCE_DIR DIR
set -u
prefix=$1 runner=$2 winprobe=$3 other=$4 src=$5 dir=$6
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 2
cp "$runner" "$winprobe" "$other" "$src/app_activation.prg" . || exit 2
failed=0
fail() { echo "FAIL: $*"; failed=1; }
probe() { timeout -k 5 30 "$wine_run" --prefix "$prefix" ./winprobe.exe "$@"; }
# Waits up to 10 s until the probe lists WINDOW as its thread's active window.
active() {
    i=0
    while ! probe --exe "$1" --timeout 10000 wait "$2" | grep -q ' active=1$' && [ $i -lt 50 ]; do
        sleep 0.2; i=$((i + 1))
    done
    [ $i -lt 50 ] || fail "$2 never became active"
}

timeout -k 5 90 "$wine_run" --prefix "$prefix" ./xbrun.exe app_activation.prg >stdout.txt 2>stderr.txt &
run=$!
trap 'kill $run 2>/dev/null' EXIT
active xbrun.exe TForm:Activation
timeout -k 5 60 "$wine_run" --prefix "$prefix" ./harness_app.exe >other.txt 2>&1 &
active harness_app.exe XbHarnessMain
probe --exe ./harness_app.exe post XbHarnessMain WM_CLOSE >/dev/null || fail "closing the other program"
wait $!
active xbrun.exe TForm:Activation
sleep 0.5
probe --exe ./xbrun.exe post TForm:Activation WM_CLOSE >/dev/null || fail "closing the form"
wait $run
code=$?
trap - EXIT
{ tr -d '\r' <stdout.txt; echo; } >events.txt
if [ "$code" -ne 0 ] || ! cmp -s "$src/app_activation.out" events.txt; then
    fail "exit code $code; output:"
    diff "$src/app_activation.out" events.txt
    cat stderr.txt
fi
exit $failed
