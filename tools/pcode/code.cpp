// Building one p-code body: instructions with their operand encodings, labels and jump
// fixups, nested code-block bodies, and the checks that make a body safe to run.
#include "internal.h"
#include <string.h>

namespace xbc {
namespace {

int g_nextLabel = 1;   // labels are unique across all bodies, so a foreign label is detected

// The table is indexed by the enumerator's integer value, so its entries must stay in the order of
// Operand; a kind added there needs its text at the same place here.
const char* KindName(Operand k) {
    static const char* const names[] = {"no operand", "a string", "a byte", "a double",
                                        "a symbol", "a symbol address", "a jump label",
                                        "a forward jump label", "a u16", "an i16",
                                        "a block body", "frame counts"};
    return names[int(k)];
}

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& e : v) s += (s.empty() ? "" : "\n") + e;
    return s;
}

}  // namespace

// The prefix is the location of the body where the mistake was made, even when the message is
// stored further up. Climbing matters because endBlock has already copied a closed block's list,
// so a message left there would not reach the parent.
void Code::Impl::error(const std::string& msg) {
    Impl* to = this;   // a closed block reports to the body that emitted it
    while (to->finished && to->parent) to = to->parent;
    to->errors.push_back(where.empty() ? msg : where + ": " + msg);
}

// Gate for whatever adds to a body. It reports the refusal itself, so callers just return.
bool Code::Impl::accepting() {
    if (finished) { error("instruction added to a body that is already finished"); return false; }
    if (open) { error("instruction added to a body while its nested block is open"); return false; }
    return true;
}

// Writes only the opcode, and only after every check has passed. On true the caller must append
// exactly the operand bytes of that kind; on false nothing was written, so the body holds no half
// instruction.
bool Code::Impl::start(int code, Operand operand, const char* what) {
    if (!accepting()) return false;
    const OpInfo* o = OpByCode(code);
    if (!o) { error("invalid instruction code " + std::to_string(code)); return false; }
    if (o->kind != operand) {
        error(std::string(o->name) + " takes " + KindName(o->kind) + ", not " + what);
        return false;
    }
    if (firstCode == -1) firstCode = code;
    lastCode = code;
    put8(uint8_t(code));
    return true;
}

// Fixups and labels are absolute offsets and must move with the bytes: after a 3-byte prefix, a
// label at 10 is at 13. Distances between them stay the same.
void Code::Impl::prepend(const std::vector<uint8_t>& pre) {
    const uint32_t n = uint32_t(pre.size());
    bytes.insert(bytes.begin(), pre.begin(), pre.end());
    for (Fixup& f : fixups) f.at += n;
    for (auto& b : bound) b.second += n;
}

// Checks the shape of the body and patches the jumps, once; later calls return the stored result.
// Problems are collected rather than stopping at the first, and a Fragment is exempt from the
// start, end and label position rules.
bool Code::Impl::resolve() {
    if (finished) return ok;
    if (open) errors.push_back(openWhere + ": block is not closed");
    if (kind != BodyKind::Fragment) {
        const int want = kind == BodyKind::Block ? OP_ENDBLOCK : OP_ENDPROC;
        if (lastCode != want) error(title + " does not end with " + OpByCode(want)->name);
        if (kind == BodyKind::Block && firstCode != OP_FRAME)
            error(title + " does not start with FRAME");
        // A label at the very end would send a jump past the last instruction. One report per body
        // is enough.
        for (const auto& b : bound)
            if (b.second >= bytes.size()) {
                error(title + ": label bound after the last instruction");
                break;
            }
    }
    if (bytes.size() > 0xFFFF)
        error(title + " is " + std::to_string(bytes.size()) + " bytes, more than 65535");
    // These messages use the location saved with the jump, since the current one has moved on by
    // now.
    for (const Fixup& f : fixups) {
        auto it = bound.find(f.label);
        if (it == bound.end()) {
            errors.push_back(f.where + ": jump to a label that is not bound in this body");
            continue;
        }
        // Distance counts from the end of the two-byte operand. With the operand at 10 and the
        // label at 2 it is 2 - 12 = -10, stored low byte first as F6 FF.
        const long dist = long(it->second) - long(f.at + 2);
        if (f.forward && (dist < 0 || dist > 0xFFFF)) {
            errors.push_back(f.where + ": SEQBEGIN target must lie 0 to 65535 bytes ahead (" +
                             std::to_string(dist) + ")");
            continue;
        }
        if (!f.forward && (dist < -32768 || dist > 32767)) {
            errors.push_back(f.where + ": jump distance " + std::to_string(dist) +
                             " out of range -32768..32767");
            continue;
        }
        bytes[f.at] = uint8_t(dist);
        bytes[f.at + 1] = uint8_t(uint32_t(dist) >> 8);
    }
    // Set only after the checks above, because error() passes messages of a finished body on to
    // its parent.
    finished = true;
    ok = errors.empty();
    return ok;
}

