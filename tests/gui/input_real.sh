#!/bin/sh
# Drives input_real.prg by real input: winprobe's SendInput clicks (left, right, double) in the
# first control, an xdotool press moved outside before its release, and an xdotool wheel turn
# over the second control; checks the events the program printed. Holds the prefix's input
# lock throughout.
#
#   input_real.sh PREFIX xbrun.exe winprobe.exe SOURCE_DIR DIR
set -u
export LC_ALL=C
prefix=$1 runner=$2 winprobe=$3 src=$4 dir=$5
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir" && cp "$runner" "$winprobe" "$src/input_real.prg" "$dir/" && cd "$dir" || exit 2
probe() { timeout -k 5 30 "$wine_run" --prefix "$prefix" ./winprobe.exe --exe ./xbrun.exe "$@"; }
xdo() { "$wine_run" --prefix "$prefix" --host xdotool "$@"; }

timeout -k 5 60 "$wine_run" --prefix "$prefix" ./xbrun.exe input_real.prg >stdout.txt 2>stderr.txt &
run=$!
trap 'kill $run 2>/dev/null' EXIT
# The screen rectangle of a control: "left top right bottom".
rect() { probe --timeout 20000 --visible wait "TForm:RealInput/TWinControl:$1" |
         sed -n 's/.* rect=\([-0-9]*\),\([-0-9]*\),\([-0-9]*\),\([-0-9]*\) .*/\1 \2 \3 \4/p'; }
set -- $(rect a)
ax=$(( $1 + 40 )) ay=$(( $2 + 20 )) outside=$(( $3 + 30 ))
set -- $(rect b)
bx=$(( $1 + 40 )) by=$(( $2 + 20 ))
probe mouse $ax $ay left >/dev/null
probe mouse $ax $ay right >/dev/null
probe mouse $ax $ay double >/dev/null
sleep 0.5
xdo mousemove $ax $ay mousedown 1 mousemove $outside $ay mouseup 1
sleep 0.5
xdo mousemove $bx $by click 5
wait $run
code=$?
trap - EXIT
{ tr -d '\r' <stdout.txt; echo; } | sed '/^$/d' >events.txt
cat >expected.txt <<'END'
down a 1
up a 1
click a
down a 2
up a 2
click a
down a 1
up a 1
click a
down a 1
up a 1
dblclick a
down a 1
up a 1
wheel b -1
END
if [ "$code" -ne 0 ] || ! cmp -s expected.txt events.txt; then
    echo "FAIL: exit code $code; events:"
    diff expected.txt events.txt
    cat stderr.txt
    exit 1
fi
exit 0
