// The record handler of the PDF document: enhanced-metafile drawing records of a page as
// content-stream operators (see pdfdoc.h). Coordinates are page units of 1/2048 inch, y
// downward; PDF points have y upward from the page's bottom. Logical coordinates in a
// record get the origin that the world transform set; the device bounds already hold it.
#include "print/pdfdoc.h"
#include "print/dib.h"
#include "print/emfrecords.h"
#include "print/pdfansi.h"
#include "print/pdfnumber.h"
#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace xb {

// Record copies the head of each record, checks its size against the layout and hands it to one
// method, which either changes drawing state kept in PdfDoc or appends operators to the page's
// stream. Pen, brush, font, colours and origin wait in members until a figure, text or image needs
// them, so record order matters: a handle is created, then selected, then drawn with. Figures
// write the pen and fill operators ahead of their path. Text and images put theirs between q and
// Q, so that a clip or matrix ends with them.
static const double u = kUnitsPerPoint;

// The fixed part of a record, copied out; false when the record is shorter.
template <class T> static bool Take(const uint8_t* r, size_t size, T* out) {
    if (size < sizeof(T)) return false;
    memcpy(out, r, sizeof(T));
    return true;
}

// A byte range of a record: inside it and after its fixed part.
static bool Fits(uint64_t offset, uint64_t length, size_t fixed, size_t size) {
    // The sum is taken in 64 bits, so large 32-bit fields cannot wrap: offset 0xFFFFFFFF with
    // length 8 ends far past size and is refused. A range may end exactly at size.
    return offset >= fixed && offset + length <= size;
}

// MulDiv: a * b / c rounded half away from zero.
static int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    int64_t p = (int64_t)a * b;
    // Integer division cuts toward zero, so the half takes the sign of p: for -128 * 72 / 2048 =
    // -4.5, p is -9216, less 1024 is -10240, and q is -5.
    int64_t q = (p < 0 ? p - c / 2 : p + c / 2) / c;
    return (int32_t)q;
}

void PdfDoc::Num(double v) {
    char t[kPdfNumberMax + 1];
    stream_->data.append(t, PdfReal(v, t));
}

void PdfDoc::Point(double x, double y, bool origin) {
    // The origin is in page units, so it is added before the division. With pageHeight_ 842, y =
    // 2048 is 72 points down and is written as 770.
    if (origin) x += originX_, y += originY_;
    Num(x / u);
    Op(" ");
    Num(pageHeight_ - y / u);
}

void PdfDoc::Color(uint32_t c, const char* op) {
    // Red is the low byte: 0x0000FF writes "1.0000 0.0000 0.0000" and then op.
    for (int shift : {0, 8, 16}) {
        Num(((c >> shift) & 0xFF) / 255.0);
        Op(shift < 16 ? " " : op);
    }
}

// Dash patterns of the pen styles 0-6 (5, the null pen, draws nothing).
static const char* const kDashes[7] = {
    "[] 0 d", "[4 4] 0 d", "[1 1] 0 d", "[4 1 1 1] 0 d", "[4 1 1 1 1 1] 0 d", "", "[] 0 d",
};
static const uint32_t kNullPen = 5, kHollowBrush = 1, kStyleMask = 0x0F;

// PDF allows no graphics-state operators between a path's construction and its painting, so
// callers write these before the path begins.
void PdfDoc::PenOperands() {
    Color(penColor_, " RG\r\n");
    Num(penWidth_ / u);
    Op(" w\r\n");
    uint32_t style = penStyle_ & kStyleMask;
    // The mask leaves 0 to 15 but the table has seven entries; 7 to 15 write no dash operator.
    Op(style < 7 ? kDashes[style] : "");
    Op("\r\n");
}

// The painting operator of a closed figure: a hollow brush strokes only, a null pen fills
// only, both together paint nothing.
void PdfDoc::Paint() {
    // Even when nothing is painted the path must be ended, which n does; the operators that follow
    // would not be allowed inside it.
    bool nullPen = (penStyle_ & kStyleMask) == kNullPen, hollow = brushStyle_ == kHollowBrush;
    Op(nullPen && hollow ? "n\r\n" : hollow ? "S\r\n" : nullPen ? "f\r\n" : "B\r\n");
}

