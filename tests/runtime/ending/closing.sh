#!/bin/sh
# An error while a table is closed or flushed (closing.prg): for each mode and place of the
# error, the program must end by itself in bounded time with exit code 1 and one report, and
# both tables must keep every record written before the error, with a matching header count.
# Usage: closing.sh <scratch dir> <xbrun> <source dir>
set -u
dir=$1 xbrun=$2 src=$3
status=0
fail() { echo "$case: $*"; status=1; }
. "$src/tablecheck.sh"
for case in "exclusive close" "exclusive move" "exclusive end" \
            "shared close" "shared move" "shared end"; do
    d="$dir/$(echo $case | tr ' ' -)"
    rm -rf "$d" && mkdir -p "$d" && cp "$src/closing.prg" "$src/listtable.prg" "$d" && cd "$d" || exit 1
    timeout -s KILL 60 "$xbrun" closing.prg $case >stdout.txt 2>stderr.txt
    rc=$?
    [ $rc = 1 ] || fail "exit code $rc, expected 1"
    reports=$(grep -c "Error BASE/1001" Error.txt)
    [ "$reports" = 1 ] || fail "$reports error reports, expected 1"
    ! grep -q "Error no recuperable\|Aborted" Error.txt || fail "$(cat Error.txt)"
    grep -q changed stdout.txt || fail "no standard output"
    table_holds kt "1 2 77 4 5"
    table_holds other "10 20 30"
done
exit $status
