// Unit tests of the inline built-in instructions and the extend interface: the error word of
// every bad argument with the operands left in place, the exact Items of results whose width
// or identity a program cannot show, and the parameter readers, result writers, pushers and
// item handles over a hand-built call frame.
#include "../../unit.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/opcodes.h"
#include "lang/errors.h"
#include "lang/settings.h"
#include <string.h>
#include <string>

using namespace xb;

namespace {

// The routine of an inline built-in or of an operator (the string results of + and -).
OpFn Op(uint8_t code) {
    for (int i = 0; i < kBuiltinOpCount; i++)
        if (kBuiltinOps[i].code == code) return kBuiltinOps[i].fn;
    for (int i = 0; i < kArithOpCount; i++)
        if (kArithOps[i].code == code) return kArithOps[i].fn;
    unit::Fail(__FILE__, __LINE__, "instruction missing from the table");
    return nullptr;
}

Item Int(int32_t v, uint16_t w = 10) { Item it = {}; SetInt(&it, v, w); return it; }
Item Dbl(double v, uint16_t w, uint16_t d) { Item it = {}; SetDouble(&it, v, w, d); return it; }
Item Logical(int32_t payload) { Item it = {}; it.type = T_LOGICAL; it.u.i = payload; return it; }
Item Nil() { return Item{}; }
Item Str(const char* s) { Item it = {}; NewStringFrom(s, (uint32_t)strlen(s), &it); return it; }
std::string Text(const Item* it) { return std::string(StrData(it), StrLen(it)); }
// A string Item claiming n bytes over a short text: only for results refused before any
// byte is read.
Item Claimed(uint32_t n) { Item it = Str("ab"); SetStrLen(&it, n); return it; }

// Runs an instruction over operands pushed in order; answers its status.
uint16_t Run(uint8_t code, std::initializer_list<Item> operands) {
    vm.top = vm.base;
    for (const Item& it : operands) *++vm.top = it;
    return Op(code)();
}

// ---- error words --------------------------------------------------------------------------

// The OPERATION text an error word's operation bits name.
const char* const kOperationNames[] = {
#define X(name, text) text,
    XB_ERROR_OPERATIONS(X)
#undef X
};

void TestErrorWords() {
    Item s = Str("a");
    Item n = Int(1);
    Item l = Logical(1);
    const struct { uint8_t code; std::initializer_list<Item> args;
                   uint16_t gencode, subcode; const char* operation; const char* flags; } cases[] = {
        // flags: S canSubstitute, R canRetry, then the number of operands the error takes
        {OP_ABS, {s}, 1, 1089, "ABS", "S1"},          {OP_F_INT, {s}, 1, 1090, "INT", "S1"},
        {OP_F_WORD, {s}, 1, 1091, "WORD", "1"},       {OP_F_MIN, {n, s}, 1, 1092, "MIN", "S2"},
        {OP_F_MAX, {s, s}, 1, 1093, "MAX", "S2"},     {OP_F_MAX, {n, Nil()}, 1, 1093, "MAX", "S2"},
        {OP_F_MAX, {l, n}, 1, 1093, "MAX", "S2"},     {OP_F_LOG, {l}, 1, 1095, "LOG", "S1"},
        {OP_F_EXP, {s}, 1, 1096, "EXP", "S1"},        {OP_F_SQRT, {s}, 1, 1097, "SQRT", "S1"},
        {OP_F_TRIM, {n}, 1, 1100, "TRIM", "S1"},       {OP_F_LTRIM, {n}, 1, 1101, "LTRIM", "S1"},
        {OP_F_UPPER, {n}, 1, 1102, "UPPER", "S1"},      {OP_F_LOWER, {n}, 1, 1103, "LOWER", "S1"},
        {OP_F_CHR, {s}, 1, 1104, "CHR", "S1"},        {OP_F_SPACE, {s}, 1, 1105, "SPACE", "S1"},
        {OP_F_REPLICATE, {n, n}, 1, 1106, "REPLICATE", "S2"}, {OP_F_REPLICATE, {s, s}, 1, 1106, "REPLICATE", "S2"},
        {OP_F_ASC, {n}, 1, 1107, "ASC", "S1"},        {OP_F_AT, {n, s}, 1, 1108, "AT", "S2"},
        {OP_INSTR, {s, n}, 1, 1109, "$", "S2"},     {OP_F_SUBSTR2, {s, s}, 1, 1110, "SUBSTR", "S2"},
        {OP_F_SUBSTR3, {s, n, s}, 1, 1110, "SUBSTR", "S3"}, {OP_F_SUBSTR3, {n, n, n}, 1, 1110, "SUBSTR", "S3"},
        {OP_F_LEN, {n}, 1, 1111, "LEN", "S1"},        {OP_F_TYPE, {n}, 1, 1121, "TYPE", "S1"},
        {OP_F_AADD, {n, n}, 1, 1123, "AADD", "S2"},    {OP_F_LEFT, {s, s}, 1, 1124, "LEFT", "S2"},
        {OP_MACROPUSH, {n}, 1, 1065, "&", "S1"},    {OP_MACROPUSH, {Str("a+")}, 7, 1449, "&", "1"},
        {OP_MACROPOP, {n, Str("1a")}, 7, 1449, "&", "1"}, {OP_MACROALIAS, {n}, 1, 1065, "&", "S1"},
        {OP_MACROTEXT, {n}, 1, 1065, "&", "S1"}, {OP_MACROSYM, {n}, 1, 1065, "&", "1"},
        {OP_MACROSYM, {Str("a b")}, 7, 1449, "&", "1"}, {OP_MACROALIASPUSH, {s, n}, 1, 1065, "&", "S2"},
        {OP_MACROALIASPOP, {n, s, n}, 1, 1065, "&", "S2"},
        // results beyond the longest string: the function's argument error; the string
        // overflow (gencode 3) of + and -
        {OP_F_REPLICATE, {s, Dbl(2200000000.0, 10, 0)}, 1, 1106, "REPLICATE", "S2"},
        {OP_F_REPLICATE, {Str("ab"), Int(1073741824)}, 1, 1106, "REPLICATE", "S2"},
        {OP_F_REPLICATE, {s, Dbl(1e300, 0, 0)}, 1, 1106, "REPLICATE", "S2"},
        {OP_F_SPACE, {Dbl(3000000000.0, 10, 0)}, 1, 1105, "SPACE", "S1"}, {OP_F_SPACE, {Dbl(2147483648.0, 10, 0)}, 1, 1105, "SPACE", "S1"},
        {OP_PLUS, {Claimed(0x40000000), Claimed(0x40000000)}, 3, 1209, "+", "S2"},
        {OP_PLUS, {Claimed(0x7FFFFFFF), Claimed(1)}, 3, 1209, "+", "S2"},
        {OP_MINUS, {Claimed(0x40000000), Claimed(0x40000000)}, 3, 1210, "-", "S2"},
        // WORD is no number for the numeric instructions
        {OP_ABS, {[] { Item w = Int(3); w.type = T_WORD; return w; }()}, 1, 1089, "ABS", "S1"},
    };
    for (const auto& c : cases) {
        uint16_t r = Run(c.code, c.args);
        char flags[8];
        snprintf(flags, sizeof flags, "%s%s%u", (r & EW_SUBSTITUTE) ? "S" : "", (r & EW_RETRY) ? "R" : "",
                 (unsigned)WordOperands(r));
        const char* op = kOperationNames[WordOperation(r)];
        if (WordGenCode(r) != c.gencode || WordSubcode(r) != c.subcode || strcmp(op, c.operation) ||
            strcmp(flags, c.flags))
            fprintf(stderr, "instruction %u: %u/%u %s %s, expected %u/%u %s %s\n", c.code, WordGenCode(r),
                    WordSubcode(r), op, flags, c.gencode, c.subcode, c.operation, c.flags);
        CHECK_EQ(WordGenCode(r), c.gencode);
        CHECK_EQ(WordSubcode(r), c.subcode);
        CHECK(strcmp(op, c.operation) == 0);
        CHECK(strcmp(flags, c.flags) == 0);
        // The operands stay on the stack, unchanged, for the error's arguments.
        CHECK_EQ(vm.top - vm.base, (long)c.args.size());
        int k = 1;
        for (const Item& a : c.args) CHECK_EQ(vm.base[k++].type, a.type);
    }
}

// ---- exact result Items -------------------------------------------------------------------

void TestResultItems() {
    // MAX/MIN of a mix answer the chosen argument's own Item.
    CHECK_EQ(Run(OP_F_MAX, {Int(1), Dbl(2.5, 3, 1)}), 0);
    CHECK(vm.top == vm.base + 1 && vm.top->type == T_DOUBLE && vm.top->u.d == 2.5);
    CHECK_EQ(vm.top->width, 3); CHECK_EQ(vm.top->dec, 1);
    CHECK_EQ(Run(OP_F_MIN, {Dbl(2.5, 3, 1), Int(1, 4)}), 0);
    CHECK(vm.top->type == T_INTEGER && vm.top->u.i == 1 && vm.top->width == 4);
    // Equal types: the first argument's cell carries the chosen payload.
    CHECK_EQ(Run(OP_F_MAX, {Int(3, 5), Int(7, 10)}), 0);
    CHECK(vm.top->u.i == 7 && vm.top->width == 5);
    // ABS(-2147483648) is the DOUBLE 2147483648.
    CHECK_EQ(Run(OP_ABS, {Int(INT32_MIN, 0)}), 0);
    CHECK(vm.top->type == T_DOUBLE && vm.top->u.d == 2147483648.0);
    // INT keeps a DOUBLE, width 0 and decimals 0; huge magnitudes unchanged.
    CHECK_EQ(Run(OP_F_INT, {Dbl(0.29 * 100, 0, 2)}), 0);
    CHECK(vm.top->type == T_DOUBLE && vm.top->u.d == 29.0 && vm.top->width == 0 && vm.top->dec == 0);
    CHECK_EQ(Run(OP_F_INT, {Dbl(1e16, 0, 0)}), 0);
    CHECK(vm.top->u.d == 1e16);
    CHECK_EQ(Run(OP_F_INT, {Dbl(-9007199254740993.0, 0, 0)}), 0);
    CHECK(vm.top->u.d == -9007199254740993.0);
    // LEFT beyond the length, SUBSTR of the whole, TRIM and LTRIM with nothing to remove:
    // the string value itself.
    Item abc = Str("abc");
    const struct { uint8_t code; std::initializer_list<Item> args; } same[] = {
        {OP_F_LEFT, {abc, Int(3)}}, {OP_F_LEFT, {abc, Int(99)}}, {OP_F_SUBSTR2, {abc, Int(1)}},
        {OP_F_SUBSTR3, {abc, Int(-3), Int(3)}}, {OP_F_TRIM, {abc}}, {OP_F_LTRIM, {abc}},
    };
    for (const auto& c : same) {
        CHECK_EQ(Run(c.code, c.args), 0);
        CHECK(vm.top == vm.base + 1 && vm.top->u.hdr == abc.u.hdr);
    }
    // A logical whose payload is neither 0 nor 1 (made by native code) is EMPTY.
    CHECK_EQ(Run(OP_F_EMPTY, {Logical(2)}), 0);
    CHECK(vm.top->type == T_LOGICAL && vm.top->u.i == 1);
    // VALTYPE of the types no program can make yet: MEMO, object, ALIAS.
    Item memo = Str("m");
    memo.type |= T_MEMO;
    Item obj = {};
    NewArray(0, &obj);
    obj.u.hdr->classHandle = 3;
    Item alias = {};
    alias.type = T_ALIAS;
    const struct { Item v; const char* letter; } letters[] = {{memo, "M"}, {obj, "O"}, {alias, "U"}};
    for (const auto& c : letters) {
        CHECK_EQ(Run(OP_F_VALTYPE, {c.v}), 0);
        CHECK(Text(vm.top) == c.letter);
    }
    // TYPE of a memvar holding an object.
    DynamicSymbol* x = Intern("TESTOBJVAR");
    DeclarePublic(x);
    *MemvarSlot(x->memvar) = obj;
    CHECK_EQ(Run(OP_F_TYPE, {Str("testobjvar")}), 0);
    CHECK(Text(vm.top) == "O");
    // AADD stores with the store rule (MEMO dropped) and answers the value.
    Item arr = {};
    NewArray(0, &arr);
    CHECK_EQ(Run(OP_F_AADD, {arr, memo}), 0);
    CHECK(ArrLen(&arr) == 1 && ArrData(&arr)[0].type == T_STRING && vm.top->type == (T_STRING | T_MEMO));
    vm.top = vm.base;
}

// ---- the extend interface -----------------------------------------------------------------

void TestParameters() {
    Item target = Int(42);
    Item ref = {};
    ref.type = T_ITEMREF;
    ref.u.ref = &target;
    Item arr = {};
    NewArray(2, &arr);
    ArrData(&arr)[0] = Int(10);
    ArrData(&arr)[1] = Str("x");
    Item date = {};
    SetDate(&date, 100);
    Item args[] = {Int(7), Dbl(-3.9, 4, 1), Str("abc"), arr, Logical(5), date, ref, Int(70000)};
    vm.top = vm.base;
    SetSymbol(++vm.top, Intern("TESTNATIVE"));
    (++vm.top)->type = T_NIL;
    Item* frame = vm.base + 1;
    for (const Item& a : args) *++vm.top = a;
    Item* savedFrame = vm.frame;
    uint16_t savedCount = vm.argCount;
    vm.frame = frame;
    vm.argCount = 8;

    CHECK_EQ(ParamInteger(1), 7);
    CHECK_EQ(ParamInteger(2), -3);
    CHECK_EQ(ParamInteger(3), 0);
    CHECK_EQ(ParamInteger(6), 0);          // a DATE is no integer
    CHECK_EQ(ParamInteger(7), 42);         // through the reference
    CHECK_EQ(ParamInteger(9), 0);          // beyond the count
    CHECK_EQ(ParamLong(6), 100);
    CHECK_EQ(ParamLong(4, 1), 10);
    CHECK_EQ(ParamLong(4, 3), 0);
    CHECK_EQ(ParamShort(8), (int16_t)4464);
    CHECK(ParamDouble(2) == -3.9 && ParamDouble(6) == 100.0);
    CHECK_EQ(ParamLogical(5), 1);
    CHECK_EQ(ParamLogical(1), 0);
    CHECK(ParamString(3) && strcmp(ParamString(3), "abc") == 0);
    CHECK_EQ(ParamStringLength(3), 3u);
    CHECK(ParamString(4, 2) && strcmp(ParamString(4, 2), "x") == 0);
    CHECK(!ParamString(4) && !ParamString(4, 0) && !ParamString(4, 3) && !ParamString(1));
    CHECK(ParamItem(7, 0xFFFF)->type == T_ITEMREF);   // not dereferenced
    CHECK(ParamItem(9, 0xFFFF) == nullptr);
    CHECK(ParamItem(kReturnParam, 0xFFFF) == ReturnItem());
    CHECK(ParamItem(3, T_INTEGER) == nullptr);
    Item* conv = ParamItem(2, T_INTEGER);               // DOUBLE converted in place
    CHECK(conv && conv->type == T_INTEGER && conv->u.i == -3 && conv->width == 4);
    CHECK(ParamItem(3, T_STRING | T_ARRAY) == frame + 4);

    // Stores into parameters: through a reference, into an element, beyond the count.
    Item* top = vm.top;
    StoreLong(99, 7);
    CHECK(target.type == T_INTEGER && target.u.i == 99);
    StoreLong(5, 4, 2);
    CHECK(ArrData(&arr)[1].type == T_INTEGER && ArrData(&arr)[1].u.i == 5);
    StoreLong(1, 20);
    CHECK(vm.top == top);

    // Logical results are normalised to 0 and 1.
    ReturnLogical(5);
    CHECK(ReturnItem()->type == T_LOGICAL && ReturnItem()->u.i == 1);
    PushLogical(-1);
    CHECK(vm.top->u.i == 1);
    PushLong(3);
    CHECK(vm.top->width == 10);
    PushLongAsDouble(3);
    CHECK(vm.top->type == T_DOUBLE && vm.top->width == 0 && vm.top->dec == 0);
    PushItem(frame + 8);                    // the reference, dereferenced
    CHECK(vm.top->type == T_INTEGER && vm.top->u.i == 99);
    PushString(nullptr);
    CHECK(vm.top->type == T_STRING && StrLen(vm.top) == 0);
    ReturnLong(-5);
    CHECK(ReturnItem()->type == T_INTEGER && ReturnItem()->width == 0);
    ReturnString("res");
    CHECK(Text(ReturnItem()) == "res");
    char* dup = DupString(frame + 4);
    CHECK(dup && strcmp(dup, "abc") == 0);
    FreeMemory(dup);
    CHECK(DupString(frame + 2) == nullptr);

    vm.frame = savedFrame;
    vm.argCount = savedCount;
    vm.top = vm.base;
    ReturnItem()->type = T_NIL;
}

void TestItemHandles() {
    Item* top = vm.top;
    Item* h = ItemPutLong(nullptr, 5);
    CHECK(vm.top == top);
    CHECK_EQ(ItemType(h), 2);
    CHECK_EQ(ItemSize(h), 10u);
    h = ItemPutString(h, "hello");
    CHECK(vm.top == top);
    CHECK_EQ(ItemType(h), 1);
    CHECK_EQ(ItemSize(h), 5u);
    CHECK(ReturnItem()->u.hdr == h->u.hdr);   // built in the return item
    ReturnItem()->type = T_NIL;
    CollectGarbage(true);                      // the loose item keeps the string
    CHECK(Text(h) == "hello");
    h = ItemPutLongAsDouble(h, -7);
    CHECK_EQ(ItemType(h), 2050);
    CHECK_EQ(ItemGetLong(h), -7);
    h = ItemPutShort(h, (int16_t)-2);
    CHECK_EQ(ItemGetPayload(h), -2);
    CHECK(ItemGetDouble(h) == -2.0);
    CHECK_EQ(ItemRelease(h), 1);
    CHECK_EQ(ItemRelease(nullptr), 0);

    Item blk = {};
    NewBlockValue(sizeof(BlockBody), &blk);
    Item arr = {};
    NewArray(4, &arr);
    Item date = {};
    SetDate(&date, 9);
    Item nil = Nil();
    Item dbl = Dbl(-2.7, 4, 1);
    Item logical = Logical(1);
    const struct { Item* it; int type; uint32_t size; } kinds[] = {
        {&blk, 1024, 0}, {&arr, 512, 4}, {&date, 8, 0}, {&nil, 0, 0}, {&dbl, 2050, 4}, {&logical, 4, 0},
    };
    for (const auto& k : kinds) {
        CHECK_EQ(ItemType(k.it), k.type);
        CHECK_EQ(ItemSize(k.it), k.size);
    }
    CHECK_EQ(ItemGetLong(&dbl), -2);
    CHECK_EQ(ItemGetPayload(&date), 9);
    CHECK_EQ(ItemGetLogical(&logical), 1);
}

int QuietBox(const char*, const char*, unsigned) { return 1; }

}  // namespace

int main(int, char** argv) {
    SetBoxRoutine(QuietBox);
    HeapCreate();
    ErrorChannelInit(argv[0]);
    StackInit();
    RegisterSymbols();
    SettingsInit();
    TestErrorWords();
    TestResultItems();
    TestParameters();
    TestItemHandles();
    return unit::Result();
}
