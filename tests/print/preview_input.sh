#!/bin/sh
# preview_input.prg driven by real input through xdotool on the prefix's display: a left
# double-click on the panel zooms in (2, event); a drag 100 pixels left and 80 up scrolls
# right by 100 and down by 80 (positions 101, 81); one wheel notch down scrolls a line step
# of zoom x 20 = 40 (81 -> 121). The bars: zoom 2 on A4 is a 750 x 1060 panel, so
# {1, 850, 600, 101} and {1, 1160, 500, 121}; the events: page 1 from Preview, then the zoom.
#
#   preview_input.sh PREFIX xbrun.exe SOURCE_DIR DIR
set -u
export LC_ALL=C
prefix=$1 runner=$2 src=$3 dir=$4
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir" && cp "$runner" "$src/preview_input.prg" "$dir/" && cd "$dir" || exit 2
failed=0
fail() { echo "FAIL: $*"; failed=1; }
timeout -k 5 60 "$wine_run" --prefix "$prefix" ./xbrun.exe preview_input.prg >stdout.txt 2>stderr.txt &
run=$!
trap 'kill $run 2>/dev/null; touch stop' EXIT
for i in $(seq 100); do [ -s panel.txt ] && break; sleep 0.2; done
read -r left top right bottom <panel.txt || { fail "no panel.txt"; exit 1; }
x=$(( left + 120 )) y=$(( top + 120 ))
xdo() { "$wine_run" --prefix "$prefix" --x-input --host xdotool "$@"; }
xdo mousemove $x $y sleep 0.3 click --repeat 2 --delay 80 1 sleep 0.5
xdo mousemove $x $y mousedown 1 sleep 0.2 mousemove $(( x - 50 )) $(( y - 40 )) sleep 0.2 \
    mousemove $(( x - 100 )) $(( y - 80 )) sleep 0.2 mouseup 1 sleep 0.3
xdo click 5 sleep 0.5
touch stop
wait $run || fail "exit code $?"
trap - EXIT
printf '\nzoom          2 bars {1, 850, 600, 101} {1, 1160, 500, 121}\npage 1\nzoom 2' |
    cmp -s - stdout.txt || fail "output: $(cat stdout.txt)"
exit $failed
