// The screen functions of the library over the console: OUTSTD, DEVPOS, DEVOUT, SCROLL,
// MAXROW, MAXCOL, INKEY, LASTKEY and TONE. Their output goes to the console directly (not
// through SET CONSOLE and SET ALTERNATE) and is handed over at once. On a terminal that takes escape sequences (ConsoleAnsi)
// positions and clearing are ANSI sequences; otherwise the output stays plain text: a
// position on a later row starts new lines, one further right pads with blanks, one behind
// the cursor starts a new line, and SCROLL and TONE write nothing.
// A mistyped argument raises an argument error of subsystem BASE (canSubstitute):
//   DEVPOS 2171  SCROLL 2172  INKEY 2173  TONE 2174
#include "lang/console.h"
#include "lang/display.h"
#include "lang/errors.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include <stdio.h>
#include <string.h>

namespace xb {

void ConsoleFlush();                                    // lang/console.cpp
void ConsoleWrite(const char* text, uint32_t length);   // platform pieces
void ConsoleHandOver();
bool ConsoleAnsi();
bool ConsoleSize(int* rows, int* cols);
int ConsoleReadByte(int waitMs);

enum : uint16_t { SUB_DEVPOS = 2171, SUB_SCROLL, SUB_INKEY, SUB_TONE };

static Item* Arg(uint16_t n) { return n <= vm.argCount ? Dereference(vm.frame + n + 1) : nullptr; }
static bool Given(const Item* it) { return it && it->type != T_NIL; }
static bool Number(const Item* it) { return it && IsNumeric(it); }
static bool NumberOrNone(const Item* it) { return !Given(it) || IsNumeric(it); }
static void ArgumentError(uint16_t subcode) { RaiseArgumentError("BASE", subcode, EF_SUBSTITUTE); }

static void Out(const char* text, uint32_t length) {
    ConsoleFlush();   // what the console holds goes first
    ConsoleWrite(text, length);
    ConsoleHandOver();
}
static void Write(const char* text) { Out(text, (uint32_t)strlen(text)); }

static int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// ---- size -----------------------------------------------------------------------------------

static void ScreenSize(int* rows, int* cols) {
    if (!ConsoleAnsi() || !ConsoleSize(rows, cols)) { *rows = 25; *cols = 80; }
}
static void Native_MAXROW() { int r, c; ScreenSize(&r, &c); SetInt(ReturnItem(), r - 1); }
static void Native_MAXCOL() { int r, c; ScreenSize(&r, &c); SetInt(ReturnItem(), c - 1); }

// OUTSTD(...): each argument's display text, separated by one blank, on standard output.
static void Native_OUTSTD() {
    for (uint16_t i = 1; i <= vm.argCount; i++) {
        DisplayText t;
        MakeDisplayText(Arg(i), true, &t);
        if (i > 1) Out(" ", 1);
        Out(t.text, t.length);
    }
}

// ---- positions ------------------------------------------------------------------------------

static void MoveTo(int32_t row, int32_t col) {
    row = Clamp(row, 0, 0xFFFF);
    col = Clamp(col, 0, 0xFFFF);
    if (ConsoleAnsi()) {
        char seq[32];
        snprintf(seq, sizeof seq, "\x1b[%d;%dH", (int)row + 1, (int)col + 1);
        Write(seq);
    } else {
        if (row != g_cursorRow || col < g_cursorCol) {
            int32_t lines = row > g_cursorRow ? row - g_cursorRow : 1;
            for (int32_t i = 0; i < lines; i++) Write("\n");
            g_cursorCol = 0;
        }
        for (int32_t i = g_cursorCol; i < col; i++) Write(" ");
    }
    g_cursorRow = (uint16_t)row;
    g_cursorCol = (uint16_t)col;
}

// DEVPOS(nRow, nCol): the cursor moves there.
static void Native_DEVPOS() {
    if (!Number(Arg(1)) || !Number(Arg(2))) { ArgumentError(SUB_DEVPOS); return; }
    MoveTo(IntOf(Arg(1)), IntOf(Arg(2)));
}

// DEVOUT(v, [cColor]): v's display text at the cursor, which moves past it. The colour is
// accepted and not shown.
static void Native_DEVOUT() {
    Item none = {};
    DisplayText t;
    MakeDisplayText(Arg(1) ? Arg(1) : &none, true, &t);
    Out(t.text, t.length);
    g_cursorCol = (uint16_t)Clamp(g_cursorCol + (int32_t)t.length, 0, 0xFFFF);
}

// SCROLL([nTop], [nLeft], [nBottom], [nRight], [nLines]): the region (the whole screen by
// default) cleared when nLines is 0 or absent, otherwise its rows moved up (nLines > 0) or
// down by nLines, the rows that come in blank. The columns of a scroll are the whole width.
static void Native_SCROLL() {
    for (uint16_t k = 1; k <= 5; k++)
        if (!NumberOrNone(Arg(k))) { ArgumentError(SUB_SCROLL); return; }
    if (!ConsoleAnsi()) return;
    int rows, cols;
    ScreenSize(&rows, &cols);
    int32_t top = Given(Arg(1)) ? IntOf(Arg(1)) : 0, left = Given(Arg(2)) ? IntOf(Arg(2)) : 0;
    int32_t bottom = Given(Arg(3)) ? IntOf(Arg(3)) : rows - 1, right = Given(Arg(4)) ? IntOf(Arg(4)) : cols - 1;
    int32_t lines = Given(Arg(5)) ? IntOf(Arg(5)) : 0;
    top = Clamp(top, 0, rows - 1);
    bottom = Clamp(bottom, top, rows - 1);
    left = Clamp(left, 0, cols - 1);
    right = Clamp(right, left, cols - 1);
    char seq[48];
    if (lines == 0) {
        for (int32_t r = top; r <= bottom; r++) {
            snprintf(seq, sizeof seq, "\x1b[%d;%dH\x1b[%dX", (int)r + 1, (int)left + 1, (int)(right - left + 1));
            Write(seq);
        }
    } else {
        int32_t n = lines > 0 ? lines : -lines;
        snprintf(seq, sizeof seq, "\x1b[%d;%dr\x1b[%d%c\x1b[r", (int)top + 1, (int)bottom + 1, (int)n, lines > 0 ? 'S' : 'T');
        Write(seq);
    }
    snprintf(seq, sizeof seq, "\x1b[%d;%dH", (int)g_cursorRow + 1, (int)g_cursorCol + 1);
    Write(seq);
}

// ---- keys -----------------------------------------------------------------------------------

static int32_t s_lastKey;

// The key codes of the escape sequences a terminal sends for the cursor and editing keys.
struct KeySequence { const char* tail; int32_t code; };
static const KeySequence kSequences[] = {
    {"[A", 5}, {"[B", 24}, {"[C", 4}, {"[D", 19}, {"[H", 1}, {"[F", 6}, {"OH", 1}, {"OF", 6},
    {"[1~", 1}, {"[4~", 6}, {"[2~", 22}, {"[3~", 7}, {"[5~", 18}, {"[6~", 3},
};

// A key within waitMs (-1 for as long as it takes): its code, 0 when none came. An escape
// followed at once by the rest of a known sequence is that key; alone it is Esc (27).
static int32_t ReadKey(int waitMs) {
    int b = ConsoleReadByte(waitMs);
    if (b < 0) return 0;
    if (b == 127) return 8;
    if (b == '\n') return 13;
    if (b != 27) return b;
    char tail[8];
    uint32_t n = 0;
    for (int c; n < sizeof tail - 1 && (c = ConsoleReadByte(30)) >= 0;) {
        tail[n++] = (char)c;
        if (n > 1 && ((c >= 'A' && c <= 'Z') || c == '~')) break;
    }
    tail[n] = 0;
    if (n == 0) return 27;
    for (const KeySequence& k : kSequences)
        if (strcmp(tail, k.tail) == 0) return k.code;
    return 27;
}

// INKEY([nSeconds]): the next key's code, or 0. Without an argument it does not wait; 0
// waits until a key comes (or the input ends); otherwise it waits at most nSeconds.
static void Native_INKEY() {
    Item* s = Arg(1);
    if (!NumberOrNone(s)) { ArgumentError(SUB_INKEY); return; }
    ConsoleFlush();
    int wait = 0;
    if (Given(s)) {
        double secs = NumOf(s);
        wait = secs <= 0 ? -1 : secs > 86400 ? 86400000 : (int)(secs * 1000);
    }
    int32_t key = ReadKey(wait);
    if (key) s_lastKey = key;
    SetInt(ReturnItem(), key);
}

// LASTKEY(): the last key INKEY answered (0 before the first).
static void Native_LASTKEY() { SetInt(ReturnItem(), s_lastKey); }

// TONE(nFrequency, [nDuration]): the terminal's bell.
static void Native_TONE() {
    if (!Number(Arg(1)) || !NumberOrNone(Arg(2))) { ArgumentError(SUB_TONE); return; }
    if (!ConsoleAnsi()) return;
    Write("\a");
}

XB_SYMBOLS SymbolRecord kScreenNatives[] = {
    {}, {"OUTSTD", 0, {Native_OUTSTD}}, {"DEVPOS", 0, {Native_DEVPOS}}, {"DEVOUT", 0, {Native_DEVOUT}},
    {"SCROLL", 0, {Native_SCROLL}}, {"MAXROW", 0, {Native_MAXROW}}, {"MAXCOL", 0, {Native_MAXCOL}},
    {"INKEY", 0, {Native_INKEY}}, {"LASTKEY", 0, {Native_LASTKEY}}, {"TONE", 0, {Native_TONE}},
};

}  // namespace xb
