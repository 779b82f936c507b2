#!/bin/sh
# Drives menu_real.prg by xdotool's real keys (run under the prefix's input lock): Ctrl+S twice, then
# Alt+F (the drop-down window "#32768" must appear right below the menu bar, at the left of the
# form's client area) closed by Escape, then the posted Popup command (the popup's window at
# the client point 30, 40) answered by Down and Enter: the chosen command comes as a posted
# WM_COMMAND, after Popup has returned. Compares the program's output and the places found.
#
#   menu_real.sh PREFIX xbrun.exe winprobe.exe SOURCE_DIR DIR
set -u
export LC_ALL=C
prefix=$1 runner=$2 winprobe=$3 src=$4 dir=$5
wine_run="$(cd "$(dirname "$0")/../../.." && pwd)/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir" && cp "$runner" "$winprobe" "$src/menu_real.prg" "$dir/" && cd "$dir" || exit 2
probe() { timeout -k 5 30 "$wine_run" --prefix "$prefix" ./winprobe.exe --exe ./xbrun.exe "$@"; }
xdo() { "$wine_run" --prefix "$prefix" --host xdotool "$@"; }
# A rectangle field of a listing line: "left top right bottom".
field() { sed -n "s/.* $1=\([-0-9]*\),\([-0-9]*\),\([-0-9]*\),\([-0-9]*\) .*/\1 \2 \3 \4/p"; }

timeout -k 5 60 "$wine_run" --prefix "$prefix" ./xbrun.exe --bytes menu_real.prg >stdout.txt 2>stderr.txt &
run=$!
trap 'kill $run 2>/dev/null' EXIT
form=$(probe --timeout 20000 --visible wait "TForm:MenuReal")
set -- $(echo "$form" | field client)
cl=$1 ct=$2
sleep 0.5
xdo key ctrl+s
sleep 0.5
xdo key ctrl+s
sleep 0.5
xdo key alt+f
set -- $(probe --timeout 5000 --visible wait '#32768' | field rect)
echo "drop-down at client $(( $1 - cl )) $(( $2 - ct ))" >places.txt
xdo key Escape Escape
sleep 0.5
probe --timeout 0 --visible wait '#32768' >/dev/null 2>&1 && echo "drop-down still shown" >>places.txt
probe post "TForm:MenuReal" WM_COMMAND 3 >/dev/null
set -- $(probe --timeout 5000 --visible wait '#32768' | field rect)
echo "popup at client $(( $1 - cl )) $(( $2 - ct ))" >>places.txt
xdo key Down Return
wait $run
code=$?
trap - EXIT
{ tr -d '\r' <stdout.txt; echo; } | sed '/^$/d' >events.txt
cat places.txt >>events.txt
cat >expected.txt <<'END'
save .T.
save .T. [kept]
popup returned
first TPOPUPMENU
drop-down at client 0 0
popup at client 30 40
END
if [ "$code" -ne 0 ] || ! cmp -s expected.txt events.txt; then
    echo "FAIL: exit code $code; events:"
    diff expected.txt events.txt
    cat stderr.txt
    exit 1
fi
exit 0
