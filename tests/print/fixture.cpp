// Drawing natives of the graphics case (test programs only): a picture or a glyph drawn
// into a memory bitmap filled with a colour, answered as the colours at sampled points.
//   PICTUREPIXELS(oPicture, nW, nH, nFill, lCenter, lStretch, aPoints)
//   GLYPHPIXELS(oBitmap, nBackground, nTextColour, aPoints)   DrawGlyph with the bitmap's
//                             mask colour, into a DC whose text colour is nTextColour
#include "print/graphics.h"
#include "runtime/extend.h"
#include "runtime/memory.h"

namespace xb {

// The colours at the points {{x, y}, ...} of parameter n.
static void ReturnPixels(HDC dc, uint16_t n) {
    Item* points = ParamItem(n, T_ARRAY);
    const uint32_t count = points ? ItemSize(Dereference(points)) : 0;
    ReturnNewArray(count);
    for (uint32_t i = 1; i <= count; i++) {
        Item* p = ArrayElement(Dereference(points), i);
        PushLong((int32_t)GetPixel(dc, IntOf(ArrayElement(p, 1)), IntOf(ArrayElement(p, 2))));
        PopToItem(ArrayElement(ReturnItem(), i));
    }
}

class Canvas {
public:
    Canvas(int w, int h, COLORREF fill) {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bmp_ = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        old_ = SelectObject(dc_, bmp_);
        HBRUSH b = CreateSolidBrush(fill);
        RECT r = {0, 0, w, h};
        FillRect(dc_, &r, b);
        DeleteObject(b);
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bmp_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
private:
    HDC dc_;
    HBITMAP bmp_;
    HGDIOBJ old_;
};

static void Native_PICTUREPIXELS() {
    TObject* o = NativeParam(1);
    if (!o || !o->kind.IsPicture) return;
    Canvas c(ParamLong(2), ParamLong(3), (COLORREF)ParamLong(4));
    PictureDraw(static_cast<TPicture*>(o), c.dc(), 0, 0, ParamLong(2), ParamLong(3), 0xFFFFFF,
                false, ParamLogical(5), ParamLogical(6));
    ReturnPixels(c.dc(), 7);
}

static void Native_GLYPHPIXELS() {
    TObject* o = NativeParam(1);
    if (!o || !o->kind.IsBitmap) return;
    TImage* img = static_cast<TImage*>(o);
    Canvas c(img->width, img->height, RGB(0, 255, 0));
    SetTextColor(c.dc(), (COLORREF)ParamLong(3));
    DrawGlyph(c.dc(), (HBITMAP)img->handle, img->palette, 0, 0, img->width, img->height,
              ParamLong(2), img->maskColor, false);
    ReturnPixels(c.dc(), 4);
}

XB_SYMBOLS SymbolRecord kGraphicsFixture[] = {
    {}, {"PICTUREPIXELS", 0, {Native_PICTUREPIXELS}}, {"GLYPHPIXELS", 0, {Native_GLYPHPIXELS}},
};

}  // namespace xb
