#!/bin/sh
# Runs each case of unwind.prg by xbrun.exe and checks its exit code and console output: a
# BREAK from an event lands in its RECOVER, QUIT from an event runs the EXIT procedures and
# exits with ERRORLEVEL's code, and an event error under the default handler shows its report
# in a real box (answered here by winprobe), writes Error.txt and exits 1.
#
#   unwind.sh PREFIX xbrun.exe winprobe.exe SOURCE_DIR DIR
set -u
export LC_ALL=C
prefix=$1 runner=$2 winprobe=$3 src=$4 dir=$5
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run"
rm -rf "$dir" && mkdir -p "$dir" && cp "$runner" "$winprobe" "$src/unwind.prg" "$dir/" && cd "$dir" || exit 2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# case, exit code, standard output (printf format), whether an error box must be answered
while IFS='|' read -r name want out box; do
    rm -f Error.txt
    timeout -k 5 60 "$wine_run" --prefix "$prefix" ./xbrun.exe unwind.prg "$name" \
        >"$name.stdout" 2>"$name.stderr" &
    run=$!
    if [ "$box" = box ]; then
        timeout -k 5 30 "$wine_run" --prefix "$prefix" ./winprobe.exe --exe ./xbrun.exe --timeout 20000 \
            answer OK >"$name.box" || fail "$name: no error box to answer"
        grep -q 'text="Error BASE/1081  Error de argumento: +' "$name.box" ||
            fail "$name: the box does not show the report: $(cat "$name.box")"
    fi
    wait $run
    code=$?
    if [ "$box" = box ]; then
        grep -q '^Error BASE/1081  Error de argumento: +' Error.txt 2>/dev/null ||
            fail "$name: Error.txt lacks the report"
    elif [ -e Error.txt ]; then
        fail "$name: Error.txt written: $(cat Error.txt)"
    fi
    [ "$code" -eq "$want" ] || fail "$name: exit code $code, expected $want"
    printf "$out" | cmp -s - "$name.stdout" ||
        fail "$name: standard output: $(cat "$name.stdout")" "$(cat "$name.stderr")"
done <<'CASES'
break|0|\nrecovered: out of Run .T. .T.\nrecovered: out of ShowModal .F.          0 1\nmodal again          2 .F.\nexit procedure|
quit|3|\nexit procedure|
error|1|\nclicked\nexit procedure|box
CASES
exit $failed
