// The PDF object model and its byte output (see pdfobjects.h).
#include "print/pdfobjects.h"
#include "print/pdfnumber.h"
#include "runtime/check.h"
#include <stdio.h>
#include <string.h>
#include <new>
#include <zlib.h>

namespace xb {

// Objects write themselves through PdfOut, which gathers bytes and passes them to the file in
// blocks. PdfXref::Write walks the numbered objects, notes the byte count before each, and then
// writes the table from those offsets. Arrays and dictionaries own direct values but hold only a
// reference to numbered ones, so an object must be numbered before it is added to them. A failed
// write is remembered in PdfOut, and Flush reports it.
static const size_t kFlushAt = 1 << 16;
static const uint32_t kPiece = 65535;        // zlib's input and output pieces
static const size_t kPlainLimit = 64;        // streams up to this size stay plain

// ---- output -----------------------------------------------------------------------------

void PdfOut::Write(const void* bytes, size_t size) {
    // Counted before buffering and even after a failure: object offsets come from this count, not
    // from what has reached the file.
    count_ += (uint32_t)size;
    if (failed_) return;
    buffer_.append((const char*)bytes, size);
    if (buffer_.size() >= kFlushAt) Flush();
}

void PdfOut::Text(const char* text) { Write(text, strlen(text)); }

void PdfOut::Integer(int32_t n) {
    char t[kPdfNumberMax + 1];
    Write(t, PdfInteger(n, t));
}

void PdfOut::Real(double x) {
    char t[kPdfNumberMax + 1];
    Write(t, PdfReal(x, t));
}

bool PdfOut::Flush() {
    if (!failed_ && !buffer_.empty()) {
        int32_t n = FileWriteLong(file_, buffer_.data(), (uint32_t)buffer_.size());
        // A short write is a failure too, and failed_ is not reset here, so later writes are
        // dropped.
        failed_ = n < 0 || (size_t)n != buffer_.size();
    }
    buffer_.clear();
    return !failed_;
}

// ---- objects ----------------------------------------------------------------------------

void PdfObject::WriteValue(PdfOut& out) const {
    if (kind == kPdfDirect) {
        WriteBody(out);
        return;
    }
    out.Integer(number);
    out.Text(" 0 R");
}

void PdfNumber::WriteBody(PdfOut& out) const { out.Integer(value); }

void PdfString::WriteBody(PdfOut& out) const {
    // Control characters by letter, the delimiters and the backslash escaped.
    static const char kFrom[] = "\b\t\n\f\r()\\", kTo[] = "btnfr()\\";
    std::string t = "(";
    for (char c : value) {
        // strchr also finds the terminator, so without the test a NUL byte would be taken for one
        // to escape.
        const char* hit = c ? strchr(kFrom, c) : nullptr;
        if (hit) {
            t += '\\';
            t += kTo[hit - kFrom];
        } else {
            t += c;
        }
    }
    t += ')';
    out.Write(t.data(), t.size());
}

void PdfName::Write(PdfOut& out, const std::string& name) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string t = "/";
    // Unsigned, so that bytes from 128 up stay positive and c >> 4 is a valid index; a space
    // becomes #20.
    for (unsigned char c : name) {
        if (c <= 32 || c >= 127 || strchr("#%()/<>[]{}", c)) {
            t += '#';
            t += kHex[c >> 4];
            t += kHex[c & 15];
        } else {
            t += (char)c;
        }
    }
    out.Write(t.data(), t.size());
}

void PdfName::WriteBody(PdfOut& out) const { Write(out, value); }

// The reference must not be direct, or WriteValue would call back here without end.
void PdfRef::WriteBody(PdfOut& out) const { WriteValue(out); }

std::unique_ptr<PdfObject> PdfHold(PdfObject* obj) {
    // A direct object now belongs to the holder. A numbered one stays with its owner, and the
    // holder gets a new PdfRef.
    if (obj->kind == kPdfDirect) return std::unique_ptr<PdfObject>(obj);
    return std::unique_ptr<PdfObject>(new PdfRef(obj->number));
}

static bool SameObject(const PdfObject* held, const PdfObject* obj) {
    if (held == obj) return true;
    // A numbered object is held as a PdfRef, so pointers differ and the numbers decide.
    return obj->kind != kPdfDirect && held->kind != kPdfDirect && held->number == obj->number;
}

void PdfArray::Add(PdfObject* obj) {
    // Adding the same object twice keeps one entry; two direct objects of equal value both stay.
    for (auto& held : items_)
        if (SameObject(held.get(), obj)) return;
    items_.push_back(PdfHold(obj));
}

void PdfArray::WriteBody(PdfOut& out) const {
    out.Text("[");
    for (auto& item : items_) {
        item->WriteValue(out);
        out.Text(" ");
    }
    out.Text("]");
}

void PdfDict::Remove(const std::string& key) {
    for (size_t i = 0; i < entries_.size(); i++)
        if (entries_[i].first == key) {
            entries_.erase(entries_.begin() + i);
            return;
        }
}

