#!/bin/sh
# COPY TO and APPEND FROM through SDF and DELIMITED files: the files a table is copied to are
# read back by Python's csv module (and by column for SDF) and compared with the rows, and
# appending them into an empty copy of the table gives the same rows again.
#   textcopy.sh XBRUN DIR
set -u
xbrun=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
cat > t.prg <<'PRG'
PROCEDURE Main()
   LOCAL aRows := {{"Ana", 12.5, "20240131", .T.}, {"de la Cruz", -3, "", .F.}, {"O'Neil, J", 0, "19991231", .T.}}, i
   DbCreate("src.dbf", {{"NAME", "C", 12, 0}, {"AMOUNT", "N", 7, 2}, {"DAY", "D", 8, 0}, {"FLAG", "L", 1, 0}})
   USE src NEW EXCLUSIVE
   FOR i := 1 TO Len(aRows)
      APPEND BLANK
      REPLACE NAME WITH aRows[i][1], AMOUNT WITH aRows[i][2], DAY WITH SToD(aRows[i][3]), FLAG WITH aRows[i][4]
   NEXT
   COPY TO plain DELIMITED
   COPY TO piped DELIMITED WITH BLANK FIELDS AMOUNT, FLAG
   COPY TO fixed SDF
RETURN
PRG
"$xbrun" t.prg >out.txt 2>&1 || { cat out.txt; exit 1; }
cat > back.prg <<'PRG'
PROCEDURE Main()
   USE src NEW
   COPY TO d1 FOR .F.
   COPY TO d2 FOR .F.
   USE d1 NEW EXCLUSIVE
   APPEND FROM plain DELIMITED
   LIST
   USE d2 NEW EXCLUSIVE
   APPEND FROM fixed SDF
   LIST
   SELECT src
   LIST
RETURN
PRG
"$xbrun" back.prg >back.txt 2>&1 || { cat back.txt; exit 1; }
python3 - <<'PY' || exit 1
import csv, sys
rows = [["Ana", "12.50", "20240131", "T"], ["de la Cruz", "-3.00", "", "F"], ["O'Neil, J", "0.00", "19991231", "T"]]
def text(name):
    data = open(name, "rb").read()
    assert data.endswith(b"\x1a"), name + ": no end-of-file byte"
    assert data.count(b"\r\n") == 3, name + ": not three CR LF lines"
    return data[:-1].decode("cp1252")
got = list(csv.reader(text("plain.txt").splitlines()))
assert got == rows, "DELIMITED: %r" % got
got = [l.split(" ") for l in text("piped.txt").splitlines()]
assert got == [[r[1], r[3]] for r in rows], "WITH BLANK: %r" % got
for line, r in zip(text("fixed.txt").splitlines(), rows):
    assert len(line) == 12 + 7 + 8 + 1, "SDF width: %r" % line
    want = r[0].ljust(12) + r[1].rjust(7) + (r[2] or " " * 8) + r[3]
    assert line == want, "SDF: %r, expected %r" % (line, want)
lines = open("back.txt", encoding="cp1252").read().strip("\n").split("\n")
src = lines[6:9]
assert lines[0:3] == src and lines[3:6] == src, "round trip:\n" + "\n".join(lines)
PY
echo ok
