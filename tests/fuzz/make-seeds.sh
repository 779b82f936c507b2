#!/bin/sh
# Remakes the seed corpora in corpus/: the valid files that seeds.prg writes with the
# drivers, each target's input form of them, and a few damaged copies (counts, lengths and
# offsets out of range, truncation, a child pointer that points at its own page).
#   make-seeds.sh XBRUN       XBRUN: the console runner of a Linux tree (bin/xbrun)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$runner" "$here/seeds.prg")
rm -rf "$here/corpus/dbf" "$here/corpus/dbt" "$here/corpus/ntx"
mkdir -p "$here/corpus/dbf" "$here/corpus/dbt" "$here/corpus/ntx"
python3 - "$work" "$here/corpus" "$here/../rdd/dbf/corrupt.dbf" <<'PY'
import struct, sys
work, out, corrupt = sys.argv[1:]
def read(name): return open(f"{work}/{name}", "rb").read()
def write(target, name, data): open(f"{out}/{target}/{name}", "wb").write(data)
def patch(data, at, fmt, value): return data[:at] + struct.pack(fmt, value) + data[at + struct.calcsize(fmt):]

for name in ("types", "empty", "long", "memo"):
    write("dbf", name, read(name + ".dbf"))
t = read("types.dbf")
write("dbf", "count-huge", patch(t, 4, "<I", 0xFFFFFFF0))
write("dbf", "header-long", patch(t, 8, "<H", 0xFFF0))
write("dbf", "record-short", patch(t, 10, "<H", 3))
write("dbf", "field-zero", patch(t, 32 + 16, "B", 0))
write("dbf", "truncated", t[:100])
write("dbf", "corrupt", open(corrupt, "rb").read())

m, dbt = read("memo.dbf"), read("memo.dbt")
header, record = struct.unpack_from("<HH", m, 8)
blocks = [int(m[header + i * record + 11:header + i * record + 21] or b"0") for i in range(4)]
prefix = struct.pack("<4I", *blocks)
write("dbt", "memo", prefix + dbt)
write("dbt", "next-free-huge", prefix + patch(dbt, 0, "<I", 0xFFFFFFFF))
write("dbt", "blocks-beyond", struct.pack("<4I", 1, 9, 0x7FFFFFFF, 0xFFFFFFFF) + dbt)
write("dbt", "no-terminator", prefix + dbt[:512] + dbt[512:].replace(b"\x1a", b"x"))
write("dbt", "empty", prefix)

for name in ("name", "num", "upper", "short"):
    write("ntx", name, read(name + ".ntx"))
n = read("name.ntx")
root = struct.unpack_from("<I", n, 4)[0]
write("ntx", "root-odd", patch(n, 4, "<I", root + 7))
write("ntx", "root-beyond", patch(n, 4, "<I", len(n) + 1024))
write("ntx", "key-zero", patch(n, 14, "<H", 0))
write("ntx", "count-over", patch(n, root, "<H", 400))
item = struct.unpack_from("<H", n, root + 2)[0]
write("ntx", "child-cycle", patch(n, root + item, "<I", root))
write("ntx", "free-beyond", patch(n, 8, "<I", 1 << 30))
write("ntx", "truncated", n[:1500])
PY
