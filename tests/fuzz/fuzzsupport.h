// What the fuzz targets share: the runtime brought up once per process, a private temporary
// directory for the files an input becomes, the drivers' tables with an Error slot that
// answers "default" (so a damaged file is refused, never ends the process), and a bound on
// the functions that text from an input may call.
#pragma once
#include "rdd/workarea.h"
#include <stddef.h>
#include <stdint.h>
#include <string>

namespace fuzz {

// Brings the runtime up (memory, stack, symbols, SET table, the DBF and DBFNTX drivers, an
// error block that breaks), creates the temporary directory (removed at exit) and leaves
// only side-effect-free functions callable by name.
void Init(const char* argv0);

// Full name of a file in the temporary directory.
std::string Path(const char* name);
void WriteFile(const std::string& path, const void* bytes, size_t size);
std::string ReadFile(const std::string& path);

// The driver's table with the recording Error slot.
const xb::RddMethods* Table(const char* driver);

// Opens a table into area 1 with the table given; null when the driver refuses it.
xb::WorkArea* Open(const xb::RddMethods* table, const std::string& path, bool shared = false,
                   bool readOnly = false);
// Creates a table from "NAME,T,len,dec;..." with the table given; null on failure.
xb::WorkArea* Create(const xb::RddMethods* table, const std::string& path, const char* fields);
void Close(xb::WorkArea* a);

// Puts values into the current record (through PutValue, as a replace does).
void PutText(xb::WorkArea* a, uint16_t field, const std::string& text);
void PutNumber(xb::WorkArea* a, uint16_t field, double value);
void PutDate(xb::WorkArea* a, uint16_t field, int32_t jdn);
void PutLogical(xb::WorkArea* a, uint16_t field, bool value);

// Reads every field of the current record through the field-read path.
void ReadRecord(xb::WorkArea* a);
// Walks the table forwards then backwards with Skip (at most `limit` steps each way),
// reading each record.
void Walk(xb::WorkArea* a, int limit);

// Undoes what a break left behind: the unwind marker and the stack above `top`.
void Settle(xb::Item* top);

// An input is a script of operations and the bytes of a file: the first byte is the
// script's length (at most kScriptMax), the script follows, the rest is the file.
const size_t kScriptMax = 48;
struct Input {
    const uint8_t* script;
    size_t scriptSize;
    const uint8_t* file;
    size_t fileSize;
};
Input Split(const uint8_t* data, size_t size);

// What a target changes in the current record (the key field of its orders first), from the
// argument byte of the operation; and the value a seek looks for.
struct Changes {
    void (*replace)(xb::WorkArea* a, uint8_t arg);
    void (*seekKey)(xb::Item* key, uint8_t arg);
};

// Runs a script on an open area, then closes it: each byte chooses an operation (skip
// forwards, skip back, go to, top, bottom, seek, append and replace, replace, delete,
// recall, pack, commit) and the byte after it, which is the next operation too, gives its
// count, record, key or values; the record is read after each. Pack runs only on an area
// opened for update.
void RunScript(xb::WorkArea* a, const Input& in, const Changes& changes, bool update);

}  // namespace fuzz
