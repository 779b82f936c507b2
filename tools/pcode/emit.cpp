// Output of a finished module: the GNU assembler text (symbol records in the symbol area,
// entry stubs in .text each followed by its p-code) and the readable listing used by dumps.
#include "internal.h"
#include <errno.h>
#include <fstream>
#include <stdio.h>
#include <string.h>

namespace xbc {
namespace {

// Turns p-code bytes back into readable lines and writes modules as assembler text. Decoder walks
// the bytes once and yields lines carrying offset, length and nesting depth; both the assembly and
// the dump are built from those lines and fetch the actual bytes by offset. The assembly is
// produced only for a module that finished without errors, while the dump has no such condition.
// WriteModules joins the assembly of several modules into one file, which is why local labels
// carry a per-module serial number.
std::string Hex2(uint8_t b) {
    char buf[8];
    snprintf(buf, sizeof buf, "%02X", b);
    return buf;
}

// Quoted, with \" \\ \n \r \t and \xHH for other bytes outside printable ASCII.
std::string Quote(const uint8_t* p, size_t n) {
    std::string s = "\"";
    for (size_t i = 0; i < n; ++i) {
        const uint8_t c = p[i];
        switch (c) {
        case '"': s += "\\\""; break;
        case '\\': s += "\\\\"; break;
        case '\n': s += "\\n"; break;
        case '\r': s += "\\r"; break;
        case '\t': s += "\\t"; break;
        default:
            if (c >= 0x20 && c < 0x7F) s += char(c);
            else s += "\\x" + Hex2(c);
        }
    }
    return s + "\"";
}

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// The lines cover each input byte exactly once and in order, with undecodable bytes shown as DB.
// emitAssembly relies on this, because it writes the p-code from the lines; a gap would drop bytes
// from the output.
struct Decoder {
    const std::vector<uint8_t>& code;
    const std::vector<Module::Record>* records;
    std::vector<ListingLine> out;

    void raw(uint32_t at, uint32_t n, int depth) {
        std::string t = "DB";
        for (uint32_t i = 0; i < n; ++i) t += (i ? ", 0x" : " 0x") + Hex2(code[at + i]);
        out.push_back({at, n, depth, t});
    }

