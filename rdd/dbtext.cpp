// The text files of COPY TO and APPEND FROM ... SDF / DELIMITED: a whole text written to a
// file (created, or extended) and a whole file read back, through the file services with the
// search rules of SET DEFAULT and SET PATH and ".txt" for a name without an extension. A
// failure is raised as error 20 (create) or 21 (open) of "DBCMD" naming the file, or as a
// write or read error 24 / 23.
//
// xBase functions (used by rdd/dbcmds.prg):
//   __DBTXTWRITE(cFile, cText, [lAppend])   .T. when written
//   __DBTXTREAD(cFile)                      the file's bytes, NIL after a raised failure
#include "lang/files.h"
#include "runtime/vm.h"
#include "runtime/raise.h"
#include "runtime/memory.h"
#include "runtime/extend.h"

namespace xb {

static const char kTextExt[] = ".txt";

static bool Fail(ErrorDescriptor e, const char* op, const char* name) {
    e.subsystem = "DBCMD";
    e.operation = op;
    e.filename = name;
    e.oscode = (uint16_t)FileError();
    RaiseError(e, nullptr, 0);
    return false;
}

static void Native___DBTXTWRITE() {
    const char* file = ParamString(1);
    const char* text = ParamString(2);
    SetLogical(ReturnItem(), false);
    if (!file || !text) { RaiseArgumentError("DBCMD", 1001, 0); return; }
    const uint32_t length = ParamStringLength(2);
    const bool extend = ParamLogical(3) != 0;
    char name[kMaxPath + 1];
    ErrorDescriptor e = ErrorOf(GEN_CREATE, 1002);
    FileHandle h = FileOpenSearch(file, kTextExt, (uint16_t)(FO_READWRITE | (extend ? FS_OPENAPPEND : FS_CREATE)),
                                  nullptr, &e, name);
    if (h == kBadHandle) { Fail(e, "COPY", name); return; }
    bool ok = length == 0 || FileWriteLong(h, text, length) == (int32_t)length;
    if (!FileClose(h)) ok = false;
    if (!ok) { Fail(ErrorOf(GEN_WRITE, 1002), "COPY", name); return; }
    SetLogical(ReturnItem(), true);
}

static void Native___DBTXTREAD() {
    const char* file = ParamString(1);
    ReturnItem()->type = T_NIL;
    if (!file) { RaiseArgumentError("DBCMD", 1001, 0); return; }
    char name[kMaxPath + 1];
    ErrorDescriptor e = ErrorOf(GEN_OPEN, 1001);
    FileHandle h = FileOpenSearch(file, kTextExt, FO_READ, nullptr, &e, name);
    if (h == kBadHandle) { Fail(e, "APPEND", name); return; }
    int64_t size = FileSeek(h, 0, 2);
    if (size < 0 || size > 0x7FFFFFFF || FileSeek(h, 0, 0) != 0) {
        FileClose(h);
        Fail(ErrorOf(GEN_READ, 1001), "APPEND", name);
        return;
    }
    char* buffer = (char*)Alloc(SizeAdd((uint32_t)size, 1));
    int32_t got = size ? FileReadLong(h, buffer, (uint32_t)size) : 0;
    FileClose(h);
    if (got != (int32_t)size) {
        FreeMemory(buffer);
        Fail(ErrorOf(GEN_READ, 1001), "APPEND", name);
        return;
    }
    ReturnStringLen(buffer, (uint32_t)size);
    FreeMemory(buffer);
}

XB_SYMBOLS SymbolRecord kTextNatives[] = {
    {}, {"__DBTXTWRITE", 0, {Native___DBTXTWRITE}}, {"__DBTXTREAD", 0, {Native___DBTXTREAD}},
};

}  // namespace xb
