#!/bin/sh
# Shared walks while other processes change the order (fresh.prg): a walker against a process
# that appends and rebuilds, then a reader that must see a moved key 110 ms after the change
# (the bound of a SKIP that skips the version check) and a changed record at once after a SEEK.
# Usage: fresh.sh <dir> <expected output> [emulator...] <program>
. "$(dirname "$0")/turns.sh"
{
    run "$@" make
    run "$@" walk > walk.txt &
    walker=$!
    turn
    run "$@" grow
    touch grown
    wait $walker
    cat walk.txt
    run "$@" bound > bound.txt &
    reader=$!
    run "$@" change
    wait $reader
    cat bound.txt
} > out.txt
compare