void PdfDoc::Box(double left, double top, double right, double bottom, bool origin) {
    Point(left, top, origin);
    Op(" ");
    Num((right - left) / u);
    Op(" ");
    // The rectangle starts at its upper left corner and runs down, so a normal box has a negative
    // height: top 0 and bottom 2048 give -72.
    Num((top - bottom) / u);
    Op(" re\r\n");
}

void PdfDoc::Rectangle(const uint8_t* r) {
    emf::BoxRecord b;
    memcpy(&b, r, sizeof b);
    PenOperands();
    Color(brushColor_, " rg\r\n");
    Box(b.box.left, b.box.top, b.box.right, b.box.bottom, true);
    Paint();
}

void PdfDoc::Ellipse(const uint8_t* r) {
    emf::BoxRecord b;
    memcpy(&b, r, sizeof b);
    // Control points lie at this fraction of the radius, the usual value for drawing a quarter
    // ellipse as one cubic Bézier curve.
    const double k = 0.5522847498;
    // In doubles: the sums and spans of 32-bit coordinates need more than 32 bits.
    const double left = b.box.left, top = b.box.top, right = b.box.right, bottom = b.box.bottom;
    double cx = (left + right) / 2, cy = (top + bottom) / 2;
    // ry is negative for a normal box: top 0 and bottom 100 give -50. The path therefore runs from
    // the right edge by way of the bottom, with the same outline.
    double rx = (right - left) / 2, ry = (top - bottom) / 2;
    PenOperands();
    Color(brushColor_, " rg\r\n");
    // Page units grow downward, so +ry in PDF is -ry here.
    auto at = [&](double dx, double dy) { Point(cx + dx, cy - dy); };
    at(rx, 0);
    Op(" m\r\n");
    // A row holds two control points and the end of one quarter, which starts where the row before
    // ended; the last returns to (rx, 0).
    const double arcs[4][6] = {
        {rx, k * ry, k * rx, ry, 0, ry},     {-k * rx, ry, -rx, k * ry, -rx, 0},
        {-rx, -k * ry, -k * rx, -ry, 0, -ry}, {k * rx, -ry, rx, -k * ry, rx, 0},
    };
    for (auto& a : arcs) {
        for (int i = 0; i < 3; i++) {
            at(a[2 * i], a[2 * i + 1]);
            Op(i < 2 ? " " : " c\r\n");
        }
    }
    Paint();
}

void PdfDoc::Line(const uint8_t* r) {
    emf::PointRecord p;
    memcpy(&p, r, sizeof p);
    if ((penStyle_ & kStyleMask) != kNullPen) {
        PenOperands();
        Point(currentX_, currentY_);
        Op(" m\r\n");
        Point(p.point.x, p.point.y);
        Op(" l\r\nS\r\n");
    }
    // The current point moves even when a null pen drew nothing, or the next line would start at
    // the wrong place.
    currentX_ = p.point.x, currentY_ = p.point.y;
}

