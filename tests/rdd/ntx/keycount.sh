#!/bin/sh
# The key-count test (keycount.prg): one process, then a watcher holding the shared order
# open while a second process changes keys and a third rebuilds the order.
# Usage: keycount.sh <dir> <expected output> [emulator...] <program>
. "$(dirname "$0")/turns.sh"
{
    run "$@"
    run "$@" make
    run "$@" watch > watch.txt &
    watcher=$!
    turn
    run "$@" change
    touch changed
    turn
    run "$@" rebuild
    touch rebuilt
    wait $watcher
    cat watch.txt
} > out.txt
compare
