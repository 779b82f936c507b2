// The record table of the library of the program library_records.cpp.
#include "runtime/symbols.h"

namespace {
XB_SYMBOLS xb::SymbolRecord kTable[] = {{}, {"SMOKELIBRARYRECORD", 0, {nullptr}}};
}

xb::SymbolRecord* SmokeLibraryTable() { return kTable; }
