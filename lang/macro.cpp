// The macro compiler's entry and the macro instructions: compiling a text (trimmed and copied
// for the tokenizer), running the code in macro mode in the current frame, &name expansion
// inside text, TYPE(), blocks from text, and the instructions that name a variable, an alias,
// a field or a function by text.
#include "lang/macro.h"
#include "lang/macro_tree.h"
#include "runtime/vm.h"
#include "runtime/memory.h"
#include "runtime/platform.h"
#include "lang/errors.h"
#include "lang/nation.h"
#include <stdio.h>
#include <string.h>

namespace xb {

static_assert((int)MC_VALUE == macro::G_VALUE && (int)MC_STORE == macro::G_STORE &&
              (int)MC_TYPE == macro::G_TYPE && (int)MC_BLOCK == macro::G_BLOCK, "modes agree");

const uint16_t kMacroSyntax = BaseError(GEN_SYNTAX, 1449, Operands(1), EOP_MACRO);

static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// ---- compiling ------------------------------------------------------------------------------

uint8_t* MacroCompile(const char* text, uint32_t length, MacroMode mode, uint32_t* size) {
    while (length && IsBlank(*text)) { text++; length--; }
    while (length && IsBlank(text[length - 1])) length--;
    // two copies: the scanned one is upper-cased in place, the other keeps the spelling
    char* scan = (char*)Alloc(SizeAdd(SizeMul(length, 2), 2));
    char* raw = scan + length + 1;
    memcpy(scan, text, length);
    memcpy(raw, text, length);
    scan[length] = raw[length] = 0;
    macro::Token tokens[macro::kMaxTokens + 1];
    uint8_t* code = nullptr;
    if (macro::Tokenize(scan, raw, length, tokens)) {
        macro::Arena arena;
        if (macro::Node* root = macro::Parse(tokens, arena))
            code = macro::Generate(root, (macro::GenMode)mode, size);
    }
    FreeMemory(scan);
    return code;
}

void MacroFree(uint8_t* code) { FreeMemory(code); }

// ---- running --------------------------------------------------------------------------------

// Macro code now running, innermost first. Each remembers the frame and the text it came
// from: a macro instruction about to run the same text again in the same frame, inside that
// text's own evaluation, would never end (a reference that cannot be expanded, such as
// "a&x" with no string memvar x, evaluates itself), and is a syntax error instead. A QUIT
// from inside macro code never returns here: shut-down frees what is still running.
struct Running {
    Running* next;
    const Item* frame;
    uint8_t* code;
    char* text;          // owned, or null
    uint32_t length;
};
static Running* s_running;

static void FreeRunning() {
    for (Running* r = s_running; r; r = r->next) {
        FreeMemory(r->code);
        FreeMemory(r->text);
        r->code = nullptr;
        r->text = nullptr;
    }
    s_running = nullptr;
}

static bool AlreadyRunning(const char* text, uint32_t length) {
    for (const Running* r = s_running; r; r = r->next)
        if (r->frame == vm.frame && r->text && r->length == length && memcmp(r->text, text, length) == 0)
            return true;
    return false;
}

// Runs r.code (and frees it and r.text); answers 0 or the break marker.
static uint16_t Run(Running& r) {
    static bool hooked;
    if (!hooked) { AddShutdownHook(1, FreeRunning); hooked = true; }
    // every nesting of macro code nests the native stack: runaway nesting ends as a call would
    if ((char*)__builtin_frame_address(0) < g_nativeStackFloor) FatalError(667);
    r.frame = vm.frame;
    r.next = s_running;
    s_running = &r;
    uint16_t copying = vm.flags & FF_COPYLIT;
    vm.flags |= FF_COPYLIT;
    uint16_t st = Execute(r.code, SymbolAreaStart());
    vm.flags = (uint16_t)((vm.flags & ~FF_COPYLIT) | copying);
    s_running = r.next;
    FreeMemory(r.code);
    FreeMemory(r.text);
    return st;
}

uint16_t MacroRun(uint8_t* code) {
    Running r = {nullptr, nullptr, code, nullptr, 0};
    return Run(r);
}

// The value the code left on top replaces `slot`; references are read through.
static void TakeValue(Item* slot) {
    *slot = *Dereference(vm.top);
    vm.top = slot;
}

bool MacroCompileBlock(const char* text, uint32_t length, Item* out) {
    uint32_t n = SizeAdd(length, 4);
    char* source = (char*)Alloc(n);
    memcpy(source, "{||", 3);
    memcpy(source + 3, text, length);
    source[n - 1] = '}';
    uint32_t size;
    uint8_t* code = MacroCompile(source, n, MC_BLOCK, &size);
    FreeMemory(source);
    if (!code) return false;
    if (MacroRun(code) != 0) return false;   // a block push cannot fail
    *out = *vm.top--;
    return true;
}

// ---- &name expansion ------------------------------------------------------------------------

static bool IsNameStart(uint8_t c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
static bool IsNameChar(uint8_t c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || (CharClass(c) & CC_LETTER);
}

// The string value of the memvar named by bytes, or null.
static const Item* MemvarText(const char* name, uint32_t n) {
    char upper[kMaxName + 1];
    if (n > (uint32_t)kMaxName) n = kMaxName;
    UpperCopy(upper, name, n);
    upper[n] = 0;
    DynamicSymbol* s = FindSymbol(upper);
    if (!s || !s->memvar) return nullptr;
    const Item* v = Dereference(MemvarSlot(s->memvar));
    return IsString(v) ? v : nullptr;
}

// A growing byte buffer of the runtime's allocator.
struct Buffer {
    char* p = nullptr;
    uint32_t n = 0, cap = 0;
    void Add(const char* s, uint32_t k) {
        if (k == 0) return;
        if (SizeAdd(n, k) > cap) {
            cap = SizeAdd(SizeAdd(n, k), cap);
            p = (char*)Realloc(p, SizeAdd(cap, 1));
        }
        memcpy(p + n, s, k);
        n += k;
    }
    char* Take() {   // never null, NUL-terminated
        if (!p) p = (char*)Alloc(1);
        p[n] = 0;
        char* t = p;
        p = nullptr;
        return t;
    }
    ~Buffer() { FreeMemory(p); }
};

// Appends s with every "&name" that names a memvar holding a string replaced by that string
// (a "." right after the name ends the reference and goes with it); other references stay.
// Inserted text is not expanded again. Answers whether anything was replaced.
static bool Expand(const char* s, uint32_t n, Buffer* out) {
    bool changed = false;
    uint32_t i = 0, from = 0;
    while (i < n) {
        if (s[i] != '&' || i + 1 >= n || !IsNameStart((uint8_t)s[i + 1])) { i++; continue; }
        uint32_t j = i + 1;
        while (j < n && IsNameChar((uint8_t)s[j])) j++;
        const Item* v = MemvarText(s + i + 1, j - i - 1);
        if (!v) { i = j; continue; }
        out->Add(s + from, i - from);
        out->Add(StrData(v), StrLen(v));
        if (j < n && s[j] == '.') j++;
        i = from = j;
        changed = true;
    }
    out->Add(s + from, n - from);
    return changed;
}

// The text of a macro operand, expanded, in a buffer of its own.
struct MacroText {
    char* text;
    uint32_t length;
    explicit MacroText(const Item* it, const char* prefix = "") {
        Buffer b;
        b.Add(prefix, (uint32_t)strlen(prefix));
        Expand(StrData(it), StrLen(it), &b);
        length = b.n;
        text = b.Take();
    }
    ~MacroText() { FreeMemory(text); }
    // Compiles and hands the code and the text to `r`; false when it does not compile (or
    // would only evaluate itself again).
    bool Compile(MacroMode mode, Running* r) {
        if (AlreadyRunning(text, length)) return false;
        uint32_t size;
        uint8_t* code = MacroCompile(text, length, mode, &size);
        if (!code) return false;
        *r = {nullptr, nullptr, code, text, length};
        text = nullptr;
        return true;
    }
    // The text when it is one identifier (blanks around it allowed), upper case into name;
    // IF is no identifier (it must be followed by an argument list).
    bool PlainName(char* name) const {
        uint32_t i = 0, n = length;
        while (i < n && IsBlank(text[i])) i++;
        while (n > i && IsBlank(text[n - 1])) n--;
        if (i == n || n - i > (uint32_t)kMaxName || !IsNameStart((uint8_t)text[i])) return false;
        for (uint32_t k = i; k < n; k++)
            if (!IsNameChar((uint8_t)text[k])) return false;
        UpperCopy(name, text + i, n - i);
        name[n - i] = 0;
        return strcmp(name, "IF") != 0;
    }
};

// ---- names resolved at run time -------------------------------------------------------------

static const MacroAreas* s_areas;

void SetMacroAreas(const MacroAreas* areas) { s_areas = areas; }

// The value of a name into slot (the top): the field of the current area, else the memvar;
// while TYPE() runs, NIL when it is neither.
static uint16_t PushName(const char* name, Item* slot) {
    DynamicSymbol* s;
    bool field;
    auto resolved = [&] {
        s = FindSymbol(name);
        field = s && s_areas->isField(s);
        return field || (s && s->memvar) || (vm.flags & FF_NOERRORS);
    };
    if (RaiseUnresolved(name, false, resolved) == kBreak) return kBreak;
    if (field) {
        uint16_t st = s_areas->readField(s);
        if (st == kBreak) return kBreak;
        if (st) { slot->type = T_NIL; vm.top = slot; }   // reported by the driver
        else TakeValue(slot);
        return 0;
    }
    if (s && s->memvar) *slot = *Dereference(MemvarSlot(s->memvar));
    else slot->type = T_NIL;
    return 0;
}

// Compiles the operand's text and runs it; the value replaces `slot`.
static uint16_t Evaluate(MacroText& t, MacroMode mode, Item* slot) {
    Running r;
    if (!t.Compile(mode, &r)) return kMacroSyntax;
    uint16_t st = Run(r);
    if (st == 0) TakeValue(slot);
    return st;
}

// ---- the instructions -----------------------------------------------------------------------

// &text as a value: an identifier is its field or memvar, "NIL" is NIL, anything else is
// compiled and evaluated.
uint16_t OpMacroPush() {
    Item* v = vm.top;
    if (!IsString(v)) return BaseError(GEN_ARGUMENT, 1065, EW_SUBSTITUTE | Operands(1), EOP_MACRO);
    MacroText t(v);
    char name[kMaxName + 1];
    if (t.PlainName(name)) {
        if (strcmp(name, "NIL") == 0) { v->type = T_NIL; return 0; }
        return PushName(name, v);
    }
    return Evaluate(t, MC_VALUE, v);
}

// &text used as an alias: an ALIAS Item for the area of the alias it names (or of the area
// number it spells).
uint16_t OpMacroAlias() {
    Item* v = vm.top;
    if (!IsString(v)) return BaseError(GEN_ARGUMENT, 1065, EW_SUBSTITUTE | Operands(1), EOP_MACRO);
    MacroText t(v);
    char name[kMaxName + 1];
    uint16_t area;
    if (t.PlainName(name)) {
        DynamicSymbol* s = nullptr;
        auto resolved = [&] { s = FindSymbol(name); return s && s->area >= 1 && s->area < s_areas->count; };
        if (RaiseUnresolved(name, true, resolved) == kBreak) return kBreak;
        area = s->area;
    } else {
        uint32_t i = 0, n = t.length, k = 0;
        while (i < n && IsBlank(t.text[i])) i++;
        while (n > i && IsBlank(t.text[n - 1])) n--;
        if (i == n || n - i > 5) return kMacroSyntax;
        for (; i < n; i++) {
            if (t.text[i] < '0' || t.text[i] > '9') return kMacroSyntax;
            k = k * 10 + (uint32_t)(t.text[i] - '0');
        }
        area = k < s_areas->count ? (uint16_t)k : 0;
    }
    v->type = T_ALIAS;
    v->width = v->dec = 0;
    v->u.i = 0;
    v->u.slot = area;
    return 0;
}

// A string with &name references: expanded into a new string when any was replaced.
uint16_t OpMacroText() {
    Item* v = vm.top;
    if (!IsString(v)) return BaseError(GEN_ARGUMENT, 1065, EW_SUBSTITUTE | Operands(1), EOP_MACRO);
    if (!memchr(StrData(v), '&', StrLen(v))) return 0;
    Buffer b;
    if (!Expand(StrData(v), StrLen(v), &b)) return 0;
    Item* r = vm.top + 1;   // made above the top, so the operand stays rooted meanwhile
    r->type = T_NIL;
    NewStringFrom(b.p, b.n, r);
    *v = *r;
    return 0;
}

// v &text :=: an identifier is assigned as a memvar (a new PRIVATE when it has none); any
// other text is compiled as an assignment target.
uint16_t OpMacroPop() {
    Item* v = vm.top;
    if (!IsString(v)) return BaseError(GEN_ARGUMENT, 1065, EW_SUBSTITUTE | Operands(1), EOP_MACRO);
    MacroText t(v);
    char name[kMaxName + 1];
    if (t.PlainName(name) && strcmp(name, "NIL") != 0) {
        DynamicSymbol* s = Intern(name);
        if (!s->memvar) DeclarePrivate(s);
        vm.top--;
        StoreTop(MemvarSlot(s->memvar));
        return 0;
    }
    Running r;
    if (!t.Compile(MC_STORE, &r)) return kMacroSyntax;
    vm.top--;
    return Run(r);
}

// v FIELD->&text :=: the field of the current area named by the text.
uint16_t OpMacroPopField() {
    Item* v = vm.top;
    if (!IsString(v)) return BaseError(GEN_ARGUMENT, 1065, EW_SUBSTITUTE | Operands(1), EOP_MACRO);
    MacroText t(v, "FIELD->");
    Running r;
    if (!t.Compile(MC_STORE, &r)) return kMacroSyntax;
    vm.top--;
    return Run(r);
}

// The text "alias->name" of an alias operand (ALIAS or number: the area as three digits;
// STRING: the alias text) and a field-name string; false for other alias operands.
static bool AliasFieldText(const Item* alias, const Item* name, Buffer* out) {
    if (alias->type & (T_ALIAS | M_NUMERIC)) {
        int32_t area = alias->type == T_ALIAS ? alias->u.slot : IntOf(alias);
        if (area < 0) return false;
        char digits[16];
        int n = snprintf(digits, sizeof digits, "%03ld", (long)area);
        out->Add(digits, (uint32_t)n);
    } else if (IsString(alias)) {
        Expand(StrData(alias), StrLen(alias), out);
    } else {
        return false;
    }
    out->Add("->", 2);
    Expand(StrData(name), StrLen(name), out);
    return true;
}

// Compiles "alias->name" from the two operands on top into r.
static uint16_t CompileAliasField(MacroMode mode, Running* r) {
    if (!IsString(vm.top)) return BaseError(GEN_ARGUMENT, 1065, EW_SUBSTITUTE | Operands(2), EOP_MACRO);
    Buffer b;
    if (!AliasFieldText(vm.top - 1, vm.top, &b)) return BaseError(GEN_ARGUMENT, 1065, EW_SUBSTITUTE | Operands(2), EOP_MACRO);
    uint32_t length = b.n;
    char* text = b.Take();
    if (AlreadyRunning(text, length)) { FreeMemory(text); return kMacroSyntax; }
    uint32_t size;
    uint8_t* code = MacroCompile(text, length, mode, &size);
    if (!code) { FreeMemory(text); return kMacroSyntax; }
    *r = {nullptr, nullptr, code, text, length};
    return 0;
}

// alias name → the value of alias->name.
uint16_t OpMacroAliasPush() {
    Running r;
    if (uint16_t w = CompileAliasField(MC_VALUE, &r)) return w;
    Item* slot = vm.top - 1;
    uint16_t st = Run(r);
    if (st == 0) TakeValue(slot);
    return st;
}

// v alias name → (alias->name := v).
uint16_t OpMacroAliasPop() {
    Running r;
    if (uint16_t w = CompileAliasField(MC_STORE, &r)) return w;
    vm.top -= 2;
    return Run(r);
}

// &text( ... ): the SYMBOL of the function the text names.
uint16_t OpMacroSym() {
    Item* v = vm.top;
    if (!IsString(v)) return BaseError(GEN_ARGUMENT, 1065, Operands(1), EOP_MACRO);
    MacroText t(v);
    char name[kMaxName + 1];
    if (!t.PlainName(name)) return kMacroSyntax;
    SetSymbol(v, Intern(name));
    return 0;
}

// TYPE(c): the type letter of the text's value, evaluated with errors suppressed; "UE" when
// it does not compile or its evaluation fails.
uint16_t OpType() {
    Item* v = vm.top;
    if (!IsString(v)) return BaseError(GEN_ARGUMENT, 1121, EW_SUBSTITUTE | Operands(1), EOP_TYPE);
    uint16_t suppressed = vm.flags & FF_NOERRORS;
    uint16_t unwind = vm.unwind;
    vm.flags |= FF_NOERRORS;
    const char* letter = "UE";
    {
        MacroText t(v);
        char name[kMaxName + 1];
        Running r;
        if (t.PlainName(name)) {   // an identifier needs no code: its field, memvar or NIL
            Item* slot = ++vm.top;
            slot->type = T_NIL;
            if (strcmp(name, "NIL") == 0 || PushName(name, slot) == 0) letter = TypeLetter(vm.top, false);
        } else if (t.Compile(MC_TYPE, &r) && Run(r) == 0) {
            letter = TypeLetter(Dereference(vm.top), false);
        }
    }
    vm.flags = (uint16_t)((vm.flags & ~FF_NOERRORS) | suppressed);
    vm.unwind = unwind;   // a break swallowed inside the evaluation ends here
    vm.top = v;
    Item* r = vm.top + 1;
    r->type = T_NIL;
    NewConstantString(letter, (uint32_t)strlen(letter), r);
    *v = *r;
    return 0;
}

}  // namespace xb
