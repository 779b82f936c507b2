// Unit tests of picture editing without a window: templates from pictures and the defaults of
// each type, the focused and unfocused text of values, number text with European separators,
// the value taken back from a text, every keystroke placed by the template (insert and
// overwrite, the decimal caret rules, Backspace and Delete, selections, rejected and control
// characters), and whether a field may give up the focus.
#include "../../unit.h"
#include "gui/editpicture.h"
#include "lang/dates.h"
#include "lang/errors.h"
#include "lang/settings.h"
#include "runtime/memory.h"
#include "runtime/vm.h"
#include <stdio.h>
#include <string.h>
#include <string>

using namespace xb;

namespace {

int QuietBox(const char*, const char*, unsigned) { return 1; }

Item Int(int32_t v, uint16_t w = 10) { Item it; SetInt(&it, v, w); return it; }
Item Dbl(double v, uint16_t w, uint16_t d) { Item it; SetDouble(&it, v, w, d); return it; }
Item Log(bool v) { Item it; SetLogical(&it, v); return it; }
Item Date(int32_t jdn) { Item it; SetDate(&it, jdn); return it; }
Item Nil() { Item it = {}; return it; }
Item Str(const char* s) {     // rooted on the stack for the rest of the run
    Item* it = Push();
    it->type = T_NIL;
    NewStringFrom(s, (uint32_t)strlen(s), it);
    return *it;
}

std::string Opt(const char* s) { return s ? s : "(null)"; }

EditPicture Parsed(const Item& v, const char* picture) {
    EditPicture p = {};
    ParsePicture(&p, picture, (uint32_t)strlen(picture), &v);
    return p;
}

void TestTemplates() {
    const std::string blanks(64, ' '), xs(64, 'X');
    struct Case {
        Item v;
        const char* picture;
        const char* edit;
        const char* display;     // null: none
        int decimals, isSigned, upper, alpha, european;
    } cases[] = {
        {Str(blanks.c_str()), "", xs.c_str(), nullptr, 0, 0, 0, 0, 0},
        {Str("abc"), "@!", "XXX", nullptr, 0, 0, 1, 0, 0},
        {Str("abc"), "@A! NN", "NN", nullptr, 0, 0, 1, 1, 0},
        {Str("abc"), "@S10 !!", "!!", nullptr, 0, 0, 0, 0, 0},
        {Str("abc"), "@e", "XXX", nullptr, 0, 0, 0, 0, 1},
        {Dbl(1234.5, 6, 1), "@E 9,999.99", "9999.99", "9,999.99", 2, 0, 0, 0, 1},
        {Int(0), "-999", "9999", "9999", 0, 1, 0, 0, 0},
        {Int(0), "999,999", "999999", "999,999", 0, 0, 0, 0, 0},
        // Default numeric templates: INTEGER width 10 has 10 integer digits, so 11 nines; a
        // DOUBLE of width 8 with 2 decimals has 5, raised to 10; one of width 15 keeps 11.
        {Int(7), "", "99999999999", nullptr, 0, 0, 0, 0, 0},
        {Int(7, 4), "", "9999999999", nullptr, 0, 0, 0, 0, 0},
        {Dbl(12.5, 8, 2), "", "9999999999.99", nullptr, 2, 0, 0, 0, 0},
        {Dbl(12.5, 15, 3), "@E", "99999999999.999", nullptr, 3, 0, 0, 0, 1},
        {Date(0), "", "99/99/9999", nullptr, 0, 0, 0, 0, 0},
        {Log(true), "", "L", nullptr, 0, 0, 0, 0, 0},
        {Log(true), "Y", "Y", nullptr, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EditPicture p = Parsed(c.v, c.picture);
        CHECK_TEXT(Opt(p.editTemplate), c.edit);
        CHECK_TEXT(Opt(p.displayTemplate), Opt(c.display));
        CHECK_EQ(p.templateLength, (int32_t)strlen(c.edit));
        CHECK_EQ(p.decimals, c.decimals);
        CHECK_EQ(p.isSigned, c.isSigned);
        CHECK_EQ(p.upper, c.upper);
        CHECK_EQ(p.alpha, c.alpha);
        CHECK_EQ(p.european, c.european);
        ReleasePicture(&p);
    }

    // The value type follows the value; a later picture without a template part takes the
    // type's default and drops the display template; flags are cleared by every parse.
    Item n = Dbl(1234.5, 7, 2);
    EditPicture p = Parsed(n, "@E 9,999.99");
    CHECK_EQ(p.valueType, 'N');
    ParsePicture(&p, "@!", 2, &n);
    CHECK_TEXT(Opt(p.editTemplate), "9999999999.99");
    CHECK(p.displayTemplate == nullptr);
    CHECK_EQ(p.european, 0);
    CHECK_EQ(p.upper, 1);
    // An empty character value keeps the field's length (64 for a field that had none), so
    // the field still takes characters.
    Item empty = Str("");
    ParsePicture(&p, "", 0, &empty);
    CHECK_EQ(p.templateLength, 13);
    CHECK_TEXT(Opt(p.editTemplate), "XXXXXXXXXXXXX");
    Item three = Str("abc");
    ParsePicture(&p, "", 0, &three);
    CHECK_TEXT(Opt(p.editTemplate), "XXX");
    EditPicture fresh = {};
    ParsePicture(&fresh, "@!", 2, &empty);
    CHECK_EQ(fresh.templateLength, 64);
    ReleasePicture(&fresh);
    Item none = Nil();
    ParsePicture(&p, "", 0, &none);
    CHECK_EQ(p.valueType, 'U');
    CHECK_TEXT(Opt(p.editTemplate), "XXX");     // an inert type keeps the templates
    ReleasePicture(&p);
}

void TestShowAndTake() {
    const int32_t kNewYearsEve = DateFromParts(31, 12, 2024);
    struct Case {
        Item v;
        const char* picture;
        const char* focused;
        const char* unfocused;
    } cases[] = {
        {Dbl(1234.5, 6, 1), "@E 9,999.99", "1234,50", "1.234,50"},
        {Dbl(1234.5, 6, 1), "9,999.99", "1234.50", "1,234.50"},
        {Dbl(-5, 6, 1), "-999", "-5", "-5"},
        {Int(42), "", "42", "42"},
        {Str("\xf1" "and\xfa  "), "@!", "\xd1" "AND\xda", "\xd1" "AND\xda"},   // the case table
        {Str("abc   "), "", "abc", "abc"},
        {Str("abcdef"), "XXX", "abc", "abc"},
        {Date(kNewYearsEve), "", "31/12/2024", "31/12/2024"},
        {Date(0), "", "  /  /", "  /  /"},
        {Log(true), "", "T", "T"},
        {Log(false), "Y", "N", "N"},
        {Nil(), "", "", ""},
    };
    for (const Case& c : cases) {
        EditPicture p = Parsed(c.v, c.picture);
        CHECK_TEXT(ShowValue(&p, &c.v, true), c.focused);
        CHECK_TEXT(ShowValue(&p, &c.v, false), c.unfocused);
        ReleasePicture(&p);
    }

    // Number text: the last decimal separator met from the end before any thousands one.
    struct NumCase {
        const char* picture;
        const char* text;
        const char* plain;
    } nums[] = {
        {"@E 9,999.99", "1.234,50", "1234.50"}, {"9,999.99", "1,234.50", "1234.50"},
        {"@E 9,999.99", "12,3,45", "12,3.45"},   {"9,999", "1,234", "1234"},
        {"@E 9,999", "1.234,5", "1234,5"},      {"9,999.99", "12", "12"},
    };
    Item n = Dbl(0, 7, 2);
    for (const NumCase& c : nums) {
        EditPicture p = Parsed(n, c.picture);
        CHECK_TEXT(NumericText(&p, c.text), c.plain);
        ReleasePicture(&p);
    }

    // Text back into values, by type.
    EditPicture p = Parsed(n, "@E 9,999.99");
    Item* out = Push();
    TakeText(&p, "1.234,50", out);
    CHECK(out->type == T_DOUBLE && out->u.d == 1234.5 && out->width == 7 && out->dec == 2);
    TakeText(&p, "abc", out);
    CHECK(out->type == T_INTEGER && out->u.i == 0);
    TakeText(&p, "12", out);
    CHECK(out->type == T_INTEGER && out->u.i == 12 && out->width == 10);
    ReleasePicture(&p);
    Item d = Date(0);
    p = Parsed(d, "");
    TakeText(&p, "31/12/2024", out);
    CHECK(out->type == T_DATE && out->u.i == kNewYearsEve);
    TakeText(&p, "31/02/2024", out);
    CHECK(out->type == T_DATE && out->u.i == 0);
    ReleasePicture(&p);
    Item l = Log(false);
    p = Parsed(l, "");
    const char* truths[] = {"t", "T", "y", "Yes"};
    const char* falsities[] = {"", "F", "n", "x"};
    for (const char* t : truths) {
        TakeText(&p, t, out);
        CHECK(out->type == T_LOGICAL && out->u.i == 1);
    }
    for (const char* t : falsities) {
        TakeText(&p, t, out);
        CHECK(out->type == T_LOGICAL && out->u.i == 0);
    }
    ReleasePicture(&p);
}

// What a keystroke did: T the text changed (and is notified), M only the caret moved, - nothing.
struct Key {
    int fieldIndex;
    const char* text;
    uint32_t start, end;
    int32_t code;
    const char* after;
    uint32_t caret;
    char what;
};

void TestKeys() {
    const char* const blank64 = "                                                                ";
    struct Field { Item v; const char* picture; } fields[] = {
        /* 0 */ {Str(blank64), ""},
        /* 1 */ {Str("          "), "@!"},
        /* 2 */ {Str("          "), "@A"},
        /* 3 */ {Str("    "), "A9N!"},
        /* 4 */ {Log(true), "Y"},
        /* 5 */ {Log(true), ""},
        /* 6 */ {Int(0), "-999"},
        /* 7 */ {Dbl(1234.5, 6, 1), "@E 9,999.99"},
        /* 8 */ {Int(0), "999"},
        /* 9 */ {Date(0), ""},
        /* 10 */ {Nil(), ""},
        /* 11 */ {Int(0), "9,999.99"},
    };
    const int32_t BS = EK_BACKSPACE, DEL = EK_DELETE;
    const std::string full64(64, 'a'), pushed = "b" + full64.substr(0, 63);
    const Key keys[] = {
        // A new field takes 64 characters of any kind, inserting.
        {0, "", 0, 0, 'a', "a", 1, 'T'},
        {0, "ac", 1, 1, '#', "a#c", 2, 'T'},
        {0, full64.c_str(), 64, 64, 'b', full64.c_str(), 0, '-'},
        {0, full64.c_str(), 0, 0, 'b', pushed.c_str(), 1, 'T'},
        // Control characters and 127 are never typed, and leave a selection alone.
        {0, "abc", 1, 1, 1, "abc", 0, '-'},
        {0, "abc", 0, 3, 26, "abc", 0, '-'},
        {0, "abc", 1, 1, 127, "abc", 0, '-'},
        // Backspace at 0 does nothing; over a selection it deletes only the selection.
        {0, "abc", 0, 0, BS, "abc", 0, '-'},
        {0, "abcd", 1, 3, BS, "ad", 1, 'T'},
        {0, "abc", 2, 2, BS, "ac", 1, 'T'},
        {0, "abc", 1, 1, DEL, "ac", 1, 'T'},
        {0, "abc", 3, 3, DEL, "abc", 0, '-'},
        {0, "abc", 1, 2, 'x', "axc", 2, 'T'},
        // @! upper-cases by the case table; @A takes letters only.
        {1, "AB", 2, 2, 'c', "ABC", 3, 'T'},
        {1, "", 0, 0, 0xF1, "\xd1", 1, 'T'},
        {2, "ab", 2, 2, '1', "ab", 0, '-'},
        {2, "ab", 2, 2, ' ', "ab", 0, '-'},
        {2, "ab", 1, 1, 'c', "acb", 2, 'T'},
        // Template positions: A letters, 9 digits, N letters and digits, ! anything upper-cased;
        // Delete is refused at A and N.
        {3, "", 0, 0, '1', "", 0, '-'},
        {3, "a", 1, 1, 'b', "a", 0, '-'},
        {3, "a1", 2, 2, '_', "a1", 0, '-'},
        {3, "a1b", 3, 3, 'z', "a1bZ", 4, 'T'},
        {3, "a1b", 0, 0, DEL, "a1b", 0, '-'},
        {3, "a1b", 2, 2, DEL, "a1b", 0, '-'},
        {3, "a1b", 1, 1, DEL, "ab", 1, 'T'},
        // Logical: Y refuses Delete and takes y/n; L takes t/f/y/n upper-cased.
        {4, "Y", 0, 0, DEL, "Y", 0, '-'},
        {4, "Y", 0, 0, 't', "Y", 0, '-'},
        {4, "Y", 0, 0, 'n', "N", 1, 'T'},
        {5, "", 0, 0, 't', "T", 1, 'T'},
        {5, "T", 0, 1, 'f', "F", 1, 'T'},
        {5, "", 0, 0, 'x', "", 0, '-'},
        {5, "T", 1, 1, 'y', "T", 0, '-'},
        // -999: "-" only at the first position, "+" never, a digit not before the sign.
        {6, "", 0, 0, '-', "-", 1, 'T'},
        {6, "5", 1, 1, '-', "5", 0, '-'},
        {6, "5", 0, 0, '+', "5", 0, '-'},
        {6, "-5", 0, 0, '7', "-5", 0, '-'},
        {6, "-5", 0, 0, DEL, "5", 0, 'T'},
        {6, "-5", 1, 1, BS, "5", 0, 'T'},
        {6, "-5", 2, 2, '1', "-51", 3, 'T'},
        // @E 9,999.99 edited as 9999.99: "," moves behind the decimal comma; full integer and
        // decimal parts take nothing; the caret skips the comma after the last integer digit.
        {7, "1234,50", 0, 0, ',', "1234,50", 5, 'M'},
        {7, "1234,50", 1, 1, '.', "1234,50", 5, 'M'},
        {7, "1234,50", 2, 2, '7', "1234,50", 0, '-'},
        {7, "1234,50", 7, 7, '1', "1234,50", 0, '-'},
        {7, "12,50", 2, 2, '3', "123,50", 3, 'T'},
        {7, "123,50", 3, 3, '4', "1234,50", 5, 'T'},
        {7, "12,5", 4, 4, '6', "12,56", 5, 'T'},
        {7, "1234,50", 4, 4, DEL, "1234,50", 0, '-'},
        {7, "1234,50", 5, 5, BS, "1234,50", 4, 'M'},
        {7, "1234,50", 5, 5, DEL, "1234,0", 5, 'T'},
        {7, "1234,50", 3, 6, BS, "123,0", 3, 'T'},
        {7, "1234,50", 4, 6, BS, "1234,0", 5, 'T'},
        {7, "1234,50", 0, 7, '5', "5,", 1, 'T'},
        {11, "1234.50", 0, 0, ',', "1234.50", 5, 'M'},
        // Without decimals a selection goes as in text.
        {8, "12", 0, 2, '5', "5", 1, 'T'},
        {8, "123", 3, 3, '4', "123", 0, '-'},
        {8, "12", 0, 0, '.', "12", 0, '-'},
        // Dates overwrite, skip the slashes, grow by one position at the end of a short text,
        // blank digits of a selection, and refuse Delete on a separator.
        {9, "  /  /", 0, 0, '3', "3 /  /", 1, 'T'},
        {9, "3 /  /", 1, 1, '1', "31/  /", 3, 'T'},
        {9, "31/12/", 6, 6, '2', "31/12/2", 7, 'T'},
        {9, "31/12/2024", 2, 2, '5', "31/12/2024", 0, '-'},
        {9, "31/12/2024", 10, 10, '5', "31/12/2024", 0, '-'},
        {9, "31/12/2024", 0, 0, DEL, " 1/12/2024", 0, 'T'},
        {9, "31/12/2024", 0, 5, BS, "  /  /2024", 0, 'T'},
        {9, "31/12/2024", 3, 3, BS, "31/12/2024", 2, 'M'},
        {9, "31/12/2024", 0, 10, '0', "0 /  /    ", 1, 'T'},
        // Any other type is inert.
        {10, "", 0, 0, 'a', "", 0, '-'},
    };
    EditPicture pictures[sizeof fields / sizeof fields[0]];
    for (size_t i = 0; i < sizeof fields / sizeof fields[0]; i++) {
        pictures[i] = EditPicture{};
        ParsePicture(&pictures[i], fields[i].picture, (uint32_t)strlen(fields[i].picture), &fields[i].v);
    }
    for (const Key& k : keys) {
        std::string text = k.text;
        EditStep s = InsertChar(&pictures[k.fieldIndex], &text, k.start, k.end, k.code);
        char what = s.textChanged ? 'T' : s.caretChanged ? 'M' : '-';
        if (what != k.what || text != k.after || (what != '-' && s.caret != k.caret)) {
            fprintf(stderr, "%s:%d: field %d [%s] %u-%u code %d: got [%s] caret %u %c, want [%s] "
                    "caret %u %c\n", __FILE__, __LINE__, k.fieldIndex, k.text, k.start, k.end,
                    k.code, text.c_str(), s.caret, what, k.after, k.caret, k.what);
            ++unit::Failures();
        }
    }
    for (EditPicture& p : pictures) ReleasePicture(&p);
}

void TestLeaving() {
    struct Case {
        Item v;
        const char* picture;
        const char* text;
        bool ok;
        const char* after;
    } cases[] = {
        {Date(0), "", "31/02/2024", false, "31/02/2024"},
        {Date(0), "", "31/12/2024", true, "31/12/2024"},
        {Date(0), "", "  /  /", true, "  /  /"},
        {Date(0), "", "  /1 /", false, "  /1 /"},
        {Log(true), "", "", true, "F"},
        {Log(true), "", "y", true, "Y"},
        {Log(true), "", "t", true, "T"},
        {Log(true), "", "x", true, "x"},
        {Dbl(0, 7, 2), "@E 9,999.99", "1.234,5", true, "1234,50"},
        {Dbl(0, 7, 2), "@E 9,999.99", "abc", true, "0,00"},
        {Str("abc"), "", "zz", true, "zz"},
    };
    for (const Case& c : cases) {
        EditPicture p = Parsed(c.v, c.picture);
        std::string text = c.text;
        CHECK_EQ(CanLoseFocus(&p, &text), c.ok);
        CHECK_TEXT(text, c.after);
        ReleasePicture(&p);
    }
}

}  // namespace

int main() {
    SetBoxRoutine(QuietBox);
    HeapCreate();
    StackInit();
    SettingsInit();
    DatesInit();
    SetDateFormat("DD/MM/YYYY", 10);
    TestTemplates();
    TestShowAndTake();
    TestKeys();
    TestLeaving();
    return unit::Result();
}
