// The object bridge: native GUI objects and their language objects, how a GUI class becomes
// a class of the object system, the services native code uses to call back into scripts,
// the component tree, and the rules every file of gui/ and print/ lives by.
//
// ---- Lifetime rules (for every GUI, graphics and printing class) ------------------------------
//
// Pairs. Every scriptable object exists twice: a native object (zero-filled memory from the
// allocator, beginning with TObject) and a language object (an object of the object system
// whose value header's `native` points back). The class function makes both and links them.
//
// What roots a language object. The native object's `link` is a loose item holding a copy
// of the language object: while the native object exists, its language object is alive for
// the collector whatever the scripts do. Nothing else in native code may keep a language
// value in a plain C variable across a call into the language or a value creation: held
// values (event blocks, Cargo, texts handed back to scripts) are loose items too (HeldSet).
//
// When a native object is freed. Only through Free or a `Destroy` message, never by the
// collector: dropping the last script reference to a live pair frees nothing (the link
// keeps it). Destruction runs the destructor chain from the most derived class to TObject
// (TComponent's part removes it from its owner and frees the owned components, last first,
// each through its language object's `Destroy`), then TObject's part unlinks: the language
// object's native pointer is cleared and the link released. The language object stays
// alive while scripts still refer to it; any message to it then raises GuiError kind 21.
// The memory itself is returned when no native frame is using the object any more: code
// that calls into the language on behalf of an object (an event, an overridable operation)
// holds it with ObjectHold, and an object destroyed during its own handler or event is
// freed when the outermost hold on it ends. After an event, code asks its hold Gone()
// before touching the object again.
//
// How an unwind crosses native frames. A BREAK, or an error unwinding to a RECOVER, comes
// back from a call into the language as the break marker (the BREAK value in the return
// item). Code that may answer it to its caller (a message handler called from p-code) does
// so at once. Code that may not (a window procedure, a destructor chain, anything with
// native state to finish) calls KeepUnwind: the unwind is kept pending, its value held, and
// the native code finishes its work. While an unwind is pending no further event block is
// evaluated. The dialect frame that entered the native code (the message loop's `Run`,
// `ShowModal`, `ProcessMessages`, a dialog's `Execute`, or any message handler that ran
// native code which kept one) calls ResumeUnwind when control is back in it, which sets the
// break marker again so the unwind continues to its RECOVER. QUIT never unwinds (it ends the
// program through the shut-down from where it is), and an error report under the default
// handler ends the run as the error system says.
#pragma once
#include "lang/classes.h"
#include "runtime/vm.h"
#include <stdint.h>

