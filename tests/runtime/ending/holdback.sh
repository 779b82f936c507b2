#!/bin/sh
# Console output is never held back long (holdback.prg writes a line, then computes for a
# few seconds): into a file the first line is there within about a second, and is still
# there when the process is then killed; on a terminal (a pseudo-terminal made by script)
# it is there at once. An error report comes after what was written before it.
# Usage: holdback.sh <scratch dir> <xbrun> <source dir>
set -u
dir=$1 xbrun=$2 src=$3
status=0
fail() { echo "$case: $*"; status=1; }
rm -rf "$dir" && mkdir -p "$dir" && cp "$src/holdback.prg" "$dir" && cd "$dir" || exit 1

case="file"
"$xbrun" holdback.prg 4 >stdout.txt 2>stderr.txt &
pid=$!
sleep 2
kill -KILL $pid
wait $pid
grep -q first stdout.txt || fail "nothing written after 2 s"

case="terminal"
script -qfec "'$xbrun' holdback.prg 4" /dev/null >tty.txt 2>&1 &
pid=$!
sleep 1
grep -q first tty.txt || fail "nothing shown after 1 s"
kill -KILL $pid 2>/dev/null
wait $pid 2>/dev/null

case="report"
printf '%s\n' 'PROCEDURE Main()' '   ? "written"' '   ? 1 + .T.' 'RETURN' > report.prg
"$xbrun" report.prg >both.txt 2>&1
grep -n . both.txt | head -1 | grep -q written || fail "the report came first: $(cat both.txt)"
exit $status
