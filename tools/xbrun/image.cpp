// Laying out compiled modules in memory: record tables and entry stubs with their p-code.
// A stub is the assembler's, byte for byte:
//     subl $4,%esp; pushl $table; pushl $pcode; call xb_Execute; addl $12,%esp; ret
// The first subl keeps the stack 16-byte aligned for the compiled runtime.
#include "image.h"
#include "runtime/symbols.h"
#include "runtime/vm.h"
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#if defined(_WIN32)
#include <windows.h>
#include <malloc.h>
#else
#include <sys/mman.h>
#endif

namespace xbrun {
namespace {

// Stub bytes occupy offsets 0 to 21, so the p-code starts at offset 22, directly after the ret.
const size_t kStub = 22;

// Rounds up to a multiple of 4: 27 becomes 28, while 28 stays 28.
size_t Align4(size_t n) { return (n + 3) & ~size_t(3); }

// Copies bytes because the stub's operands sit at unaligned offsets such as 9 and 14.
void Put32(uint8_t* p, uint32_t v) { memcpy(p, &v, 4); }

// The platform's pieces: a 64-byte-aligned block, and writable memory that then becomes
// executable. Both live until the process ends; the blocks stay listed, since the runtime's
// own references to them (its symbol index) go before it ends.
void* AlignedBlock(size_t size) {
    static std::vector<void*>* kept = new std::vector<void*>;
#if defined(_WIN32)
    void* p = _aligned_malloc(size ? size : 1, 64);
#else
    void* p = nullptr;
    if (posix_memalign(&p, 64, size ? size : 1) != 0) p = nullptr;
#endif
    if (p) kept->push_back(p);
    return p;
}

void* CodeBlock(size_t size, std::string* why) {
#if defined(_WIN32)
    void* p = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!p) *why = "error " + std::to_string(GetLastError());
    return p;
#else
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) *why = strerror(errno);
    return p == MAP_FAILED ? nullptr : p;
#endif
}

bool MakeExecutable(void* p, size_t size, std::string* why) {
#if defined(_WIN32)
    DWORD old;
    if (VirtualProtect(p, size, PAGE_EXECUTE_READ, &old)) return true;
    *why = "error " + std::to_string(GetLastError());
    return false;
#else
    if (mprotect(p, size, PROT_READ | PROT_EXEC) == 0) return true;
    *why = strerror(errno);
    return false;
#endif
}

}  // namespace

bool LoadModules(const std::vector<std::unique_ptr<xbc::Module>>& modules, std::string* err,
                 void (*add)(xb::SymbolRecord*, xb::SymbolRecord*)) {
    for (const auto& m : modules) {
        const std::vector<xbc::Module::Record>& recs = m->records();
        const std::deque<xbc::Function>& fns = m->functions();
        void* tableMem = AlignedBlock(recs.size() * sizeof(xb::SymbolRecord));
        if (!tableMem) {
            *err = "out of memory for the symbol records of module " + m->name();
            return false;
        }
        xb::SymbolRecord* table = static_cast<xb::SymbolRecord*>(tableMem);
        memset(table, 0, recs.size() * sizeof(xb::SymbolRecord));

        size_t size = 0;
        for (const xbc::Function& f : fns) size += Align4(kStub + f.code.bytes().size());
        std::string why;
        void* mem = CodeBlock(size ? size : 1, &why);
        if (!mem) {
            *err = "cannot map code memory for module " + m->name() + ": " + why;
            return false;
        }
        uint8_t* code = static_cast<uint8_t*>(mem);
        std::vector<uint32_t> entry(fns.size());
        size_t at = 0;
        for (size_t i = 0; i < fns.size(); ++i) {
            const std::vector<uint8_t>& b = fns[i].code.bytes();
            uint8_t* s = code + at;
            entry[i] = uint32_t(uintptr_t(s));
            s[0] = 0x83; s[1] = 0xEC; s[2] = 0x04;                       // subl $4,%esp
            s[3] = 0x68; Put32(s + 4, uint32_t(uintptr_t(table)));       // pushl $table
            s[8] = 0x68; Put32(s + 9, uint32_t(uintptr_t(s + kStub)));   // pushl $pcode
            s[13] = 0xE8;                                                // call xb_Execute
            Put32(s + 14, uint32_t(uintptr_t(&xb::xb_Execute)) - uint32_t(uintptr_t(s + 18)));
            s[18] = 0x83; s[19] = 0xC4; s[20] = 0x0C;                    // addl $12,%esp
            s[21] = 0xC3;                                                // ret
            memcpy(s + kStub, b.data(), b.size());
            at += Align4(kStub + b.size());
        }
        if (!MakeExecutable(mem, size ? size : 1, &why)) {
            *err = "cannot make the code of module " + m->name() + " executable: " + why;
            return false;
        }
        for (size_t i = 0; i < recs.size(); ++i) {
            const xbc::Module::Record& r = recs[i];
            memcpy(table[i].name, r.name.data(), r.name.size() < 58 ? r.name.size() : 58);
            table[i].flags = r.flags;
            table[i].u.raw = r.function >= 0 ? entry[size_t(r.function)] : 0;
        }
        add(table, table + recs.size());
    }
    return true;
}

}  // namespace xbrun
