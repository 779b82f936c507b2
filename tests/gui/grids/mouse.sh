#!/bin/sh
# Drives mouse.prg by real input under the prefix's input lock: xdotool clicks a row, double-
# clicks another (winprobe reads the MESSAGEDLG's text and closes it), turns the wheel one notch
# (two and three notches are one posted WM_MOUSEWHEEL each, as a wheel of finer steps sends
# them), clicks a header section, drags the header's dividers (LeftCol's section and the last
# one, AutoExpand, refuse; the second one resizes) and the scroll bar's thumb to the end.
# (A position set with SetScrollInfo from this process is not the track position SB_THUMBTRACK
# reads in the program, as measured under Wine 8: moves.prg sets it in process instead.)
# Compares the events the program printed.
#
#   mouse.sh PREFIX xbrun.exe winprobe.exe SOURCE_DIR DIR
set -u
export LC_ALL=C
prefix=$1 runner=$2 winprobe=$3 src=$4 dir=$5
wine_run="$(cd "$(dirname "$0")/../../.." && pwd)/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir" && cp "$runner" "$winprobe" "$src/mouse.prg" "$dir/" && cd "$dir" || exit 2
probe() { timeout -k 5 30 "$wine_run" --prefix "$prefix" ./winprobe.exe --exe ./xbrun.exe "$@"; }
xdo() { "$wine_run" --prefix "$prefix" --host xdotool "$@"; sleep 0.4; }
field() { echo "$2" | sed -n "s/^\(.* \)\{0,1\}$1=\([^ ]*\).*/\2/p"; }

timeout -k 5 90 "$wine_run" --prefix "$prefix" ./xbrun.exe mouse.prg >stdout.txt 2>stderr.txt &
run=$!
trap 'kill $run 2>/dev/null' EXIT
grid=$(probe --timeout 20000 --visible wait "TForm:GridMouse/TDbGrid") || { echo "FAIL: no grid"; exit 1; }
header=$(probe --visible wait "TForm:GridMouse/TDbGrid/THeaderControl")
set -- $(field rect "$grid" | tr , ' ')
left=$1 top=$2
set -- $(field rect "$header" | tr , ' ')
rows=$4                                   # the rows start under the header
x=$((left + 30))
xdo mousemove $x $((rows + 2 * 16 + 8)) click 1                     # row 3
xdo mousemove $x $((rows + 4 * 16 + 8)) click --repeat 2 --delay 60 1   # row 5
box=$(probe --timeout 10000 --visible wait "TForm:Informaci*") || echo "no message dialog" >>stdout.txt
probe list "$(field hwnd "$box")" | LC_ALL=C sed -n 's/.*class="TLabel" text="\([^"]*\)".*/message \1/p' >>message.txt
probe post "$(field hwnd "$box")" WM_CLOSE >/dev/null
sleep 0.5
xdo mousemove $x $((rows + 8)) click 5                              # one notch down
hwnd=$(field hwnd "$grid")
probe post "$hwnd" WM_MOUSEWHEEL $((-240 * 65536)) 0 >/dev/null; sleep 0.4   # two notches
probe post "$hwnd" WM_MOUSEWHEEL $((-360 * 65536)) 0 >/dev/null; sleep 0.4   # three
probe post "$hwnd" WM_MOUSEWHEEL $((120 * 65536)) 0 >/dev/null; sleep 0.4    # one up
xdo mousemove $((left + 150)) $((top + 8)) click 1                  # header section 2
bar=$(probe --visible wait "TForm:GridMouse/TDbGrid/TScrollBar")
set -- $(field rect "$bar" | tr , ' ')
barx=$(($1 + 8)) bartop=$2 barbottom=$4
for divider in 100 200 $(($1 - left)); do                           # dividers 1, 2, 3
    d=$((left + divider - 1))
    xdo mousemove $d $((top + 8)) mousedown 1 mousemove $((d + 30)) $((top + 8)) mouseup 1
done
# Home puts the thumb just under the bar's upper arrow; it is dragged below the bar's end
probe post "$hwnd" WM_KEYDOWN 36 0 >/dev/null; sleep 0.4
xdo mousemove $barx $((bartop + 20)) mousedown 1 mousemove $barx $((barbottom + 20)) mouseup 1
probe post "TForm:GridMouse" WM_CLOSE >/dev/null
wait $run
code=$?
trap - EXIT
{ tr -d '\r' <stdout.txt; echo; cat message.txt; } | sed '/^$/d' >events.txt
cat >expected.txt <<'END'
change 3 3 1 Name3
change 5 5 1 Name5
dblclick Name5
answer 2
change 6 6 1 Name6
change 7 7 1 Name7
change 8 8 1 Name8
change 9 8 2 Name9
change 15 8 8 Name15
change 14 7 8 Name14
header click 2
resize 2 130 sizes 100 130
change 1 1 1 Name1
change 40 8 33 Name40
message Seleccionado: Name5 Last5
END
if [ "$code" -ne 0 ] || ! cmp -s expected.txt events.txt; then
    echo "FAIL: exit code $code; events:"
    diff expected.txt events.txt
    cat stderr.txt
    exit 1
fi
exit 0
