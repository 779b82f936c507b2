// The macro compiler's code generator: p-code for an expression tree, with DynamicSymbol
// addresses as symbol operands, in load form, as an assignment target (store form), or for
// TYPE() (names that resolve to nothing read as NIL).
#include "lang/macro_tree.h"
#include "runtime/memory.h"
#include "runtime/opcodes.h"
#include "runtime/symbols.h"
#include "lang/errors.h"
#include <stdio.h>
#include <string.h>

namespace xb {
namespace macro {

// Instructions of the binary and unary nodes.
static const uint8_t kCompare[] = {OP_EQ, OP_EXACTEQ, OP_LT, OP_GT, OP_LE, OP_GE, OP_NE, OP_INSTR};
// Value indexes this table by type - N_PLUS and Assign by type - N_PLUSEQ, so both groups of node
// types must keep this order. The assert below compares lengths, not order.
static const uint8_t kArith[] = {OP_PLUS, OP_MINUS, OP_MULT, OP_DIV, OP_MOD, OP_POWER};
static_assert(sizeof kCompare == N_INSTR - N_EQ + 1 && sizeof kArith == N_POWER - N_PLUS + 1,
              "one instruction per operator node");

// The growing code buffer; any failure (a jump or block too long) marks it failed.
class Emitter {
public:
    // Take clears buf_, so what is released here is the code of a run that failed halfway.
    ~Emitter() { FreeMemory(buf_); }
    void Byte(uint8_t b) {
        // Capacity goes 64, 128, 256 and so on. Realloc may move the buffer, so places to be
        // patched are kept as offsets from Size(), not as pointers.
        if (size_ == cap_) {
            cap_ = cap_ ? SizeMul(cap_, 2) : 64;
            buf_ = (uint8_t*)Realloc(buf_, cap_);
        }
        buf_[size_++] = b;
    }
    void U16(uint16_t v) { Byte((uint8_t)v); Byte((uint8_t)(v >> 8)); }
    void Bytes(const void* p, uint32_t n) { for (uint32_t i = 0; i < n; i++) Byte(((const uint8_t*)p)[i]); }
    // Names longer than kNameLength are cut before they are interned, so two that differ only
    // beyond that length share a symbol. The operand is four bytes wide, which requires
    // DynamicSymbol addresses to fit in 32 bits.
    void Symbol(uint8_t op, const char* name, uint32_t length) {
        char text[kNameLength + 1];
        if (length > kNameLength) length = kNameLength;
        memcpy(text, name, length);
        text[length] = 0;
        uint32_t address = (uint32_t)(uintptr_t)Intern(text);
        Byte(op);
        Bytes(&address, 4);   // little-endian like every operand
    }
    uint32_t Size() const { return size_; }
    void Patch16(uint32_t at, uint16_t v) { buf_[at] = (uint8_t)v; buf_[at + 1] = (uint8_t)(v >> 8); }
    // A forward jump's distance: from the byte after its operand at `at` to here.
    bool PatchJump(uint32_t at) {
        // With the operand at 10 and 20 bytes written, the distance is 20 - 12 = 8. Above 32767
        // the patch is refused and the whole compilation fails.
        uint32_t d = size_ - (at + 2);
        if (d > 0x7FFF) return false;
        Patch16(at, (uint16_t)d);
        return true;
    }
    uint8_t* Take() { uint8_t* b = buf_; buf_ = nullptr; return b; }
private:
    uint8_t* buf_ = nullptr;
    uint32_t size_ = 0, cap_ = 0;
};

static bool Is(const Node* n, const char* name) {
    return n->length == strlen(name) && memcmp(n->text, name, n->length) == 0;
}
static bool IsOneOf(const Node* n, const char* const* names) {
    for (; *names; names++)
        if (Is(n, *names)) return true;
    return false;
}

// Alias parts: what the left side of "->" denotes.
enum AliasKind { AK_MEMVAR, AK_FIELD, AK_NAME, AK_MACRO, AK_LIST, AK_NUMBER, AK_NESTED };

// Loads accept more spellings than stores: MEMVAR->x reads a memvar, but as a target MEMVAR is
// taken as an ordinary alias name.
static const char* const kMemvarLoad[] = {"M", "MEMV", "MEMVA", "MEMVAR", nullptr};
static const char* const kFieldLoad[] = {"FIEL", "FIELD", "_FIE", "_FIEL", "_FIELD", nullptr};
static const char* const kMemvarStore[] = {"M", nullptr};
static const char* const kFieldStore[] = {"FIELD", "_FIELD", nullptr};

static AliasKind KindOf(const Node* part, bool store) {
    switch (part->type) {
    case N_NAME:
        // The macro flag is tested before the spellings, so a macro name that happens to be M or
        // FIELD is still resolved at run time.
        if (part->flags & NF_MACRO) return AK_MACRO;
        if (IsOneOf(part, store ? kMemvarStore : kMemvarLoad)) return AK_MEMVAR;
        if (IsOneOf(part, store ? kFieldStore : kFieldLoad)) return AK_FIELD;
        return AK_NAME;
    case N_STRING: return AK_MACRO;
    case N_LIST: return AK_LIST;
    case N_ALIAS: return AK_NESTED;
    default: return AK_NUMBER;
    }
}

// Walks the tree recursively, each method appending the code of its node and answering false when
// the node has no valid form. A false travels up to Run, which then answers null, so half-written
// code never leaves the class. An instance serves one Run: Take gives the buffer away but leaves
// size_ and cap_ as they were.
class Generator {
public:
    Generator(GenMode mode) : mode_(mode) {}

