// The PDF document: skeleton, pages, fonts and the writing of the file (see pdfdoc.h).
#include "print/pdfdoc.h"
#include "print/pdfansi.h"
#include "lang/files.h"

namespace xb {

// Portrait width and height in points of the page size indexes 1-31.
static const uint16_t kPageSizes[32][2] = {
    {0, 0},       {612, 792},   {612, 1008},  {842, 1191},  {595, 842},   {420, 595},
    {729, 1032},  {516, 729},   {1224, 1584}, {1584, 2448}, {2448, 3168}, {792, 1224},
    {1224, 792},  {396, 612},   {522, 756},   {612, 936},   {609, 780},   {918, 1298},
    {649, 918},   {459, 649},   {323, 459},   {323, 649},   {709, 1001},  {499, 709},
    {499, 354},   {312, 624},   {312, 652},   {279, 540},   {261, 468},   {1071, 792},
    {612, 864},   {612, 936},
};


// The caller puts the new object straight into a dictionary or array, which takes it over.
static PdfName* Name(const char* n) { return new PdfName(n); }

// Builds the objects that every file has. Those that stand on their own or are referred to from
// several places come from xref_.Make, while plain values are created directly inside their
// container.
PdfDoc::PdfDoc(const std::string& producer, const std::string& date, PdfFontSource* fonts)
    : fontSource_(fonts) {
    // A placeholder: the number of objects is known only in Finish, which sets it again.
    trailer_.Set("Size", new PdfNumber(0));
    catalog_ = xref_.Make<PdfDict>();
    catalog_->Set("Type", Name("Catalog"));
    trailer_.Set("Root", catalog_);
    info_ = xref_.Make<PdfDict>();
    info_->Set("Producer", new PdfString(producer));
    info_->Set("CreationDate", new PdfString("D:" + date));
    trailer_.Set("Info", info_);
    pages_ = xref_.Make<PdfDict>();
    pages_->Set("Type", Name("Pages"));
    // AddPage keeps adding through this pointer, so the Kids entry must not be replaced while the
    // document is being built.
    kids_ = new PdfArray();   // owned by the pages dictionary
    pages_->Set("Kids", kids_);
    pages_->Set("Count", new PdfNumber(0));
    catalog_->Set("Pages", pages_);
}

void PdfDoc::SetInfo(const std::string& key, const std::string& text) {
    info_->Set(key, new PdfString(text));
}

// Makes the new page the current one: the size, resources and content stream set here replace
// those of the page before. SelectFont needs them, so a page must exist before a font is chosen.
void PdfDoc::AddPage(int index, int orientation, double widthMm, double heightMm) {
    page_ = xref_.Make<PdfDict>();
    kids_->Add(page_);
    pages_->Set("Count", new PdfNumber((int32_t)kids_->Size()));
    page_->Set("Type", Name("Page"));
    page_->Set("Parent", pages_);
    double w, h;
    if (index == 0 && widthMm > 0 && heightMm > 0) {
        // Millimetres to whole points, rounded: 210 mm is 595.28 and gives 595, 297 mm is 841.89
        // and gives 842.
        w = (int32_t)(widthMm * 72 / 25.4 + 0.5), h = (int32_t)(heightMm * 72 / 25.4 + 0.5);
    } else {
        // Index 0 without two positive measures also ends up here and becomes A4.
        if (index < 1 || index > 31) index = kPdfA4;
        w = kPageSizes[index][0], h = kPageSizes[index][1];
    }
    // Applies to custom sizes too; A4 turns from 595 x 842 into 842 x 595.
    if (orientation == 1) std::swap(w, h);
    pageWidth_ = w, pageHeight_ = h;
    PdfArray* box = new PdfArray();
    for (double v : {0.0, 0.0, w, h}) box->Add(new PdfNumber((int32_t)v));
    page_->Set("MediaBox", box);
    resources_ = xref_.Make<PdfDict>();
    page_->Set("Resources", resources_);
    // Must exist even while empty, because SelectFont looks it up and adds to it without a check.
    resources_->Set("Font", new PdfDict());
    resources_->Set("XObject", new PdfDict());
    PdfArray* procs = new PdfArray();
    for (const char* p : {"PDF", "Text", "ImageC"}) procs->Add(Name(p));
    resources_->Set("ProcSet", procs);
    stream_ = xref_.Make<PdfStream>();
    PdfArray* contents = new PdfArray();
    contents->Add(stream_);
    page_->Set("Contents", contents);
    // Fonts are listed per page. Forgetting the current one makes the next SelectFont enter it in
    // the new page's resources, even if it is the same font.
    font_ = nullptr;
}

PdfDoc::Font* PdfDoc::MakeFont(const std::string& face, const std::string& pdfName, bool bold,
                               bool italic) {
    PdfDict* dict = xref_.Make<PdfDict>();
    PdfDict* descriptor = xref_.Make<PdfDict>();
    descriptor->Set("Type", Name("FontDescriptor"));
    descriptor->Set("FontName", new PdfName(pdfName));
    PdfFontInfo info;
    // When the source is absent or does not know the face, the font is still written, with the
    // default metrics and no embedded program.
    bool known = fontSource_ && fontSource_->Describe(face, bold, italic, &info);
    const TtfMetrics& m = info.metrics;
    PdfArray* widths = new PdfArray();
    for (int i = 0; i < 224; i++)   // a fixed-pitch font: the space's width for every code
        widths->Add(new PdfNumber(m.fixedPitch ? m.widths[0] : m.widths[i]));
    PdfStream* program = nullptr;
    if (known && !info.program.empty()) {
        std::string subset;
        const uint8_t* bytes = (const uint8_t*)info.program.data();
        // If no subset can be made, the whole font program is embedded instead.
        if (SubsetTrueType(bytes, info.program.size(), AnsiChars(), 224, &subset))
            info.program.swap(subset);
        program = xref_.Make<PdfStream>();
        // The length has to be taken before the swap below, which moves the bytes out of
        // info.program.
        program->dict.Set("Length1", new PdfNumber((int32_t)info.program.size()));
        program->data.swap(info.program);
    }
    // In a font descriptor 4 marks a symbolic font and 32 a nonsymbolic one.
    descriptor->Set("Flags", new PdfNumber(m.symbol ? 4 : 32));
    PdfArray* bbox = new PdfArray();
    for (int32_t v : m.box) bbox->Add(new PdfNumber(v));
    descriptor->Set("FontBBox", bbox);
    descriptor->Set("ItalicAngle", new PdfNumber(m.italicAngle / 10));
    descriptor->Set("Ascent", new PdfNumber(m.ascent));
    descriptor->Set("Descent", new PdfNumber(m.descent));
    descriptor->Set("CapHeight", new PdfNumber(666));
    descriptor->Set("StemV", new PdfNumber(87));
    if (program) descriptor->Set("FontFile2", program);
    dict->Set("Type", Name("Font"));
    dict->Set("Subtype", Name("TrueType"));
    dict->Set("BaseFont", new PdfName(pdfName));
    dict->Set("FontDescriptor", descriptor);
    dict->Set("Encoding", Name("WinAnsiEncoding"));
    dict->Set("FirstChar", new PdfNumber(32));
    dict->Set("LastChar", new PdfNumber(255));
    dict->Set("Widths", widths);
    // Numbered by the fonts made so far, so the first is F0; the count must be read before
    // push_back.
    std::string resource = "F" + std::to_string(fonts_.size());
    dict->Set("Name", new PdfName(resource));
    fonts_.push_back({pdfName, resource, dict});
    // SelectFont keeps this address in font_ across later calls, so the container must not move
    // its elements when it grows.
    return &fonts_.back();
}

void PdfDoc::SelectFont(const std::string& face, int32_t size, bool bold, bool italic,
                        bool underline, bool strikeOut) {
    // Bold and italic are part of the key, as in "Arial Bold Italic", so each style is a font of
    // its own. Size, underline and strike-out are only remembered and share one font.
    std::string pdfName = face + (bold && italic ? " Bold Italic" : bold ? " Bold" : italic ? " Italic" : "");
    Font* font = nullptr;
    for (Font& f : fonts_)
        if (f.pdfName == pdfName) font = &f;
    if (!font) font = MakeFont(face, pdfName, bold, italic);
    if (font != font_) {
        font_ = font;
        PdfDict* used = (PdfDict*)xref_.Resolve(resources_->Find("Font"));
        // Going back to a font already used on the page finds its entry and adds nothing.
        if (!used->Find(font->resource)) used->Set(font->resource, font->dict);
    }
    fontSize_ = size, underline_ = underline, strikeOut_ = strikeOut;
}

// Writes to a temporary file and replaces the target only when everything succeeded, so a failure
// leaves an earlier file of that name as it was.
bool PdfDoc::Finish() {
    if (fileName_.empty()) return false;
    // A document without pages gets one blank portrait A4 page, so the page tree is not empty.
    if (!page_) AddPage(kPdfA4, 0);
    const std::string temp = fileName_ + ".tmp~";
    FileHandle h = FileCreate(temp.c_str(), 0);
    if (h == kBadHandle) return false;
    PdfOut out(h);
    out.Text("%PDF-1.4\r\n");
    // The returned position is repeated after startxref, where a reader looks to find the
    // cross-reference table.
    uint32_t at = xref_.Write(out);
    trailer_.Set("Size", new PdfNumber((int32_t)xref_.Size()));
    out.Text("trailer\r\n");
    trailer_.WriteBody(out);
    out.Text("\r\nstartxref\r\n");
    out.Integer((int32_t)at);
    out.Text("\r\n%%EOF\r\n");
    bool written = out.Flush();
    // Closed in a statement of its own, so that a failed flush does not leave the handle open and
    // block the delete below.
    bool closed = FileClose(h);
    if (written && closed && FileReplace(temp.c_str(), fileName_.c_str())) return true;
    FileDelete(temp.c_str());
    return false;
}

}  // namespace xb