    void run(uint32_t pos, uint32_t end, int depth) {
        while (pos < end) {
            const OpInfo* o = OpByCode(code[pos]);
            // An unknown opcode has no known length, so decoding tries again at the very next
            // byte.
            if (!o) { raw(pos, 1, depth); ++pos; continue; }
            const uint8_t* a = &code[pos + 1];
            const uint32_t avail = end - pos - 1;
            int size = OperandSize(o->kind);
            // A string operand is the length byte, the contents and a closing zero, so length 3
            // takes 5 bytes. With no byte left, size 1 exceeds avail and takes the truncated path
            // below.
            if (o->kind == Operand::STR) size = avail >= 1 ? a[0] + 2 : 1;
            if (o->kind == Operand::BLOCK) size = 2;
            // When an operand runs past the end, the next instruction boundary is unknown, so the
            // whole remainder becomes one DB line.
            if (uint32_t(size) > avail) { raw(pos, end - pos, depth); return; }
            std::string t = o->name;
            char buf[64];
            switch (o->kind) {
            case Operand::NONE: break;
            case Operand::STR: t += " " + Quote(a + 1, a[0]); break;
            case Operand::BYTE: t += " " + std::to_string(a[0]); break;
            case Operand::DBL: {
                double v;
                memcpy(&v, a + 2, 8);
                // Seventeen significant digits are enough to get exactly the same double back when
                // the text is read.
                snprintf(buf, sizeof buf, " %.17g %u %u", v, a[0], a[1]);
                t += buf;
                break;
            }
            case Operand::SYM: {
                const uint16_t n = U16(a);
                // An index without a named record, such as the separator at 0, is shown as a
                // number.
                if (records && n < records->size() && !(*records)[n].name.empty())
                    t += " " + (*records)[n].name;
                else
                    t += " #" + std::to_string(n);
                break;
            }
            case Operand::SYMADDR:
                snprintf(buf, sizeof buf, " 0x%08X", unsigned(U16(a) | uint32_t(U16(a + 2)) << 16));
                t += buf;
                break;
            case Operand::REL: case Operand::FWD: {
                const long d = o->kind == Operand::REL ? long(int16_t(U16(a))) : long(U16(a));
                // The target counts from the end of the three-byte instruction: at offset 0x10 a
                // distance of 7 prints "+7 (-> 001A)".
                snprintf(buf, sizeof buf, " %+ld (-> %04lX)", d, long(pos + 3) + d);
                t += buf;
                break;
            }
            case Operand::U16: t += " " + std::to_string(U16(a)); break;
            case Operand::I16: t += " " + std::to_string(int16_t(U16(a))); break;
            case Operand::FRAME:
                t += " " + std::to_string(a[0]) + " " + std::to_string(a[1]);
                break;
            case Operand::BLOCK: {
                const uint32_t n = U16(a);
                // The subtraction cannot wrap, because the check above ensured that avail is at
                // least 2.
                if (n > avail - 2) { raw(pos, end - pos, depth); return; }
                out.push_back({pos, 3, depth, t + " " + std::to_string(n)});
                // The block header is a line of its own, and the body is decoded one level deeper
                // within its own end, so a bad instruction there cannot swallow bytes of the outer
                // body.
                run(pos + 3, pos + 3 + n, depth + 1);
                pos += 3 + n;
                continue;
            }
            }
            out.push_back({pos, uint32_t(1 + size), depth, t});
            pos += 1 + size;
        }
    }
};

// Different names can give the same result, for example A$ and A_ both become A_, so labels also
// need the module serial to stay distinct.
std::string Sanitize(const std::string& name) {
    std::string s;
    for (char c : name)
        s += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '_';
    return s;
}

// .ascii operand safe for gas and for the C preprocessor (no trigraphs, no specials).
std::string AsciiName(const std::string& name) {
    std::string s = "\"";
    for (unsigned char c : name) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            s += char(c);
        } else {
            char buf[8];
            // Always three octal digits, so a digit that follows in the name is not read as part
            // of the escape; '?' becomes \077.
            snprintf(buf, sizeof buf, "\\%03o", c);
            s += buf;
        }
    }
    return s + "\"";
}

// Listing text inside a C comment of the .S file.
std::string CommentSafe(const std::string& t) {
    std::string s;
    for (size_t i = 0; i < t.size(); ++i) {
        s += t[i];
        if (t[i] == '*' && i + 1 < t.size() && t[i + 1] == '/') s += ' ';
    }
    return s;
}

}  // namespace

std::vector<ListingLine> Disassemble(const std::vector<uint8_t>& code,
                                     const std::vector<Module::Record>* records) {
    Decoder d{code, records, {}};
    d.run(0, uint32_t(code.size()), 0);
    return d.out;
}

