// The enhanced-metafile records the PDF writer reads: their type numbers and byte layouts
// (little-endian, 32-bit fields, as the metafile stores them). Every layout is the fixed
// part of its record; the variable parts (a string, advances, a bitmap) are found through
// the offsets it holds, which a reader checks against the record's size.
#pragma once
#include <stdint.h>

namespace xb {
namespace emf {

enum RecordType : uint32_t {
    kHeader = 1, kSetBrushOrgEx = 13, kEof = 14, kSetMapMode = 17, kSetBkMode = 18,
    kSetPolyFillMode = 19, kSetRop2 = 20, kSetStretchBltMode = 21, kSetTextAlign = 22,
    kSetTextColor = 24, kSetBkColor = 25, kMoveToEx = 27, kSetMetaRgn = 28,
    kIntersectClipRect = 30, kSaveDC = 33, kRestoreDC = 34, kSetWorldTransform = 35,
    kModifyWorldTransform = 36, kSelectObject = 37, kCreatePen = 38, kCreateBrushIndirect = 39,
    kDeleteObject = 40, kEllipse = 42, kRectangle = 43, kSelectPalette = 48, kLineTo = 54,
    kSetMiterLimit = 58, kGdiComment = 70, kExtSelectClipRgn = 75, kStretchBlt = 77,
    kExtCreateFontIndirectW = 82, kExtTextOutW = 84, kSetLayout = 115,
};

struct Point { int32_t x, y; };
struct Rect { int32_t left, top, right, bottom; };

struct Record { uint32_t type, size; };

struct Header {
    Record emr;
    Rect bounds, frame;
    uint32_t signature, version, bytes, records;
    uint16_t handles, reserved;
};

struct Value { Record emr; uint32_t value; };             // colours, modes, SAVEDC argument
struct PointRecord { Record emr; Point point; };          // MOVETOEX, LINETO
struct BoxRecord { Record emr; Rect box; };               // RECTANGLE, ELLIPSE

struct Transform { float m11, m12, m21, m22, dx, dy; };
struct ModifyTransform { Record emr; Transform xform; uint32_t mode; };

struct CreatePen {
    Record emr;
    uint32_t handle;
    uint32_t style;
    Point width;
    uint32_t color;
};

struct CreateBrush {
    Record emr;
    uint32_t handle;
    uint32_t style, color, hatch;
};

struct LogFontW {
    int32_t height, width, escapement, orientation, weight;
    uint8_t italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality,
        pitchAndFamily;
    uint16_t faceName[32];
};

struct CreateFont {
    Record emr;
    uint32_t handle;
    LogFontW font;       // the rest of an extended form follows; unused
};

struct StretchBlt {
    Record emr;
    Rect bounds;
    int32_t xDest, yDest, cxDest, cyDest;
    uint32_t rop;
    int32_t xSrc, ySrc;
    Transform xformSrc;
    uint32_t bkColorSrc, usageSrc, offBmi, cbBmi, offBits, cbBits;
    int32_t cxSrc, cySrc;
};

struct Text {
    Point reference;
    uint32_t chars, offString, options;
    Rect clip;
    uint32_t offDx;
};

struct ExtTextOut {
    Record emr;
    Rect bounds;
    uint32_t graphicsMode;
    float xScale, yScale;
    Text text;
};

static_assert(sizeof(Record) == 8, "record prefix");
static_assert(sizeof(Header) == 60, "header fixed part up to the handle count");
static_assert(sizeof(Value) == 12, "one-value record");
static_assert(sizeof(PointRecord) == 16, "point record");
static_assert(sizeof(BoxRecord) == 24, "box record");
static_assert(sizeof(ModifyTransform) == 36, "transform record");
static_assert(sizeof(CreatePen) == 28, "pen record");
static_assert(sizeof(CreateBrush) == 24, "brush record");
static_assert(sizeof(LogFontW) == 92, "logical font");
static_assert(sizeof(CreateFont) == 104, "font record");
static_assert(sizeof(StretchBlt) == 108, "stretch record");
static_assert(sizeof(ExtTextOut) == 76, "text record");

// Text options, alignment and the stock-object flag.
enum : uint32_t {
    kEtoClipped = 0x0004, kEtoPdy = 0x2000,
    kTaRight = 2, kTaCenter = 6, kTaHorizontal = 6, kTaBaseline = 24, kTaBottom = 8,
    kTaVertical = 24, kStockObject = 0x80000000u,
};

}  // namespace emf
}  // namespace xb