Code::Code(Module* m) : impl_(std::make_shared<Impl>()) {
    impl_->owner = m;
    impl_->module = m ? m->impl_.get() : nullptr;
}

void Code::op(int code) { impl_->start(code, Operand::NONE, "no operand"); }

void Code::opByte(int code, uint8_t b) {
    if (impl_->start(code, Operand::BYTE, "a byte")) impl_->put8(b);
}

void Code::opU16(int code, uint16_t v) {
    if (!impl_->start(code, Operand::U16, "a u16")) return;
    impl_->put16(v);
    // Static slot uses are noted with their location; endBlock hands those of a block on to the
    // enclosing body.
    if (code == OP_PUSHSTATIC || code == OP_POPSTATIC || code == OP_PUSHSTATICREF)
        impl_->statics.push_back({v, impl_->where});
}

void Code::opI16(int code, int16_t v) {
    if (impl_->start(code, Operand::I16, "an i16")) impl_->put16(uint16_t(v));
}

void Code::opSym(int code, const std::string& name) { symOperand(code, name, false); }

void Code::opVarSym(int code, const std::string& name) { symOperand(code, name, true); }

// The name and the module are checked before start(), so a bad name leaves no opcode without its
// operand.
void Code::symOperand(int code, const std::string& name, bool variable) {
    std::string norm, why;
    if (!NormalizeName(name, &norm, &why)) { impl_->error(why); return; }
    if (!impl_->module) { impl_->error("symbol operand in a body without a module"); return; }
    if (!impl_->start(code, Operand::SYM, "a symbol")) return;
    // Messages that RecordIndex adds to the module's list are moved to this body, where they gain
    // the current location, and the module's list is cut back to its former length. The index is
    // written even then, keeping the instruction complete.
    const size_t before = impl_->module->errors.size();
    const uint16_t index = RecordIndex(impl_->module, norm, variable);
    for (size_t i = before; i < impl_->module->errors.size(); ++i)
        impl_->error(impl_->module->errors[i]);
    impl_->module->errors.resize(before);
    impl_->put16(index);
}

void Code::opSymAddr(int code, uint32_t address) {
    if (!impl_->start(code, Operand::SYMADDR, "a symbol address")) return;
    impl_->put16(uint16_t(address));
    impl_->put16(uint16_t(address >> 16));
}

// Layout is opcode, length byte, the bytes, then a zero that the length does not count: "AB" gives
// 2, 'A', 'B', 0.
void Code::opStr(const std::string& bytes) {
    if (bytes.size() > 255) {
        impl_->error("string of " + std::to_string(bytes.size()) + " bytes, at most 255");
        return;
    }
    if (!impl_->start(OP_PUSHSTR, Operand::STR, "a string")) return;
    impl_->put8(uint8_t(bytes.size()));
    impl_->bytes.insert(impl_->bytes.end(), bytes.begin(), bytes.end());
    impl_->put8(0);
}

void Code::opDouble(double v, uint8_t width, uint8_t dec) {
    if (!impl_->start(OP_PUSHDOUBLE, Operand::DBL, "a double")) return;
    impl_->put8(width);
    impl_->put8(dec);
    uint64_t bits;
    memcpy(&bits, &v, 8);
    // Shifting gives least significant byte first whatever the host's byte order: 1.0 becomes six
    // zero bytes, F0, 3F.
    for (int i = 0; i < 8; ++i) impl_->put8(uint8_t(bits >> (8 * i)));
}