void PdfDict::Set(const std::string& key, PdfObject* obj) {
    std::unique_ptr<PdfObject> held = PdfHold(obj);
    // The old value is deleted and the key moves to the end, so pointers from an earlier Find of
    // this key are no longer valid.
    Remove(key);
    entries_.emplace_back(key, std::move(held));
}

PdfObject* PdfDict::Find(const std::string& key) const {
    // For a numbered value this is the held PdfRef, which is why PdfDoc::Image passes the result
    // to Resolve.
    for (auto& e : entries_)
        if (e.first == key) return e.second.get();
    return nullptr;
}

void PdfDict::WriteEntries(PdfOut& out) const {
    for (auto& e : entries_) {
        PdfName::Write(out, e.first);
        out.Text(" ");
        e.second->WriteValue(out);
        out.Text("\r\n");
    }
}

void PdfDict::WriteBody(PdfOut& out) const {
    out.Text("<<\r\n");
    WriteEntries(out);
    out.Text(">>");
}

// ---- streams ----------------------------------------------------------------------------

bool PdfDeflate(const uint8_t* data, size_t size, std::string* out) {
    z_stream z;
    memset(&z, 0, sizeof z);
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    out->clear();
    size_t fed = 0;
    int rc = Z_OK;
    bool ok = true;
    while (ok && rc != Z_STREAM_END) {
        if (z.avail_in == 0 && fed < size) {
            uInt piece = (uInt)(size - fed < kPiece ? size - fed : kPiece);
            z.next_in = (Bytef*)(data + fed);
            z.avail_in = piece;
            fed += piece;
        }
        size_t have = out->size();
        try {
            out->resize(have + kPiece);
        } catch (const std::bad_alloc&) {
            // Running out of memory leaves the loop rather than the function, so deflateEnd still
            // runs.
            ok = false;
            break;
        }
        z.next_out = (Bytef*)&(*out)[have];
        z.avail_out = kPiece;
        // Z_FINISH is given once the last piece is handed over: 100000 bytes go in as 65535
        // without it, then 34465 with it. Empty input finishes at once.
        rc = deflate(&z, fed == size ? Z_FINISH : Z_NO_FLUSH);
        out->resize(have + (kPiece - z.avail_out));
        // Z_BUF_ERROR only means that no progress was possible this time; the next turn brings
        // fresh room.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) ok = false;
    }
    deflateEnd(&z);
    return ok;
}

void PdfStream::WriteBody(PdfOut& out) const {
    std::string packed;
    // When compression fails the data is written plain, so the filter entry depends on the result
    // and not on the size alone.
    bool deflated = data.size() > kPlainLimit &&
                    PdfDeflate((const uint8_t*)data.data(), data.size(), &packed);
    const std::string& bytes = deflated ? packed : data;
    out.Text("<<\r\n");
    if (deflated) out.Text("/Filter /FlateDecode\r\n");
    out.Text("/Length ");
    out.Integer((int32_t)bytes.size());
    out.Text("\r\n");
    dict.WriteEntries(out);
    out.Text(">>\r\nstream\r\n");
    // The line break after the data is not part of /Length.
    out.Write(bytes.data(), bytes.size());
    out.Text("\r\nendstream");
}

// ---- cross-reference table --------------------------------------------------------------

void PdfXref::Number(PdfObject* obj) {
    XB_ASSERT(obj->number < 0);   // numbered once
    obj->kind = kPdfIndirect;
    // The number is the next free index, so the object must be stored there before another is
    // numbered.
    obj->number = (int32_t)entries_.size();
}

PdfObject* PdfXref::Get(int32_t number) const {
    // Entry 0 is the head of the free list in the table and is no object.
    if (number <= 0 || (size_t)number >= entries_.size()) return nullptr;
    return entries_[number].get();
}

uint32_t PdfXref::Write(PdfOut& out) const {
    std::vector<uint32_t> offsets(entries_.size(), 0);
    for (size_t i = 1; i < entries_.size(); i++) {
        // Taken before the object's first byte, since the table must point at its number.
        offsets[i] = out.Count();
        out.Integer((int32_t)i);
        out.Text(" 0 obj\r\n");
        entries_[i]->WriteBody(out);
        out.Text("\r\nendobj\r\n");
    }
    uint32_t at = out.Count();
    out.Text("xref\r\n0 ");
    out.Integer((int32_t)entries_.size());
    out.Text("\r\n");
    char line[24];
    // PDF fixes each entry at 20 bytes, line end included: offset 15 gives "0000000015 00000 n".
    for (size_t i = 0; i < entries_.size(); i++) {
        if (i == 0)
            memcpy(line, "0000000000 65535 f\r\n", 20);
        else
            snprintf(line, sizeof line, "%010lu 00000 n\r\n", (unsigned long)offsets[i]);
        out.Write(line, 20);
    }
    return at;
}

}  // namespace xb
