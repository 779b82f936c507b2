#!/bin/sh
# Two processes over one shared table and order: a reader that holds the order open sees the
# writer's key changes and appends, and an order rebuilt by another process (the old version
# + 1, never 1 again) replaces what the reader had cached.
# Usage: shared.sh <dir> <expected output> [emulator...] <program>
. "$(dirname "$0")/turns.sh"
{
    run "$@" make
    run "$@" read
    run "$@" watch > watch.txt &
    watcher=$!
    turn
    run "$@" write
    touch written
    turn
    run "$@" read
    run "$@" rebuild
    touch rebuilt
    wait $watcher
    cat watch.txt
    run "$@" read
} > out.txt
compare
