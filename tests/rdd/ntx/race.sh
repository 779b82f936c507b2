#!/bin/sh
# The rebuild race (race.prg): a process appends a record and, before writing it back, waits
# while another process rebuilds the shared orders and appends; the orders must then hold
# each record once. The "ready" and "rebuilt" files mark the turns.
# Usage: race.sh <dir> <expected output> [emulator...] <program>
# Under an emulator (Wine) the console output comes as boxes without line breaks, so both
# sides are compared with the line breaks removed.
set -e
dir=$1; expected=$2; shift 2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir"
flat=no
[ $# -gt 1 ] && flat=yes
run() { "$@" 2>>stderr.txt | tr -d '\r'; }
{
    run "$@" make
    run "$@" append > append.txt &
    appender=$!
    i=0
    while [ ! -e ready ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
    run "$@" rebuild
    touch rebuilt
    wait $appender
    cat append.txt
    run "$@" check
} > out.txt
test ! -e Error.txt || { cat Error.txt; exit 1; }
if [ $flat = yes ]; then
    tr -d '\n' < "$expected" > want.txt
    tr -d '\n' < out.txt > got.txt
    diff -u want.txt got.txt
else
    diff -u "$expected" out.txt
fi
