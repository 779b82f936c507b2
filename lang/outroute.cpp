// Where console output goes: the screen while SET CONSOLE is on, the alternate file while SET
// ALTERNATE is on and SET ALTERNATE TO named one, the printer file while SET PRINTER is on and
// SET PRINTER TO named one. The files are opened by the change of their SET entry (created,
// or extended with ADDITIVE; ".txt" and ".prn" for a name without an extension), closed by the
// next change and at shut-down, and get CR LF line ends.
#include "lang/settings.h"
#include "lang/files.h"
#include "lang/outroute.h"
#include "runtime/symbols.h"
#include "runtime/vm.h"
#include "runtime/raise.h"

namespace xb {

void ConsoleWrite(const char* text, uint32_t length);   // platform pieces
void ConsoleNewLine();

// The file entries: the SET entry of the name, the switch that enables it, the extension.
struct OutFile { int nameNo; int switchNo; const char* ext; FileHandle h; };
static OutFile s_files[] = {{19, 18, ".txt", kBadHandle}, {24, 23, ".prn", kBadHandle}};

static void Changed(int no, const char* text, bool additive) {
    for (OutFile& f : s_files) {
        if (f.nameNo != no) continue;
        if (f.h != kBadHandle) FileClose(f.h);
        f.h = kBadHandle;
        if (!text || !*text) return;
        char name[kMaxPath + 1];
        ErrorDescriptor e = ErrorOf(GEN_CREATE, 2013);
        f.h = FileOpenSearch(text, f.ext, (uint16_t)(FO_READWRITE | (additive ? FS_OPENAPPEND : FS_CREATE)),
                             nullptr, &e, name);
        if (f.h == kBadHandle) {
            e.subsystem = "TERM";
            e.operation = "SET";
            e.filename = name;
            RaiseError(e, nullptr, 0);
        }
    }
}

static void Native_OutRouteInit() {
    for (const OutFile& f : s_files) InstallSetChangeHook(f.nameNo, Changed);
}

static void ToFiles(const char* text, uint32_t length) {
    for (const OutFile& f : s_files)
        if (f.h != kBadHandle && g_set.logical[f.switchNo]) FileWriteLong(f.h, text, length);
}

void OutputWrite(const char* text, uint32_t length) {
    if (g_set.logical[17]) ConsoleWrite(text, length);
    ToFiles(text, length);
}

void OutputNewLine() {
    if (g_set.logical[17]) ConsoleNewLine();
    ToFiles("\r\n", 2);
}

XB_SYMBOLS SymbolRecord kOutRouteNatives[] = {
    {}, {"OUTROUTE$", SF_INIT, {Native_OutRouteInit}},
};

}  // namespace xb