    uint8_t* Run(const Node* root, uint32_t* size) {
        bool ok;
        switch (mode_) {
        case G_STORE: ok = Store(root); break;
        case G_BLOCK: ok = root->type == N_BLOCK && Value(root); break;
        default:
            // As the whole expression, a reference, a send, an assignment and an N_EQ comparison
            // are refused, although Arg or Value accepts them deeper in the tree.
            ok = root->type != N_REF && root->type != N_SEND && !IsAssignment(root->type) &&
                 root->type != N_EQ && Value(root);
        }
        if (!ok) return nullptr;
        e_.Byte(OP_ENDPROC);
        *size = e_.Size();
        return e_.Take();
    }

private:
    Emitter e_;
    GenMode mode_;
    const Node* block_ = nullptr;   // innermost enclosing code block

    // 1-based index of a parameter of the innermost block, or 0.
    uint16_t Param(const Node* name) const {
        if (!block_) return 0;
        uint16_t i = 1;
        // The parameters of outer blocks are not searched: in {|a| {|b| a + b}} the inner b gives
        // 1, while a gives 0 and is looked up by name when the block runs. Of two equal names the
        // first wins.
        for (const Node* p = block_->params; p; p = p->next, i++)
            if (p->length == name->length && memcmp(p->text, name->text, name->length) == 0) return i;
        return 0;
    }

    // String bytes in pieces of at most 255, concatenated.
    void String(const char* text, uint32_t length) {
        bool first = true;
        // The test comes last so that an empty text still pushes one empty string. A text of 600
        // bytes becomes pieces of 255, 255 and 90, with OP_PLUS after the second and the third.
        // The zero byte after each piece is not part of its length byte.
        do {
            uint32_t n = length > 255 ? 255 : length;
            e_.Byte(OP_PUSHSTR);
            e_.Byte((uint8_t)n);
            e_.Bytes(text, n);
            e_.Byte(0);
            if (!first) e_.Byte(OP_PLUS);
            first = false;
            text += n;
            length -= n;
        } while (length);
    }

    // With separate set, each value but the last is popped, so a comma list yields its last
    // expression. Without it all the values stay on the stack, as arguments or array elements.
    bool Chain(const Node* n, bool separate) {
        for (; n; n = n->next) {
            if (!Arg(n)) return false;
            if (separate && n->next) e_.Byte(OP_POP);
        }
        return true;
    }