void PdfDoc::Text(const uint8_t* r, size_t size) {
    emf::ExtTextOut t;
    memcpy(&t, r, sizeof t);
    const uint32_t n = t.text.chars;
    // With kEtoPdy the advances are pairs of x and y; the stride is then 8, and only the x is
    // read.
    const uint32_t dxEach = (t.text.options & emf::kEtoPdy) ? 8 : 4;
    if (!n || !Fits(t.text.offString, 2ull * n, sizeof t, size) ||
        !Fits(t.text.offDx, (uint64_t)dxEach * n, sizeof t, size))
        return;
    const emf::Rect& b = t.bounds;
    if (!font_) {   // text without a font: Arial of the bounds' height
        // The bounds are in page units: a height of 341 is 11.99 points and gives size 12.
        int32_t s = (int32_t)(fabs((double)b.bottom - b.top) / u + 0.5);
        SelectFont("Arial", s < 1 ? 1 : s, false, false, false, false);
    }
    const double s = fontSize_;
    std::string bytes;
    std::vector<int32_t> dx(n);
    int64_t sum = 0;
    for (uint32_t i = 0; i < n; i++) {
        uint16_t c = (uint16_t)(r[t.text.offString + 2 * i] | r[t.text.offString + 2 * i + 1] << 8);
        // A NUL ends the text early; its advance and the later ones stay out of sum, so alignment
        // counts only what is shown.
        if (!c) break;
        bytes += (char)AnsiFromUnicode(c);
        memcpy(&dx[i], r + t.text.offDx + (size_t)dxEach * i, 4);
        sum += dx[i];
    }
    // Where the text starts: the reference point after the alignment and the advances.
    double x = t.text.reference.x + originX_;
    uint32_t align = textAlign_ & emf::kTaHorizontal;
    // With the reference at 1000 and three advances of 100, right alignment starts at 700 and
    // centred at 850.
    if (align == emf::kTaRight) x -= sum;
    else if (align == emf::kTaCenter) x -= sum / 2.0;
    // The reference point needs the origin added; the bounds, used for the other vertical
    // alignments, do not.
    double top = (textAlign_ & emf::kTaVertical) == 0 ? t.text.reference.y + originY_ : b.top;

    // A clip can only be narrowed, so the state is saved here and Q brings the wider one back.
    Op("q\r\n");
    if (t.text.options & emf::kEtoClipped) {
        const emf::Rect& c = t.text.clip;
        Box(c.left, c.top, c.right, c.bottom, true);
        Op("W\r\nn\r\n");
    } else if (b.right > b.left) {
        Box(b.left, b.top, b.right, b.bottom + 0.06 * s * u, false);
        Op("W\r\nn\r\n");
    }
    Color(textColor_, " rg\r\n");
    Op("BT\r\n/");
    stream_->data += font_->resource;
    Op(" ");
    stream_->data += std::to_string(fontSize_);   // the size as an integer
    Op(" Tf\r\n");
    static const char kFrom[] = "\b\t\n\f\r()\\", kTo[] = "btnfr()\\";
    for (size_t i = 0; i < bytes.size(); i++) {
        if (i == 0) {
            // Td moves from the start of the previous piece, and BT resets that to the page's
            // origin. So the first move is absolute and the later ones are the record's advances,
            // not the font's widths: an advance of 120 writes 4.2188.
            Num(x / u);
            Op(" ");
            // The baseline is put one point less than the font size below top: page height 842,
            // size 12 and top 2048 give 759.
            Num(pageHeight_ - s - top / u + 1);
        } else {
            Num(dx[i - 1] / u);
            Op(" ");
            Num(0);
        }
        Op(" Td\r\n(");
        const char* hit = bytes[i] ? strchr(kFrom, bytes[i]) : nullptr;
        if (hit) {
            stream_->data += '\\';
            stream_->data += kTo[hit - kFrom];
        } else {
            stream_->data += bytes[i];
        }
        Op(") Tj\r\n");
    }
    Op("ET\r\nQ\r\n");
    if (underline_ || strikeOut_) {
        const double bottom = b.bottom + 0.06 * s * u, middle = (b.top + bottom) / 2;
        // Q has dropped the fill colour along with the clip, so it is set again for the bars.
        Color(textColor_, " rg\r\n");
        if (underline_) {
            Box(b.left, b.bottom + 0.01 * s * u, b.right, bottom, false);
            Op("f\r\n");
        }
        if (strikeOut_) {
            Box(b.left, middle + 0.1 * s * u, b.right, middle + 0.15 * s * u, false);
            Op("f\r\n");
        }
    }
}

