#!/bin/sh
# Drives edit_real.prg by real key strokes (winprobe keys, SendInput): Ctrl+C and Ctrl+X in the
# password field, then Ctrl+C, End and Ctrl+V in the plain one; each step is closed by typing
# its number into the marker field (posted characters). Checks the lines the program printed.
# Holds the prefix's input lock throughout.
#
#   edit_real.sh PREFIX xbrun.exe winprobe.exe SOURCE_DIR DIR
set -u
export LC_ALL=C
prefix=$1 runner=$2 winprobe=$3 src=$4 dir=$5
wine_run="$(cd "$(dirname "$0")/../../.." && pwd)/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir" && cp "$runner" "$winprobe" "$src/edit_real.prg" "$dir/" && cd "$dir" || exit 2
probe() { timeout -k 5 30 "$wine_run" --prefix "$prefix" ./winprobe.exe --exe ./xbrun.exe "$@"; }

timeout -k 5 60 "$wine_run" --prefix "$prefix" ./xbrun.exe edit_real.prg >stdout.txt 2>stderr.txt &
run=$!
trap 'kill $run 2>/dev/null' EXIT
# The marker is the field without text.
probe --timeout 20000 --visible wait "TForm:EditReal/TEdit" >/dev/null
marker=$(probe list "TForm:EditReal" | sed -n 's/^hwnd=\(0x[0-9A-Fa-f]*\) .*class="TEdit" text="" .*/\1/p')
# Waits up to 20 s until the field showing TEXT has the focus, which the program gives it.
focused() {
    i=0
    until probe list "TForm:EditReal" | grep -q "class=\"TEdit\" text=\"$1\" .* focus=1" ||
          [ $i -ge 200 ]; do sleep 0.1; i=$((i + 1)); done
}
# A posted marker is read before input still queued: the pause lets the program take the keys.
focused secret
probe keys ctrl+C >/dev/null
probe keys ctrl+X >/dev/null
sleep 0.3
probe type "$marker" 1 >/dev/null
focused "copy me"
probe keys ctrl+C END ctrl+V >/dev/null
sleep 0.3
probe type "$marker" 2 >/dev/null
wait $run
code=$?
trap - EXIT
{ tr -d '\r' <stdout.txt; echo; } | sed '/^$/d' >events.txt
cat >expected.txt <<'END'
password [kept] [secret] [secret]
plain [copy me] [copy mecopy me] [copy mecopy me]
END
if [ "$code" -ne 0 ] || ! cmp -s expected.txt events.txt; then
    echo "FAIL: exit code $code; lines:"
    diff expected.txt events.txt
    cat stderr.txt
    exit 1
fi
exit 0
