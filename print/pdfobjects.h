// The PDF object model and its byte output: numbers, strings, names, arrays, dictionaries,
// streams and references, each writing its own text form; the cross-reference table that
// numbers the indirect objects and owns them; the counted output that gives their offsets;
// and the deflate compression of streams.
//
// Ownership: a container owns its direct elements. An indirect object belongs to the table;
// putting one into an array or a dictionary stores a reference to it (PdfRef), so the
// object itself is written once, at top level.
#pragma once
#include "lang/files.h"
#include <stddef.h>
#include <stdint.h>
#include <memory>
#include <string>
#include <vector>

namespace xb {

// Bytes to a file through a buffer; Count() is the number of bytes written so far, which
// gives the offsets of the cross-reference table. A failed write is remembered and the
// rest is dropped.
class PdfOut {
public:
    explicit PdfOut(FileHandle h) : file_(h) {}
    void Write(const void* bytes, size_t size);
    void Text(const char* text);
    void Integer(int32_t n);
    void Real(double x);       // four decimals
    uint32_t Count() const { return count_; }
    bool Flush();              // false when any write failed
private:
    FileHandle file_;
    std::string buffer_;
    uint32_t count_ = 0;
    bool failed_ = false;
};

enum PdfKind : uint8_t { kPdfDirect = 0, kPdfIndirect = 1, kPdfReference = 2 };

class PdfObject {
public:
    virtual ~PdfObject() = default;
    PdfKind kind = kPdfDirect;
    int32_t number = -1;              // -1 until numbered
    // The object inside another: a direct one as its own form, others as "n 0 R".
    void WriteValue(PdfOut& out) const;
    virtual void WriteBody(PdfOut& out) const = 0;
};

class PdfNumber : public PdfObject {
public:
    explicit PdfNumber(int32_t v) : value(v) {}
    int32_t value;
    void WriteBody(PdfOut& out) const override;
};

class PdfString : public PdfObject {
public:
    explicit PdfString(std::string v) : value(std::move(v)) {}
    std::string value;
    void WriteBody(PdfOut& out) const override;
};

class PdfName : public PdfObject {
public:
    explicit PdfName(std::string v) : value(std::move(v)) {}
    std::string value;
    void WriteBody(PdfOut& out) const override;
    static void Write(PdfOut& out, const std::string& name);
};

class PdfRef : public PdfObject {
public:
    explicit PdfRef(int32_t n) { kind = kPdfReference; number = n; }
    void WriteBody(PdfOut& out) const override;
};

// Stores obj itself when direct, a reference to it when indirect or a reference.
std::unique_ptr<PdfObject> PdfHold(PdfObject* obj);

class PdfArray : public PdfObject {
public:
    // Takes a direct object, or refers to an indirect one; an object already held (the same
    // indirect object, or the same direct one) is not added again.
    void Add(PdfObject* obj);
    size_t Size() const { return items_.size(); }
    void WriteBody(PdfOut& out) const override;
private:
    std::vector<std::unique_ptr<PdfObject>> items_;
};

class PdfDict : public PdfObject {
public:
    // Takes a direct object or refers to an indirect one, under key; an entry of that key
    // is removed first, so a re-set key moves to the end.
    void Set(const std::string& key, PdfObject* obj);
    void Remove(const std::string& key);
    // The value under key as stored (a PdfRef for an indirect value), or null.
    PdfObject* Find(const std::string& key) const;
    void WriteBody(PdfOut& out) const override;
    void WriteEntries(PdfOut& out) const;
private:
    std::vector<std::pair<std::string, std::unique_ptr<PdfObject>>> entries_;
};

// Deflates bytes into a zlib stream at the default level, 65,535-byte pieces in and out.
// False (out unspecified) when zlib or the output buffer fails.
bool PdfDeflate(const uint8_t* data, size_t size, std::string* out);

// A dictionary and its data. Over 64 bytes the data is written deflated; "Filter" and
// "Length" are made while writing and come first.
class PdfStream : public PdfObject {
public:
    PdfDict dict;
    std::string data;
    void WriteBody(PdfOut& out) const override;
};

// The cross-reference table: entry 0 free (generation 65535), then the indirect objects in
// the order they were added, each owned here.
class PdfXref {
public:
    PdfXref() { entries_.emplace_back(); }
    template <class T> T* Add(std::unique_ptr<T> obj) {
        T* raw = obj.get();
        Number(raw);
        entries_.emplace_back(std::move(obj));
        return raw;
    }
    template <class T> T* Make() { return Add(std::unique_ptr<T>(new T())); }
    // The object of entry number (a reference resolved), or null.
    PdfObject* Get(int32_t number) const;
    PdfObject* Resolve(PdfObject* obj) const {
        return obj && obj->kind == kPdfReference ? Get(obj->number) : obj;
    }
    uint32_t Size() const { return (uint32_t)entries_.size(); }
    // Writes every object from entry 1 on, then the table itself; answers its offset.
    uint32_t Write(PdfOut& out) const;
private:
    void Number(PdfObject* obj);
    std::vector<std::unique_ptr<PdfObject>> entries_;
};

}  // namespace xb
