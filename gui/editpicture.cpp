// Picture editing of entry fields without a window (gui/editpicture.h): templates from
// pictures, value to text and back through the picture engine, and the placing of every
// keystroke by the template.
#include "gui/editpicture.h"
#include "gui/object.h"
#include "lang/dates.h"
#include "lang/nation.h"
#include "lang/numtext.h"
#include "runtime/memory.h"
#include <string.h>

namespace xb {

const char* TypeLetter(const Item* v, bool wordIsNumber);   // runtime/ops_builtin.cpp

// Only the first character of the type text is kept, because every switch on valueType compares a
// single letter.
char ValueTypeOf(const Item* value) { return TypeLetter(value, true)[0]; }

static bool IsDigitChar(int32_t c) { return c >= '0' && c <= '9'; }
static bool IsAsciiLetter(int32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
static bool IsSeparator(char c) { return c == '.' || c == ','; }

static std::string TrimLeft(const std::string& s) {
    size_t i = s.find_first_not_of(' ');
    return i == std::string::npos ? std::string() : s.substr(i);
}
static std::string TrimRight(const std::string& s) {
    size_t i = s.find_last_not_of(' ');
    return i == std::string::npos ? std::string() : s.substr(0, i + 1);
}

// TRANSFORM of a value with a template (no function part).
static std::string Transform(const Item* value, const char* tpl) {
    // TransformValue hands back allocated text with its length in n. The text is copied by that
    // length and then freed here, so callers never own the buffer. A null template goes in as an
    // empty one.
    char* text = nullptr;
    uint32_t n = TransformValue(value, tpl ? tpl : "", tpl ? (uint32_t)strlen(tpl) : 0, &text);
    std::string out(text, n);
    FreeMemory(text);
    return out;
}

// The template and its length are set together because they must agree: templateLength bounds the
// positions TemplateAccepts reads and the size InsertChar cuts a text to.
static void SetTemplates(EditPicture* p, const std::string& edit) {
    p->editTemplate = StrCopy(p->editTemplate, edit.c_str());
    p->templateLength = (int32_t)edit.size();
}

// ---- templates ----------------------------------------------------------------------------

void DefaultTemplate(EditPicture* p, const Item* value) {
    // Without a display template, ShowValue passes null for an unfocused number and Transform
    // treats that as an empty template.
    FreeMemory(p->displayTemplate);
    p->displayTemplate = nullptr;
    switch (p->valueType) {
    case 'C': {
        // An empty value keeps the length the field had (a new field's 64): a template of no
        // positions would refuse every character from then on.
        uint32_t n = StrLen(value);
        if (n == 0) n = p->templateLength > 0 ? (uint32_t)p->templateLength : 64;
        SetTemplates(p, std::string(n, 'X'));
        break;
    }
    case 'D': {
        // The empty date shows the separators of the current date format with blanks for digits.
        // Turning the blanks into 9 makes a template: "  /  /  " gives "99/99/99". The separators
        // stay as literals, which TemplateAccepts matches exactly for dates.
        char empty[kDateFormatMax + 1];
        uint32_t n = DateToText(0, empty);
        std::string t(empty, n);
        for (char& c : t)
            if (c == ' ') c = '9';
        SetTemplates(p, t);
        break;
    }
    case 'L':
        SetTemplates(p, "L");
        break;
    case 'N': {
        p->isSigned = 0;
        // The width of a double counts its point, so width 16 with 2 decimals leaves 13 whole
        // digits. At least 10 are given: width 8 with 2 decimals leaves 5, raised to 10, and the
        // template is ten nines, a point and two nines.
        int32_t d = value->type & T_DOUBLE ? value->dec : 0;
        int32_t i = value->type & T_DOUBLE ? (int32_t)value->width - d - 1 : (int32_t)value->width;
        p->decimals = (int16_t)d;
        if (d == 0) {
            SetTemplates(p, std::string(i < 10 ? 10 : (size_t)i + 1, '9'));
        } else {
            if (i < 10) i = 10;
            SetTemplates(p, std::string((size_t)i, '9') + "." + std::string((size_t)d, '9'));
        }
        break;
    }
    default:
        break;
    }
}

// Splits "@functions template" at the first blank. "@E 999,999.99" sets european, keeps
// "999,999.99" for display and edits with "999999.99", so templateLength is 9 and decimals is 2.
void ParsePicture(EditPicture* p, const char* picture, uint32_t length, const Item* value) {
    p->upper = p->alpha = p->european = 0;
    p->valueType = ValueTypeOf(value);
    std::string pic = picture ? std::string(picture, length) : std::string();
    std::string tpl = pic;
    if (!pic.empty() && pic[0] == '@') {
        size_t blank = pic.find(' ');
        // The count leaves out the "@": in "@!A XXX" the blank is at 3, so two characters, "!A",
        // are taken.
        std::string functions = pic.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
        tpl = blank == std::string::npos ? std::string() : pic.substr(blank + 1);
        for (size_t i = 0; i < functions.size(); i++) {
            switch (UpperByte((uint8_t)functions[i])) {
            case '!': p->upper = 1; break;
            case 'A': p->alpha = 1; break;
            case 'E': p->european = 1; break;
            // S is stepped over together with its digits and leaves nothing in the picture.
            case 'S':
                while (i + 1 < functions.size() && IsDigitChar(functions[i + 1])) i++;
                break;
            default: break;
            }
        }
    }
    // Reached with no picture at all and with functions alone, such as "@!". The flags read above
    // stay in force beside the default template.
    if (tpl.empty()) {
        DefaultTemplate(p, value);
        return;
    }
    if (p->valueType != 'N') {
        p->isSigned = 0;
        p->decimals = 0;
        SetTemplates(p, tpl);
        return;
    }
    // A leading minus becomes an ordinary digit position, and isSigned lets TemplateAccepts take
    // "-" there. "-999.99" is edited as "9999.99", seven positions with 2 decimals.
    p->isSigned = tpl[0] == '-';
    if (p->isSigned) tpl[0] = '9';
    p->displayTemplate = StrCopy(p->displayTemplate, tpl.c_str());
    // Commas exist only in the display template. Left in the edit template, they would count as
    // positions and lengthen the text the field accepts.
    std::string edit;
    for (char c : tpl)
        if (c != ',') edit += c;
    SetTemplates(p, edit);
    size_t point = edit.find('.');
    p->decimals = (int16_t)(point == std::string::npos ? 0 : edit.size() - point - 1);
}

void ReleasePicture(EditPicture* p) {
    FreeMemory(p->editTemplate);
    FreeMemory(p->displayTemplate);
    // With the pointers null, TemplateAccepts refuses every character until a picture is parsed
    // again.
    p->editTemplate = p->displayTemplate = nullptr;
}

// ---- value and text -------------------------------------------------------------------------

std::string SetDisplayText(const EditPicture* p, const std::string& text) {
    if (!p->european) return text;
    std::string out = text;
    // The decimal point is located before any comma is turned into a point, so the two cannot be
    // confused. Without decimals no point is treated as the decimal one.
    size_t marker = p->decimals > 0 ? out.rfind('.') : std::string::npos;
    for (size_t i = 0; i < out.size(); i++) {
        if (i == marker) out[i] = ',';
        else if (out[i] == ',') out[i] = '.';
    }
    return out;
}

std::string ShowValue(const EditPicture* p, const Item* value, bool focused) {
    switch (p->valueType) {
    case 'C': {
        // Trailing blanks are dropped before the template is applied. The upper-casing works on
        // this copy, so the caller's value is not altered.
        std::string v = TrimRight(std::string(StrData(value), StrLen(value)));
        if (p->upper)
            for (char& c : v) c = (char)UpperByte((uint8_t)c);
        Item* s = NewLooseItem();
        NewStringFrom(v.data(), (uint32_t)v.size(), s);
        std::string out = Transform(s, p->editTemplate);
        ReleaseLooseItem(s);
        return out;
    }
    case 'D':
        // Only trailing blanks go. In a date each character's index is its template position, so
        // leading blanks must stay.
        return TrimRight(Transform(value, p->editTemplate));
    case 'L':
        return TrimLeft(Transform(value, p->editTemplate));
    case 'N':
        return SetDisplayText(p, TrimLeft(Transform(value, focused ? p->editTemplate : p->displayTemplate)));
    default:
        return std::string();
    }
}

void ValueOfText(const std::string& text, Item* out) {
    uint32_t length = (uint32_t)text.size();
    size_t point = text.find('.');
    uint32_t decimals = point == std::string::npos ? 0 : length - (uint32_t)point - 1;
    double v = ParseNumber(text.data(), length);
    // Fewer than 10 characters without decimals fit an int32_t, while ten digits can exceed
    // 2147483647 and become a double. "123.45" becomes a double of width 6 with 2 decimals.
    if (decimals == 0 && length < 10) SetInt(out, (int32_t)v, 10);
    else SetDouble(out, v, (uint16_t)(length > 0xFFFF ? 0xFFFF : length),
                   (uint16_t)(decimals > 0xFFFF ? 0xFFFF : decimals));
}

std::string NumericText(const EditPicture* p, const std::string& text) {
    char decimal = p->european ? ',' : '.', thousands = p->european ? '.' : ',';
    size_t marked = std::string::npos;
    // The search runs from the right and stops at a thousands separator, since a decimal mark can
    // only follow the last of those. With @E, "1.234,50" marks the comma at 5 and yields
    // "1234.50"; "1.234" marks nothing and yields "1234".
    if (p->decimals > 0)
        for (size_t i = text.size(); i-- > 0;) {
            if (text[i] == thousands) break;
            if (text[i] == decimal) {
                marked = i;
                break;
            }
        }
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (i == marked) out += '.';
        else if (text[i] != thousands) out += text[i];
    }
    return out;
}

void TakeText(const EditPicture* p, const std::string& text, Item* out) {
    switch (p->valueType) {
    case 'C':
        NewStringFrom(text.data(), (uint32_t)text.size(), out);
        break;
    case 'D':
        SetDate(out, DateFromText(text.data(), (uint32_t)text.size()));
        break;
    case 'L': {
        char c = text.empty() ? 0 : text[0];
        // Anything but t or y in either case, an empty text included, counts as false.
        SetLogical(out, c == 't' || c == 'T' || c == 'y' || c == 'Y');
        break;
    }
    case 'N':
        ValueOfText(NumericText(p, text), out);
        break;
    default:
        break;
    }
}

std::string ShowNumber(const EditPicture* p, const Item* number, const char* tpl) {
    return SetDisplayText(p, TrimLeft(Transform(number, tpl)));
}

// ---- editing ----------------------------------------------------------------------------------

uint32_t DeleteSelection(const EditPicture* p, std::string* text, uint32_t start, uint32_t end) {
    std::string& t = *text;
    if (end > t.size()) end = (uint32_t)t.size();
    if (start > end) start = end;
    switch (p->valueType) {
    case 'C':
    case 'L':
        t.erase(start, end - start);
        return start;
    case 'D':
        // Digits are blanked instead of removed so that the separators keep their positions:
        // clearing [0, 5) of "12/05/24" leaves "  /  /24".
        for (uint32_t i = start; i < end; i++)
            if (IsDigitChar(t[i])) t[i] = ' ';
        return start;
    case 'N': {
        if (p->decimals == 0) {
            t.erase(start, end - start);
            return start;
        }
        // The first separator inside the selection survives, so whole digits and decimals do not
        // run together. Removing [2, 6) from "1234.56" leaves "12.6" with the caret at 2; if the
        // selection starts on the separator, the caret lands after it.
        size_t sep = std::string::npos;
        for (uint32_t i = start; i < end && sep == std::string::npos; i++)
            if (IsSeparator(t[i])) sep = i;
        if (sep == std::string::npos) {
            t.erase(start, end - start);
            return start;
        }
        char kept = t[sep];
        t = t.substr(0, start) + kept + t.substr(end);
        return sep == start ? start + 1 : start;
    }
    default:
        return start;
    }
}

bool TemplateAccepts(const EditPicture* p, uint32_t pos, int32_t* code) {
    if ((int32_t)pos >= p->templateLength || !p->editTemplate) return false;
    char raw = p->editTemplate[pos];
    int32_t c = *code;
    char type = p->valueType;
    bool del = c == EK_DELETE, digit = IsDigitChar(c);
    switch (UpperByte((uint8_t)raw)) {
    case '!':
        if (type == 'C' && !del) *code = UpperByte((uint8_t)c);
        return true;
    case '#':
        return (type == 'C' || type == 'N') && (digit || c == '+' || c == '-' || c == ' ' || del);
    // Numeric text is not lined up with its template: in "12.34" under "999.99", index 3 is a
    // digit while the template has its point there. Digits must therefore pass.
    case '.':
        return type == 'N' && (digit || del);
    case '9':
        if (digit || del) return true;
        // Signs pass only at the first position. Both separators pass when there are decimals,
        // because InsertNumber uses them to move the caret.
        return type == 'N' && ((c == '+' && pos == 0) || (c == '-' && pos == 0 && p->isSigned) ||
                               ((c == '.' || c == ',') && p->decimals > 0));
    case 'A':
        return type == 'C' && IsAsciiLetter(c);
    case 'L':
        return type == 'L' && (del || strchr("tTfFyYnN", c) != nullptr);
    case 'N':
        return type == 'C' && (IsAsciiLetter(c) || digit);
    case 'X':
        return type == 'C';
    case 'Y':
        // strchr also finds the terminating zero, so a code of 0 must be excluded first.
        return type == 'L' && c > 0 && strchr("yYnN", c) != nullptr;
    default:
        return type == 'D' && c == (uint8_t)raw;
    }
}

static const EditStep kNoStep = {false, false, 0};
static EditStep Changed(uint32_t caret) { return EditStep{true, false, caret}; }
static EditStep Moved(uint32_t caret) { return EditStep{false, true, caret}; }

// The numeric rules at `start` (the code passed the template check).
static EditStep InsertNumber(const EditPicture* p, std::string& t, uint32_t start, int32_t code,
                             bool moved) {
    // For Backspace the caret has already stepped left, so a refusal still reports that move. This
    // is how Backspace passes over a decimal separator without removing it.
    EditStep none = moved ? Moved(start) : kNoStep;
    if (code == '+') return none;
    char at = start < t.size() ? t[start] : 0;
    if (at == '-' && code != EK_DELETE) return none;
    if (code == EK_DELETE) {
        if (IsSeparator(at) || start >= t.size()) return none;
        t.erase(start, 1);
        return Changed(start);
    }
    int32_t dec = p->decimals, len = p->templateLength;
    if (dec > 0) {
        size_t sep = t.find_first_of(".,");
        // Without a separator the whole text counts as the integer part.
        uint32_t pt = sep == std::string::npos ? (uint32_t)t.size() : (uint32_t)sep;
        // The template leaves len - dec - 1 whole digits, 3 for "999.99". Once "123.4" has them,
        // another digit up to the point is refused, and the next line likewise refuses one after
        // the point when the decimals are full.
        if (start <= pt && (int32_t)pt == len - dec - 1 && code != '.' && code != ',') return none;
        if (start > pt && (int32_t)(t.size() - pt - 1) >= dec) return none;
        // A typed separator is not inserted; it moves the caret past the existing one, from 1 to 4
        // in "123.45".
        if (code == '.' || code == ',') {
            uint32_t caret = pt + 1 > t.size() ? (uint32_t)t.size() : pt + 1;
            return caret == start && !moved ? kNoStep : Moved(caret);
        }
    }
    t.insert(t.begin() + start, (char)code);
    if ((int32_t)t.size() > len) t.resize((size_t)len);
    uint32_t caret = start + 1;
    // When the integer part has just been filled, the caret hops over the separator: typing 5 at 2
    // in "12.34" under "999.99" gives "125.34" with the caret at 4.
    if (dec > 0 && (int32_t)caret == len - dec - 1 && caret < t.size() && IsSeparator(t[caret]))
        caret++;
    return Changed(caret);
}

EditStep InsertChar(const EditPicture* p, std::string* text, uint32_t start, uint32_t end,
                    int32_t code) {
    std::string& t = *text;
    // Control characters (other than Backspace) are never typed into a field.
    if ((code >= 0 && code < 32 && code != EK_BACKSPACE) || code == 127) return kNoStep;
    if (start > t.size()) start = (uint32_t)t.size();
    if (end > t.size()) end = (uint32_t)t.size();
    if (end < start) std::swap(start, end);
    bool selectionGone = false;
    if (start != end) {
        // The selection goes before the new character is tested, so even a refused character
        // leaves a changed text. Backspace and Delete are finished at this point.
        start = DeleteSelection(p, text, start, end);
        if (code == EK_BACKSPACE || code == EK_DELETE) return Changed(start);
        selectionGone = true;
    }
    bool moved = false;
    // Backspace is handled as Delete one position to the left, so both share the template check
    // and the rules of each type.
    if (code == EK_BACKSPACE) {
        if (start == 0) return kNoStep;
        start--;
        moved = true;
        code = EK_DELETE;
    }
    // What a refusal reports depends on what has already happened: a removed selection, a caret
    // moved by Backspace, or nothing.
    EditStep none = selectionGone ? Changed(start) : moved ? Moved(start) : kNoStep;
    // Under @A only letters get through. EK_DELETE is negative and lies outside all three ranges,
    // so deleting still works.
    if (p->alpha && p->valueType == 'C' &&
        ((code >= 32 && code <= 64) || (code >= 91 && code <= 96) || code > 122))
        return none;
    if (!TemplateAccepts(p, start, &code)) return none;
    if (p->valueType == 'L' && code > 0 && strchr("fnty", code)) code -= 'a' - 'A';
    uint32_t len = (uint32_t)p->templateLength;
    switch (p->valueType) {
    case 'C':
    case 'L':
        if (code == EK_DELETE) {
            if (start >= t.size()) return none;
            t.erase(start, 1);
            return Changed(start);
        }
        if (p->upper && p->valueType == 'C') code = UpperByte((uint8_t)code);
        t.insert(t.begin() + start, (char)code);
        // Inserting pushes the tail right and what exceeds the template is dropped: X typed at 1
        // in a full "ABC" gives "AXB". In a one-position logical field, T typed before "F"
        // replaces it.
        if (t.size() > len) t.resize(len);
        return Changed(start + 1);
    case 'D': {
        // Dates are overwritten, not inserted into, so a caret at the end of a short text needs a
        // blank to write over.
        if (start == t.size() && t.size() < len) t += ' ';
        if (start >= t.size()) return none;
        if (code == EK_DELETE) {
            t[start] = ' ';
            return Changed(start);
        }
        t[start] = (char)code;
        uint32_t caret = start + 1;
        // The caret skips a separator: after the second digit of "12/  /  " it goes from 2 to 3.
        if (caret < t.size() && t[caret] != ' ' && !IsDigitChar(t[caret])) caret++;
        return Changed(caret);
    }
    case 'N': {
        EditStep s = InsertNumber(p, t, start, code, moved);
        // Removing the selection altered the text even if InsertNumber refused the character, so
        // the step must report a text change.
        if (selectionGone) s.textChanged = true, s.caretChanged = false;
        return s;
    }
    default:
        return none;
    }
}

bool CanLoseFocus(const EditPicture* p, std::string* text) {
    std::string& t = *text;
    switch (p->valueType) {
    case 'D':
        // A text that gives no date holds the focus only while it still contains a digit. A fully
        // blank date may be left.
        if (DateFromText(t.data(), (uint32_t)t.size()) != 0) return true;
        for (char c : t)
            if (IsDigitChar(c)) return false;
        return true;
    case 'L':
        if (t.empty()) t = "F";
        else if (strchr("yntf", t[0])) t[0] = (char)(t[0] - ('a' - 'A'));
        return true;
    case 'N': {
        Item* n = NewLooseItem();
        // The text is turned into a value and shown again, the same route TakeText and ShowValue
        // use, so the field ends up with the template's form of the number, European separators
        // included.
        ValueOfText(NumericText(p, t), n);
        t = ShowNumber(p, n, p->editTemplate);
        ReleaseLooseItem(n);
        return true;
    }
    default:
        return true;
    }
}

}  // namespace xb