namespace xb {

struct TObject;
struct TComponent;
struct TList;
struct TWinControl;

// ---- the virtual-operation tables ------------------------------------------------------------
// One static table per class. A derived class's table extends its parent's (a struct
// deriving from ObjectOps or ComponentOps) and names the parent's table, so the chains below
// need no run-time type information. `create` is the native constructor proper (it runs the
// parent's first); `destroy` the destructor proper (it runs the parent's last). The messages
// are RegisterMethods as data: building a class registers the parent's table, then these,
// so a name the parent registered gets this class's handler.

// One message of a class: upper-case name, handler on the send frame (lang/classes.h).
// A read-only property binds its "_X" to RaiseReadOnlyError.
struct Message {
    const char* name;
    Entry handler;
};

struct ObjectOps {
    const ObjectOps* parent;     // null for TObject
    const char* className;       // stored in ClassName by the constructor chain; "TForm"
    void (*create)(TObject* self, TObject* owner);
    void (*destroy)(TObject* self);
    const Message* messages;
    uint16_t messageCount;
};

struct ComponentOps : ObjectOps {
    void (*insertComponent)(TComponent* self, TComponent* child);
    void (*removeComponent)(TComponent* self, TComponent* child);
};

// The message table of an array: {ARRAY, COUNT(ARRAY)}.
template <size_t N> constexpr uint16_t CountOf(const Message (&)[N]) { return (uint16_t)N; }

// ---- the native objects ---------------------------------------------------------------------
// Kind flags: each constructor sets its family's flag to 1, so a flag tells whether any
// native object belongs to that family.
struct KindFlags {
    int32_t IsComponent, IsControl, IsForm, IsMainMenu, IsPopupMenu, IsSpeedButton,
        IsWinControl, IsPicture, IsIcon, IsBitmap, IsJPeg, IsGif;
};
static_assert(sizeof(KindFlags) == 48, "twelve 32-bit kind flags");

struct TObject {
    const ObjectOps* ops;
    Item* link;                  // held copy of the language object; null without one
    const char* ClassName;
    KindFlags kind;
    int32_t constructed;         // Create has run
    int32_t holds;               // ObjectHold nesting
    int32_t destroyed;           // the destructor chain has run; freed when holds is 0
};
static_assert(sizeof(TObject) == 72, "TObject layout");

enum : uint8_t { CF_CREATING_MAIN = 1, CF_DESTROYING = 8 };

struct TComponent : TObject {
    TList* Components;           // owned components; made at the first insertion
    uint8_t flags;               // CF_*
    TComponent* Owner;
    TWinControl* Parent;         // the windowed control containing this one
};
static_assert(sizeof(TComponent) == 88, "TComponent layout");

extern const ObjectOps kObjectOps;        // Create and Destroy
extern const ComponentOps kComponentOps;  // adds nothing to the messages

// ---- classes --------------------------------------------------------------------------------
// A scriptable class: its operations, its native size and its class function. The handle is
// built once, by the first call of the class function, and forgotten at shut-down.
struct GuiClass {
    const ObjectOps* ops;
    uint32_t size;               // bytes of the native object
    Entry classFunction;         // the creator function of derived classes
    uint16_t handle;             // 0 until built
    GuiClass* nextBuilt;
};

// The body of every class function (`static void Native_TFORM() { ClassFunction(s_form); }`):
// allocates the native object zero-filled with its table installed, builds the class on first
// use, and leaves the new language object, linked both ways, in the return item.
void ClassFunction(GuiClass& cls);
// A native object of the class without language object (owned sub-objects, TList).
TObject* NewNative(const ObjectOps* ops, uint32_t size);
// A pair of the class made by its class function and constructed natively with `owner` (the
// class's own create, no language constructor run); its native object. The return item is
// left NIL: the native object's link holds the language object.
TObject* NewConstructed(GuiClass& cls, TObject* owner);
// The link hook of every GUI class: the native object's link now holds `object`.
void LinkNative(Item* object, void* native);

// ---- native objects of values and parameters -----------------------------------------------
// The native object of an object Item (dereferenced here), null for anything else.
TObject* NativeOf(const Item* it);
// The native object of parameter n of the current call, n = 0 for the receiver.
TObject* NativeParam(uint16_t n);
// The receiver of a message handler, ready to use: null after raising GuiError kind 21 when
// the pair was destroyed or never constructed (the handler then returns at once).
TObject* Receiver();
template <typename T> T* ReceiverAs() { return static_cast<T*>(Receiver()); }
// Parameter n as the language object it is, or null when absent or not an object.
Item* ObjectParam(uint16_t n);
// The steps of every `Create([oOwner])`: the receiver's pair constructed with parameter 1 as
// its owner (ignored when it is no component), once; a second Create changes nothing. Answers
// the receiver, with *fresh telling whether this call constructed it; null after GuiError 21.
// The handler then answers the receiver's language object (AnswerSelf).
TObject* ConstructReceiver(bool* fresh);
void AnswerSelf(TObject* o);

// ---- holding objects across calls into the language -----------------------------------------
class ObjectHold {
public:
    explicit ObjectHold(TObject* o);
    ~ObjectHold();
    bool Gone() const { return obj_->destroyed != 0; }
    ObjectHold(const ObjectHold&) = delete;
    ObjectHold& operator=(const ObjectHold&) = delete;
private:
    TObject* obj_;
};

// ---- destruction ----------------------------------------------------------------------------
// Runs the destructor chain and frees the object (at once, or when its last hold ends).
void DestroyNative(TObject* o);
// Free(obj): through its language object's `Destroy` when it has one (an override runs first;
// the native destruction still happens when the override does not reach the inherited
// one), otherwise DestroyNative. Answers 0 or the break marker of the `Destroy` call.
uint16_t Free(TObject* o);

// ---- held values (event blocks, Cargo) ------------------------------------------------------
// `*slot` is a loose item or null. HeldSet releases it and holds a copy of v (null v or NIL:
// empty); HeldGet copies the held value into out, NIL when empty.
void HeldSet(Item** slot, const Item* v);
void HeldGet(Item* const* slot, Item* out);
void HeldRelease(Item** slot);

// Message handlers for event properties and any held value, over a member of T:
//   {"ONCLICK", EventGetter<TButton, &TButton::OnClick>},
//   {"_ONCLICK", EventSetter<TButton, &TButton::OnClick>}
// The event setter releases the old block; a block is held, NIL empties, anything else
// empties and raises GuiError kind 1. The value setter (Cargo) holds any value.
void EventSet(Item** slot);
void ValueSet(Item** slot);
void HeldAnswer(Item* const* slot);
template <typename T, Item* T::*F> void EventGetter() {
    if (T* o = ReceiverAs<T>()) HeldAnswer(&(o->*F));
}
template <typename T, Item* T::*F> void EventSetter() {
    if (T* o = ReceiverAs<T>()) EventSet(&(o->*F));
}
template <typename T, Item* T::*F> void ValueSetter() {
    if (T* o = ReceiverAs<T>()) ValueSet(&(o->*F));
}

// ---- calling into the language --------------------------------------------------------------
// Evaluates an event block (a held block, or null: nothing is evaluated) with the sender's
// language object, then n further values, then, when byRef is given, a reference to a held
// Item starting as *byRef whose value is copied back into *byRef afterwards. Answers 0 (the
// block's value in the return item) or the break marker. No block runs while an unwind is
// pending, nor for a sender without language object.
uint16_t EventEval(Item* block, TObject* sender, const Item* args = nullptr, uint16_t n = 0,
                   Item* byRef = nullptr);
// The same on behalf of the sender but with the n values alone (a block that is given its
// own argument, as a control's extra click block is).
uint16_t EventEvalFor(Item* block, TObject* sender, const Item* args, uint16_t n);

// A message name interned once: `static MessageName s_setFocus = {"SETFOCUS"};`.
struct MessageName {
    const char* text;            // upper case
    DynamicSymbol* sym;
};
DynamicSymbol* SymbolOf(MessageName& m);
// Sends the message to a language object with n arguments: 0 (answer in the return item) or
// the break marker.
uint16_t SendMessageTo(Item* receiver, MessageName& m, const Item* args = nullptr, uint16_t n = 0);

// ---- pending unwinds --------------------------------------------------------------------------
// KeepUnwind(status): for the break marker, holds the BREAK value (the return item), clears
// vm.unwind and marks the unwind pending (a second one while pending is dropped: the first
// wins). Answers status. ResumeUnwind: when one is pending, puts its value back in the return
// item, sets vm.unwind and answers the break marker; otherwise 0.
uint16_t KeepUnwind(uint16_t status);
bool UnwindPending();
uint16_t ResumeUnwind();

// ---- texts in allocator memory --------------------------------------------------------------
// A copy of text in `old` reallocated (old may be null); null text empties to "".
char* StrCopy(char* old, const char* text);
// s (may be null) with tail appended, reallocated.
char* StrAppend(char* s, const char* tail);
// A text property's setter: parameter 1 copied into *field and answered; without a text
// GuiError kind 1 and nothing changes (false).
bool TextSetter(char** field);

// ---- the GUI error --------------------------------------------------------------------------
// Raises the GUI subsystem's error: sub-code 6000 + kind, subsystem "GUI", the text of the
// kind in the language `g_guiLanguage` chooses (1 Spanish, anything else English), with
// `name` where the text has one; gencode 1 or 2 for kinds 1 and 2, else 0; no flags; the
// operation is the running message's name. Answers 0 when the error block returned, or the
// break marker (vm.unwind set, as a handler must).
uint16_t GuiError(int kind, uint16_t severity, const char* name = nullptr);
// Every GuiError raised so far: a step that calls another can tell whether that one already
// reported its own failure.
extern uint32_t g_guiErrorsRaised;
extern int32_t g_guiLanguage;    // APPLICATION:Language; 1 at start
// The description GuiError gives for a kind in a language, into buf.
void GuiErrorText(int kind, int32_t language, const char* name, char* buf, size_t size);

}  // namespace xb