    // An N_REF is accepted here and refused by Value, so it can stand in a chain or a conditional
    // but not as an operand.
    bool Arg(const Node* n) {
        if (n->type != N_REF) return Value(n);
        if (uint16_t i = Param(n)) { e_.Byte(OP_PUSHLOCALREF); e_.U16(i); }
        else e_.Symbol(OP_PUSHMEMVARREFP, n->text, n->length);
        return true;
    }

    // Such an index becomes the operand of the array instruction instead of being pushed. Index
    // reads it from value, so N_ZERO and N_ONE nodes must carry 0 and 1 there.
    static bool ConstantIndex(const Node* n) { return n->type == N_ZERO || n->type == N_ONE || n->type == N_WORD; }

    void Name(const Node* n) {
        if (uint16_t i = Param(n)) { e_.Byte(OP_PUSHLOCAL); e_.U16(i); return; }
        // The name is pushed as text for OpMacroPush, whose PushName gives NIL for an unknown name
        // because OpType has set FF_NOERRORS. Names inside a block get the ordinary instruction
        // even in this mode.
        if (mode_ == G_TYPE && !block_) {
            // resolved when it runs: a name that is neither field nor memvar is NIL
            String(n->text, n->length);
            e_.Byte(OP_MACROPUSH);
            return;
        }
        e_.Symbol(OP_PUSHVARIABLEP, n->text, n->length);
    }

    bool Value(const Node* n) {
        switch (n->type) {
        case N_NIL: e_.Byte(OP_PUSHNIL); return true;
        case N_ZERO: e_.Byte(OP_ZERO); return true;
        case N_ONE: e_.Byte(OP_ONE); return true;
        case N_WORD: e_.Byte(OP_PUSHWORD); e_.U16((uint16_t)n->value); return true;
        case N_INT: e_.Byte(OP_PUSHINT); e_.U16((uint16_t)n->value); return true;
        case N_DOUBLE:
            e_.Byte(OP_PUSHDOUBLE);
            e_.Byte((uint8_t)n->width);
            e_.Byte(n->dec);
            e_.Bytes(&n->number, 8);
            return true;
        case N_NULLSTR: e_.Byte(OP_NULLSTR); return true;
        case N_STRING:
            String(n->text, n->length);
            // A flagged string is evaluated as an expression. Any other string gets the expansion
            // instruction only if it contains an ampersand, so plain literals cost nothing extra
            // at run time.
            if (n->flags & NF_MACRO) e_.Byte(OP_MACROPUSH);
            else if (memchr(n->text, '&', n->length)) e_.Byte(OP_MACROTEXT);
            return true;
        case N_LOGICAL: e_.Byte(n->value ? OP_TRUE : OP_FALSE); return true;
        case N_ARRAY:
            // OP_ARRAYGEN gathers as many stack items as its operand says, so count must equal the
            // length of the kids chain.
            if (!Chain(n->kids, false)) return false;
            e_.Byte(OP_ARRAYGEN);
            e_.U16(n->count);
            return true;
        case N_BLOCK: return Block(n);
        case N_NAME: Name(n); return true;
        case N_INDEX: {
            // Each index works on the element the one before it left: a[1, 2] is the push of a,
            // OP_ARRAYGETN 1, OP_ARRAYGETN 2.
            if (!Value(n->a)) return false;
            for (const Node* ix = n->kids; ix; ix = ix->next)
                if (!Index(ix, OP_ARRAYGETN, OP_ARRAYGET)) return false;
            return true;
        }
        case N_CALL: return Call(n);
        case N_LIST:
            if (!Chain(n->kids, true)) return false;
            if (n->flags & NF_MACRO) e_.Byte(OP_MACROPUSH);
            return true;
        case N_SEND:
            // The message symbol lies below the receiver and the arguments, and the operand counts
            // the arguments without the receiver.
            e_.Symbol(OP_PUSHSYMP, n->text, n->length);
            if (!Value(n->a) || !Chain(n->kids, false)) return false;
            e_.Byte(OP_SEND);
            e_.U16(n->count);
            return true;
        case N_ALIAS: return AliasLoad(n);
        case N_NOT: case N_NEGATE:
            if (!Value(n->a)) return false;
            e_.Byte(n->type == N_NOT ? OP_NOT : OP_NEGATE);
            return true;
        // Both sides are evaluated and no jump is emitted, so there is no short circuit: the right
        // side runs even when the left one already decides the result.
        case N_OR: case N_AND:
            if (!Value(n->a) || !Value(n->b)) return false;
            e_.Byte(n->type == N_OR ? OP_OR : OP_AND);
            return true;
        default:
            if (IsAssignment(n->type)) return Assign(n);
            // This needs the node types from N_EQ to N_POWER to be contiguous, with N_PLUS right
            // after N_INSTR. N_EQ + 2, for example, selects OP_LT.
            if (n->type >= N_EQ && n->type <= N_POWER) {
                if (!Value(n->a) || !Value(n->b)) return false;
                e_.Byte(n->type <= N_INSTR ? kCompare[n->type - N_EQ] : kArith[n->type - N_PLUS]);
                return true;
            }
            if (n->type == N_REF) return false;   // by reference only as an argument
            char text[48];
            snprintf(text, sizeof text, "PushExpression() de tipo: %ld", (long)n->type);
            ErrorWrite(text);
            return false;
        }
    }

