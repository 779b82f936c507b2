#!/usr/bin/python3
# The interchange side of the DBF tests written with Debian's python3-dbf:
#   interop.py write FILE   writes the reference table (with memos) that the driver must read
#   interop.py dump FILE    prints every record in the form the other dumps use
# Dump form, one line per record: '*' or ' ', then the fields separated by '|': character and
# memo values without trailing blanks (CR and LF as \r and \n), numbers with the field's
# decimals, dates as YYYYMMDD (empty when blank), logicals as T or F. Text is Windows-1252.
import datetime
import sys

import dbf

ROWS = [
    ("Íñigo", "Peña Muñoz", 1234.5, datetime.date(1987, 3, 14), True,
     "Vive en la calle Mayor.\r\nSegunda línea."),
    ("María José", "Ibáñez", -0.25, None, False, ""),
    ("Ñandú", "Castaño", 0, datetime.date(2000, 2, 29), True, "á" * 700 + "fin"),
    ("Zoë", "Güell", 99999.99, datetime.date(1900, 1, 1), False, "corto"),
]
DELETED = {1}


def write(name):
    t = dbf.Table(name, "FIRST C(15); LAST C(20); AMOUNT N(10,2); BORN D; ACTIVE L; NOTES M",
                  dbf_type="db3", codepage="cp1252")
    t.open(dbf.READ_WRITE)
    for i, row in enumerate(ROWS):
        t.append(row)
        if i in DELETED:
            dbf.delete(t[-1])
    t.close()


def text(v):
    return (v or "").rstrip(" ").replace("\r", "\\r").replace("\n", "\\n")


def dump(name):
    t = dbf.Table(name, codepage="cp1252")
    t.open(dbf.READ_ONLY)
    out = []
    names = t.field_names
    for r in t:
        cells = []
        for f in names:
            info = t.field_info(f)
            kind = chr(info.field_type) if isinstance(info.field_type, int) else str(info.field_type)[0]
            v = r[f]
            if kind in "CM":
                cells.append(text(v))
            elif kind == "N":
                cells.append("%.*f" % (info.decimal, v or 0))
            elif kind == "D":
                cells.append(v.strftime("%Y%m%d") if v else "")
            elif kind == "L":
                cells.append("T" if v else "F")
        out.append(("*" if dbf.is_deleted(r) else " ") + "|".join(cells))
    t.close()
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("cp1252"))


if __name__ == "__main__":
    {"write": write, "dump": dump}[sys.argv[1]](sys.argv[2])