std::string Module::emitAssembly() const {
    const Impl& m = *impl_;
    // A module that is unfinished or has errors yields empty text rather than partial output.
    if (!m.finished || !m.ok) return "";
    const std::string p = ".Lxb" + std::to_string(m.serial) + "_" + Sanitize(m.name) + "_";
    std::string s;
    s += "/* p-code module " + CommentSafe(m.name) + " */\n";
    s += "#if defined(_WIN32)\n\t.section SYMBOLS,\"dw\"\n#else\n\t.section xbsyms,\"aw\"\n#endif\n";
    s += "\t.balign 64\n" + p + "table:\n";
    for (size_t i = 0; i < m.records.size(); ++i) {
        const Record& r = m.records[i];
        s += "\t/* " + std::to_string(i) + " */\n";
        if (r.name.empty()) { s += "\t.fill 64,1,0\n"; continue; }
        s += "\t.ascii " + AsciiName(r.name) + "\n";
        // Each record is 64 bytes: name and zero padding fill 59, then one flag byte and a
        // four-byte address. For MAIN that is 4 + 55 + 1 + 4.
        s += "\t.fill " + std::to_string(59 - r.name.size()) + ",1,0\n";
        s += "\t.byte " + std::to_string(r.flags) + "\n";
        // The label number is the index in the function list, not the record number; a record that
        // is only a reference gets a zero address.
        s += r.function >= 0 ? "\t.long " + p + "f" + std::to_string(r.function) + "\n"
                             : "\t.long 0\n";
    }
    s += "\n\t.text\n";
    for (size_t i = 0; i < m.functions.size(); ++i) {
        const Function& f = m.functions[i];
        const std::string fl = p + "f" + std::to_string(i), pl = p + "p" + std::to_string(i);
        s += "\n/* " + CommentSafe(f.name) + " */\n\t.p2align 2\n" + fl + ":\n";
        // The stub keeps the 16-byte stack alignment the compiled runtime assumes.
        s += "\tsubl $4,%esp\n\tpushl $" + p + "table\n\tpushl $" + pl + "\n";
        s += "#if defined(_WIN32)\n\tcall _xb_Execute\n#else\n\tcall xb_Execute\n#endif\n";
        // Drops the 12 bytes taken above. The p-code follows the ret, so the processor does not
        // run into it.
        s += "\taddl $12,%esp\n\tret\n" + pl + ":\n";
        const std::vector<uint8_t>& b = f.code.bytes();
        for (const ListingLine& l : Disassemble(b, &m.records)) {
            std::string line = "\t.byte ";
            for (uint32_t k = 0; k < l.length; ++k)
                line += (k ? ",0x" : "0x") + Hex2(b[l.offset + k]);
            s += line + "\t/* " + std::string(2 * l.depth, ' ') + CommentSafe(l.text) + " */\n";
        }
    }
    s += "\n#if !defined(_WIN32)\n\t.section .note.GNU-stack,\"\",@progbits\n#endif\n";
    return s;
}

std::string Module::dump() const {
    const Impl& m = *impl_;
    // Indexed by flag value; 3 has an empty name because addFunction does not accept it.
    static const char* const kFlagNames[] = {"public", "local", "init", "", "exit"};
    std::string s = "module " + m.name + "\n";
    for (size_t i = 0; i < m.records.size(); ++i) {
        const Record& r = m.records[i];
        char buf[32];
        snprintf(buf, sizeof buf, "  record %u ", unsigned(i));
        s += buf;
        // Only record 0 is the separator; record 1 is also nameless while the module has no
        // function, and is then printed as a normal record.
        if (r.name.empty() && i == 0) { s += "separator\n"; continue; }
        s += r.name + " flags " + std::to_string(r.flags) +
             (r.flags <= 4 ? std::string(" ") + kFlagNames[r.flags] : std::string()) +
             (r.function >= 0 ? " entry " + m.functions[r.function].name : " reference") + "\n";
    }
    for (const Function& f : m.functions) {
        const std::vector<uint8_t>& b = f.code.bytes();
        s += "function " + f.name + " flags " + std::to_string(f.flags) + " size " +
             std::to_string(b.size()) + "\n  hex:";
        for (uint8_t c : b) s += " " + Hex2(c);
        s += "\n";
        for (const ListingLine& l : Disassemble(b, &m.records)) {
            char buf[16];
            snprintf(buf, sizeof buf, "  %04X  ", l.offset);
            std::string hex;
            // Eight bytes take 24 characters, and ".." plus a space makes 27, exactly the column
            // width that shorter lines are padded to.
            for (uint32_t k = 0; k < l.length && k < 8; ++k) hex += Hex2(b[l.offset + k]) + " ";
            if (l.length > 8) hex += "..";
            hex += ' ';
            hex.resize(27, ' ');
            s += buf + hex + std::string(2 * l.depth, ' ') + l.text + "\n";
        }
    }
    return s;
}


bool WriteModules(const std::vector<std::unique_ptr<Module>>& modules, const std::string& path,
                  const char* tool) {
    std::string s;
    for (const auto& m : modules) s += m->emitAssembly();
    return WriteOutput(s, path, tool);
}

bool WriteOutput(const std::string& s, const std::string& path, const char* tool) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << s;
        out.close();
        if (!out) {
            fprintf(stderr, "%s: cannot write %s\n", tool, tmp.c_str());
            remove(tmp.c_str());
            return false;
        }
    }
    if (rename(tmp.c_str(), path.c_str()) != 0) {
        fprintf(stderr, "%s: cannot rename %s to %s: %s\n", tool, tmp.c_str(), path.c_str(),
                strerror(errno));
        remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace xbc
