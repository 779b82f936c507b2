#!/usr/bin/env python3
# Pixel readings of screenshots for the browser's tests (ImageMagick's convert does the
# decoding):
#   pixels.py colour SHOT X Y            the pixel as #RRGGBB
#   pixels.py runs SHOT X Y0 Y1 COLOUR   the runs of COLOUR down column X from Y0 to Y1:
#                                        "top bottom" per line
#   pixels.py glyph SHOT X Y W H BITMAP  whether the bitmap is drawn somewhere inside the
#                                        rectangle: every pixel not of its background (the
#                                        colour of its top-left corner) found at one offset;
#                                        prints the offset, exit status 1 when not found
import subprocess, sys


def pixels(image, x, y, w, h):
    """{(x, y): '#RRGGBB'} of a rectangle of the image."""
    out = subprocess.run(["convert", image, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                          "-depth", "8", "txt:-"], check=True, capture_output=True, text=True).stdout
    got = {}
    for line in out.splitlines()[1:]:
        at, rest = line.split(":", 1)
        px, py = (int(v) for v in at.split(","))
        got[(px + x, py + y)] = rest.split()[1][:7].upper()
    return got


def size(image):
    w, h = subprocess.run(["identify", "-format", "%w %h", image], check=True,
                          capture_output=True, text=True).stdout.split()
    return int(w), int(h)


cmd, args = sys.argv[1], sys.argv[2:]
if cmd == "colour":
    shot, x, y = args[0], int(args[1]), int(args[2])
    print(pixels(shot, x, y, 1, 1)[(x, y)])
elif cmd == "runs":
    shot, x, y0, y1, colour = args[0], int(args[1]), int(args[2]), int(args[3]), args[4].upper()
    col = pixels(shot, x, y0, 1, y1 - y0 + 1)
    start = None
    for y in range(y0, y1 + 2):
        hit = col.get((x, y)) == colour
        if hit and start is None:
            start = y
        elif not hit and start is not None:
            print(start, y - 1)
            start = None
elif cmd == "glyph":
    shot, x, y, w, h, bitmap = args[0], int(args[1]), int(args[2]), int(args[3]), int(args[4]), args[5]
    bw, bh = size(bitmap)
    glyph = pixels(bitmap, 0, 0, bw, bh)
    background = glyph[(0, 0)]
    marks = [(gx, gy, c) for (gx, gy), c in glyph.items() if c != background]
    area = pixels(shot, x, y, w, h)
    for dy in range(h - bh + 1):
        for dx in range(w - bw + 1):
            if all(area.get((x + dx + gx, y + dy + gy)) == c for gx, gy, c in marks):
                print(dx, dy)
                sys.exit(0)
    sys.exit(1)
else:
    sys.exit("pixels.py: unknown command " + cmd)