    // One index of an index node: a constant 0..9999 as the instruction's operand.
    bool Index(const Node* ix, uint8_t constant, uint8_t general) {
        if (ConstantIndex(ix)) {
            e_.Byte(constant);
            e_.U16((uint16_t)ix->value);
            return true;
        }
        if (!Value(ix)) return false;
        e_.Byte(general);
        return true;
    }

    bool Block(const Node* n) {
        e_.Byte(OP_PUSHBLOCK);
        uint32_t at = e_.Size();
        e_.U16(0);
        // The enclosing block is put back before the result is checked, so names after a nested
        // block resolve against the outer parameters again.
        const Node* outer = block_;
        block_ = n;
        if (n->value) {
            e_.Byte(OP_FRAME);
            e_.Byte((uint8_t)n->value);
            e_.Byte(0);
        }
        bool ok = Chain(n->kids, true);
        block_ = outer;
        if (!ok) return false;
        e_.Byte(OP_ENDBLOCK);
        // The length runs from the byte after the operand through OP_ENDBLOCK. For {|| 1} the body
        // is OP_ONE and OP_ENDBLOCK, so 2 is patched in.
        uint32_t length = e_.Size() - (at + 2);
        if (length > 0xFFFF) return false;
        e_.Patch16(at, (uint16_t)length);
        return true;
    }

    bool Call(const Node* n) {
        if (n->flags & NF_MACRO) {
            // OP_MACROSYM turns the text into a symbol and the NIL fills the slot above it.
            // OP_PUSHSYMNILP prepares the same layout in one instruction, so both paths share the
            // argument and OP_FUNC code at the end.
            String(n->text, n->length);
            e_.Byte(OP_MACROSYM);
            e_.Byte(OP_PUSHNIL);
        } else if (Is(n, "IF") || Is(n, "IIF")) {
            return Conditional(n);
        } else if (Is(n, "EVAL")) {
            // the EVAL symbol first, as for every block evaluation; the block is the self slot
            e_.Symbol(OP_PUSHSYMP, "EVAL", 4);
            if (!Chain(n->kids, false)) return false;
            e_.Byte(OP_EVAL);
            // The block is among the kids but is not an argument: EVAL(b, 1, 2) has a count of 3
            // and passes 2.
            e_.U16((uint16_t)(n->count - 1));
            return true;
        } else if (n->opcode) {
            // These functions have an instruction of their own. Neither a symbol nor a count is
            // emitted, so the number of arguments must already suit the opcode.
            if (!Chain(n->kids, false)) return false;
            e_.Byte(n->opcode);
            return true;
        } else {
            e_.Symbol(OP_PUSHSYMNILP, n->text, n->length);
        }
        if (!Chain(n->kids, false)) return false;
        e_.Byte(OP_FUNC);
        e_.U16(n->count);
        return true;
    }

