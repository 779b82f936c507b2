#!/bin/sh
# Runs the DBF driver test program as two processes at once on one table in a scratch
# directory: two appenders of 500 records each, then the check of the 1,000 records; a
# record lock held by one process as the other sees it; and a change by one process seen
# through the other's read-ahead within 100 ms, and at once under a lock.
#   two-processes.sh DIR [RUNNER...] PROGRAM
# RUNNER is the emulator of the Windows tree (scripts/wine-run --prefix ...), if any.
set -eu
dir=$1
shift
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"

"$@" create shared.dbf
"$@" append shared.dbf A &
first=$!
"$@" append shared.dbf B &
second=$!
status=0
wait $first || { echo "appender A failed"; status=1; }
wait $second || { echo "appender B failed"; status=1; }
"$@" verify shared.dbf || { echo "verify failed"; status=1; }

"$@" hold shared.dbf &
holder=$!
for i in $(seq 1 600); do
    [ -f shared.dbf.held ] && break
    sleep 0.05
done
[ -f shared.dbf.held ] || { echo "holder did not lock"; status=1; }
"$@" probe shared.dbf || { echo "probe saw the wrong locks"; status=1; }
: > shared.dbf.go
wait $holder || { echo "holder failed"; status=1; }

"$@" aheadread ahead.dbf > ahead.txt &
reader=$!
"$@" aheadwrite ahead.dbf || { echo "read-ahead writer failed"; status=1; }
wait $reader || { cat ahead.txt; echo "read-ahead reader saw a stale record"; status=1; }
exit $status
