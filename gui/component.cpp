// TObject and TComponent: the constructor and destructor chains, the owned-component tree
// with its last-first destruction, Free, and the Create and Destroy messages every class
// inherits.
#include "gui/list.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <string.h>

namespace xb {

// ---- TObject ----------------------------------------------------------------------------------

static void CreateObject(TObject* self, TObject*) { self->ClassName = self->ops->className; }

// Unlinks: the language object loses its native pointer and the link is released.
static void DestroyObject(TObject* self) {
    if (Item* l = self->link) {
        if ((l->type & T_ARRAY) && l->u.hdr->native == self) l->u.hdr->native = nullptr;
        ReleaseLooseItem(l);
        self->link = nullptr;
    }
}

// The memory of a destroyed object, once nothing holds it. The header is overwritten first,
// so a use after the free finds no operations table.
void FreeNativeMemory(TObject* o) {
    memset(o, 0xDD, sizeof(TObject));
    FreeMemory(o);
}

void DestroyNative(TObject* o) {
    if (o->destroyed) return;
    o->destroyed = 1;
    ObjectHold hold(o);     // frees the memory when the chain is done and nothing else holds it
    o->ops->destroy(o);
}

static MessageName s_destroy = {"DESTROY"};

uint16_t Free(TObject* o) {
    if (!o->link || o->destroyed) {
        DestroyNative(o);
        return 0;
    }
    ObjectHold hold(o);
    Item* object = NewLooseItem(o->link);
    uint16_t status = SendMessageTo(object, s_destroy);
    ReleaseLooseItem(object);
    // An override that never reaches the inherited Destroy still destroys the object.
    if (!o->destroyed) DestroyNative(o);
    return status;
}

// Create([oOwner]) -> Self: an owner that is no component is ignored; a second Create of a
// constructed pair changes nothing.
TObject* ConstructReceiver(bool* fresh) {
    TObject* o = NativeParam(0);
    *fresh = false;
    if (!o) {
        GuiError(21, 2);
        return nullptr;
    }
    if (!o->constructed) {
        TObject* owner = NativeParam(1);
        if (owner && !owner->kind.IsComponent) owner = nullptr;
        o->ops->create(o, owner);
        o->constructed = 1;
        *fresh = true;
    }
    return o;
}

void AnswerSelf(TObject* o) {
    if (o->link) *ReturnItem() = *o->link;
}

static void Msg_CREATE() {
    bool fresh;
    if (TObject* o = ConstructReceiver(&fresh)) AnswerSelf(o);
}

// Destroy() -> NIL: runs the destructor chain of a pair that still has its native object.
static void Msg_DESTROY() {
    TObject* o = NativeParam(0);
    if (!o) {
        GuiError(21, 2);
        return;
    }
    // An unwind kept by the chain resumes here, in the frame that sent Destroy; one that
    // was pending before belongs to an outer frame.
    bool outer = UnwindPending();
    DestroyNative(o);
    ReturnItem()->type = T_NIL;
    if (!outer) ResumeUnwind();
}

static const Message kObjectMessages[] = {
    {"CREATE", Msg_CREATE},
    {"DESTROY", Msg_DESTROY},
};

const ObjectOps kObjectOps = {nullptr, "TObject", CreateObject, DestroyObject, kObjectMessages,
                              CountOf(kObjectMessages)};

// ---- TComponent -------------------------------------------------------------------------------

static const ComponentOps* OpsOf(TComponent* c) { return static_cast<const ComponentOps*>(c->ops); }

static void CreateComponent(TObject* self, TObject* owner) {
    self->kind.IsComponent = 1;
    CreateObject(self, owner);
    if (owner) {
        TComponent* o = static_cast<TComponent*>(owner);
        OpsOf(o)->insertComponent(o, static_cast<TComponent*>(self));
    }
}

static void InsertComponent(TComponent* self, TComponent* child) {
    if (!self->Components) self->Components = NewList();
    ListAdd(self->Components, child);
    child->Owner = self;
}

static void RemoveComponent(TComponent* self, TComponent* child) {
    child->Owner = nullptr;
    child->Parent = nullptr;
    if (!self->Components) return;
    ListRemove(self->Components, child);
    if (self->Components->count == 0) {
        DestroyNative(self->Components);
        self->Components = nullptr;
    }
}

// Leaves its owner, then frees the owned components, always the last one first, each through
// its language object; an unwind out of one is kept until the chain is done.
static void DestroyComponent(TObject* obj) {
    TComponent* self = static_cast<TComponent*>(obj);
    self->flags |= CF_DESTROYING;
    if (self->Owner) OpsOf(self->Owner)->removeComponent(self->Owner, self);
    while (self->Components && self->Components->count > 0) {
        TComponent* child = static_cast<TComponent*>(ListLast(self->Components));
        OpsOf(self)->removeComponent(self, child);
        KeepUnwind(Free(child));
    }
    DestroyObject(obj);
}

const ComponentOps kComponentOps = {
    {&kObjectOps, "TComponent", CreateComponent, DestroyComponent, nullptr, 0},
    InsertComponent,
    RemoveComponent,
};

}  // namespace xb