void PdfDoc::Image(const uint8_t* r, size_t size) {
    emf::StretchBlt s;
    memcpy(&s, r, sizeof s);
    const emf::Rect& b = s.bounds;
    // Tested before the offsets, which matter only when there is a bitmap to find.
    if (!s.cbBmi || !s.cbBits) {
        PenOperands();
        Color(brushColor_, " rg\r\n");
        Box(b.left, b.top, b.right, b.bottom, false);
        Paint();
        return;
    }
    if (!Fits(s.offBmi, s.cbBmi, sizeof s, size) || !Fits(s.offBits, s.cbBits, sizeof s, size))
        return;
    DibPixels pixels;
    DibResult result = DecodeDib(r + s.offBmi, s.cbBmi, r + s.offBits, s.cbBits, &pixels);
    if (result == DibResult::kBad) return;
    if (result == DibResult::kUndecoded) {   // RLE, JPEG, PNG: their bounds
        PenOperands();
        Color(brushColor_, " rg\r\n");
        Box(b.left, b.top, b.right, b.bottom, false);
        Paint();
        return;
    }
    // Only decoded images take a number, and the count is not restarted here.
    std::string name = "I" + std::to_string(images_++);
    PdfStream* image = xref_.Make<PdfStream>();
    image->dict.Set("Type", new PdfName("XObject"));
    image->dict.Set("Subtype", new PdfName("Image"));
    image->dict.Set("Name", new PdfName(name));
    image->dict.Set("Width", new PdfNumber(pixels.width));
    image->dict.Set("Height", new PdfNumber(pixels.height));
    image->dict.Set("BitsPerComponent", new PdfNumber(8));
    image->dict.Set("ColorSpace", new PdfName("DeviceRGB"));
    image->data.swap(pixels.rgb);
    PdfDict* objects = (PdfDict*)xref_.Resolve(resources_->Find("XObject"));
    if (!objects->Find(name)) objects->Set(name, image);
    Op("q\r\n");
    // PDF maps an image to a unit square with its first row at y = 1. The negative height puts
    // that row at the bottom of the bounds, so for an upright picture rgb must begin with the
    // bottom row.
    const double m[6] = {((double)b.right - b.left) / u, 0, 0, ((double)b.top - b.bottom) / u,
                         b.left / u, pageHeight_ - b.top / u};
    for (int i = 0; i < 6; i++) {
        Num(m[i]);
        Op(i < 5 ? " " : " cm\r\n/");
    }
    stream_->data += name;
    Op(" Do\r\nQ\r\n");
}

// The stock objects that change the drawing: brushes 0-5, pens 6-8 (kind, style, colour).
struct Stock { uint8_t kind; uint32_t style, color; };
// Select uses the stock number as the index, so the order is fixed.
static const Stock kStock[9] = {
    {2, 0, 0xFFFFFF}, {2, 0, 0xC0C0C0}, {2, 0, 0x808080}, {2, 0, 0x404040}, {2, 0, 0},
    {2, kHollowBrush, 0}, {3, 0, 0xFFFFFF}, {3, 0, 0}, {3, kNullPen, 0},
};

void PdfDoc::Select(uint32_t index) {
    if (index & emf::kStockObject) {
        uint32_t n = index & ~emf::kStockObject;
        if (n >= 9) return;   // fonts, palettes and the DC objects change nothing here
        const Stock& st = kStock[n];
        if (st.kind == 2) brushStyle_ = st.style, brushColor_ = st.color;
        else penStyle_ = st.style, penWidth_ = 1, penColor_ = st.color;
        return;
    }
    if (index == 0 || index - 1 >= handles_.size()) return;
    // The values are copied into the drawing state, so a later record that refills this entry
    // changes nothing until it is selected again.
    const Handle& h = handles_[index - 1];
    switch (h.kind) {
    case 1: SelectFont(h.face, h.size, h.bold, h.italic, h.underline, h.strikeOut); break;
    case 2: brushStyle_ = h.style, brushColor_ = h.color; break;
    case 3: penStyle_ = h.style, penWidth_ = h.width, penColor_ = h.color; break;
    default: break;   // an empty entry
    }
}

