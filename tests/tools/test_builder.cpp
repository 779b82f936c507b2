// The builder API as the compiler uses it, beyond what the text form can express: stable
// function references, blocks closed from either side, and misuse reported by finish()
// instead of producing bad p-code.
#include "tools/pcode/pcode.h"
#include "tests/unit.h"
#include <string.h>

using namespace xbc;

namespace {

// Builds small modules in memory and checks the error text, the emitted bytes and the symbol
// records against expected values. Three scenarios run one after another from main, each on fresh
// modules, and a failed check only raises the shared failure count, so the remaining checks still
// run. The numeric opcodes have to match the instruction table that the builder looks codes up in.
const int kJump = 30, kPop = 118, kTrue = 122, kPushNil = 123;

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

void StableFunctions() {
    Module m("MAIN");
    Function& first = m.addFunction("MAIN", 0);
    // These 200 additions grow the function container while first is still held; writing through
    // first afterwards shows that the reference stayed valid.
    for (int i = 0; i < 200; ++i) m.addFunction("F" + std::to_string(i), 1).code.op(96);
    first.code.opFrame(0, 0);
    first.code.op(96);
    std::string err;
    CHECK(m.finish(&err));
    // FRAME with its two count bytes, plus the one-byte final instruction, gives 3 + 1 = 4 bytes.
    CHECK_EQ(m.functions()[0].code.bytes().size(), 4u);
    CHECK(m.records()[1].name == "MAIN" && m.records()[1].function == 0);
    CHECK(Has(m.emitAssembly(), ".ascii \"F199\""));
}

void BlockClosedFromEitherSide() {
    for (int fromChild = 0; fromChild < 2; ++fromChild) {
        Module m("B");
        Code& c = m.addFunction("B", 0).code;
        Code& blk = c.beginBlock();
        blk.opFrame(0, 0);
        blk.op(kTrue);
        blk.op(OP_ENDBLOCK);
        if (fromChild) blk.endBlock(); else c.endBlock();
        blk.op(kTrue);               // closed: refused, reported by finish
        c.op(kPop);
        c.op(OP_ENDPROC);
        std::string err;
        CHECK(!m.finish(&err));
        CHECK(Has(err, "already finished"));
        const uint8_t want[] = {35, 5, 0, 40, 0, 0, 122, 95, 118, 96};
        // 35 opens the block and 5, 0 is its length, low byte first: 40 0 0, 122 and 95 are the
        // five body bytes. 118 and 96 belong to the outer body, and the refused instruction left
        // no byte behind.
        CHECK(c.bytes().size() == sizeof want && !memcmp(c.bytes().data(), want, sizeof want));
    }
}

// Each misuse leaves an error naming the problem; the location given by setLocation leads.
void Misuse() {
    struct Case { const char* expect; void (*build)(Code& c, Code& other); };
    const Case cases[] = {
        {"x.xa:7:1: JUMP takes a jump label, not no operand",
         [](Code& c, Code&) { c.op(kJump); }},
        {"x.xa:7:1: POP takes no operand, not a u16", [](Code& c, Code&) { c.opU16(kPop, 1); }},
        {"x.xa:7:1: invalid instruction code 4", [](Code& c, Code&) { c.op(4); }},
        {"x.xa:7:1: string of 256 bytes, at most 255",
         [](Code& c, Code&) { c.opStr(std::string(256, 'a')); }},
        {"x.xa:7:1: jump to a label that is not bound in this body",
         [](Code& c, Code& other) { int l = other.newLabel(); other.bind(l); c.jump(kJump, l); }},
        {"x.xa:7:1: instruction added to a body while its nested block is open",
         [](Code& c, Code&) { c.beginBlock(); c.op(kPushNil); }},
        {"x.xa:7:1: label bound twice",
         [](Code& c, Code&) { int l = c.newLabel(); c.bind(l); c.bind(l); }},
        {"symbol name longer than 58 characters",
         [](Code& c, Code&) { c.opSym(18, std::string(59, 'A')); }},
    };
    for (const Case& k : cases) {
        Module m("M");
        Code& c = m.addFunction("M", 0).code;
        Code& other = m.addFunction("OTHER", 0).code;
        other.op(OP_ENDPROC);
        c.setLocation("x.xa:7:1");
        k.build(c, other);
        c.op(OP_ENDPROC);
        std::string err;
        CHECK(!m.finish(&err));
        // A substring test is needed because one misuse can leave several messages: a block left
        // open, for example, also means the closing OP_ENDPROC is refused.
        if (!Has(err, k.expect)) {
            fprintf(stderr, "expected \"%s\" in:\n%s\n", k.expect, err.c_str());
            CHECK(false);
        }
        CHECK(m.emitAssembly().empty());
    }
}

}  // namespace

int main() {
    StableFunctions();
    BlockClosedFromEitherSide();
    Misuse();
    return unit::Result();
}
