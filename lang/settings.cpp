// The settings table behind SET: the kind and default of every entry, the hooks of the
// entries other modules own, the built-in that answers an entry and changes it, the
// century switch of the date format (__SETCENTURY) and SETCOLOR().
#include "lang/settings.h"
#include "lang/errors.h"
#include "lang/nation.h"
#include "lang/dates.h"
#include "runtime/vm.h"
#include "runtime/memory.h"
#include <string.h>

namespace xb {

SetTable g_set;

enum Kind : uint8_t {
    K_NONE,      // no entry: SET answers NIL
    K_LOGICAL,
    K_NUMBER,
    K_TEXT,
    K_TEXTCUT,   // text cut at the first blank
    K_DATEFMT,   // text offered to the date module first
    K_DELIMS,    // two characters
    K_HOOKNIL,   // hook without effect: answers NIL
    K_COLOUR,    // hook answering the constant colour text
    K_OUTPUT,    // text cut at the first blank; a change calls the entry's change hook
};

struct SetEntry { Kind kind; uint16_t value; const char* text; };

static const SetEntry kEntries[kSetCount] = {
    /* 0 */ {K_NONE, 0, nullptr},
    /* 1 */ {K_LOGICAL, 0, nullptr}, {K_LOGICAL, 0, nullptr}, {K_NUMBER, 2, nullptr},
    /* 4 */ {K_DATEFMT, 0, "mm/dd/yy"}, {K_NUMBER, 1900, nullptr}, {K_TEXTCUT, 0, ""},
    /* 7 */ {K_TEXTCUT, 0, ""}, {K_LOGICAL, 1, nullptr}, {K_LOGICAL, 0, nullptr},
    /* 10 */ {K_LOGICAL, 0, nullptr}, {K_LOGICAL, 0, nullptr}, {K_LOGICAL, 1, nullptr},
    /* 13 */ {K_HOOKNIL, 0, nullptr}, {K_HOOKNIL, 0, nullptr}, {K_COLOUR, 0, nullptr},
    /* 16 */ {K_HOOKNIL, 0, nullptr}, {K_LOGICAL, 1, nullptr}, {K_LOGICAL, 0, nullptr},
    /* 19 */ {K_OUTPUT, 0, ""}, {K_OUTPUT, 0, "SCREEN"}, {K_LOGICAL, 0, nullptr},
    /* 22 */ {K_OUTPUT, 0, ""}, {K_LOGICAL, 0, nullptr}, {K_OUTPUT, 0, ""},
    /* 25 */ {K_NUMBER, 0, nullptr}, {K_LOGICAL, 0, nullptr}, {K_LOGICAL, 0, nullptr},
    /* 28 */ {K_LOGICAL, 1, nullptr}, {K_LOGICAL, 0, nullptr}, {K_LOGICAL, 0, nullptr},
    /* 31 */ {K_LOGICAL, 1, nullptr}, {K_LOGICAL, 1, nullptr}, {K_LOGICAL, 0, nullptr},
    /* 34 */ {K_DELIMS, 0, "::"}, {K_LOGICAL, 0, nullptr}, {K_NUMBER, 0, nullptr},
    /* 37 */ {K_LOGICAL, 0, nullptr}, {K_HOOKNIL, 0, nullptr}, {K_NONE, 0, nullptr},
    /* 40 */ {K_NONE, 0, nullptr}, {K_NONE, 0, nullptr}, {K_NONE, 0, nullptr},
    /* 43 */ {K_NONE, 0, nullptr}, {K_NONE, 0, nullptr}, {K_LOGICAL, 1, nullptr},
    /* 46 */ {K_NUMBER, 0, nullptr},
};

static const char kColours[] = "W/N,N/W,N/N,N/N,N/W";

// Hooks installed by the modules that own an entry (none by default: the built-in kind
// answers) and the change hooks of the output entries.
static SetHook s_hooks[kSetCount];
static SetChangeHook s_changeHooks[kSetCount];

SetHook InstallSetHook(int no, SetHook fn) {
    SetHook old = s_hooks[no];
    s_hooks[no] = fn;
    return old;
}

SetChangeHook InstallSetChangeHook(int no, SetChangeHook fn) {
    SetChangeHook old = s_changeHooks[no];
    s_changeHooks[no] = fn;
    return old;
}

const char* ColourText() { return kColours; }

static void SetText(int no, const char* text, uint32_t n) {
    FreeMemory(g_set.text[no]);
    char* t = (char*)Alloc(SizeAdd(n, 1));
    memcpy(t, text, n);
    t[n] = 0;
    g_set.text[no] = t;
}

void SettingsInit() {
    for (int i = 0; i < kSetCount; i++) {
        g_set.logical[i] = kEntries[i].kind == K_LOGICAL ? (uint8_t)kEntries[i].value : 0;
        g_set.number[i] = kEntries[i].kind == K_NUMBER ? kEntries[i].value : 0;
        g_set.text[i] = nullptr;
        if (kEntries[i].text) SetText(i, kEntries[i].text, (uint32_t)strlen(kEntries[i].text));
    }
}

void SettingsRelease() {
    for (int i = 0; i < kSetCount; i++) {
        FreeMemory(g_set.text[i]);
        g_set.text[i] = nullptr;
        if (kEntries[i].kind == K_OUTPUT && s_changeHooks[i]) s_changeHooks[i](i, nullptr, false);
        s_hooks[i] = nullptr;
        s_changeHooks[i] = nullptr;
    }
}

// The refusals carry no flags, so the only answer that comes back is a BREAK: the caller
// returns at once, leaving the break value in the return item and the entry unchanged.
static void RaiseSetError(uint16_t subcode) {
    if (RaiseError(ErrorOf(GEN_ARGUMENT, subcode, 0, "BASE", "SET"), vm.frame + 2, vm.argCount) != kBreak) RecoveryFailure();
}

static void AnswerText(const char* t) {
    NewStringFrom(t ? t : "", t ? (uint32_t)strlen(t) : 0, ReturnItem());
}

// SET(number, [new value], [additive])
static void Native_SET() {
    Item* ret = ReturnItem();
    ret->type = T_NIL;
    if (vm.argCount < 1) return;
    int no = IntOf(Dereference(vm.frame + 2)) & 0xFF;
    const SetEntry& e = no < kSetCount ? kEntries[no] : kEntries[0];
    Item* nv = vm.argCount >= 2 ? Dereference(vm.frame + 3) : nullptr;
    if (nv && !(nv->type & (T_STRING | T_LOGICAL | T_DATE | M_NUMERIC))) nv = nullptr;
    if (s_hooks[no]) { s_hooks[no](nv, ret); return; }
    switch (e.kind) {
    case K_NONE: case K_HOOKNIL:
        return;
    case K_COLOUR:
        AnswerText(kColours);
        return;
    case K_LOGICAL: {
        bool old = g_set.logical[no] != 0;
        if (nv && nv->type == T_LOGICAL) g_set.logical[no] = nv->u.i != 0;
        else if (nv && (nv->type & T_STRING))
            g_set.logical[no] = StrLen(nv) >= 2 && UpperByte((uint8_t)StrData(nv)[0]) == 'O' &&
                                UpperByte((uint8_t)StrData(nv)[1]) == 'N';
        SetLogical(ret, old);
        return;
    }
    case K_NUMBER: {
        uint16_t old = g_set.number[no];
        if (nv && (nv->type & M_NUMERIC)) {
            // Compared before converting: no value can overflow the conversion.
            double v = NumOf(nv);
            if (v > 65535) {
                RaiseSetError(2020);
                return;
            }
            g_set.number[no] = (uint16_t)TruncToInt(v);
        }
        SetInt(ret, old, 0);
        if (no == SET_EPOCH) SetEpoch();    // after every call
        return;
    }
    case K_TEXT: case K_TEXTCUT: case K_DATEFMT: {
        char* old = g_set.text[no];
        AnswerText(old);
        if (nv && (nv->type & T_STRING)) {
            const char* t = StrData(nv);
            uint32_t n = StrLen(nv);
            if (e.kind == K_TEXTCUT) {
                const char* blank = (const char*)memchr(t, ' ', n);
                if (blank) n = (uint32_t)(blank - t);
            }
            if (e.kind == K_DATEFMT && !SetDateFormat(t, n < 12 ? n : 12)) {
                RaiseSetError(1126);
                return;
            }
            Item keep = *ret;     // the answer stays rooted in the return item
            SetText(no, t, n);
            *ret = keep;
        } else if (nv && e.kind == K_DATEFMT && !SetDateFormat(nullptr, 0)) {
            RaiseSetError(1126);  // a new value that is no text is a missing format
        }
        return;
    }
    case K_OUTPUT: {
        AnswerText(g_set.text[no]);
        if (nv && (nv->type & T_STRING)) {
            const char* t = StrData(nv);
            uint32_t n = StrLen(nv);
            const char* blank = (const char*)memchr(t, ' ', n);
            if (blank) n = (uint32_t)(blank - t);
            Item keep = *ret;
            SetText(no, t, n);
            *ret = keep;
            Item* add = vm.argCount >= 3 ? Dereference(vm.frame + 4) : nullptr;
            if (s_changeHooks[no])
                s_changeHooks[no](no, g_set.text[no], add && add->type == T_LOGICAL && add->u.i);
        }
        return;
    }
    case K_DELIMS:
        if (nv && (nv->type & T_STRING) && StrLen(nv) >= 1) {
            char d[2] = {StrData(nv)[0], StrLen(nv) >= 2 ? StrData(nv)[1] : StrData(nv)[0]};
            SetText(no, d, 2);
        }
        AnswerText(g_set.text[no]);
        return;
    }
}

// Position of the first run of `count` letters Y (either case) in t, or -1.
static int FindYears(const char* t, uint32_t n, uint32_t count) {
    for (uint32_t i = 0; i + count <= n; i++) {
        uint32_t k = 0;
        while (k < count && UpperByte((uint8_t)t[i + k]) == 'Y') k++;
        if (k == count) return (int)i;
    }
    return -1;
}

// __SETCENTURY([on]): answers whether the date format shows four-digit years. A logical (or
// a text, "ON" meaning true, as for the logical entries) widens the first "YY" of the
// format to "YYYY" or narrows its first "YYYY" to "YY", keeping the letters' case, and
// stores the result as the date-format entry, so that SET(4) answers it too. The format is
// the part of the entry the date module uses (its first kDateFormatMax characters); one
// that would grow beyond that, or has no year, stays as it is.
static void Native___SETCENTURY() {
    const char* t = g_set.text[SET_DATEFORMAT];
    uint32_t n = t ? (uint32_t)strlen(t) : 0;
    if (n > kDateFormatMax) n = kDateFormatMax;
    const int y4 = FindYears(t, n, 4);
    SetLogical(ReturnItem(), y4 >= 0);
    Item* nv = vm.argCount >= 1 ? Dereference(vm.frame + 2) : nullptr;
    bool on;
    if (nv && nv->type == T_LOGICAL) on = nv->u.i != 0;
    else if (nv && (nv->type & T_STRING))
        on = StrLen(nv) >= 2 && UpperByte((uint8_t)StrData(nv)[0]) == 'O' &&
             UpperByte((uint8_t)StrData(nv)[1]) == 'N';
    else return;
    if (on == (y4 >= 0)) return;
    char f[kDateFormatMax + 1];
    uint32_t m;
    if (on) {
        const int y2 = FindYears(t, n, 2);
        if (y2 < 0 || n + 2 > kDateFormatMax) return;
        memcpy(f, t, (size_t)y2 + 2);                       // ...YY
        memcpy(f + y2 + 2, t + y2, n - (uint32_t)y2);       //      YY...
        m = n + 2;
    } else {
        memcpy(f, t, (size_t)y4 + 2);                       // ...YY
        memcpy(f + y4 + 2, t + y4 + 4, n - (uint32_t)y4 - 4);
        m = n - 2;
    }
    SetDateFormat(f, m);
    SetText(SET_DATEFORMAT, f, m);
}

// SETCOLOR(): the colour text, as SET 15 answers it.
static void Native_SETCOLOR() { AnswerText(kColours); }

XB_SYMBOLS SymbolRecord kSetNatives[] = {
    {}, {"SET", 0, {Native_SET}}, {"SETCOLOR", 0, {Native_SETCOLOR}},
    {"__SETCENTURY", 0, {Native___SETCENTURY}},
};

}  // namespace xb
