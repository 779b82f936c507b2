#!/bin/sh
# Drives buttons_real.prg by xdotool (run under the prefix's input lock): Return and space to
# the focused button, the left mouse button held over the speed button, then space held on it;
# compares the clicks and glyph places the program logged.
#
#   buttons_real.sh PREFIX xbrun.exe SOURCE_DIR DIR [--unthemed]
set -u
export LC_ALL=C
prefix=$1 runner=$2 src=$3 dir=$4 unthemed=${5:-}
wine_run="$(cd "$(dirname "$0")/../../.." && pwd)/scripts/wine-run"
winprobe="$(dirname "$runner")/winprobe.exe"
rm -rf "$dir" && mkdir -p "$dir" && cp "$runner" "$winprobe" "$src/buttons_real.prg" "$dir/" && cd "$dir" || exit 2
probe() { timeout -k 5 30 "$wine_run" --prefix "$prefix" $unthemed ./winprobe.exe --exe ./xbrun.exe "$@"; }
xdo() { "$wine_run" --prefix "$prefix" $unthemed --host xdotool "$@"; }

timeout -k 5 60 "$wine_run" --prefix "$prefix" $unthemed ./xbrun.exe --bytes buttons_real.prg >stdout.txt 2>stderr.txt &
run=$!
trap 'kill $run 2>/dev/null' EXIT
set -- $(probe --timeout 20000 --visible wait "TForm:ButtonsReal/TSpeedButton" |
         sed -n 's/.* rect=\([-0-9]*\),\([-0-9]*\),\([-0-9]*\),\([-0-9]*\) .*/\1 \2 \3 \4/p')
sx=$(( ($1 + $3) / 2 )) sy=$(( ($2 + $4) / 2 ))
sleep 0.5
xdo key Return
sleep 0.3
xdo key space
sleep 0.3
xdo mousemove $sx $sy mousedown 1
sleep 0.8
xdo mouseup 1
sleep 0.5
xdo keydown space
sleep 0.8
xdo keyup space
wait $run
code=$?
trap - EXIT
{ tr -d '\r' <stdout.txt; echo; } | sed '/^$/d' >events.txt
cat >expected.txt <<'END'
click A focused
click A focused
held
click S
released
held
click S
released
END
if [ "$code" -ne 0 ] || ! cmp -s expected.txt events.txt; then
    echo "FAIL: exit code $code; events:"
    diff expected.txt events.txt
    cat stderr.txt
    exit 1
fi
exit 0