    // Unlike the logical operators, this runs just one of its two branches. In IF(x, 1, 0) the
    // false jump skips OP_ONE and the three-byte OP_JUMP, a distance of 4, and the end jump skips
    // OP_ZERO, a distance of 1. The first jump is patched after the second one's operand is
    // written, so that it lands on the else branch.
    bool Conditional(const Node* n) {
        if (n->count != 3) return false;
        const Node* cond = n->kids;
        if (!Arg(cond)) return false;
        e_.Byte(OP_JUMPFALSE);
        uint32_t toElse = e_.Size();
        e_.U16(0);
        if (!Arg(cond->next)) return false;
        e_.Byte(OP_JUMP);
        uint32_t toEnd = e_.Size();
        e_.U16(0);
        if (!e_.PatchJump(toElse) || !Arg(cond->next->next)) return false;
        return e_.PatchJump(toEnd);
    }

    // ---- alias expressions ----------------------------------------------------------------

    bool PushAliasPart(const Node* part, AliasKind kind) {
        // AK_NESTED does not reach this switch: AliasLoad refuses it and AliasStore steps past it.
        switch (kind) {
        case AK_NAME: e_.Symbol(OP_PUSHALIASP, part->text, part->length); return true;
        case AK_MACRO:
            String(part->text, part->length);
            e_.Byte(OP_MACROALIAS);
            return true;
        case AK_LIST: case AK_NUMBER: return Value(part);
        default: return true;   // memvars and fields of the current area push nothing
        }
    }

    bool AliasLoad(const Node* n) {
        const Node* part = n->a;
        AliasKind kind = KindOf(part, false);
        if (kind == AK_NESTED) return false;
        const Node* right = n->b;
        if (n->flags & NF_PAREN) {
            // M->(...) and FIELD->(...) are the expressions alone
            if (kind == AK_MEMVAR || kind == AK_FIELD) return Chain(right->kids, true);
            // The alias is selected before the list and restored after its last value, so the
            // whole list runs in that area.
            if (!PushAliasPart(part, kind)) return false;
            e_.Byte(OP_AREASELECT);
            if (!Chain(right->kids, true)) return false;
            e_.Byte(OP_AREARESTORE);
            return true;
        }
        switch (kind) {
        // Param is not consulted here, so M->x means the memvar even inside a block that has a
        // parameter x.
        case AK_MEMVAR: e_.Symbol(OP_PUSHMEMVARP, right->text, right->length); return true;
        case AK_FIELD: e_.Symbol(OP_PUSHFIELDP, right->text, right->length); return true;
        case AK_MACRO: case AK_LIST:
            if (!PushAliasPart(part, kind)) return false;
            // The field name goes on the stack as text because OpMacroAliasPush joins it to the
            // alias and compiles the result: area 2 and NAME give "002->NAME".
            String(right->text, right->length);
            e_.Byte(OP_MACROALIASPUSH);
            return true;
        default:
            if (!PushAliasPart(part, kind)) return false;
            e_.Symbol(OP_PUSHALIASFIELDP, right->text, right->length);
            return true;
        }
    }

    // The store of an alias target, the value on the stack.
    bool AliasStore(const Node* n) {
        if (n->flags & NF_PAREN) return false;
        const Node* part = n->a;
        while (part->type == N_ALIAS) part = part->b;   // a->b->c stores b->c
        AliasKind kind = KindOf(part, true);
        const Node* right = n->b;
        switch (kind) {
        case AK_MEMVAR: e_.Symbol(OP_POPMEMVARP, right->text, right->length); return true;
        case AK_FIELD: e_.Symbol(OP_POPFIELDP, right->text, right->length); return true;
        case AK_LIST:
            if (!PushAliasPart(part, kind)) return false;
            // The stack now holds the value, the alias and the name, the order OpMacroAliasPop
            // expects: it drops the upper two and stores the value.
            String(right->text, right->length);
            e_.Byte(OP_MACROALIASPOP);
            return true;
        default:
            if (!PushAliasPart(part, kind)) return false;
            e_.Symbol(OP_POPALIASFIELDP, right->text, right->length);
            return true;
        }
    }

