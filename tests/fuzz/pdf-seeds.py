#!/usr/bin/python3
# Remakes corpus/emf, corpus/dib and corpus/ttf, the seeds of the PDF writer's fuzz targets:
#   emf  pages of records (every handled record and form: pens of each style, brushes, fonts,
#        boxes, ellipses, lines, saved origins, each text alignment, clipped and spaced text,
#        images of each depth and their undecoded and empty forms, unknown records; two
#        pages, a custom size) and damaged copies (offsets, sizes and handle indexes beyond);
#   dib  a 2 x 2 bitmap in each depth and header form, top-down, with bit fields, the
#        compressed forms, and damaged headers (counts, depth, planes, sizes);
#   ttf  a few characters of Liberation Sans and DejaVu Sans (composite glyphs and hinting
#        kept) cut by fontTools, in short and long loca, a symbol font, and damaged copies
#        (table ranges, counts, loca, composite parts, the character map, instructions).
# fontTools is the system's python3-fonttools (scripts/install-deps), hence /usr/bin/python3.
#   pdf-seeds.py              (make-seeds.sh runs it)
import io, os, shutil, struct

here = os.path.dirname(os.path.abspath(__file__))
SANS = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

def patch(data, at, fmt, value): return data[:at] + struct.pack(fmt, value) + data[at + struct.calcsize(fmt):]

def save(folder, seeds):
    out = os.path.join(here, "corpus", folder)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    for name, data in seeds.items():
        open(os.path.join(out, name), "wb").write(data)

# --- bitmaps ----------------------------------------------------------------------------
COLORS = [0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF]   # top row red, green; bottom blue, white

def stride(w, bpp): return (w * bpp + 31) // 32 * 4

def info(h, bpp, compression=0, used=0, size=40, w=2):
    return struct.pack("<IiiHHIIiiII", size, w, h, 1, bpp, compression, 0, 0, 0, used, 0) + bytes(size - 40)

