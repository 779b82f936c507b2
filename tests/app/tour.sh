#!/bin/sh
# Runs scripts/demo-tour in a scratch directory over the sample table (made by the Linux
# runner) and checks its report: each step in order, the "Seleccionado: " text of the search
# for "mar" on the sample, exit code 0, the screenshots it names.
#   tour.sh PREFIX browse.exe winprobe.exe XBRUN APP_DIR DIR
set -u
prefix=$1 browse=$2 winprobe=$3 xbrun=$4 app=$5 dir=$6
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$dir" && mkdir -p "$dir" && cp "$browse" "$dir/" && cd "$dir" || exit 2
"$xbrun" "$app/sampledata.prg" "$app/testdbf.prg" >/dev/null || exit 2
sh "$root/scripts/demo-tour" --prefix "$prefix" --winprobe "$winprobe" --shots "$dir" browse.exe >tour.txt 2>&1
rc=$?
fail=0
[ $rc -eq 0 ] || { echo "FAIL: the tour ended with status $rc"; fail=1; }
steps=$(grep -v '^screenshots: ' tour.txt | sed 's/:.*//' | tr '\n' ' ')
[ "$steps" = "start order 2 order 1 search clock exit " ] || { echo "FAIL: steps $steps"; fail=1; }
grep -q '^search: .*"Seleccionado: María Alonso Álvarez"' tour.txt ||
    { echo "FAIL: the search did not show María Alonso Álvarez"; fail=1; }
for f in $(sed -n 's/^screenshots: //p' tour.txt); do
    [ -s "$f" ] || { echo "FAIL: screenshot $f missing"; fail=1; }
done
[ $fail -eq 0 ] || cat tour.txt
exit $fail