    // ---- assignments ----------------------------------------------------------------------

    bool Assign(const Node* n) {
        const Node* target = n->a;
        bool compound = n->type != N_ASSIGN;
        uint8_t op = compound ? kArith[n->type - N_PLUSEQ] : 0;
        if (target->type == N_SEND) {
            if (target->flags & NF_ARGS) return false;
            // Assigning to a send is a send of the name with an underscore in front: o:SIZE := 5
            // sends _SIZE with one argument. The name is cut to leave room for the underscore
            // within kNameLength.
            char name[kNameLength + 1];
            uint32_t k = target->length < kNameLength ? target->length : kNameLength - 1;
            name[0] = '_';
            memcpy(name + 1, target->text, k);
            e_.Symbol(OP_PUSHSYMP, name, k + 1);
            if (!Value(target->a)) return false;
            // The reading send runs above the waiting symbol and receiver and leaves its result
            // there, which the operator then combines with the right side into the single
            // argument.
            if (compound && !Value(target)) return false;
            if (!Value(n->b)) return false;
            if (compound) e_.Byte(op);
            // The result of this send is the value of the expression, so no OP_DUP is needed on
            // this path.
            e_.Byte(OP_SEND);
            e_.U16(1);
            return true;
        }
        // x += 2 becomes the push of x, the push of 2, OP_PLUS, OP_DUP and the store. The
        // duplicate remains as the value of the assignment. The target's code is emitted once for
        // reading and once for storing, so the calls in its indexes run both times.
        if (compound && !Value(target)) return false;
        if (!Value(n->b)) return false;
        if (compound) e_.Byte(op);
        e_.Byte(OP_DUP);
        return Store(target);
    }

    // The store of a target, the value on the stack.
    bool Store(const Node* t) {
        switch (t->type) {
        case N_NAME:
            if (t->flags & NF_MACRO) {   // &name := v assigns the variable the name holds
                Name(t);
                e_.Byte(OP_MACROPOP);
                return true;
            }
            if (uint16_t i = Param(t)) { e_.Byte(OP_POPLOCAL); e_.U16(i); return true; }
            // A bare name that is no block parameter is stored as a memvar; storing to a field
            // takes FIELD-> or an alias on the left.
            e_.Symbol(OP_POPMEMVARP, t->text, t->length);
            return true;
        case N_STRING:
            if (!(t->flags & NF_MACRO)) return false;
            String(t->text, t->length);
            e_.Byte(OP_MACROPOP);
            return true;
        case N_LIST:
            if (t->flags & NF_MACRO) {
                if (!Chain(t->kids, true)) return false;
                e_.Byte(OP_MACROPOP);
                return true;
            }
            // Parentheses around one target change nothing, while an empty list or one of several
            // expressions is no target.
            return t->count == 1 && Store(t->kids);
        case N_INDEX: {
            if (!Value(t->a)) return false;
            // All indexes but the last are read and the last one is written: a[1, 2] := v gives
            // OP_ARRAYGETN 1, then OP_ARRAYPUTN 2. The node must have at least one index.
            const Node* ix = t->kids;
            for (; ix->next; ix = ix->next)
                if (!Index(ix, OP_ARRAYGETN, OP_ARRAYGET)) return false;
            return Index(ix, OP_ARRAYPUTN, OP_ARRAYPUT);
        }
        case N_ALIAS: return AliasStore(t);
        default: return false;
        }
    }
};

// The caller owns the returned code. On null, size is left unset and must not be read.
uint8_t* Generate(Node* root, GenMode mode, uint32_t* size) { return Generator(mode).Run(root, size); }

}  // namespace macro
}  // namespace xb
