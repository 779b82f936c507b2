#!/usr/bin/env python3
"""Generates the application's Windows resources and the resource script that binds them.

    make_resources.py OUTDIR

writes into OUTDIR:
    brentoval.ico   icon group BRENTOVAL: an oval badge at 32x32 and 16x16, 32-bit with alpha
    a.ico           icon group A: a letter A on a square tile, at 32x32 and 16x16
    head.bmp        bitmap HEAD: the 16x16 24-bit header image (the size of one image of
                    the grid header's image list)
    index1.bmp      bitmap INDEX1, index2.bmp bitmap INDEX2: 16x16 glyphs of the two
                    order buttons (a bar chart sorted by the first and by the second key)
    handpoint.cur   cursor crHandPoint: a monochrome pointing hand, hot spot on the fingertip
    app.manifest    the manifest (common controls 6, run as invoker)
    app.rc          the resource script naming all of the above by absolute path
Everything is drawn here; no image file is read.
"""
import os
import struct
import sys


def dib_header(width, height, bits, image_size):
    # BITMAPINFOHEADER
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 0, 0, 0, 0)


def row_bytes(width, bits):
    return ((width * bits + 31) // 32) * 4


def pack_bits(bits_row):
    """A row of 0/1 values as a 1-bit-per-pixel scan line padded to 32 bits."""
    out = bytearray(row_bytes(len(bits_row), 1))
    for x, bit in enumerate(bits_row):
        if bit:
            out[x // 8] |= 0x80 >> (x % 8)
    return bytes(out)


# ---- icon -------------------------------------------------------------------------------

def oval_pixel(x, y, size):
    """BGRA of the badge at pixel (x, y), top-down; transparent outside the oval."""
    cx, cy = (size - 1) / 2.0, (size - 1) / 2.0
    rx, ry = size / 2.0 - 0.5, size * 0.38
    d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
    if d > 1.0:
        return (0, 0, 0, 0)
    if d > 0.72:                                   # rim
        return (40, 40, 110, 255)
    shade = int(230 - 120 * (y / float(size)))     # body: light at the top, darker below
    return (shade, int(shade * 0.75), 60, 255)


def letter_pixel(x, y, size):
    """BGRA of the A tile at pixel (x, y), top-down: a dark letter on a light square."""
    u, v = (x + 0.5) / size, (y + 0.5) / size          # 0..1 across and down
    if u < 0.06 or u > 0.94 or v < 0.06 or v > 0.94:
        return (0, 0, 0, 0)
    w = 0.09                                           # stroke half-width
    left = abs(u - (0.5 - 0.36 * (v - 0.14) / 0.72)) < w and 0.14 <= v <= 0.86
    right = abs(u - (0.5 + 0.36 * (v - 0.14) / 0.72)) < w and 0.14 <= v <= 0.86
    bar = abs(v - 0.62) < w * 0.7 and 0.3 < u < 0.7
    if left or right or bar:
        return (90, 30, 20, 255)
    return (240, 230, 225, 255)


def icon_image(size, pixel):
    pixels = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):                # DIB rows bottom-up
        alpha_row = []
        for x in range(size):
            b, g, r, a = pixel(x, y, size)
            pixels += bytes((b, g, r, a))
            alpha_row.append(0 if a else 1)
        mask += pack_bits(alpha_row)
    body = bytes(pixels) + bytes(mask)
    return dib_header(size, size * 2, 32, len(body)) + body


def icon_file(sizes, pixel):
    images = [icon_image(s, pixel) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    return out + b"".join(images)


# ---- bitmaps ----------------------------------------------------------------------------

def bmp_file(width, height, pixel):
    """24-bit BMP; pixel(x, y) gives (r, g, b) with y counted from the top."""
    stride = row_bytes(width, 24)
    data = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        data += row
    info = dib_header(width, height, 24, len(data))
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return head + info + bytes(data)


def head_pixel(x, y):
    # A blue gradient from left to right with a light rule along the bottom edge.
    if y >= 14:
        return (220, 230, 245)
    t = x / 15.0
    return (int(20 + 40 * t), int(50 + 90 * t), int(120 + 120 * t))


def order_glyph(heights):
    """16x16 glyph: four bars of the given heights on a button-face background."""
    def pixel(x, y):
        bar, col = divmod(x - 1, 4)
        if 0 <= bar < 4 and col < 3 and y >= 15 - heights[bar]:
            return (0, 0, 128)
        return (192, 192, 192)
    return pixel


# ---- cursor -----------------------------------------------------------------------------

HAND = [                      # '#' black, '.' white, ' ' transparent; 32 columns wide
    "     ##",
    "    #..#",
    "    #..#",
    "    #..#",
    "    #..#",
    "    #..###",
    "    #..#..###",
    "    #..#..#..##",
    "    #..#..#..#.#",
    " ## #..#..#..#..#",
    "#..##........#..#",
    "#...#...........#",
    " #..............#",
    "  #.............#",
    "  #.............#",
    "   #...........#",
    "   #...........#",
    "    #.........#",
    "    #.........#",
    "    ###########",
]
HAND_HOTSPOT = (5, 0)


def cursor_file(art, hotspot, size=32):
    rows = [line.ljust(size) for line in art] + [" " * size] * (size - len(art))
    xor = bytearray()
    and_ = bytearray()
    for line in reversed(rows):                     # bottom-up
        xor += pack_bits([1 if c == "." else 0 for c in line])
        and_ += pack_bits([1 if c == " " else 0 for c in line])
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = dib_header(size, size * 2, 1, len(xor) + len(and_)) + palette + bytes(xor) + bytes(and_)
    head = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return head + entry + image


# ---- manifest and script ----------------------------------------------------------------

MANIFEST = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity version="1.0.0.0" processorArchitecture="X86" name="XBase.DataBrowser" type="win32"/>
  <description>Data browser</description>
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                        processorArchitecture="X86" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security>
      <requestedPrivileges>
        <requestedExecutionLevel level="asInvoker" uiAccess="false"/>
      </requestedPrivileges>
    </security>
  </trustInfo>
</assembly>
"""

# (resource name, resource type, file name)
RESOURCES = [
    ("BRENTOVAL", "ICON", "brentoval.ico"),
    ("A", "ICON", "a.ico"),
    ("HEAD", "BITMAP", "head.bmp"),
    ("INDEX1", "BITMAP", "index1.bmp"),
    ("INDEX2", "BITMAP", "index2.bmp"),
    ("crHandPoint", "CURSOR", "handpoint.cur"),
    ("1", "24", "app.manifest"),                  # 24 = RT_MANIFEST, 1 = the process manifest
]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_resources.py OUTDIR")
    outdir = os.path.abspath(sys.argv[1])
    os.makedirs(outdir, exist_ok=True)
    files = {
        "brentoval.ico": icon_file([32, 16], oval_pixel),
        "a.ico": icon_file([32, 16], letter_pixel),
        "head.bmp": bmp_file(16, 16, head_pixel),
        "index1.bmp": bmp_file(16, 16, order_glyph([3, 6, 9, 12])),
        "index2.bmp": bmp_file(16, 16, order_glyph([12, 9, 6, 3])),
        "handpoint.cur": cursor_file(HAND, HAND_HOTSPOT),
        "app.manifest": MANIFEST.encode("ascii"),
    }
    script = "// Generated by app/res/make_resources.py\n"
    for name, kind, file in RESOURCES:
        script += '%s %s "%s"\n' % (name, kind, os.path.join(outdir, file))
    files["app.rc"] = script.encode("ascii")
    for file, data in files.items():
        with open(os.path.join(outdir, file), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
