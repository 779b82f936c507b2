#!/bin/sh
# Drives harness_app.exe from outside, as GUI tests drive their programs: winprobe (another
# process of the same prefix) waits for the main window and lists it with the rectangles the
# program itself reports, clicks its button by posted messages and answers the box; xdotool
# clicks the button on the prefix's display; a screenshot is sampled at a few pixels (the client,
# the button, the caption's close box drawn in Marlett); a posted
# WM_CLOSE ends the program with its own exit code.
#
#   drive.sh themed|unthemed PREFIX harness_app.exe winprobe.exe DIR
#
# DIR keeps what the run left: app.out, the probe listings and shot.png.
set -u
theme=$1 prefix=$2 app=$3 winprobe=$4 dir=$5
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run"
flags="--prefix $prefix"
themed=1
if [ "$theme" = unthemed ]; then flags="$flags --unthemed"; themed=0; fi

rm -rf "$dir" && mkdir -p "$dir" && cp "$app" "$winprobe" "$dir/" && cd "$dir" || exit 2
failed=0
fail() { echo "FAIL: $*"; failed=1; }
probe() { timeout -k 5 30 "$wine_run" $flags ./winprobe.exe --exe ./harness_app.exe "$@"; }
on_display() { timeout -k 5 30 "$wine_run" $flags --host "$@"; }
# Waits up to 10 s for a line of the program's output.
await() {
    i=0
    while ! grep -qx "$1" app.out && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    grep -qx "$1" app.out || fail "the program never wrote \"$1\""
}
pixel() { convert shot.png -format "%[pixel:p{$1,$2}]" info:; }
# Whether the 2 x 2 square at X,Y holds a dark pixel.
dark() { [ "$(convert shot.png -crop 2x2+$1+$2 -colorspace gray -format '%[fx:minima.intensity < 0.3]' info:)" = 1 ]; }

timeout -k 5 90 "$wine_run" $flags ./harness_app.exe >app.out 2>app.err &
app=$!
trap 'kill $app 2>/dev/null' EXIT

probe wait --visible XbHarnessMain >main.txt || fail "no main window"
await "acp 1252 themed $themed"
# What the program measured of its own client area, in screen coordinates.
i=0
while ! grep -q '^client=' app.out && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
client=$(sed -n 's/^client=//p' app.out)
grep -q ' class="XbHarnessMain" text="Harness" style=0x14CF0000 exstyle=0x00000100 rect=100,80,500,380 '"client=$client visible=1 enabled=1 owner=0x00000000 parent=0x00000000 " main.txt ||
    fail "main window line: $(cat main.txt), client $client"

left=${client%%,*} top=${client#*,}; top=${top%%,*}
probe list XbHarnessMain >tree.txt || fail "no listing"
button="rect=$((left + 20)),$((top + 20)),$((left + 120)),$((top + 50)) "
grep -q '^hwnd=0x[0-9A-F]* depth=1 z=0 .* class="Button" text="&Press" style=0x50000000 .* '"$button" tree.txt ||
    fail "button line: $(cat tree.txt)"

# A click by posted messages, the box answered by its button text.
probe click 'XbHarnessMain/Button:Press' || fail "posted click"
probe answer OK >box1.txt || fail "no box after the posted click"
grep -q '^box=0x[0-9A-F]* title="Harness box" text="Pressed" button=1$' box1.txt || fail "box: $(cat box1.txt)"
await "click 1 answer 1"

# A real click on the prefix's display, under the input lock; the box answered by id.
on_display --x-input xdotool mousemove $((left + 70)) $((top + 35)) click 1 || fail "xdotool"
probe answer '#2' >box2.txt || fail "no box after the xdotool click"
await "click 2 answer 2"

# The screenshot: the client colour inside the window, the button face is not that colour.
on_display sh -c 'xwd -root -silent | convert xwd:- shot.png' || fail "screenshot"
for at in "$((left + 200)) $((top + 150))" "$((left + 5)) $((top + 200))"; do
    got=$(pixel $at)
    [ "$got" = "srgb(0,128,255)" ] || fail "pixel at $at is $got, not the client colour"
done
got=$(pixel $((left + 30)) $((top + 40)))
[ "$got" != "srgb(0,128,255)" ] || fail "the button face has the client colour"
# The caption's close box shows Marlett's cross, dark at the four ends of its strokes (the
# prefix without that font shows the letter "r" there, dark at none of the lower right ones).
for at in "483 90" "488 90" "483 95" "488 95"; do
    dark $at || fail "no stroke of the close box's cross at $at"
done

probe post XbHarnessMain WM_CLOSE || fail "posted WM_CLOSE"
wait $app
rc=$?
trap - EXIT
[ $rc -eq 3 ] || fail "exit code $rc, expected 3"
await "closed after 2 clicks"

if [ $failed -ne 0 ]; then
    echo "---- app.out"; cat app.out; echo "---- app.err"; head -c 2000 app.err
    exit 1
fi
exit 0
