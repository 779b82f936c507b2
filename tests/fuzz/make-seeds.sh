#!/bin/sh
# Remakes the seed corpora in corpus/: the valid files that seeds.prg writes with the
# drivers, each target's input form of them, and a few damaged copies (counts, lengths and
# offsets out of range, truncation, a child pointer that points at its own page, a leaf
# whose child pointer leads back to the root or whose key count is too large), each after
# a script of operations (fuzzsupport.h): every seed with one that moves, changes, appends,
# deletes, commits and packs, the valid files also with one of seeks and with none; and the
# icon and bitmap seeds of image-seeds.py; and the PDF writer's seeds of pdf-seeds.py.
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
# The operations: 0 skip, 1 skip back, 2 go to, 3 top, 4 bottom, 5 seek, 6 append, 7 replace,
# 8 delete, 9 recall, 10 pack, 11 commit; each takes the next byte as its argument.
CHANGES = bytes([3, 0, 3, 1, 2, 2, 4, 7, 9, 8, 0, 6, 5, 11, 2, 8, 10, 4, 1, 1, 7, 200, 11])
SEEKS = bytes([5, 0, 5, 1, 5, 2, 5, 3, 5, 6, 5, 7, 0, 2, 1, 5, 5, 128])
def script(ops): return bytes([len(ops)]) + ops
def write(target, name, data, valid=False):
    open(f"{out}/{target}/{name}", "wb").write(script(CHANGES) + data)
    if valid:
        open(f"{out}/{target}/{name}-seeks", "wb").write(script(SEEKS) + data)
        open(f"{out}/{target}/{name}-none", "wb").write(script(b"") + data)
def patch(data, at, fmt, value): return data[:at] + struct.pack(fmt, value) + data[at + struct.calcsize(fmt):]

for name in ("types", "empty", "long", "memo"):
    write("dbf", name, read(name + ".dbf"), True)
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
write("dbt", "memo", prefix + dbt, True)
write("dbt", "next-free-huge", prefix + patch(dbt, 0, "<I", 0xFFFFFFFF))
write("dbt", "blocks-beyond", struct.pack("<4I", 1, 9, 0x7FFFFFFF, 0xFFFFFFFF) + dbt)
write("dbt", "no-terminator", prefix + dbt[:512] + dbt[512:].replace(b"\x1a", b"x"))
write("dbt", "empty", prefix)

for name in ("name", "num", "upper", "short"):
    write("ntx", name, read(name + ".ntx"), True)
n = read("name.ntx")
root = struct.unpack_from("<I", n, 4)[0]
write("ntx", "root-odd", patch(n, 4, "<I", root + 7))
write("ntx", "root-beyond", patch(n, 4, "<I", len(n) + 1024))
write("ntx", "key-zero", patch(n, 14, "<H", 0))
write("ntx", "count-over", patch(n, root, "<H", 400))
item = struct.unpack_from("<H", n, root + 2)[0]
write("ntx", "child-cycle", patch(n, root + item, "<I", root))
leaf = struct.unpack_from("<I", n, root + item)[0]
leafItem = struct.unpack_from("<H", n, leaf + 2)[0]
write("ntx", "leaf-child-root", patch(n, leaf + leafItem, "<I", root))
write("ntx", "leaf-count-over", patch(n, leaf, "<H", 60))
write("ntx", "free-beyond", patch(n, 8, "<I", 1 << 30))
write("ntx", "truncated", n[:1500])
PY
python3 "$here/image-seeds.py"
/usr/bin/python3 "$here/pdf-seeds.py"