void PdfDoc::CreateHandle(const uint8_t* r, uint8_t kind) {
    uint32_t index;
    memcpy(&index, r + 8, 4);
    // Index 1 is the first entry and 0 is refused. Only a header record enlarges handles_, so
    // objects created before it are dropped.
    if (index == 0 || index - 1 >= handles_.size()) return;
    Handle h;
    h.kind = kind;
    if (kind == 3) {
        emf::CreatePen p;
        memcpy(&p, r, sizeof p);
        h.style = p.style, h.width = (uint32_t)p.width.x, h.color = p.color & 0xFFFFFF;
    } else if (kind == 2) {
        emf::CreateBrush b;
        memcpy(&b, r, sizeof b);
        h.style = b.style, h.color = b.color & 0xFFFFFF;
    } else {
        emf::CreateFont f;
        memcpy(&f, r, sizeof f);
        // Ends at a zero low byte or after 32 characters, so a full name needs no terminator.
        for (int i = 0; i < 32 && (f.font.faceName[i] & 0xFF); i++)
            h.face += (char)(f.font.faceName[i] & 0xFF);
        // The height may have either sign: -341 gives -12 and so size 12, while 0 becomes 1.
        int32_t points = abs(MulDiv(f.font.height, 72, 2048));
        h.size = points < 1 ? 1 : points;
        h.bold = f.font.weight == 700;
        h.italic = f.font.italic != 0, h.underline = f.font.underline != 0;
        h.strikeOut = f.font.strikeOut != 0;
    }
    handles_[index - 1] = h;
}

int PdfDoc::Record(const uint8_t* r, size_t available) {
    // Drawing needs the stream of a page, so this comes before the record is looked at.
    if (!page_) AddPage(kPdfA4, 0);
    emf::Record head;
    if (!Take(r, available, &head) || head.size < sizeof head || head.size > available) return 1;
    // From here the record's own size is the limit, not the bytes available, which may reach
    // beyond it.
    const size_t size = head.size;
    uint32_t value = 0;
    if (size >= 12) memcpy(&value, r + 8, 4);
    // The fixed size each handled record needs; shorter ones are skipped.
    switch (head.type) {
    case emf::kHeader: {
        emf::Header h;
        // The table only grows, so a later header with a smaller count keeps the existing objects.
        if (Take(r, size, &h) && h.handles > handles_.size()) handles_.resize(h.handles);
        break;
    }
    case emf::kSetTextColor: if (size >= 12) textColor_ = value & 0xFFFFFF; break;
    case emf::kSetTextAlign: if (size >= 12) textAlign_ = value; break;
    case emf::kMoveToEx:
        if (size >= sizeof(emf::PointRecord)) {
            emf::PointRecord p;
            memcpy(&p, r, sizeof p);
            currentX_ = p.point.x, currentY_ = p.point.y;
        }
        break;
    case emf::kLineTo: if (size >= sizeof(emf::PointRecord)) Line(r); break;
    case emf::kRectangle: if (size >= sizeof(emf::BoxRecord)) Rectangle(r); break;
    case emf::kEllipse: if (size >= sizeof(emf::BoxRecord)) Ellipse(r); break;
    // Only the origin is saved; pen, brush, font and colours keep their values across a restore.
    case emf::kSaveDC: saved_.emplace_back(originX_, originY_); break;
    case emf::kRestoreDC:
        // Only -1, the latest save, is restored; other values and an empty stack change nothing.
        if (size >= 12 && (int32_t)value == -1 && !saved_.empty()) {
            originX_ = saved_.back().first, originY_ = saved_.back().second;
            saved_.pop_back();
        }
        break;
    case emf::kModifyWorldTransform: {
        emf::ModifyTransform m;
        // The offsets replace the origin rather than adding to it.
        if (Take(r, size, &m)) originX_ = m.xform.dx, originY_ = m.xform.dy;
        break;
    }
    case emf::kCreatePen: if (size >= sizeof(emf::CreatePen)) CreateHandle(r, 3); break;
    case emf::kCreateBrushIndirect: if (size >= sizeof(emf::CreateBrush)) CreateHandle(r, 2); break;
    case emf::kExtCreateFontIndirectW: if (size >= sizeof(emf::CreateFont)) CreateHandle(r, 1); break;
    case emf::kSelectObject: if (size >= 12) Select(value); break;
    case emf::kStretchBlt: if (size >= sizeof(emf::StretchBlt)) Image(r, size); break;
    case emf::kExtTextOutW: if (size >= sizeof(emf::ExtTextOut)) Text(r, size); break;
    default: break;   // no effect on the output, or unknown: skipped
    }
    return 1;
}

}  // namespace xb
