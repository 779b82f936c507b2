#!/bin/sh
# The key-count test (keycount.prg): one process, then a watcher holding the shared order
# open while a second process changes keys and a third rebuilds the order.
# Usage: keycount.sh <dir> <expected output> [emulator...] <program>
# Under an emulator (Wine) the console output comes as boxes without line breaks, so both
# sides are compared with the line breaks removed.
set -e
dir=$1; expected=$2; shift 2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir"
flat=no
[ $# -gt 1 ] && flat=yes
run() { "$@" 2>>stderr.txt | tr -d '\r'; }
turn() {   # waits for the watcher's "ready" file
    i=0
    while [ ! -e ready ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
    rm -f ready
}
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
test ! -e Error.txt || { cat Error.txt; exit 1; }
if [ $flat = yes ]; then
    tr -d '\n' < "$expected" > want.txt
    tr -d '\n' < out.txt > got.txt
    diff -u want.txt got.txt
else
    diff -u "$expected" out.txt
fi
