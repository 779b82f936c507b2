#!/usr/bin/env python3
# Remakes corpus/image, the seeds of fuzz_image: valid icon files (one and several sizes,
# 1 to 32 bits) and bitmap files (each header form, bit fields, RLE8, top-down), and damaged
# copies (counts, sizes and offsets beyond the file, bits inside the colour table).
#   image-seeds.py            (make-seeds.sh runs it)
import os, shutil, struct

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "image")

def row(width, bpp): return (width * bpp + 31) // 32 * 4

def info(w, h, bpp, compression=0, used=0, image=0):
    return struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, compression, image, 0, 0, used, 0)

def table(bpp): return b"".join(struct.pack("<I", i * 0x010203) for i in range(1 << bpp)) if bpp <= 8 else b""

def icon_image(w, h, bpp):
    return (info(w, 2 * h, bpp) + table(bpp) + bytes(i % 251 for i in range(row(w, bpp) * h))
            + bytes([0xF0, 0x0F] * (row(w, 1) * h // 2)))

def icon(sizes):
    images = [icon_image(w, h, bpp) for w, h, bpp in sizes]
    at = 6 + 16 * len(sizes)
    head = struct.pack("<HHH", 0, 1, len(sizes))
    for (w, h, bpp), img in zip(sizes, images):
        head += struct.pack("<BBBBHHII", w & 255, h & 255, 0, 0, 1, bpp, len(img), at)
        at += len(img)
    return head + b"".join(images)

def bitmap(block, bits, gap=0):
    return b"BM" + struct.pack("<IHHI", 14 + len(block) + gap + len(bits), 0, 0, 14 + len(block) + gap) + block + b"\xee" * gap + bits

def patch(data, at, fmt, value): return data[:at] + struct.pack(fmt, value) + data[at + struct.calcsize(fmt):]

seeds = {
    "ico-32": icon([(32, 32, 4)]),
    "ico-16": icon([(16, 16, 8)]),
    "ico-sizes": icon([(16, 16, 1), (32, 32, 24), (48, 48, 32)]),
    "bmp-8": bitmap(info(10, 4, 8) + table(8), bytes(row(10, 8) * 4)),
    "bmp-24-topdown": bitmap(info(5, -3, 24), bytes(range(row(5, 24) * 3))),
    "bmp-core-1": bitmap(struct.pack("<IHHHH", 12, 9, 2, 1, 1) + b"\0\0\0\xff\xff\xff", bytes(8)),
    "bmp-fields-16": bitmap(info(3, 2, 16, 3) + struct.pack("<III", 0xF800, 0x7E0, 0x1F), bytes(16), 4),
    "bmp-rle8": bitmap(info(4, 2, 8, 1, 2, 8) + struct.pack("<II", 0, 0xFFFFFF), bytes([4, 1, 0, 0, 4, 0, 0, 1])),
}
i32 = seeds["ico-32"]
b8 = seeds["bmp-8"]
seeds.update({
    "ico-count-over": patch(i32, 4, "<H", 500),
    "ico-offset-beyond": patch(i32, 18, "<I", len(i32)),
    "ico-size-short": patch(i32, 14, "<I", 100),
    "ico-height-huge": patch(i32, 22 + 8, "<i", 0x7FFFFFFE),
    "ico-truncated": i32[:300],
    "bmp-bits-in-table": patch(b8, 10, "<I", 60),
    "bmp-bits-beyond": patch(b8, 10, "<I", len(b8) + 4),
    "bmp-used-over": patch(b8, 14 + 32, "<I", 300),
    "bmp-rows-over": patch(b8, 14 + 8, "<i", 400),
    "bmp-truncated": b8[:700],
})
shutil.rmtree(out, ignore_errors=True)
os.makedirs(out)
for name, data in seeds.items():
    open(os.path.join(out, name), "wb").write(data)
