// The PDF document: the file's skeleton (catalog 1, information 2, pages 3), its pages with
// their resources and content streams, the fonts and images numbered as first used, the
// drawing state that enhanced-metafile records change, and the writing of the whole file.
//
// The record handler (Record, in print/pdfemf.cpp) turns the records of the page last
// added into content-stream operators. A record that is unknown, too short for its layout,
// or whose handle index, offsets or sizes do not fit it is skipped and the page goes on.
//
// Writing (Finish): the file is written under a temporary name beside the target and put
// in its place only when every byte was written, so a failure leaves the old file as it was;
// any failure answers false and raises nothing.
#pragma once
#include "print/pdffont.h"
#include "print/pdfobjects.h"
#include <stdint.h>
#include <memory>
#include <string>
#include <vector>

namespace xb {

// Page units per PDF point: 2048 per inch over 72.
const double kUnitsPerPoint = 2048.0 / 72.0;
// The page size index of A4, the page of a document given none.
const int kPdfA4 = 4;

class PdfDoc {
public:
    // producer: the information entry "Producer"; date: 14 digits, local time.
    PdfDoc(const std::string& producer, const std::string& date, PdfFontSource* fonts);
    void SetInfo(const std::string& key, const std::string& text);
    void SetFileName(const char* name) { if (name) fileName_ = name; }
    // index: the printer's page size index (0 custom, of widthMm x heightMm portrait).
    void AddPage(int index, int orientation, double widthMm = 0, double heightMm = 0);
    // One record of the page last added (a page is added first when none is): 1 to go on.
    int Record(const uint8_t* record, size_t size);
    bool Finish();

private:
    struct Handle {
        uint8_t kind = 0;            // 0 none, 1 font, 2 brush, 3 pen
        std::string face;
        int32_t size = 0;
        bool bold = false, italic = false, underline = false, strikeOut = false;
        uint32_t style = 0, color = 0, width = 0;
    };
    struct Font {
        std::string pdfName, resource;
        PdfDict* dict;
    };

    // drawing (print/pdfemf.cpp)
    void Op(const char* text) { stream_->data += text; }
    void Num(double v);
    void Point(double x, double y, bool origin = true);
    void Color(uint32_t c, const char* op);
    void PenOperands();
    void Paint();
    void Box(double left, double top, double right, double bottom, bool origin);
    void Rectangle(const uint8_t* r);
    void Ellipse(const uint8_t* r);
    void Line(const uint8_t* r);
    void Text(const uint8_t* r, size_t size);
    void Image(const uint8_t* r, size_t size);
    void Select(uint32_t index);
    void CreateHandle(const uint8_t* r, uint8_t kind);
    void SelectFont(const std::string& face, int32_t size, bool bold, bool italic,
                    bool underline, bool strikeOut);
    Font* MakeFont(const std::string& face, const std::string& pdfName, bool bold, bool italic);

    PdfXref xref_;
    PdfDict trailer_;
    PdfDict *catalog_, *info_, *pages_, *page_ = nullptr, *resources_ = nullptr;
    PdfArray* kids_;
    PdfStream* stream_ = nullptr;
    double pageWidth_ = 0, pageHeight_ = 0;
    PdfFontSource* fontSource_;
    std::vector<Font> fonts_;
    int32_t images_ = 0;
    std::string fileName_;

    Font* font_ = nullptr;
    int32_t fontSize_ = 0;
    bool underline_ = false, strikeOut_ = false;
    uint32_t brushStyle_ = 0, brushColor_ = 0xFFFFFF;
    uint32_t penStyle_ = 0, penWidth_ = 1, penColor_ = 0;
    uint32_t textColor_ = 0, textAlign_ = 0;
    double originX_ = 0, originY_ = 0;
    std::vector<std::pair<double, double>> saved_;
    int32_t currentX_ = 0, currentY_ = 0;     // the current point, logical
    std::vector<Handle> handles_;
};

}  // namespace xb