void Code::opFrame(uint8_t params, uint8_t locals) {
    if (!impl_->start(OP_FRAME, Operand::FRAME, "frame counts")) return;
    impl_->put8(params);
    impl_->put8(locals);
}

// The bytes are not parsed, so -2 marks the first or last instruction as unknown. A block or
// procedure that ends in raw bytes therefore fails the end check in resolve(), whatever those
// bytes are.
void Code::raw(const uint8_t* p, size_t n) {
    if (!impl_->accepting() || n == 0) return;
    impl_->bytes.insert(impl_->bytes.end(), p, p + n);
    if (impl_->firstCode == -1) impl_->firstCode = -2;
    impl_->lastCode = -2;
}

int Code::newLabel() { return g_nextLabel++; }

// The label marks the offset of the next instruction. Binding it again is reported and keeps the
// first position.
void Code::bind(int label) {
    if (!impl_->accepting()) return;
    if (!impl_->bound.emplace(label, uint32_t(impl_->bytes.size())).second)
        impl_->error("label bound twice");
}

// The instruction table decides between the forward and the signed form; a code that takes no
// label is rejected by start(). The label may be bound before or after, as the two zero bytes are
// filled in by resolve().
void Code::jump(int code, int label) {
    const OpInfo* o = OpByCode(code);
    const bool forward = o && o->kind == Operand::FWD;
    if (!impl_->start(code, forward ? Operand::FWD : Operand::REL, "a jump label")) return;
    impl_->fixups.push_back({uint32_t(impl_->bytes.size()), label, forward, impl_->where});
    impl_->put16(0);
}

// The parent owns the returned body, first in open and later in closed, so callers must not delete
// it. If the parent refuses a block, the caller still gets a valid object, already finished, whose
// use is reported to the parent.
Code& Code::beginBlock() {
    Impl* self = impl_.get();
    Code* child = new Code(self->owner);
    if (self->accepting()) {
        self->open.reset(child);
        self->openWhere = self->where;
        child->impl_->parent = self;
    } else {
        self->closed.emplace_back(child);   // a detached body that nothing will emit
        child->impl_->finished = true;
        child->impl_->parent = self;
    }
    child->impl_->kind = BodyKind::Block;
    child->impl_->title = "block";
    child->impl_->where = self->where;
    return *child;
}

// May be called on the parent or on the open block itself; a body's own open block is closed
// first.
void Code::endBlock() {
    Impl* target = impl_.get();
    if (!target->open) {
        Impl* p = target->parent;
        if (!p || !p->open || p->open->impl_.get() != target) {
            target->error("endBlock without an open block");
            return;
        }
        target = p;
    }
    Impl* child = target->open->impl_.get();
    child->resolve();
    for (const std::string& e : child->errors) target->errors.push_back(e);
    target->statics.insert(target->statics.end(), child->statics.begin(), child->statics.end());
    child->errors.clear();
    child->ok = false;               // closed: the child accepts nothing more
    // Keeps references to the block valid and empties open, so the parent accepts instructions
    // again.
    target->closed.push_back(std::move(target->open));
    const std::string saved = target->where;
    target->where = target->openWhere;
    if (target->firstCode == -1) target->firstCode = OP_PUSHBLOCK;
    target->lastCode = OP_PUSHBLOCK;
    target->put8(OP_PUSHBLOCK);
    target->put16(uint16_t(child->bytes.size()));
    // An oversized body is left out because its length does not fit the 16-bit field; resolve()
    // has already reported it.
    if (child->bytes.size() <= 0xFFFF)
        target->bytes.insert(target->bytes.end(), child->bytes.begin(), child->bytes.end());
    target->where = saved;
}

// Bytes of a nested block count only once endBlock has copied them in.
uint32_t Code::position() const { return uint32_t(impl_->bytes.size()); }

void Code::setLocation(const std::string& where) { impl_->where = where; }

// On success err is left untouched; on failure it receives all messages, one per line.
bool Code::finish(std::string* err) {
    const bool ok = impl_->resolve();
    if (!ok && err) *err = Join(impl_->errors);
    return ok;
}

// Jump operands read as zero until the body is finished.
const std::vector<uint8_t>& Code::bytes() const { return impl_->bytes; }

Module* Code::module() const { return impl_->owner; }

}  // namespace xbc
