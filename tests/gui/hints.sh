#!/bin/sh
# Drives hints.prg by hovering with xdotool: over the first control, the second, then the
# desktop, then ten more times in and out of the first; the program's lines are compared with
# hints.out. Holds the prefix's input lock throughout.
#
#   hints.sh PREFIX xbrun.exe winprobe.exe SOURCE_DIR DIR
set -u
export LC_ALL=C
prefix=$1 runner=$2 winprobe=$3 src=$4 dir=$5
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir" && cp "$runner" "$winprobe" "$src/hints.prg" "$dir/" && cd "$dir" || exit 2
probe() { timeout -k 5 30 "$wine_run" --prefix "$prefix" ./winprobe.exe --exe ./xbrun.exe "$@" >/dev/null; }
xdo() { "$wine_run" --prefix "$prefix" --host xdotool "$@"; }
# The centre of a control on the screen: "x y".
centre() { timeout -k 5 30 "$wine_run" --prefix "$prefix" ./winprobe.exe --exe ./xbrun.exe \
               --timeout 20000 --visible wait "TForm:Hints/TWinControl:$1" |
           sed -n 's/.* rect=\([-0-9]*\),\([-0-9]*\),\([-0-9]*\),\([-0-9]*\) .*/\1 \2 \3 \4/p' |
           { read l t r b && echo $(( (l + r) / 2 )) $(( (t + b) / 2 )); }; }

xdo mousemove 10 10
timeout -k 5 90 "$wine_run" --prefix "$prefix" ./xbrun.exe hints.prg >stdout.txt 2>stderr.txt &
run=$!
trap 'kill $run 2>/dev/null' EXIT
a=$(centre a) b=$(centre b)
xdo mousemove $a
probe --timeout 10000 --visible wait THintWindow:Save
xdo mousemove $b
probe --timeout 10000 --visible wait THintWindow:Whole
xdo mousemove 10 10
i=0
while [ $i -lt 10 ]; do
    sleep 0.3
    xdo mousemove $a
    probe --timeout 10000 --visible wait THintWindow:Save
    xdo mousemove 10 10
    i=$(( i + 1 ))
done
wait $run
code=$?
trap - EXIT
{ tr -d '\r' <stdout.txt; echo; } >events.txt
if [ "$code" -ne 0 ] || ! cmp -s "$src/hints.out" events.txt; then
    echo "FAIL: exit code $code; output:"
    diff "$src/hints.out" events.txt
    cat stderr.txt
    exit 1
fi
exit 0
