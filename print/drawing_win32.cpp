// The bitmap drawing helpers of controls and pictures: StretchDraw (with a transparent
// colour through a mask), DrawGlyph (transparent pixels take the background; disabled gives
// an embossed two-tone silhouette) and ReplaceColor. Every blit of a monochrome mask into
// a colour device context runs with text colour black and background white, restored after,
// so the caller's colours never change what a mask does.
#include "print/color.h"
#include "print/graphics.h"

namespace xb {

// Paints the brush where the source is white, keeps the destination where it is black.
static const DWORD kRopPaintThroughMask = 0x00E20746;

// The mask colours on a device context for the life of the object.
class MaskColours {
public:
    explicit MaskColours(HDC dc)
        : dc_(dc), text_(SetTextColor(dc, RGB(0, 0, 0))), back_(SetBkColor(dc, RGB(255, 255, 255))) {}
    ~MaskColours() {
        SetTextColor(dc_, text_);
        SetBkColor(dc_, back_);
    }
private:
    HDC dc_;
    COLORREF text_, back_;
};

// A memory device context with a bitmap selected, both released with it.
class MemoryDC {
public:
    MemoryDC(HDC like, HBITMAP bmp, bool own)
        : dc_(CreateCompatibleDC(like)), bmp_(bmp), own_(own),
          old_(SelectObject(dc_, bmp)) {}
    ~MemoryDC() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        if (own_) DeleteObject(bmp_);
    }
    HDC dc() const { return dc_; }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
private:
    HDC dc_;
    HBITMAP bmp_;
    bool own_;
    HGDIOBJ old_;
};

// A palette selected and realised on a device context (none: nothing), restored after.
class PaletteUse {
public:
    PaletteUse(HDC dc, HPALETTE pal) : dc_(dc), old_(pal ? SelectPalette(dc, pal, FALSE) : nullptr) {
        if (pal) RealizePalette(dc);
    }
    ~PaletteUse() {
        if (old_) SelectPalette(dc_, old_, FALSE);
    }
private:
    HDC dc_;
    HPALETTE old_;
};

// A monochrome mask of w x h from the source area: pixels of `colour` become 1.
static HBITMAP MakeMask(HDC src, int sx, int sy, int sw, int sh, int w, int h, COLORREF colour) {
    HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
    MemoryDC m(src, mask, false);
    const COLORREF old = SetBkColor(src, colour);
    SetStretchBltMode(m.dc(), COLORONCOLOR);
    StretchBlt(m.dc(), 0, 0, w, h, src, sx, sy, sw, sh, SRCCOPY);
    SetBkColor(src, old);
    return mask;
}

void StretchDraw(HDC dc, HBITMAP bmp, HPALETTE pal, const RECT& dst, const RECT& src,
                 int32_t transparent) {
    const int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
    const int sw = src.right - src.left, sh = src.bottom - src.top;
    MemoryDC image(dc, bmp, false);
    PaletteUse palette(dc, pal);
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    if (!transparent) {
        StretchBlt(dc, dst.left, dst.top, dw, dh, image.dc(), src.left, src.top, sw, sh, SRCCOPY);
    } else {
        MemoryDC mask(dc, MakeMask(image.dc(), src.left, src.top, sw, sh, dw, dh,
                                   ResolveColor(transparent)), true);
        MaskColours colours(dc);
        StretchBlt(dc, dst.left, dst.top, dw, dh, image.dc(), src.left, src.top, sw, sh, SRCINVERT);
        BitBlt(dc, dst.left, dst.top, dw, dh, mask.dc(), 0, 0, SRCAND);
        StretchBlt(dc, dst.left, dst.top, dw, dh, image.dc(), src.left, src.top, sw, sh, SRCINVERT);
    }
    SetStretchBltMode(dc, oldMode);
}

// Paints a colour into `work` where the mask is white.
static void PaintThrough(HDC work, HDC mask, int x, int y, int w, int h, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ old = SelectObject(work, brush);
    MaskColours colours(work);
    BitBlt(work, x, y, w, h, mask, 0, 0, kRopPaintThroughMask);
    SelectObject(work, old);
    DeleteObject(brush);
}

void DrawGlyph(HDC dc, HBITMAP bmp, HPALETTE pal, int left, int top, int width, int height,
               int32_t background, int32_t transparent, bool disabled) {
    MemoryDC image(dc, bmp, false);
    PaletteUse palette(dc, pal);
    if (!transparent && !disabled) {
        BitBlt(dc, left, top, width, height, image.dc(), 0, 0, SRCCOPY);
        return;
    }
    const COLORREF back = ResolveColor(background);
    MemoryDC work(dc, CreateCompatibleBitmap(dc, width, height), true);
    BitBlt(work.dc(), 0, 0, width, height, image.dc(), 0, 0, SRCCOPY);
    if (transparent) {
        MemoryDC mask(dc, MakeMask(image.dc(), 0, 0, width, height, width, height,
                                   ResolveColor(transparent)), true);
        PaintThrough(work.dc(), mask.dc(), 0, 0, width, height, back);
    }
    if (disabled) {
        // The pixels that differ from the background (the shadow colour stands for a white
        // background) become 1, then are painted highlight at (1, 1) and shadow at (0, 0).
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        const COLORREF compare = back == RGB(255, 255, 255) ? shadow : back;
        MemoryDC shape(dc, MakeMask(work.dc(), 0, 0, width, height, width, height, compare), true);
        PatBlt(shape.dc(), 0, 0, width, height, DSTINVERT);
        PaintThrough(work.dc(), shape.dc(), 1, 1, width - 1, height - 1,
                     GetSysColor(COLOR_BTNHIGHLIGHT));
        PaintThrough(work.dc(), shape.dc(), 0, 0, width, height, shadow);
    }
    BitBlt(dc, left, top, width, height, work.dc(), 0, 0, SRCCOPY);
}

HBITMAP ReplaceColor(HBITMAP bmp, int32_t from, int32_t to) {
    BITMAP bm;
    if (!GetObjectA(bmp, sizeof bm, &bm)) return nullptr;
    HBITMAP copy = CreateBitmap(bm.bmWidth, bm.bmHeight, bm.bmPlanes, bm.bmBitsPixel, nullptr);
    if (!copy) return nullptr;
    HDC screen = GetDC(nullptr);
    {
        MemoryDC source(screen, bmp, false), target(screen, copy, false);
        BitBlt(target.dc(), 0, 0, bm.bmWidth, bm.bmHeight, source.dc(), 0, 0, SRCCOPY);
        const COLORREF a = ResolveColor(from), b = ResolveColor(to);
        for (int y = 0; y < bm.bmHeight; y++)
            for (int x = 0; x < bm.bmWidth; x++)
                if (GetPixel(target.dc(), x, y) == a) SetPixel(target.dc(), x, y, b);
    }
    ReleaseDC(nullptr, screen);
    return copy;
}

}  // namespace xb
