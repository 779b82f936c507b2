#!/bin/sh
# SIGINT, SIGTERM and SIGHUP sent to a program waiting after its appends (addwait.prg) end it
# through the ordinary shut-down: the EXIT procedure runs, the exit code is 128 + the signal
# and the table keeps its ten records with a matching header count, in each mode. A second
# signal while the shut-down is stuck in an EXIT procedure ends the process at once.
# Usage: signals.sh <scratch dir> <xbrun> <source dir>
set -u
dir=$1 xbrun=$2 src=$3
status=0
fail() { echo "$case: $*"; status=1; }
. "$src/tablecheck.sh"
# Waits (at most 10 s) until the program's standard output, a file and so held back by the
# runtime for at most about a second, shows the text.
shows() {
    i=0
    while ! grep -q "$1" stdout.txt && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    grep -q "$1" stdout.txt || fail "'$1' not shown: $(cat stdout.txt)"
}
# Starts the program, kills it after 30 s at the latest (exit code 137 then).
start() {
    : >stdout.txt
    "$xbrun" addwait.prg "$@" >stdout.txt 2>stderr.txt &
    pid=$!
    (sleep 30; kill -KILL $pid) >/dev/null 2>&1 &
    watchdog=$!
}
finish() {
    wait $pid
    rc=$?
    kill $watchdog 2>/dev/null
    [ $rc = "$1" ] || fail "exit code $rc, expected $1"
}
for case in "INT 2 exclusive" "TERM 15 exclusive" "HUP 1 exclusive" \
            "INT 2 shared" "TERM 15 shared" "HUP 1 shared" \
            "INT 2 stuck" "TERM 15 stuck"; do
    set -- $case
    d="$dir/$1-$3"
    rm -rf "$d" && mkdir -p "$d" && cp "$src/addwait.prg" "$src/listtable.prg" "$d" && cd "$d" || exit 1
    if [ $3 = stuck ]; then
        start exclusive stuck
        shows appended
        kill -$1 $pid
        shows "exit procedure"
        kill -$1 $pid
        finish $((128 + $2))
    else
        start $3
        shows appended
        kill -$1 $pid
        finish $((128 + $2))
        grep -q "exit procedure" stdout.txt || fail "the EXIT procedure did not run"
        ! grep -q "not interrupted" stdout.txt || fail "the wait was not interrupted"
        test ! -e Error.txt || fail "$(cat Error.txt)"
        table_holds aw "1 2 3 4 5 6 7 8 9 10"
    fi
done
exit $status
