#!/bin/sh
# Orders built here read by Perl's XBase index reader: for character, date and numeric keys
# (negative ones included) it must list the same keys and record numbers in the same order
# as the DBSKIP walk of interop.prg.
#   interop_ntx.sh DIR PROGRAM
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir=$1
shift
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"
"$@" | tr -d '\r' | awk 'NF' > here.txt
test ! -e Error.txt || { cat Error.txt; exit 1; }
perl "$here/interop_ntx.pl" names=names.ntx=C born=born.ntx=D num=num.ntx=N > perl.txt
for tag in names born num; do   # every record of the table in each walk
    test "$(grep -ac "^$tag|" here.txt)" -eq 300 || { echo "the walk of $tag misses records"; exit 1; }
done
diff -u here.txt perl.txt