def rows(bpp, h, fields=False):
    out = b""
    for r in range(2):
        top = r if h < 0 else 1 - r
        row = bytearray(stride(2, bpp))
        for x in range(2):
            i = top * 2 + x
            c = COLORS[i]
            R, G, B = c >> 16, (c >> 8) & 255, c & 255
            if bpp <= 8:
                per = 8 // bpp
                row[x // per] |= (i & ((1 << bpp) - 1)) << ((per - 1 - x % per) * bpp)
            elif bpp == 16:
                p = ((R >> 3) << 11 | (G >> 2) << 5 | B >> 3) if fields else ((R >> 3) << 10 | (G >> 3) << 5 | B >> 3)
                row[2 * x:2 * x + 2] = struct.pack("<H", p)
            elif bpp == 24:
                row[3 * x:3 * x + 3] = bytes([B, G, R])
            else:
                row[4 * x:4 * x + 4] = bytes([B, G, R, 0])
        out += bytes(row)
    return out

def table(bpp, entry=4):
    n = min(1 << bpp, 4)
    return b"".join(struct.pack("<I", COLORS[i])[:entry] for i in range(n)) + bytes(entry * ((1 << bpp) - n))

MASKS = {16: (0xF800, 0x07E0, 0x001F), 32: (0xFF0000, 0xFF00, 0xFF)}

def dib_forms():
    forms = {}
    for bpp in (1, 4, 8, 16, 24, 32):
        head = info(2, bpp) + (table(bpp) if bpp <= 8 else b"")
        forms[f"{bpp}"] = (head, rows(bpp, 2))
        forms[f"{bpp}-topdown"] = (info(-2, bpp) + (table(bpp) if bpp <= 8 else b""), rows(bpp, -2))
    for bpp in (16, 32):
        forms[f"{bpp}-fields"] = (info(2, bpp, 3) + struct.pack("<3I", *MASKS[bpp]), rows(bpp, 2, True))
        v4 = bytearray(info(2, bpp, 3, size=108))
        v4[40:52] = struct.pack("<3I", *MASKS[bpp])
        forms[f"{bpp}-v4-fields"] = (bytes(v4), rows(bpp, 2, True))
    forms["8-used"] = (info(2, 8, used=4) + table(2), rows(8, 2))
    forms["core-8"] = (struct.pack("<IHHHH", 12, 2, 2, 1, 8) + table(8, 3), rows(8, 2))
    forms["rle8"] = (info(2, 8, 1) + table(8), bytes([2, 0, 2, 1, 0, 0, 2, 2, 0, 1]))
    forms["jpeg"] = (info(2, 24, 4), b"\xff\xd8\xff\xd9")
    forms["png"] = (info(2, 24, 5), b"\x89PNG\r\n\x1a\n")
    return forms

def dib_seeds():
    forms = dib_forms()
    seeds = {name: struct.pack("<H", len(h)) + h + b for name, (h, b) in forms.items()}
    h8, b8 = forms["8"]
    damaged = {
        "used-over": (patch(h8, 32, "<I", 300), b8),
        "table-short": (h8[:100], b8),
        "bits-short": (h8, b8[:-1]),
        "height-huge": (patch(h8, 8, "<i", 0x7FFFFFFF), b8),
        "height-min": (patch(h8, 8, "<i", -0x80000000), b8),
        "width-negative": (patch(h8, 4, "<i", -2), b8),
        "pixels-over": (patch(patch(h8, 4, "<i", 0x10000), 8, "<i", 0x10000), b8),
        "planes-2": (patch(h8, 12, "<H", 2), b8),
        "depth-2": (patch(h8, 14, "<H", 2), b8),
        "header-long": (patch(h8, 0, "<I", 4000), b8),
        "header-odd": (patch(h8, 0, "<I", 20), b8),
        "fields-24": (patch(forms["16-fields"][0], 14, "<H", 24), forms["16-fields"][1]),
        "fields-none": (forms["32-fields"][0][:40], forms["32-fields"][1]),
        "masks-zero": (forms["32-fields"][0][:40] + bytes(12), forms["32-fields"][1]),
        "compression-9": (patch(h8, 16, "<I", 9), b8),
    }
    for name, (h, b) in damaged.items():
        seeds[name] = struct.pack("<H", len(h)) + h + b
    seeds["no-bits"] = struct.pack("<H", len(h8)) + h8
    return seeds, forms

# --- records ----------------------------------------------------------------------------
(HEADER, EOF, SETTEXTALIGN, SETTEXTCOLOR, MOVETO, SAVEDC, RESTOREDC, MODIFYXFORM, SELECT,
 CREATEPEN, CREATEBRUSH, ELLIPSE, RECTANGLE, LINETO, STRETCHBLT, CREATEFONT, TEXTOUT) = (
    1, 14, 22, 24, 27, 33, 34, 36, 37, 38, 39, 42, 43, 54, 77, 82, 84)
STOCK = 0x80000000

def rec(kind, *values, fmt=None, tail=b""):
    body = struct.pack(fmt or "<%di" % len(values), *values) + tail
    return struct.pack("<II", kind, 8 + len(body)) + body

def header(handles):
    return rec(HEADER, *([0] * 8), 0x464D4520, 0x10000, 0, 0, handles, 0, fmt="<8iIIIIHH")

def select(i): return rec(SELECT, i, fmt="<I")

def font(index, height, weight, face, italic=0, underline=0, strike=0):
    name = face.encode("utf-16-le").ljust(64, b"\0")
    return rec(CREATEFONT, index, height, 0, 0, 0, weight, italic, underline, strike, 0, 0, 0, 0, 0,
               fmt="<Iiiiii8B", tail=name)

def text(x, y, s, advance, options=0, clip=None, pdy=False):
    n = len(s)
    string = s.encode("utf-16-le")
    string += bytes(-len(string) % 4)
    dx = b"".join(struct.pack("<ii", advance, 0) if pdy else struct.pack("<i", advance) for _ in s)
    bounds = (x, y, x + n * advance, y + 400)
    fixed = 76
    body = struct.pack("<4iIff", *bounds, 1, 1.0, 1.0)
    body += struct.pack("<iiIII4iI", x, y, n, fixed, options | (0x2000 if pdy else 0),
                        *(clip or bounds), fixed + len(string))
    return struct.pack("<II", TEXTOUT, 8 + len(body) + len(string) + len(dx)) + body + string + dx

def blt(left, top, form, compression_form=None):
    h, b = form
    fixed = 108
    body = struct.pack("<4i4iIii6fIIIIIIii", left, top, left + 2048, top + 1024, left, top, 2048,
                       1024, 0xCC0020, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, fixed, len(h), fixed + len(h),
                       len(b), 2, 2)
    return struct.pack("<II", STRETCHBLT, 8 + len(body) + len(h) + len(b)) + body + h + b

def blt_empty(left, top):
    body = struct.pack("<4i4iIii6fIIIIIIii", left, top, left + 512, top + 512, 0, 0, 0, 0,
                       0xF00021, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)
    return struct.pack("<II", STRETCHBLT, 8 + len(body)) + body

def emf_seeds(forms):
    pens = [rec(CREATEPEN, 2 + s, s, 20 * s, 0, 0x00FF00 * (s & 1)) for s in range(7)]
    drawing = [
        header(16),
        select(STOCK | 7),
        rec(CREATEBRUSH, 1, 0, 0x0000FF, 0),
        *pens,
        rec(CREATEBRUSH, 9, 1, 0, 0),                     # hollow
        font(10, -228, 700, "Arial", underline=1),
        font(11, -400, 400, "Courier New", italic=1, strike=1),
        select(1), rec(RECTANGLE, 0, 0, 2048, 1024),
        select(STOCK | 5), rec(ELLIPSE, 0, 0, 2048, 2048),
        select(STOCK | 8), rec(RECTANGLE, 100, 100, 200, 200),
        select(9), rec(ELLIPSE, 10, 10, 500, 300),
    ]
    for i in range(7):
        drawing += [select(2 + i), rec(MOVETO, 100, 100 + 50 * i), rec(LINETO, 2048, 100 + 50 * i)]
    drawing += [
        rec(SAVEDC), rec(MODIFYXFORM, 1.0, 0.0, 0.0, 1.0, 1024.0, 512.0, 4, fmt="<6fI"),
        rec(RESTOREDC, -2), rec(RECTANGLE, 0, 0, 2048, 1024), rec(RESTOREDC, -1),
        rec(SETTEXTCOLOR, 0x336699), select(10),
        text(2048, 4096, "(a)\t\\", 230),
    ]
    for align in (0, 2, 6, 8, 24):
        drawing += [rec(SETTEXTALIGN, align), text(4096, 2048 + 100 * align, "Tab\r\n€", 200)]
    drawing += [
        select(11), text(1000, 6000, "Clipped", 240, options=4, clip=(1000, 6000, 1500, 6400)),
        text(1000, 7000, "spaced", 240, pdy=True),
        rec(SELECT, 12), text(0, 8000, "no font yet", 200),   # an empty handle
        blt(4096, 4096, forms["24"]), blt(0, 9000, forms["8"]), blt(0, 10000, forms["1-topdown"]),
        blt(0, 11000, forms["32-fields"]), blt(0, 12000, forms["rle8"]), blt_empty(0, 13000),
        rec(9999, 1, 2, 3), rec(EOF, 0, 16, 20),
    ]
    page = b"".join(drawing)
    second = header(4) + font(1, -300, 400, "Arial") + select(1) + text(2048, 2048, "Page 2", 230)
    prefix = lambda index, orient=0, w=0, h=0: bytes([index, orient, w, h])
    seeds = {
        "page": prefix(4) + page,
        "two-pages": prefix(9) + page + second,
        "landscape": prefix(4, 1) + second,
        "custom": prefix(0, 0, 7, 12) + second,
        "no-header": prefix(1) + b"".join(drawing[1:12]),
    }
    t = text(10, 10, "abc", 100)
    b = blt(0, 0, forms["24"])
    seeds.update({
        "text-string-beyond": prefix(4) + second + patch(t, 48, "<I", 0x7FFFFFF0),
        "text-dx-beyond": prefix(4) + second + patch(t, 72, "<I", 0xFFFFFFFC),
        "text-count-huge": prefix(4) + second + patch(t, 44, "<I", 0x80000001),
        "text-bounds-extreme": prefix(4) + patch(patch(t, 12, "<i", -0x80000000), 20, "<i", 0x7FFFFFFF),
        "blt-bits-beyond": prefix(4) + patch(b, 92, "<I", 0xFFFFFF00),
        "blt-info-beyond": prefix(4) + patch(b, 84, "<I", 0xFFFFFFF0),
        "blt-bounds-extreme": prefix(4) + patch(patch(b, 8, "<i", -0x80000000), 16, "<i", 0x7FFFFFFF),
        "ellipse-extreme": prefix(4) + rec(ELLIPSE, -0x80000000, -0x80000000, 0x7FFFFFFF, 0x7FFFFFFF),
        "transform-huge": prefix(4) + rec(MODIFYXFORM, 1.0, 0.0, 0.0, 1.0, 3e38, -3e38, 4, fmt="<6fI")
                          + rec(RECTANGLE, 0, 0, 10, 10),
        "handle-beyond": prefix(4) + header(2) + rec(CREATEPEN, 0xFFFFFFFF, 0, 1, 0, 0, fmt="<5I") + select(0x7FFFFFFF),
        "size-short": prefix(4) + struct.pack("<II", RECTANGLE, 12) + bytes(16),
        "size-beyond": prefix(4) + struct.pack("<II", TEXTOUT, 4000) + t[8:],
        "saves-deep": prefix(4) + rec(SAVEDC) * 40 + rec(RESTOREDC, -1) * 45,
    })
    return seeds

# --- fonts ------------------------------------------------------------------------------
def cut(path, chars, long_loca=False, symbol=False):
    from fontTools.ttLib import TTFont
    from fontTools import subset
    opts = subset.Options()
    opts.notdef_outline = True
    opts.drop_tables += ["FFTM"]
    font = TTFont(path, recalcTimestamp=False)   # the same seeds on every run
    s = subset.Subsetter(opts)
    s.populate(text=chars)
    s.subset(font)
    if symbol:
        from fontTools.ttLib.tables._c_m_a_p import CmapSubtable
        best = font.getBestCmap()
        sub = CmapSubtable.newSubtable(4)
        sub.platformID, sub.platEncID, sub.language = 3, 0, 0
        sub.cmap = {0xF000 + u: g for u, g in best.items() if u < 256}
        font["cmap"].tables = [sub]
    out = io.BytesIO()
    font.save(out)
    data = out.getvalue()
    return to_long_loca(data) if long_loca else data

def directory(data):
    n = struct.unpack_from(">H", data, 4)[0]
    return {data[12 + 16 * i:16 + 16 * i]: (12 + 16 * i,) + struct.unpack_from(">II", data, 20 + 16 * i)
            for i in range(n)}

def table_of(data, tag):
    _, off, length = directory(data)[tag]
    return off, length

def checksum(t):
    t += bytes(-len(t) % 4)
    return sum(struct.unpack(">%dI" % (len(t) // 4), t)) & 0xFFFFFFFF

def build(tables):
    n = len(tables)
    entries = 1 << (n.bit_length() - 1)
    head = struct.pack(">IHHHH", 0x10000, n, 16 * entries, entries.bit_length() - 1, 16 * (n - entries))
    body = b""
    at, head_at = 12 + 16 * n, 0
    for tag in sorted(tables):
        t = tables[tag]
        if tag == b"head":
            t = t[:8] + bytes(4) + t[12:]
            head_at = at
        head += tag + struct.pack(">III", checksum(t), at, len(t))
        body += t + bytes(-len(t) % 4)
        at = 12 + 16 * n + len(body)
    font = head + body
    return font[:head_at + 8] + struct.pack(">I", (0xB1B0AFBA - checksum(font)) & 0xFFFFFFFF) + font[head_at + 12:]

def tables_of(data):
    return {tag: data[off:off + length] for tag, (_, off, length) in directory(data).items()}

def to_long_loca(data):
    t = tables_of(data)
    if struct.unpack_from(">h", t[b"head"], 50)[0] == 1:
        return data
    n = len(t[b"loca"]) // 2
    t[b"loca"] = struct.pack(">%dI" % n, *(2 * v for v in struct.unpack(">%dH" % n, t[b"loca"])))
    t[b"head"] = patch(t[b"head"], 50, ">h", 1)
    return build(t)

def loca(data):
    t = tables_of(data)
    if struct.unpack_from(">h", t[b"head"], 50)[0]:
        return list(struct.unpack(">%dI" % (len(t[b"loca"]) // 4), t[b"loca"]))
    return [2 * v for v in struct.unpack(">%dH" % (len(t[b"loca"]) // 2), t[b"loca"])]

def glyph_at(data, kind):
    # The byte offset in the font of the first glyph that is composite (kind < 0) or simple.
    glyf, _ = table_of(data, b"glyf")
    offsets = loca(data)
    for g in range(len(offsets) - 1):
        if offsets[g + 1] > offsets[g]:
            contours = struct.unpack_from(">h", data, glyf + offsets[g])[0]
            if (contours < 0) == (kind < 0):
                return g, glyf + offsets[g]
    raise SystemExit("no glyph of that kind")

def ttf_seeds():
    chars = "Aa(1 \u00c4\u00e9\u00e0\u20ac"
    sans = cut(SANS, chars)
    seeds = {
        "sans": sans,
        "sans-long-loca": cut(SANS, chars, long_loca=True),
        "sans-symbol": cut(SANS, chars, symbol=True),
        "dejavu": cut(DEJAVU, chars),
        "dejavu-long-loca": cut(DEJAVU, chars, long_loca=True),
    }
    d = directory(sans)
    glyf_entry, glyf_off, glyf_len = d[b"glyf"]
    maxp_off, _ = table_of(sans, b"maxp")
    hhea_off, _ = table_of(sans, b"hhea")
    head_off, _ = table_of(sans, b"head")
    loca_off, _ = table_of(sans, b"loca")
    cmap_off, _ = table_of(sans, b"cmap")
    glyphs = struct.unpack_from(">H", sans, maxp_off + 4)[0]
    comp, comp_at = glyph_at(sans, -1)
    simple, simple_at = glyph_at(sans, 1)
    contours = struct.unpack_from(">h", sans, simple_at)[0]
    records = [cmap_off + 4 + 8 * i for i in range(struct.unpack_from(">H", sans, cmap_off + 2)[0])]
    unicode = next(r for r in records if struct.unpack_from(">HH", sans, r) == (3, 1))
    sub = cmap_off + struct.unpack_from(">I", sans, unicode + 4)[0]
    t = tables_of(sans)
    t[b"post"] = t[b"post"][:16]
    seeds.update({
        "truncated": sans[:1500],
        "glyf-beyond": patch(sans, glyf_entry + 12, ">I", glyf_len + len(sans)),
        "tables-over": patch(sans, 4, ">H", 4000),
        "glyphs-huge": patch(sans, maxp_off + 4, ">H", 0xFFFF),
        "metrics-over": patch(sans, hhea_off + 34, ">H", glyphs + 1),
        "em-zero": patch(sans, head_off + 18, ">H", 0),
        "loca-beyond": patch(sans, loca_off + 2, ">H", 0xFFFF),
        "loca-backward": patch(sans, loca_off + 2 * glyphs, ">H", 0),
        "composite-self": patch(sans, comp_at + 12, ">H", comp),
        "composite-beyond": patch(sans, comp_at + 12, ">H", glyphs + 5),
        "composite-more": patch(sans, comp_at + 10, ">H", 0x0021),
        "instructions-over": patch(sans, simple_at + 10 + 2 * contours, ">H", 0xFFFF),
        "contours-over": patch(sans, simple_at, ">h", 0x7FFF),
        "cmap-segments-over": patch(sans, sub + 6, ">H", 0xFFFE),
        "cmap-length-over": patch(sans, sub + 2, ">H", 0xFFFF),
        "cmap-offset-beyond": patch(sans, unicode + 4, ">I", 0xFFFFFFF0),
        "post-short": build(t),
    })
    return seeds

if __name__ == "__main__":
    dibs, forms = dib_seeds()
    save("dib", dibs)
    save("emf", emf_seeds(forms))
    save("ttf", ttf_seeds())
