// TEdit: the entry field over the system "Edit" control. The control only shows the text, the
// caret and the selection: every character and Delete is placed here by the picture rules of
// gui/editpicture.h, the value is taken back from the text after every change, the numeric
// display follows the focus, and a field whose text is no valid value keeps the focus.
#include "gui/edit.h"
#include "gui/form.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <string.h>

namespace xb {

// Lets the system control draw while this code decides the content. A typed character passes from
// WmChar through KeyEvent to TypeCode, which applies the picture, replaces the changed text and
// calls NotifyChange; that stores the text as the value and tells the host, the native owner and
// OnChange. In the other direction SetValue stores a value, parses the picture for it and writes
// the text. Value and window text are thus two forms of one state, and EditTakeText carries the
// text back into the value.
static TEdit* AsEdit(TWinControl* c) { return static_cast<TEdit*>(c); }
static TEdit* Self() { return ReceiverAs<TEdit>(); }

// byRef is an item the block can change; KeyEvent uses it to read back the key code. An unwind out
// of the block stays pending.
static void Fire(Item* block, TControl* c, const Item* args = nullptr, uint16_t n = 0,
                 Item* byRef = nullptr) {
    KeepUnwind(EventEval(block, c, args, n, byRef));
}

static bool HasFocus(const TEdit* e) { return e->Handle && GetFocus() == e->Handle; }
// strchr also finds the ending zero of its string, so without the second test a valueType of 0
// would count as editable.
static bool Edited(const TEdit* e) { return strchr("CNDL", e->picture.valueType) && e->picture.valueType; }

static std::string WindowText(TEdit* e) {
    char* text = CaptionOf(e);
    std::string s(text);
    FreeMemory(text);
    return s;
}

// The window text without touching the value.
static void PlainSetText(TEdit* e, const std::string& text) {
    // Sends the message itself instead of using the setText slot, which in this class is
    // EditSetText and would assign the value and notify.
    Perform(e, WM_SETTEXT, 0, (LPARAM)text.c_str());
}

static void SelectAll(TEdit* e) {
    // 0 and -1 select the whole text; the second message then brings the caret into view.
    SendMessageA(e->Handle, EM_SETSEL, 0, -1);
    SendMessageA(e->Handle, EM_SCROLLCARET, 0, 0);
}

// ---- value, picture and text --------------------------------------------------------------------

// The value; NIL (an empty slot) is a value too, of type "U": the field is then inert.
static const Item* ValueOf(const TEdit* e) {
    static const Item kNil = {};
    return e->value ? e->value : &kNil;
}

static void Parse(TEdit* e) {
    // The parsed picture depends on the value as well as on the picture string, so this must run
    // again after either changes and before the text is shown.
    Item* pic = e->Picture;
    bool text = pic && IsString(pic);
    ParsePicture(&e->picture, text ? StrData(pic) : "", text ? StrLen(pic) : 0, ValueOf(e));
}

static void ShowValueNow(TEdit* e) {
    // The focus is passed on because a numeric field shows different text while it is edited.
    // Without a window nothing is shown; EditCreateWnd calls this again once there is one.
    if (e->Handle) PlainSetText(e, ShowValue(&e->picture, ValueOf(e), HasFocus(e)));
}

void EditTakeText(TEdit* e) {
    // Without a window there is no text to read, and a value that is not of type C, N, D or L is
    // never rebuilt from text.
    if (!e->Handle || !Edited(e)) return;
    Item* v = NewLooseItem();
    TakeText(&e->picture, WindowText(e), v);
    HeldSet(&e->value, v);
    ReleaseLooseItem(v);
}

// A numeric field with a display template shown again by a template, from its text.
static void ShowNumberFromText(TEdit* e, const char* tpl) {
    if (!e->Handle || e->picture.valueType != 'N' || !e->picture.displayTemplate) return;
    Item* n = NewLooseItem();
    // Reads the number from the window text into a loose item, so the held value is not touched by
    // a mere change of display.
    ValueOfText(NumericText(&e->picture, WindowText(e)), n);
    PlainSetText(e, ShowNumber(&e->picture, n, tpl));
    ReleaseLooseItem(n);
}

static void SetValue(TEdit* e, const Item* v) {
    // The order matters: Parse reads the value just stored, and ShowValueNow uses the picture just
    // parsed.
    HeldSet(&e->value, v);
    Parse(e);
    ShowValueNow(e);
}

// The text changed: the value follows, then the host, the native owner and OnChange hear it.
static void NotifyChange(TEdit* e) {
    ObjectHold hold(e);
    // Comes first, so that every listener already finds the new value.
    EditTakeText(e);
    if (e->Host) OpsOf(e->Host)->hostNotify(e->Host, e, WM_SETTEXT, 0, 0);
    // The host and the native callback may each destroy the field, so the hold is asked before it
    // is read again.
    if (hold.Gone()) return;
    if (e->changeSlot.fn) e->changeSlot.fn(e->changeSlot.context, e);
    if (!hold.Gone()) Fire(e->OnChange, e);
}

void EditSetCaption(TEdit* e, const Item* value) {
    ObjectHold hold(e);
    SetValue(e, value);
    TForm* f = FormOf(e);
    if (!(f && (f->formFlags & FF_SHOWING))) NotifyChange(e);
    // A listener may have destroyed the field or its window, and both are needed below.
    if (hold.Gone() || !e->Handle) return;
    // Takes back what the picture made of the value, then a numeric field with a display template
    // is shown from that: by the edit template with the focus, by the display template without it.
    EditTakeText(e);
    if (e->picture.valueType == 'N' && e->picture.displayTemplate)
        PlainSetText(e, ShowNumber(&e->picture, ValueOf(e),
                                   HasFocus(e) ? e->picture.editTemplate : e->picture.displayTemplate));
}

void EditValue(TEdit* e, Item* out) {
    EditTakeText(e);
    HeldGet(&e->value, out);
}

void EditSetPicture(TEdit* e, const char* picture) {
    Item* v = NewLooseItem();
    NewStringFrom(picture ? picture : "", picture ? (uint32_t)strlen(picture) : 0, v);
    HeldSet(&e->Picture, v);
    ReleaseLooseItem(v);
    Parse(e);
    ShowValueNow(e);
}

static void ApplyMargins(TEdit* e) {
    // One message carries both margins, left in the low word and right in the high word, so a
    // change of either sends both. Without a window they wait for EditCreateWnd.
    if (e->Handle)
        SendMessageA(e->Handle, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELPARAM(e->LeftMargin, e->RightMargin));
}

void EditSetMargins(TEdit* e, int32_t left, int32_t right) {
    e->LeftMargin = left;
    e->RightMargin = right;
    ApplyMargins(e);
}

void EditSetPasswordChar(TEdit* e, uint8_t ch) {
    e->PasswordChar = ch;
    // Without a window the character is only stored; EditCreateWnd sends it later.
    if (!e->Handle) return;
    SendMessageA(e->Handle, EM_SETPASSWORDCHAR, ch, 0);
    RepaintWindow(e, true);
}

// The text changed from `before` by a keystroke: only the part that differs is replaced, so
// the control redraws and scrolls as little as for a character it took itself.
static void ReplaceChanged(TEdit* e, const std::string& before, const std::string& after) {
    // From "1250" to "1,250" the common head is 1 and the common tail 3, so the middle is "," and
    // it is inserted at position 1 with nothing selected.
    size_t head = 0, n = before.size() < after.size() ? before.size() : after.size();
    while (head < n && before[head] == after[head]) head++;
    // The tail is limited to n - head so that both ends cannot claim the same characters: "11" to
    // "111" has head 2 and tail 0, and one character is added at the end.
    size_t tail = 0;
    while (tail < n - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) tail++;
    std::string middle = after.substr(head, after.size() - tail - head);
    SendMessageA(e->Handle, EM_SETSEL, head, before.size() - tail);
    // FALSE keeps the replacement out of the system control's undo.
    SendMessageA(e->Handle, EM_REPLACESEL, FALSE, (LPARAM)middle.c_str());
}

// One typed character, Backspace (8) or Delete (EK_DELETE) through the picture.
static void TypeCode(TEdit* e, int32_t code) {
    if (e->ReadOnly || !e->Handle) return;
    DWORD start = 0, end = 0;
    SendMessageA(e->Handle, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    // InsertChar changes text in place, so the old text is kept for ReplaceChanged to compare
    // with.
    std::string before = WindowText(e), text = before;
    EditStep step = InsertChar(&e->picture, &text, start, end, code);
    if (!step.textChanged && !step.caretChanged) return;
    if (step.textChanged) ReplaceChanged(e, before, text);
    // Set after the replacement, which leaves the caret behind the inserted part and not where the
    // picture wants it.
    SendMessageA(e->Handle, EM_SETSEL, step.caret, step.caret);
    SendMessageA(e->Handle, EM_SCROLLCARET, 0, 0);
    // Last, because a listener may destroy the field. A step that only moved the caret is no
    // change and notifies nobody.
    if (step.textChanged) NotifyChange(e);
}

// ---- text height and bounds -----------------------------------------------------------------------

static void MeasureText(TEdit* e) {
    // The screen's device context is enough for the metrics, so the height can be measured before
    // there is a window, as CreateEdit does.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle(e->Font));
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    // The earlier font is selected back before the release, so the device context does not go back
    // with this field's font in it.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    e->textHeight = tm.tmHeight + 2;
}

static int32_t AutoHeight(const TEdit* e) {
    // A font 16 high gives textHeight 18, and so 17 without a border, 22 with a plain border and
    // 24 with the 3D one.
    if (!e->BorderStyle) return e->textHeight - 1;
    return e->textHeight + (e->border3D ? 6 : 4);
}

static void EditSetBounds(TControl* self, int32_t left, int32_t top, int32_t width, int32_t height) {
    TEdit* e = static_cast<TEdit*>(self);
    // While AutoSize is on, the height asked for is ignored, whether it comes from native code or
    // from a script.
    if (e->AutoSize) height = AutoHeight(e);
    kWinControlOps.setBounds(self, left, top, width, height);
}

static void Remeasure(TEdit* e) {
    MeasureText(e);
    // The old Height passed here does not matter: callers come here with AutoSize on, and
    // EditSetBounds puts the new automatic height in its place.
    SetBoundsOverridable(e, e->Left, e->Top, e->Width, e->Height);
}

static void EditFontChanged(TControl* self) {
    TEdit* e = static_cast<TEdit*>(self);
    // With AutoSize off textHeight is left as it was; turning AutoSize on measures it anew.
    if (e->AutoSize) Remeasure(e);
    kWinControlOps.fontChanged(self);
}

static void EditSetText(TControl* self, const char* text) {
    // The text is wrapped as a string value, so native callers of setText take the same path as a
    // script's assignment, change notification included.
    Item* v = NewLooseItem();
    NewStringFrom(text ? text : "", text ? (uint32_t)strlen(text) : 0, v);
    EditSetCaption(static_cast<TEdit*>(self), v);
    ReleaseLooseItem(v);
}

// ---- window -----------------------------------------------------------------------------------------

static void EditCreateParams(TWinControl* self, CreateParamsRec* p) {
    TEdit* e = AsEdit(self);
    DefaultCreateParams(self, p);
    WrapSystemClass(p, "Edit");
    if (e->BorderStyle) {
        // The 3D border is an extended style and the plain one a normal style, so only one of them
        // is set.
        if (e->border3D) p->exStyle |= WS_EX_CLIENTEDGE;
        else p->style |= WS_BORDER;
    }
    static const DWORD kAlign[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
    // Alignment indexes the table, and a value outside it falls back to left.
    p->style |= kAlign[e->Alignment < 3 ? e->Alignment : 0] | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
}

static void EditCreateWnd(TWinControl* self) {
    TEdit* e = AsEdit(self);
    kWinControlOps.createWnd(self);
    // The messages below need the window that the inherited call creates.
    if (!e->Handle) return;
    SendMessageA(e->Handle, EM_SETPASSWORDCHAR, e->PasswordChar, 0);
    ApplyMargins(e);
    // The value assigned before the window existed is shown now, then taken back, so that it
    // agrees with what the picture displays.
    ShowValueNow(e);
    EditTakeText(e);
}

// Brings the value up to date before navigation goes on, since the focus has not necessarily left
// the field yet.
static void EditBeforeNavigate(TWinControl* self) { EditTakeText(AsEdit(self)); }

static bool EditCanLoseFocus(TWinControl* self) {
    TEdit* e = AsEdit(self);
    if (!e->Handle) return true;
    std::string text = WindowText(e), before = text;
    bool ok = CanLoseFocus(&e->picture, &text);
    // CanLoseFocus may correct the text; it is written back only if it differs, because setting it
    // again would lose the caret position.
    if (text != before) PlainSetText(e, text);
    TForm* f = FormOf(e);
    // A rejected text is selected for retyping, except on a form whose Cancel is set. The refusal
    // itself is answered in both cases.
    if (!ok && !(f && f->Cancel)) SelectAll(e);
    return ok;
}

// ---- keys -------------------------------------------------------------------------------------------

static bool CtrlDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// Ctrl+C, Ctrl+V and Ctrl+X as the clipboard messages.
static const struct { WPARAM key; UINT msg; } kClipboardKeys[] = {
    {'C', WM_COPY}, {'V', WM_PASTE}, {'X', WM_CUT},
};

// The keys that reach the key-down of every control (navigation, OnKeyDown, the system
// control's caret movement); every other key only looks for a menu shortcut.
static const WPARAM kPassedKeys[] = {
    VK_ESCAPE, VK_TAB, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_PRIOR, VK_NEXT,
    VK_RETURN,
};

static bool Passed(WPARAM key) {
    // The function keys have consecutive virtual key codes, so a range test covers them.
    if (key >= VK_F1 && key <= VK_F24) return true;
    for (WPARAM k : kPassedKeys)
        if (k == key) return true;
    return false;
}

// OnKeyDown with the code by reference: the code the block left (0 for a non-number).
static int32_t KeyEvent(TEdit* e, int32_t code, bool* gone) {
    // gone is written only when a block runs, so callers must set it to false first.
    if (!e->OnKeyDown) return code;
    ObjectHold hold(e);
    Item ref = IntItem(code);
    Fire(e->OnKeyDown, e, nullptr, 0, &ref);
    *gone = hold.Gone();
    // ref is a local item and can be read even if the block destroyed the field. A block that
    // changes 97 to 65 has 'A' typed instead of 'a'.
    return (ref.type & M_NUMERIC) ? ItemLong(&ref) : 0;
}

// The order decides who gets a key: the native owner first, then the clipboard keys, Delete, the
// passed keys and last the menu shortcuts. Typed characters are not placed here but in WmChar.
static LRESULT EditKeyDown(TWinControl* self, WPARAM key, LPARAM data) {
    TEdit* e = AsEdit(self);
    ObjectHold hold(e);
    if (e->keySlot.fn) {
        e->keySlot.fn(e->keySlot.context, &key);
        if (hold.Gone() || key == 0) return 0;
    }
    if (CtrlDown())
        for (const auto& k : kClipboardKeys)
            if (k.key == key) {
                // Sent as messages to the field's own window, so the password and read-only rules
                // of WmCopy, WmCut and WmPaste apply to the keys too.
                if (e->Handle) SendMessageA(e->Handle, k.msg, 0, 0);
                return 0;
            }
    if (key == VK_DELETE) {
        bool gone = false;
        int32_t code = KeyEvent(e, VK_DELETE, &gone);
        // Delete happens only if the block left the code unchanged; any other code cancels it.
        if (!gone && code == VK_DELETE) TypeCode(e, EK_DELETE);
        return 0;
    }
    if (Passed(key)) {
        // Enter may move on or run script code, so the value is taken from the text before the key
        // is passed on.
        if (key == VK_RETURN) EditTakeText(e);
        return NativeKeyDown(e, key, data);
    }
    MenuShortcutKey(e, key);
    return 0;
}

static LRESULT WmChar(TWinControl* self, WPARAM w, LPARAM) {
    TEdit* e = AsEdit(self);
    // These characters arrive after EditKeyDown has dealt with their keys; 3, 22 and 24 are what
    // Ctrl+C, Ctrl+V and Ctrl+X produce. Without this they would reach OnKeyDown a second time and
    // then the picture.
    static const WPARAM kSwallowed[] = {VK_TAB, VK_ESCAPE, VK_RETURN, 3, 22, 24};
    for (WPARAM k : kSwallowed)
        if (w == k) return 0;
    bool gone = false;
    // Backspace comes this way too, as character 8.
    int32_t code = KeyEvent(e, (int32_t)(uint8_t)w, &gone);
    if (!gone) TypeCode(e, code);
    return 0;
}

// ---- clipboard, focus and mouse ------------------------------------------------------------------

static LRESULT SystemThenNotify(TEdit* e, UINT msg, WPARAM w, LPARAM l) {
    // A read-only field drops the change before the system control sees it.
    if (e->ReadOnly) return 0;
    LRESULT r = OpsOf(e)->defaultHandler(e, msg, w, l);
    // The system control has changed the text by itself, so NotifyChange must bring the value in
    // line. The window is tested again because it may be gone by now.
    if (e->Handle) NotifyChange(e);
    return r;
}

static LRESULT WmCopy(TWinControl* self, WPARAM w, LPARAM l) {
    TEdit* e = AsEdit(self);
    // A password field does not put its text on the clipboard; WmCut refuses for the same reason.
    return e->PasswordChar ? 0 : OpsOf(e)->defaultHandler(e, WM_COPY, w, l);
}
static LRESULT WmCut(TWinControl* self, WPARAM w, LPARAM l) {
    TEdit* e = AsEdit(self);
    return e->PasswordChar ? 0 : SystemThenNotify(e, WM_CUT, w, l);
}
static LRESULT WmPaste(TWinControl* self, WPARAM w, LPARAM l) { return SystemThenNotify(AsEdit(self), WM_PASTE, w, l); }
static LRESULT WmClear(TWinControl* self, WPARAM w, LPARAM l) { return SystemThenNotify(AsEdit(self), WM_CLEAR, w, l); }
static LRESULT WmUndo(TWinControl* self, WPARAM w, LPARAM l) { return SystemThenNotify(AsEdit(self), WM_UNDO, w, l); }
static LRESULT EmUndo(TWinControl* self, WPARAM w, LPARAM l) { return SystemThenNotify(AsEdit(self), EM_UNDO, w, l); }

static LRESULT WmSetFocus(TWinControl* self, WPARAM w, LPARAM l) {
    TEdit* e = AsEdit(self);
    ObjectHold hold(e);
    LRESULT r = InheritedMessage(&kWinControlOps, e, WM_SETFOCUS, w, l);
    // The inherited handling may run events that destroy the field or move the focus on; then the
    // display must not be switched.
    if (hold.Gone() || !HasFocus(e)) return r;
    // The edit template comes before the selection, because setting the text would drop what
    // SelectAll selected.
    ShowNumberFromText(e, e->picture.editTemplate);
    if (e->AutoSelect) SelectAll(e);
    return r;
}

static LRESULT WmKillFocus(TWinControl* self, WPARAM w, LPARAM l) {
    TEdit* e = AsEdit(self);
    ObjectHold hold(e);
    // Taken before the inherited handling, so that events run by it find the current value.
    EditTakeText(e);
    LRESULT r = InheritedMessage(&kWinControlOps, e, WM_KILLFOCUS, w, l);
    // The display template returns only if the field did not get the focus back during the
    // inherited handling.
    if (!hold.Gone() && !e->Focused) ShowNumberFromText(e, e->picture.displayTemplate);
    return r;
}

static LRESULT WmLButtonDown(TWinControl* self, WPARAM w, LPARAM l) {
    TEdit* e = AsEdit(self);
    ObjectHold hold(e);
    // Remembered before the inherited handling gives the field the focus. The click itself sets
    // the caret and drops the selection, so the click that brings the focus selects everything
    // again, while later clicks place the caret as usual.
    bool had = HasFocus(e);
    LRESULT r = InheritedMessage(&kWinControlOps, e, WM_LBUTTONDOWN, w, l);
    if (!hold.Gone() && !had && HasFocus(e) && e->AutoSelect) SelectAll(e);
    return r;
}

static const WinMessage kEditHandlers[] = {
    {WM_CHAR, WmChar},           {WM_CLEAR, WmClear},       {WM_COPY, WmCopy},
    {WM_CUT, WmCut},             {WM_KILLFOCUS, WmKillFocus}, {WM_LBUTTONDOWN, WmLButtonDown},
    {WM_PASTE, WmPaste},         {WM_SETFOCUS, WmSetFocus}, {WM_UNDO, WmUndo},
    {EM_UNDO, EmUndo},
};

// ---- construction --------------------------------------------------------------------------------

static void CreateEdit(TObject* self, TObject* owner) {
    TEdit* e = static_cast<TEdit*>(self);
    // Comes first: it makes the font and cursor used below, and the assignments after it replace
    // its defaults.
    CreateWinControl(self, owner);
    e->ControlStyle = 0x2A0;
    e->BorderStyle = 1;
    e->border3D = 1;
    e->Width = 120;
    e->AutoSize = 1;
    // Needs the font. AutoHeight in turn needs the text height measured here and the border fields
    // set above.
    MeasureText(e);
    e->Height = AutoHeight(e);
    e->TabKeys = TK_UP_PREV | TK_DOWN_NEXT | TK_ENTER_NEXT;
    OpsOf(e)->setTabStop(e, true);
    e->AutoSelect = 1;
    e->ParentColor = 0;
    e->Color = -6;
    OpsOf(static_cast<TControl*>(e))->colorChanged(e);
    e->Cursor->id = (uint16_t)-4;
    e->ThemeClass = L"Edit";
    Item* v = NewLooseItem();
    NewStringFrom("", 0, v);
    HeldSet(&e->Picture, v);
    // The first value is a string of 64 blanks, so a new field can be typed into before anything
    // is assigned; with an empty slot it would be inert.
    char blanks[64];
    memset(blanks, ' ', sizeof blanks);
    NewStringFrom(blanks, sizeof blanks, v);
    HeldSet(&e->value, v);
    ReleaseLooseItem(v);
    // Last, because it reads both the picture string and the value stored just above.
    Parse(e);
}

static void DestroyEdit(TObject* self) {
    TEdit* e = static_cast<TEdit*>(self);
    ReleasePicture(&e->picture);
    Item** held[] = {&e->Picture, &e->value, &e->OnChange};
    for (Item** h : held) HeldRelease(h);
    // The inherited destroy follows once the picture and the held items of this class are
    // released.
    DestroyWinControl(self);
}

// ---- messages -------------------------------------------------------------------------------------

static void Msg_ALIGNMENT() { if (TEdit* e = Self()) ReturnLong(e->Alignment); }
static void Msg__ALIGNMENT() {
    TEdit* e = Self();
    int32_t v;
    if (!e || !SetterNumber(&v)) return;
    UnwindScope scope;
    // A value out of range is ignored and the present one answered: setting 7 on a right-aligned
    // field returns 1.
    if (v >= 0 && v <= 2 && v != e->Alignment) {
        e->Alignment = (uint8_t)v;
        // The alignment is a window style that EditCreateParams sets, so the window is created
        // again to show it.
        OpsOf(e)->recreateWnd(e);
    }
    ReturnLong(e->Alignment);
}

static void Msg_AUTOSELECT() { if (TEdit* e = Self()) ReturnLogical(e->AutoSelect); }
static void Msg__AUTOSELECT() {
    TEdit* e = Self();
    int32_t v;
    if (!e || !SetterLogical(&v)) return;
    e->AutoSelect = v != 0;
    ReturnLogical(e->AutoSelect);
}

static void Msg_AUTOSIZE() { if (TEdit* e = Self()) ReturnLogical(e->AutoSize); }
static void Msg__AUTOSIZE() {
    TEdit* e = Self();
    int32_t v;
    if (!e || !SetterLogical(&v)) return;
    UnwindScope scope;
    v = v != 0;
    if (v != e->AutoSize) {
        e->AutoSize = v;
        // Turning it on adopts the font's height at once; turning it off leaves the height as it
        // is.
        if (v) Remeasure(e);
    }
    ReturnLogical(e->AutoSize);
}

static void Msg_BORDERSTYLE() { if (TEdit* e = Self()) ReturnLong(e->BorderStyle); }
static void Msg__BORDERSTYLE() {
    TEdit* e = Self();
    int32_t v;
    if (!e || !SetterNumber(&v)) return;
    UnwindScope scope;
    if ((v == 0 || v == 1) && v != e->BorderStyle) {
        e->BorderStyle = (uint8_t)v;
        OpsOf(e)->recreateWnd(e);
        // The automatic height depends on the border: with textHeight 18, going from a 3D border
        // to none changes it from 24 to 17.
        if (e->AutoSize) Remeasure(e);
    }
    ReturnLong(e->BorderStyle);
}

// Answers the held value with its own type, where the inherited message answers the caption as a
// string.
static void Msg_CAPTION() { if (TEdit* e = Self()) HeldAnswer(&e->value); }
static void Msg__CAPTION() {
    TEdit* e = Self();
    Item* v = e ? SetterArg() : nullptr;
    if (!v) return;
    UnwindScope scope;
    // EditSetCaption runs event blocks, so the answer comes from this copy and not from the
    // parameter. It is the value as assigned, not as the picture changed it.
    Item* copy = NewLooseItem(v);
    EditSetCaption(e, copy);
    *ReturnItem() = *copy;
    ReleaseLooseItem(copy);
}

// Serves both margins through a member pointer; an unchanged margin sends nothing to the window.
static void MarginSetter(int32_t TEdit::*field) {
    TEdit* e = Self();
    int32_t v;
    if (!e || !SetterNumber(&v)) return;
    if (e->*field != v) {
        e->*field = v;
        ApplyMargins(e);
    }
    ReturnLong(v);
}
static void Msg_LEFTMARGIN() { if (TEdit* e = Self()) ReturnLong(e->LeftMargin); }
static void Msg__LEFTMARGIN() { MarginSetter(&TEdit::LeftMargin); }
static void Msg_RIGHTMARGIN() { if (TEdit* e = Self()) ReturnLong(e->RightMargin); }
static void Msg__RIGHTMARGIN() { MarginSetter(&TEdit::RightMargin); }

static void AnswerPasswordChar(const TEdit* e) {
    char text[2] = {(char)e->PasswordChar, 0};
    ReturnString(text);
}
static void Msg_PASSWORDCHAR() { if (TEdit* e = Self()) AnswerPasswordChar(e); }
static void Msg__PASSWORDCHAR() {
    TEdit* e = Self();
    Item* v = e ? SetterArg() : nullptr;
    if (!v) return;
    if (!IsString(v)) {
        GuiError(1, 2);
        return;
    }
    // Only the first byte counts, and an empty string stores 0, which turns the password display
    // off.
    uint8_t ch = StrLen(v) ? (uint8_t)StrData(v)[0] : 0;
    if (ch != e->PasswordChar) EditSetPasswordChar(e, ch);
    AnswerPasswordChar(e);
}

static void Msg_PICTURE() { if (TEdit* e = Self()) HeldAnswer(&e->Picture); }
static void Msg__PICTURE() {
    TEdit* e = Self();
    Item* v = e ? SetterArg() : nullptr;
    if (!v) return;
    // NIL resets the picture to an empty string and a string replaces it; any other type leaves it
    // as it is, and the answer shows the picture in force.
    if (v->type == T_NIL) {
        Item* empty = NewLooseItem();
        NewStringFrom("", 0, empty);
        HeldSet(&e->Picture, empty);
        ReleaseLooseItem(empty);
    } else if (IsString(v)) {
        HeldSet(&e->Picture, v);
    }
    Parse(e);
    ShowValueNow(e);
    HeldAnswer(&e->Picture);
}

static void Msg_READONLY() { if (TEdit* e = Self()) ReturnLogical(e->ReadOnly); }
static void Msg__READONLY() {
    TEdit* e = Self();
    int32_t v;
    if (!e || !SetterLogical(&v)) return;
    UnwindScope scope;
    // Both fields are set together, so a read-only field also stops taking the focus.
    e->ReadOnly = e->NoFocus = v != 0;
    if (e->ReadOnly) FocusLeaving(e);
    ReturnLogical(e->ReadOnly);
}

static void Selection(TEdit* e, DWORD* start, DWORD* end) {
    *start = *end = 0;
    // Without a window both positions stay 0, so the getters answer 0.
    if (e->Handle) SendMessageA(e->Handle, EM_GETSEL, (WPARAM)start, (LPARAM)end);
}
static void Msg_SELSTART() {
    TEdit* e = Self();
    if (!e) return;
    DWORD s, n;
    Selection(e, &s, &n);
    ReturnLong((int32_t)s);
}
static void Msg__SELSTART() {
    TEdit* e = Self();
    int32_t v;
    if (!e || !SetterNumber(&v)) return;
    // Equal start and end only place the caret and drop any selection, so a script sets SelStart
    // before SelLength.
    if (e->Handle) SendMessageA(e->Handle, EM_SETSEL, (WPARAM)v, (LPARAM)v);
    ReturnLong(v);
}
static void Msg_SELLENGTH() {
    TEdit* e = Self();
    if (!e) return;
    DWORD s, n;
    Selection(e, &s, &n);
    ReturnLong((int32_t)(n - s));
}
static void Msg__SELLENGTH() {
    TEdit* e = Self();
    int32_t v;
    if (!e || !SetterNumber(&v)) return;
    if (e->Handle) {
        DWORD s, n;
        Selection(e, &s, &n);
        // The length counts from the present start: start 2 and length 3 select 2 to 5. The length
        // -1 selects to the end of the text.
        SendMessageA(e->Handle, EM_SETSEL, s, v == -1 ? -1 : (LPARAM)(s + v));
        SendMessageA(e->Handle, EM_SCROLLCARET, 0, 0);
    }
    ReturnLong(v);
}

static const Message kEditMessages[] = {
    {"ALIGNMENT", Msg_ALIGNMENT},       {"_ALIGNMENT", Msg__ALIGNMENT},
    {"AUTOSELECT", Msg_AUTOSELECT},     {"_AUTOSELECT", Msg__AUTOSELECT},
    {"AUTOSIZE", Msg_AUTOSIZE},         {"_AUTOSIZE", Msg__AUTOSIZE},
    {"BORDERSTYLE", Msg_BORDERSTYLE},   {"_BORDERSTYLE", Msg__BORDERSTYLE},
    {"CAPTION", Msg_CAPTION},           {"_CAPTION", Msg__CAPTION},
    {"LEFTMARGIN", Msg_LEFTMARGIN},     {"_LEFTMARGIN", Msg__LEFTMARGIN},
    {"RIGHTMARGIN", Msg_RIGHTMARGIN},   {"_RIGHTMARGIN", Msg__RIGHTMARGIN},
    {"ONCHANGE", EventGetter<TEdit, &TEdit::OnChange>},
    {"_ONCHANGE", EventSetter<TEdit, &TEdit::OnChange>},
    {"PASSWORDCHAR", Msg_PASSWORDCHAR}, {"_PASSWORDCHAR", Msg__PASSWORDCHAR},
    {"PICTURE", Msg_PICTURE},           {"_PICTURE", Msg__PICTURE},
    {"READONLY", Msg_READONLY},         {"_READONLY", Msg__READONLY},
    {"SELSTART", Msg_SELSTART},         {"_SELSTART", Msg__SELSTART},
    {"SELLENGTH", Msg_SELLENGTH},       {"_SELLENGTH", Msg__SELLENGTH},
};

// Begins as a copy of the inherited table, so a slot not assigned here keeps the windowed
// control's behaviour. kWinControlOps must therefore be filled before this runs at startup.
static WinControlOps EditOps() {
    WinControlOps o = kWinControlOps;
    o.parent = &kWinControlOps;
    o.className = "TEdit";
    o.create = CreateEdit;
    o.destroy = DestroyEdit;
    o.messages = kEditMessages;
    o.messageCount = CountOf(kEditMessages);
    o.fontChanged = EditFontChanged;
    o.setBounds = EditSetBounds;
    o.setText = EditSetText;
    o.beforeNavigate = EditBeforeNavigate;
    o.createParams = EditCreateParams;
    o.createWnd = EditCreateWnd;
    o.canLoseFocus = EditCanLoseFocus;
    o.handlers = kEditHandlers;
    o.handlerCount = CountOf(kEditHandlers);
    o.keyDown = EditKeyDown;
    return o;
}
const WinControlOps kEditOps = EditOps();

// The class record and this function refer to each other: the record names it as the class
// function, and calling it answers through the record.
static void Native_TEDIT() { ClassFunction(g_editClass); }
GuiClass g_editClass = {&kEditOps, sizeof(TEdit), Native_TEDIT, 0, nullptr};

XB_SYMBOLS SymbolRecord kEditNatives[] = {{}, {"TEDIT", 0, {Native_TEDIT}}};

}  // namespace xb
