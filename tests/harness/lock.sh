#!/bin/sh
# The prefix's input lock is held exactly as long as the command run under it: a process the
# command leaves behind (as a first Wine program leaves the Wine server and the desktop
# process) must not keep it, else every later real-input test of the prefix waits for it.
#
#   lock.sh PREFIX DIR
set -u
prefix=$1 dir=$2
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 2
"$wine_run" --prefix "$prefix" --x-input --host sh -c 'sleep 60 >/dev/null 2>&1 & echo $! >left.pid'
left=$(cat left.pid)
trap 'kill $left 2>/dev/null' EXIT
if ! flock -n "$prefix.x-input.lock" true; then
    echo "FAIL: the input lock is still held after its command ended, by a process it left"
    exit 1
fi
# And while the command runs, the lock is held.
"$wine_run" --prefix "$prefix" --x-input --host sh -c 'touch running; sleep 3' &
held=$!
i=0
while [ ! -e running ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
status=0
if flock -n "$prefix.x-input.lock" true; then
    echo "FAIL: the input lock is free while its command runs"
    status=1
fi
wait $held
exit $status
