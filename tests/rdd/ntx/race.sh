#!/bin/sh
# The rebuild race (race.prg): a process appends a record and, before writing it back, waits
# while another process rebuilds the shared orders and appends; the orders must then hold
# each record once. The "ready" and "rebuilt" files mark the turns.
# Usage: race.sh <dir> <expected output> [emulator...] <program>
. "$(dirname "$0")/turns.sh"
{
    run "$@" make
    run "$@" append > append.txt &
    appender=$!
    turn
    run "$@" rebuild
    touch rebuilt
    wait $appender
    cat append.txt
    run "$@" check
} > out.txt
compare
