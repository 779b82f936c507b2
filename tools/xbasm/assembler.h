// The text form of p-code modules: parsing an assembler source into finished modules.
//
// One statement per line; `;` starts a comment; keywords, mnemonics, symbol names and labels
// are case-insensitive (symbol names are stored upper case). Commas between operands are
// optional.
//   module NAME                 starts a module (a file may hold several, linked in order)
//   statics N                   N module statics (1..65535): generates the INIT procedure
//                               STATICS$; functions that use statics get STATICSBASE first
//   statics_init ... end        code run by STATICS$ once the statics exist (no ENDPROC)
//   function NAME ... end       public function, flags 0 (`procedure` is the same)
//   static function NAME        file-local, flags 1 (names such as TFORM1:CREATE)
//   init procedure NAME         INIT procedure, flags 2 (`function` is accepted too)
//   exit procedure NAME         EXIT procedure, flags 4
// The module's first function is its module-name record. Inside a body:
//   LABEL:                      binds a label (may precede an instruction on the same line);
//                               labels belong to their body: a block has its own
//   MNEMONIC OPERANDS           every instruction of the table, operands by kind:
//     string    "text"          escapes \" \\ \n \r \t \xHH; at most 255 bytes
//     byte      0..255          u16 0..65535, i16 -32768..32767 (decimal or 0x hex)
//     double    VALUE WIDTH DEC pushdouble 3.25 4 2
//     sym16     NAME            a record of the module (a reference record is added, or the
//                               record of a function defined in the module is used)
//     symaddr   NUMBER          u32
//     rel/fwd   LABEL           jumps; SEQBEGIN only forward
//     frame     PARAMS LOCALS   frame 1 2
//   pushblock ... end           a nested block body (`block` is the same); the body starts
//                               with its own FRAME and ends with ENDBLOCK
//   db B, B, ...                raw bytes (0..255), not checked
//   end                         closes the innermost body
// A function ends with ENDPROC. Errors are "file:line:col: message"; a file with errors
// produces no output.
#pragma once
#include "../pcode/pcode.h"
#include <memory>
#include <string>
#include <vector>

namespace xbasm {

struct Result {
    std::vector<std::unique_ptr<xbc::Module>> modules;
    std::vector<std::string> errors;   // "file:line:col: message", in source order
};

// Assembles `text` (the contents of `file`, used in messages). True when there are no errors;
// the modules are then finished and ready for emitAssembly().
bool Assemble(const std::string& file, const std::string& text, Result* out);

}  // namespace xbasm
