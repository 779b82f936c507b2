// TControl: the native base of everything with a position on a form: construction with its
// font and cursor, bounds and client size, the caption (kept by the control itself while there
// is no window), visibility, Enabled, hints, Click, and the messages every control registers.
#include "gui/application.h"
#include "gui/control.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <string.h>

namespace xb {

// Gives controls their creation and teardown, the kControlOps table and the script messages. Most
// setters check their receiver and argument, then act through the control's operation table, so a
// derived class can replace a step. Repainting goes through the invalidate slot, which here marks
// the control's rectangle in the parent window. Caption reads and writes travel as window messages
// through Perform and end in CaptionHandler unless a derived table replaces that path. The
// outer-size setters and the client-size setters share the two pending flags: the first clear
// them, the second set them.
void FreeNativeMemory(TObject* o);   // gui/component.cpp

// ---- construction -----------------------------------------------------------------------------

static void ControlFontChanged(void* context, TGraphic*) {
    TControl* c = static_cast<TControl*>(context);
    // Goes through the control's own table, so a derived control can react first; the edit field
    // remeasures its height there.
    OpsOf(c)->fontChanged(c);
}

void CreateControl(TObject* self, TObject* owner) {
    TControl* c = static_cast<TControl*>(self);
    // Set before the inherited create, so whatever runs there already sees the object as a
    // control.
    c->kind.IsControl = 1;
    kComponentOps.create(self, owner);
    c->Color = -6;
    c->ControlStyle = 0xAA;
    c->Enabled = c->Visible = c->ParentColor = 1;
    c->Font = static_cast<TFont*>(NewOwnedGraphic(g_fontClass, ControlFontChanged, c));
    // The class function leaves a new cursor object in the return item; its native part is taken
    // from there and constructed here without an owner.
    ClassFunction(g_cursorClass);
    c->Cursor = static_cast<TCursor*>(NativeOf(ReturnItem()));
    c->Cursor->ops->create(c->Cursor, nullptr);
    c->Cursor->constructed = 1;
    // The control keeps the cursor's memory: a script that destroys the TCursor leaves an
    // object the control still reads (and frees with itself).
    c->Cursor->holds++;
    // The cursor was only passing through the return item; clearing it keeps the cursor from
    // standing there as an answer.
    ReturnItem()->type = T_NIL;
    // An owning form is itself the parent form; any other owning control passes on the form it
    // belongs to, so nested controls share one ParentForm.
    if (owner && owner->kind.IsForm) c->ParentForm = reinterpret_cast<TForm*>(owner);
    else if (owner && owner->kind.IsControl) c->ParentForm = static_cast<TControl*>(owner)->ParentForm;
}

void DestroyControl(TObject* self) {
    TControl* c = static_cast<TControl*>(self);
    if (c->Font) DestroyNative(c->Font);
    c->Font = nullptr;
    // The field is cleared before the cursor is destroyed, so nothing that runs meanwhile can
    // reach it through the control.
    if (TCursor* k = c->Cursor) {
        c->Cursor = nullptr;
        DestroyNative(k);
        // Gives back the hold taken in CreateControl; the memory is freed here only if that was
        // the last one.
        if (--k->holds == 0) FreeNativeMemory(k);
    }
    AppForgetControl(c);
    FreeMemory(c->captionBuffer);
    FreeMemory(c->Hint);
    c->captionBuffer = c->Hint = nullptr;
    // The script values the control holds. A new held field needs an entry here, or its reference
    // is not given back.
    Item** held[] = {&c->Cargo,       &c->OnClick,     &c->OnDblClick,   &c->OnMouseEnter,
                     &c->OnMouseLeave, &c->OnMouseDown, &c->OnMouseMove,  &c->OnMouseUp,
                     &c->OnMouseWheel, &c->OnMove,      &c->OnResize,     &c->clickBlock,
                     &c->clickArg};
    for (Item** h : held) HeldRelease(h);
    // The inherited destroy comes last, after everything this level added in CreateControl has
    // been released.
    kComponentOps.destroy(self);
}

// ---- the virtual operations of a control without window ------------------------------------

// A windowless control is drawn by its parent: its rectangle there is invalidated.
static void InvalidateControl(TControl* self, bool keepBackground) {
    TWinControl* p = self->Parent;
    // Without a parent window there is nothing on the screen to invalidate, which is normal while
    // a form is still being built.
    if (!p || !p->Handle) return;
    // In the parent's client coordinates, with right and bottom exclusive: Left 10, Top 20, Width
    // 100 and Height 30 give 10, 20, 110, 50.
    RECT r = {self->Left, self->Top, self->Left + self->Width, self->Top + self->Height};
    // The background is erased only if the caller does not keep it and the control is not flagged
    // opaque; an opaque control would flicker from it.
    InvalidateRect(p->Handle, &r, !keepBackground && !(self->ControlStyle & CSF_OPAQUE));
}

// Fills the colour, visibility and font slots alike. It dispatches through the table, so a derived
// invalidate is used, and false lets the background be erased.
static void Redraw(TControl* self) { OpsOf(self)->invalidate(self, false); }
// Fills slots that need no action here, so callers can call them without testing for null.
static void NoChange(TControl*) {}

// Runs an event of a control from native code: an unwind out of it stays pending.
static void Fire(Item* block, TControl* c) { KeepUnwind(EventEval(block, c)); }

void ControlMouseEnter(TControl* self) { Fire(self->OnMouseEnter, self); }
void ControlMouseLeave(TControl* self) { Fire(self->OnMouseLeave, self); }

// Click: the hint goes, then the native callbacks, the extra block and OnClick.
void ControlClick(TControl* self) {
    AppCancelHint();
    // Each callback below may destroy the control, so the hold is asked after each one before self
    // is read again.
    ObjectHold hold(self);
    if (self->clickSlot.fn) self->clickSlot.fn(self->clickSlot.context, self);
    if (hold.Gone()) return;
    if (self->clickBlock) {
        Item arg;
        HeldGet(&self->clickArg, &arg);
        KeepUnwind(EventEvalFor(self->clickBlock, self, &arg, 1));
        if (hold.Gone()) return;
    }
    if (self->click2Slot.fn)
        self->click2Slot.fn(self->click2Slot.context, self->click2Slot.context2, self);
    if (hold.Gone()) return;
    Fire(self->OnClick, self);
}

static RECT ClientRectOf(TControl* self) { return RECT{0, 0, self->Width, self->Height}; }
// ClientExtraWidth is the part of the outer width outside the client area: Width 120 with an extra
// of 4 answers 116.
static int32_t ClientWidthOf(TControl* self) { return self->Width - self->ClientExtraWidth; }

static void StoreBounds(TControl* self, int32_t left, int32_t top, int32_t width, int32_t height) {
    // Unchanged bounds return here, which saves two repaints.
    if (self->Left == left && self->Top == top && self->Width == width && self->Height == height)
        return;
    // InvalidateControl reads the bounds from the fields, so the old place must be invalidated
    // before they change and the new place after. Moving Left from 10 to 50 at Width 30 repaints
    // 10 to 40, then 50 to 80.
    Redraw(self);
    self->Left = left;
    self->Top = top;
    self->Width = width;
    self->Height = height;
    Redraw(self);
}

static void SetText(TControl* self, const char* text) {
    // Sent as a message, so the table decides where the caption is kept; for a windowless control
    // that is captionBuffer. Null is sent as an empty string.
    Perform(self, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
    // AcceleratorOf answers 0 for null, so the text can be passed on unchecked.
    self->accelerator = AcceleratorOf(text);
}

void ControlSetVisible(TControl* self, bool visible) {
    // Both sides are compared as booleans, so visibleChanged runs only on a real change.
    if ((self->Visible != 0) == visible) return;
    self->Visible = visible;
    OpsOf(self)->visibleChanged(self);
}

static void NoZOrder(TControl*, bool) {}

// The component tree's own insertion and removal (kComponentOps is another file's table, so
// this one reaches it at run time).
static void InsertComponent(TComponent* self, TComponent* child) {
    kComponentOps.insertComponent(self, child);
}
static void RemoveComponent(TComponent* self, TComponent* child) {
    kComponentOps.removeComponent(self, child);
}

// The caption messages of a control that keeps its caption itself.
static LRESULT CaptionHandler(TControl* self, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A control that was never given a caption has a null buffer and counts as length 0.
    size_t n = self->captionBuffer ? strlen(self->captionBuffer) : 0;
    switch (msg) {
    case WM_SETTEXT:
        // StrCopy receives the old buffer and its answer replaces the field, so a pointer to the
        // old caption must not be used afterwards.
        self->captionBuffer = StrCopy(self->captionBuffer, (const char*)lParam);
        return TRUE;
    case WM_GETTEXT: {
        // wParam is the buffer size including the ending zero. Size 0 has to be refused here,
        // because wParam - 1 is unsigned and would wrap to a huge count.
        if (wParam == 0 || !lParam) return 0;
        // Caption "Save" has n 4: a buffer of 10 receives all 4 characters, a buffer of 3 receives
        // "Sa" and the zero, and 2 is answered.
        size_t k = n < wParam - 1 ? n : wParam - 1;
        memcpy((char*)lParam, self->captionBuffer ? self->captionBuffer : "", k);
        ((char*)lParam)[k] = 0;
        return (LRESULT)k;
    }
    case WM_GETTEXTLENGTH:
        return (LRESULT)n;
    }
    return 0;
}

static LRESULT PerformControl(TControl* self, UINT msg, WPARAM wParam, LPARAM lParam) {
    // With no window to send to, the message goes straight to the default handler, which in this
    // table is CaptionHandler.
    return OpsOf(self)->defaultHandler(self, msg, wParam, lParam);
}

LRESULT Perform(TControl* c, UINT msg, WPARAM wParam, LPARAM lParam) {
    return OpsOf(c)->perform(c, msg, wParam, lParam);
}


// ---- services -----------------------------------------------------------------------------------

char* CaptionOf(TControl* c) {
    // Length and text are both asked through Perform, so this works with or without a window. The
    // caller owns the answer and gives it back with FreeMemory.
    LRESULT n = Perform(c, WM_GETTEXTLENGTH, 0, 0);
    if (n < 0) n = 0;
    // Zeroed and one byte longer than the text, so an empty caption is a terminated string
    // although WM_GETTEXT is not sent for it.
    char* text = (char*)AllocZeroed((size_t)n + 1);
    if (n > 0) Perform(c, WM_GETTEXT, (WPARAM)n + 1, (LPARAM)text);
    return text;
}

static MessageName s_setBounds = {"SETBOUNDS"};

// With a linked script object the change is sent as SETBOUNDS, so a script class can override it;
// if none does, Msg_SETBOUNDS receives it and calls the same slot. Without a link the slot is
// called directly.
void SetBoundsOverridable(TControl* c, int32_t left, int32_t top, int32_t width, int32_t height) {
    if (!c->link) {
        OpsOf(c)->setBounds(c, left, top, width, height);
        return;
    }
    // The script's SetBounds may destroy the control, so it is held until the send is over.
    ObjectHold hold(c);
    Item args[4] = {IntItem(left), IntItem(top), IntItem(width), IntItem(height)};
    Item* object = NewLooseItem(c->link);
    KeepUnwind(SendMessageTo(object, s_setBounds, args, 4));
    ReleaseLooseItem(object);
}

// ---- messages -------------------------------------------------------------------------------------

static TControl* Self() { return ReceiverAs<TControl>(); }

// The value of a numeric setter: a missing one raises kind 1, a non-numeric one reads as 0.
static bool SetterInt(int32_t* out) {
    if (!SetterArg()) return false;
    *out = ParamLong(1);
    return true;
}

// Argument n of SetBounds, SetPos and SetSize: missing or non-numeric keeps `current`.
static int32_t BoundArg(uint16_t n, int32_t current) {
    Item* it = ParamItem(n, M_NUMERIC);
    return it ? ItemLong(it) : current;
}

// The size setters' rule: a change of the outer size cancels that dimension's pending client
// size, a position change does not.
static void ApplyBounds(TControl* c, int32_t l, int32_t t, int32_t w, int32_t h) {
    // Both tests must run before SetBoundsOverridable, which changes the Width and Height they
    // compare with.
    if (w != c->Width) c->pendingClientWidth = 0;
    if (h != c->Height) c->pendingClientHeight = 0;
    SetBoundsOverridable(c, l, t, w, h);
}

// The field is a template argument, so each instance is a plain function without parameters that
// fits the message table.
template <int32_t TControl::*F> void BoundGetter() {
    if (TControl* c = Self()) ReturnLong(c->*F);
}
// _Left, _Top, _Width, _Height: the overridable SetBounds with the other three unchanged.
template <int32_t TControl::*F> void BoundSetter() {
    TControl* c = Self();
    int32_t v;
    if (!c || !SetterInt(&v)) return;
    UnwindScope scope;
    // Starts from the current bounds and replaces the one F names: setting Width to 200 on a
    // control at 10, 20 sized 100 by 30 passes 10, 20, 200, 30.
    int32_t b[4] = {c->Left, c->Top, c->Width, c->Height};
    int32_t TControl::*order[4] = {&TControl::Left, &TControl::Top, &TControl::Width,
                                   &TControl::Height};
    for (int i = 0; i < 4; i++)
        if (order[i] == F) b[i] = v;
    ApplyBounds(c, b[0], b[1], b[2], b[3]);
    // The field is read back instead of answering v, since the setter may settle on another value;
    // an autosizing edit field keeps its own height.
    ReturnLong(c->*F);
}

static void Msg_SETBOUNDS() {
    TControl* c = Self();
    if (!c) return;
    UnwindScope scope;
    // A missing argument keeps its bound, so a single argument 5 moves the control to Left 5 and
    // changes nothing else.
    int32_t l = BoundArg(1, c->Left), t = BoundArg(2, c->Top), w = BoundArg(3, c->Width),
            h = BoundArg(4, c->Height);
    c->pendingClientWidth = c->pendingClientHeight = 0;
    // Must call the slot directly: SetBoundsOverridable would send SETBOUNDS again and recurse
    // without end.
    OpsOf(c)->setBounds(c, l, t, w, h);
    ReturnItem()->type = T_NIL;
}
static void Msg_SETPOS() {
    TControl* c = Self();
    if (!c) return;
    UnwindScope scope;
    SetBoundsOverridable(c, BoundArg(1, c->Left), BoundArg(2, c->Top), c->Width, c->Height);
    ReturnItem()->type = T_NIL;
}
static void Msg_SETSIZE() {
    TControl* c = Self();
    if (!c) return;
    UnwindScope scope;
    int32_t w = BoundArg(1, c->Width), h = BoundArg(2, c->Height);
    c->pendingClientWidth = c->pendingClientHeight = 0;
    SetBoundsOverridable(c, c->Left, c->Top, w, h);
    ReturnItem()->type = T_NIL;
}

static void Msg_CLIENTWIDTH() { if (TControl* c = Self()) ReturnLong(c->Width - c->ClientExtraWidth); }
static void Msg_CLIENTHEIGHT() { if (TControl* c = Self()) ReturnLong(c->Height - c->ClientExtraHeight); }
// _ClientWidth / _ClientHeight: the outer size follows natively and the client size stays
// pending until the frame is known (or a later change of that outer size cancels it).
static void Msg__CLIENTWIDTH() {
    TControl* c = Self();
    int32_t n;
    if (!c || !SetterInt(&n)) return;
    if (c->Width - c->ClientExtraWidth != n) {
        // With ClientExtraWidth 4, asking for 200 makes the outer width 204. The slot is called
        // directly, so no SETBOUNDS message is sent, whose handler would clear pending flags.
        OpsOf(c)->setBounds(c, c->Left, c->Top, n + c->ClientExtraWidth, c->Height);
        c->pendingClientWidth = 1;
    }
    ReturnLong(n);
}
static void Msg__CLIENTHEIGHT() {
    TControl* c = Self();
    int32_t n;
    if (!c || !SetterInt(&n)) return;
    if (c->Height - c->ClientExtraHeight != n) {
        OpsOf(c)->setBounds(c, c->Left, c->Top, c->Width, n + c->ClientExtraHeight);
        c->pendingClientHeight = 1;
    }
    ReturnLong(n);
}

static void Msg_ALIGN() { if (TControl* c = Self()) ReturnLong(c->Align); }
static void Msg__ALIGN() {
    TControl* c = Self();
    int32_t v;
    if (!c || !SetterInt(&v)) return;
    UnwindScope scope;
    c->Align = (uint8_t)v;
    // A parent with a window lays its children out again at once; without one there is no layout
    // to redo yet.
    if (TWinControl* p = c->Parent)
        if (p->Handle) OpsOf(p)->realign(p);
    ReturnLong(c->Align);
}

static void Msg_CAPTION() {
    TControl* c = Self();
    if (!c) return;
    char* text = CaptionOf(c);
    ReturnString(text);
    FreeMemory(text);
}
static void Msg__CAPTION() {
    TControl* c = Self();
    if (!c || !SetterArg()) return;
    UnwindScope scope;
    const char* t = ParamString(1);
    // Through the slot, because a derived class may do more with the text; the edit field turns it
    // into its value.
    OpsOf(c)->setText(c, t ? t : "");
    ReturnString(t ? t : "");
}

static void Msg_ENABLED() { if (TControl* c = Self()) ReturnLogical(c->Enabled); }
static void Msg__ENABLED() {
    TControl* c = Self();
    if (!c || !SetterArg()) return;
    UnwindScope scope;
    // Reduced to 0 or 1 so that the comparison finds real changes only.
    int32_t v = ParamLogical(1) ? 1 : 0;
    if (c->Enabled != v) {
        c->Enabled = v;
        OpsOf(c)->enabledChanged(c);
    }
    ReturnLogical(v);
}

static void Msg_VISIBLE() {
    TControl* c = Self();
    if (!c) return;
    TWinControl* w = AsWin(c);
    // With a window the system is asked, and IsWindowVisible is false also while a parent is
    // hidden, so the answer can differ from the Visible field.
    ReturnLogical(w && w->Handle ? IsWindowVisible(w->Handle) : c->Visible);
}
static void Msg__VISIBLE() {
    TControl* c = Self();
    if (!c || !SetterArg()) return;
    UnwindScope scope;
    bool v = ParamLogical(1) != 0;
    OpsOf(c)->setVisible(c, v);
    ReturnLogical(v);
}

static void Msg_HINT() { if (TControl* c = Self()) ReturnString(c->Hint ? c->Hint : ""); }
static void Msg__HINT() {
    TControl* c = Self();
    if (!c || !SetterArg()) return;
    const char* t = ParamString(1);
    // The control keeps its own copy, and a null parameter becomes an empty hint.
    c->Hint = StrCopy(c->Hint, t ? t : "");
    OpsOf(c)->hintChanged(c);
    ReturnString(c->Hint);
}

// Answers the script object linked to a native one; with no object or no link the return item
// stays as it is.
static void AnswerObject(TObject* o) {
    if (o && o->link) *ReturnItem() = *o->link;
}
static void Msg_FONT() { if (TControl* c = Self()) AnswerObject(c->Font); }
static void Msg_CURSOR() { if (TControl* c = Self()) AnswerObject(c->Cursor); }

static void Msg_CARGO() { if (TControl* c = Self()) HeldAnswer(&c->Cargo); }

// One line gives two entries: adjacent string literals are joined, so "ONCLICK" reads the field
// and "_ONCLICK" sets it.
#define XB_EVENT(NAME, FIELD)                                      \
    {NAME, EventGetter<TControl, &TControl::FIELD>},               \
    {"_" NAME, EventSetter<TControl, &TControl::FIELD>}

// A name with a leading underscore is the setter of the property without it. Cursor and Font can
// be read but not replaced, so their setters raise an error.
static const Message kControlMessages[] = {
    {"ALIGN", Msg_ALIGN},             {"_ALIGN", Msg__ALIGN},
    {"CAPTION", Msg_CAPTION},         {"_CAPTION", Msg__CAPTION},
    {"CARGO", Msg_CARGO},             {"_CARGO", ValueSetter<TControl, &TControl::Cargo>},
    {"CLIENTHEIGHT", Msg_CLIENTHEIGHT}, {"_CLIENTHEIGHT", Msg__CLIENTHEIGHT},
    {"CLIENTWIDTH", Msg_CLIENTWIDTH}, {"_CLIENTWIDTH", Msg__CLIENTWIDTH},
    {"CURSOR", Msg_CURSOR},           {"_CURSOR", RaiseReadOnlyError},
    {"ENABLED", Msg_ENABLED},         {"_ENABLED", Msg__ENABLED},
    {"FONT", Msg_FONT},               {"_FONT", RaiseReadOnlyError},
    {"HEIGHT", BoundGetter<&TControl::Height>}, {"_HEIGHT", BoundSetter<&TControl::Height>},
    {"LEFT", BoundGetter<&TControl::Left>},     {"_LEFT", BoundSetter<&TControl::Left>},
    {"TOP", BoundGetter<&TControl::Top>},       {"_TOP", BoundSetter<&TControl::Top>},
    {"WIDTH", BoundGetter<&TControl::Width>},   {"_WIDTH", BoundSetter<&TControl::Width>},
    {"HINT", Msg_HINT},               {"_HINT", Msg__HINT},
    XB_EVENT("ONCLICK", OnClick),     XB_EVENT("ONDBLCLICK", OnDblClick),
    XB_EVENT("ONMOUSEDOWN", OnMouseDown), XB_EVENT("ONMOUSEENTER", OnMouseEnter),
    XB_EVENT("ONMOUSELEAVE", OnMouseLeave), XB_EVENT("ONMOUSEMOVE", OnMouseMove),
    XB_EVENT("ONMOUSEUP", OnMouseUp), XB_EVENT("ONMOUSEWHEEL", OnMouseWheel),
    XB_EVENT("ONMOVE", OnMove),       XB_EVENT("ONRESIZE", OnResize),
    {"SETBOUNDS", Msg_SETBOUNDS},     {"SETPOS", Msg_SETPOS},
    {"SETSIZE", Msg_SETSIZE},
    {"VISIBLE", Msg_VISIBLE},         {"_VISIBLE", Msg__VISIBLE},
};
#undef XB_EVENT

// Filled by position, so the entries must stay in the member order of ControlOps.
const ControlOps kControlOps = {
    {{&kComponentOps, "TControl", CreateControl, DestroyControl, kControlMessages,
      CountOf(kControlMessages)},
     InsertComponent, RemoveComponent},
    Redraw,           // colorChanged
    NoChange,         // enabledChanged
    InvalidateControl,
    NoChange,         // hintChanged
    ControlMouseEnter,
    ControlMouseLeave,
    Redraw,           // visibleChanged
    ControlClick,
    Redraw,           // fontChanged
    ClientRectOf,
    ClientWidthOf,
    StoreBounds,
    SetText,
    ControlSetVisible,
    NoZOrder,
    PerformControl,
    CaptionHandler,
};

}  // namespace xb
