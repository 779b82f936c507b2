// The bridge's test class TTESTOBJ, linked only into test runners: a component made through
// the same tables as every GUI class, with a name, an event, Cargo, a read-only property,
// methods that fire its event, and a TList and a TStringList behind messages, so dialect
// programs can drive the bridge and the containers.
#include "gui/list.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"

namespace xb {

struct TTestObj : TComponent {
    char* name;
    Item* OnNotify;
    Item* Cargo;
    TList* list;
    TStringList* strings;
};

static void CreateTest(TObject* self, TObject* owner) {
    TTestObj* t = static_cast<TTestObj*>(self);
    t->name = StrCopy(nullptr, "");
    t->list = NewList();
    t->strings = NewStringList();
    kComponentOps.create(self, owner);
}

static void DestroyTest(TObject* self) {
    TTestObj* t = static_cast<TTestObj*>(self);
    kComponentOps.destroy(self);
    HeldRelease(&t->OnNotify);
    HeldRelease(&t->Cargo);
    FreeMemory(t->name);
    if (t->list) DestroyNative(t->list);
    if (t->strings) DestroyNative(t->strings);
}

static TTestObj* Self() { return ReceiverAs<TTestObj>(); }

// The answer of an operation that may have raised: an unwinding raise keeps its value.
static void Answer(bool ok) {
    if (vm.unwind != kBreak) ReturnLogical(ok);
}

static void Msg_NAME() { if (TTestObj* t = Self()) ReturnString(t->name); }
static void Msg__NAME() {
    if (TTestObj* t = Self()) {
        if (const char* s = ParamString(1)) t->name = StrCopy(t->name, s);
        else GuiError(1, 2);
    }
}

// COMPONENTCOUNT (read-only) and OWNERNAME: the component tree.
static void Msg_COMPONENTCOUNT() {
    if (TTestObj* t = Self()) ReturnLong(t->Components ? t->Components->count : 0);
}
static void Msg_OWNER() {
    if (TTestObj* t = Self())
        if (t->Owner && t->Owner->link) *ReturnItem() = *t->Owner->link;
}

// NOTIFY([x]): evaluates OnNotify with the sender and x; its value is the answer.
static void Msg_NOTIFY() {
    TTestObj* t = Self();
    if (!t) return;
    Item arg = vm.argCount >= 1 ? *Dereference(vm.frame + 2) : Item{};
    if (EventEval(t->OnNotify, t, &arg, 1) == kBreak) vm.unwind = kBreak;
}

// ASK(x): OnNotify gets the sender and x by reference; answers what the block left in it.
static void Msg_ASK() {
    TTestObj* t = Self();
    if (!t) return;
    Item v = vm.argCount >= 1 ? *Dereference(vm.frame + 2) : Item{};
    if (EventEval(t->OnNotify, t, nullptr, 0, &v) == kBreak) {
        vm.unwind = kBreak;
        return;
    }
    *ReturnItem() = v;
}

// NOTIFYKEPT([x]): as NOTIFY, but as a window procedure would, keeping an unwind pending
// until the end of the message; answers "done" after the event, whether the object lives
// or not, then resumes a pending unwind.
static void Msg_NOTIFYKEPT() {
    TTestObj* t = Self();
    if (!t) return;
    Item arg = vm.argCount >= 1 ? *Dereference(vm.frame + 2) : Item{};
    {
        ObjectHold hold(t);
        KeepUnwind(EventEval(t->OnNotify, t, &arg, 1));
        // The same event again: nothing runs while the first one's unwind is pending.
        KeepUnwind(EventEval(t->OnNotify, t, &arg, 1));
        ReturnString(hold.Gone() ? "gone" : "alive");
    }
    ResumeUnwind();
}

// ---- the containers ---------------------------------------------------------------------------

static void Msg_LISTADD() { if (TTestObj* t = Self()) ReturnLong(ListAdd(t->list, (void*)(intptr_t)ParamLong(1))); }
static void Msg_LISTINSERT() { if (TTestObj* t = Self()) Answer(ListInsert(t->list, ParamLong(1), (void*)(intptr_t)ParamLong(2))); }
static void Msg_LISTDELETE() { if (TTestObj* t = Self()) Answer(ListDelete(t->list, ParamLong(1))); }
static void Msg_LISTGET() {
    if (TTestObj* t = Self()) {
        int32_t i = ParamLong(1);
        void* p = ListGet(t->list, i);
        if (i >= 0 && i < t->list->count) ReturnLong((int32_t)(intptr_t)p);
    }
}
static void Msg_LISTEXCHANGE() { if (TTestObj* t = Self()) Answer(ListExchange(t->list, ParamLong(1), ParamLong(2))); }
static void Msg_LISTINDEXOF() { if (TTestObj* t = Self()) ReturnLong(ListIndexOf(t->list, (void*)(intptr_t)ParamLong(1))); }
static void Msg_LISTREMOVE() { if (TTestObj* t = Self()) ReturnLong(ListRemove(t->list, (void*)(intptr_t)ParamLong(1))); }
static void Msg_LISTCOUNT() { if (TTestObj* t = Self()) ReturnLong(t->list->count); }
static void Msg_LISTCAPACITY() { if (TTestObj* t = Self()) ReturnLong(t->list->capacity); }
static void Msg_LISTCLEAR() { if (TTestObj* t = Self()) ListClear(t->list); }
// LISTASSIGN(oOther): this list becomes a copy of the other's; kind 1 for a wrong argument.
static void Msg_LISTASSIGN() {
    TTestObj* t = Self();
    if (!t) return;
    TObject* other = NativeParam(1);
    if (!other || other->ops != t->ops) {
        GuiError(1, 2);
        return;
    }
    ListAssign(t->list, static_cast<TTestObj*>(other)->list);
}

static void Msg_STRADD() { if (TTestObj* t = Self()) ReturnLong(StringsAdd(t->strings, ParamString(1))); }
static void Msg_STRINSERT() { if (TTestObj* t = Self()) Answer(StringsInsert(t->strings, ParamLong(1), ParamString(2))); }
static void Msg_STRDELETE() { if (TTestObj* t = Self()) Answer(StringsDelete(t->strings, ParamLong(1))); }
static void Msg_STRGET() { if (TTestObj* t = Self()) if (const char* s = StringsGet(t->strings, ParamLong(1))) ReturnString(s); }
static void Msg_STRINDEXOF() { if (TTestObj* t = Self()) ReturnLong(StringsIndexOf(t->strings, ParamString(1))); }
static void Msg_STRREMOVE() { if (TTestObj* t = Self()) ReturnLong(StringsRemove(t->strings, ParamString(1))); }
static void Msg_STRCOUNT() { if (TTestObj* t = Self()) ReturnLong(t->strings->count); }
static void Msg_STRCLEAR() { if (TTestObj* t = Self()) StringsClear(t->strings); }
static void Msg_SORTED() { if (TTestObj* t = Self()) ReturnLogical(t->strings->sorted); }
static void Msg__SORTED() { if (TTestObj* t = Self()) StringsSetSorted(t->strings, ParamLogical(1) != 0); }

static const Message kTestMessages[] = {
    {"NAME", Msg_NAME},
    {"_NAME", Msg__NAME},
    {"ONNOTIFY", EventGetter<TTestObj, &TTestObj::OnNotify>},
    {"_ONNOTIFY", EventSetter<TTestObj, &TTestObj::OnNotify>},
    {"CARGO", EventGetter<TTestObj, &TTestObj::Cargo>},
    {"_CARGO", ValueSetter<TTestObj, &TTestObj::Cargo>},
    {"COMPONENTCOUNT", Msg_COMPONENTCOUNT},
    {"_COMPONENTCOUNT", RaiseReadOnlyError},
    {"OWNER", Msg_OWNER},
    {"_OWNER", RaiseReadOnlyError},
    {"NOTIFY", Msg_NOTIFY},
    {"ASK", Msg_ASK},
    {"NOTIFYKEPT", Msg_NOTIFYKEPT},
    {"LISTADD", Msg_LISTADD},
    {"LISTINSERT", Msg_LISTINSERT},
    {"LISTDELETE", Msg_LISTDELETE},
    {"LISTGET", Msg_LISTGET},
    {"LISTEXCHANGE", Msg_LISTEXCHANGE},
    {"LISTINDEXOF", Msg_LISTINDEXOF},
    {"LISTREMOVE", Msg_LISTREMOVE},
    {"LISTCOUNT", Msg_LISTCOUNT},
    {"LISTCAPACITY", Msg_LISTCAPACITY},
    {"LISTCLEAR", Msg_LISTCLEAR},
    {"LISTASSIGN", Msg_LISTASSIGN},
    {"STRADD", Msg_STRADD},
    {"STRINSERT", Msg_STRINSERT},
    {"STRDELETE", Msg_STRDELETE},
    {"STRGET", Msg_STRGET},
    {"STRINDEXOF", Msg_STRINDEXOF},
    {"STRREMOVE", Msg_STRREMOVE},
    {"STRCOUNT", Msg_STRCOUNT},
    {"STRCLEAR", Msg_STRCLEAR},
    {"SORTED", Msg_SORTED},
    {"_SORTED", Msg__SORTED},
};

static const ComponentOps kTestOps = {
    {&kComponentOps, "TTestObj", CreateTest, DestroyTest, kTestMessages, CountOf(kTestMessages)},
    kComponentOps.insertComponent,
    kComponentOps.removeComponent,
};

static void Native_TTESTOBJ();
static GuiClass s_testClass = {&kTestOps, sizeof(TTestObj), Native_TTESTOBJ, 0, nullptr};
static void Native_TTESTOBJ() { ClassFunction(s_testClass); }

// GUILANGUAGE([n]) -> the language of the GUI texts before; n replaces it.
static void Native_GUILANGUAGE() {
    ReturnLong(g_guiLanguage);
    if (vm.argCount >= 1) g_guiLanguage = ParamLong(1);
}

XB_SYMBOLS SymbolRecord kTestClassNatives[] = {
    {}, {"TTESTOBJ", 0, {Native_TTESTOBJ}}, {"GUILANGUAGE", 0, {Native_GUILANGUAGE}},
};

}  // namespace xb
