// Picture editing of entry fields, without a window: the templates a picture gives a value,
// the text a value shows (edit template while focused, display template otherwise, European
// separators), the value a text gives back, and every typed character, Backspace and Delete
// placed by the template with the caret rules of each value type. TEdit (gui/edit_win32.cpp)
// keeps the state and the window text; everything here works on plain strings.
#pragma once
#include "runtime/item.h"
#include <stdint.h>
#include <string>

namespace xb {

// Internal key codes of InsertChar: Delete is negative so that it never collides with ".".
enum : int32_t { EK_BACKSPACE = 8, EK_DELETE = -46 };

struct EditPicture {
    char* editTemplate;          // the template in force while typing (numbers: no commas)
    char* displayTemplate;       // numbers: the template as written, for the unfocused field
    int32_t templateLength;      // of the edit template: the longest text the field accepts
    int32_t isSigned;            // a numeric template began with "-"
    int32_t upper, alpha, european;   // @!, @A, @E
    int16_t decimals;            // places after the "." of a numeric template
    char valueType;              // "C", "N", "D", "L"; any other letter is inert
    uint8_t pad;
};
static_assert(sizeof(EditPicture) == 32, "EditPicture layout");

// The letter VALTYPE gives: "C", "N", "D", "L", or another letter for every other type.
char ValueTypeOf(const Item* value);

// The templates from a picture (null or empty: none) for `value`, whose type letter becomes
// the picture's value type. A picture without a template part takes the default template of
// the type and clears the display template.
void ParsePicture(EditPicture* p, const char* picture, uint32_t length, const Item* value);
void DefaultTemplate(EditPicture* p, const Item* value);
// Frees the templates.
void ReleasePicture(EditPicture* p);

// The text `value` shows (numbers by the edit or the display template, after focus).
std::string ShowValue(const EditPicture* p, const Item* value, bool focused);
// The value a text gives back, in *out (a string value is made for type C).
void TakeText(const EditPicture* p, const std::string& text, Item* out);
// The text as plain number text: thousands separators removed, the decimal one made ".".
std::string NumericText(const EditPicture* p, const std::string& text);
// A number through a template (null counts as ""), leading blanks removed, then shown.
std::string ShowNumber(const EditPicture* p, const Item* number, const char* tpl);
// With @E: "." and "," swapped, so 1,234.50 shows as 1.234,50.
std::string SetDisplayText(const EditPicture* p, const std::string& text);
// VAL of a text, as the runtime's VAL makes it (width, decimals, INTEGER below width 10).
void ValueOfText(const std::string& text, Item* out);

// Removes [start, end) by the type's rule; answers the new caret.
uint32_t DeleteSelection(const EditPicture* p, std::string* text, uint32_t start, uint32_t end);

// Whether template position `pos` accepts `code` (a character or EK_DELETE); "!" on type C
// upper-cases *code.
bool TemplateAccepts(const EditPicture* p, uint32_t pos, int32_t* code);

// One typed character, Backspace or Delete at the selection [start, end) of *text.
struct EditStep {
    bool textChanged;            // the text is set again and the change notified
    bool caretChanged;           // only the caret moved
    uint32_t caret;
};
EditStep InsertChar(const EditPicture* p, std::string* text, uint32_t start, uint32_t end,
                    int32_t code);

// Whether the field may give up the focus with *text, normalising it where the type says so
// (logical letters upper-cased, an empty logical "F", a number re-shown by the edit template).
bool CanLoseFocus(const EditPicture* p, std::string* text);

}  // namespace xb
