#!/usr/bin/env python3
# The image files of the graphics case, into the directory given: a 16 x 16 icon (its only
# entry; red, the bottom-right quarter transparent), a 100 x 50 bitmap (left half red, right
# half blue) and the same picture as JPEG and GIF (made from the bitmap by ImageMagick).
import os, struct, subprocess, sys

out = sys.argv[1]
os.makedirs(out, exist_ok=True)

def info(w, h, bpp): return struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, 0, 0, 0, 0, 0)

# 4 bits: entry 1 red, black under the transparent part; rows bottom-up; mask 1 = transparent
# (the right half of the lower rows).
palette = struct.pack("<II", 0, 0x00FF0000) + bytes(14 * 4)
colour = b"".join((bytes([0x11] * 4) + bytes(4)) if y < 8 else bytes([0x11] * 8) for y in range(16))
mask = b"".join((b"\x00\xff\x00\x00" if y < 8 else b"\x00\x00\x00\x00") for y in range(16))
image = info(16, 32, 4) + palette + colour + mask
ico = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 16, 16, 16, 0, 1, 4, len(image), 22) + image
open(os.path.join(out, "i16.ico"), "wb").write(ico)

rows = b"".join((b"\x00\x00\xff" * 50 + b"\xff\x00\x00" * 50) for y in range(50))
bmp = info(100, 50, 24) + rows
open(os.path.join(out, "b100.bmp"), "wb").write(b"BM" + struct.pack("<IHHI", 14 + len(bmp), 0, 0, 54) + bmp)
for ext in ("jpg", "gif"):
    subprocess.run(["convert", os.path.join(out, "b100.bmp"), os.path.join(out, "b100." + ext)], check=True)
