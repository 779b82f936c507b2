# The harness the multi-process order tests source: the scratch directory, `run` (a process
# of the program under test, its console text without carriage returns), `turn` (waits for
# the "ready" file another process leaves, then removes it) and `compare` (the collected
# out.txt against the expected output; no Error.txt may be left).
# The sourcing script is called as: <script> <dir> <expected output> [emulator...] <program>
# Under an emulator (Wine) the console output comes as boxes without line breaks, so both
# sides are compared with the line breaks removed.
set -e
dir=$1; expected=$2; shift 2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir"
flat=no
[ $# -gt 1 ] && flat=yes
run() { "$@" 2>>stderr.txt | tr -d '\r'; }
turn() {
    i=0
    while [ ! -e ready ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
    rm -f ready
}
compare() {
    test ! -e Error.txt || { cat Error.txt; exit 1; }
    if [ $flat = yes ]; then
        tr -d '\n' < "$expected" > want.txt
        tr -d '\n' < out.txt > got.txt
        diff -u want.txt got.txt
    else
        diff -u "$expected" out.txt
    fi
}
