// The macro compiler's parser: recursive descent over the tokens into an expression tree,
// with binary operators read right-recursively and re-associated by precedence group.
#include "lang/macro_tree.h"
#include "runtime/memory.h"
#include <stdlib.h>
#include <string.h>

namespace xb {
namespace macro {

// ---- arena ----------------------------------------------------------------------------------

Arena::~Arena() {
    // The link to the next chunk has to be read before the chunk is freed. Nodes have no
    // destructors to run, so freeing the chunks releases the whole tree and its copied texts.
    while (chunks_) {
        Chunk* c = chunks_;
        chunks_ = c->next;
        FreeMemory(c);
    }
}

void* Arena::Take(uint32_t bytes) {
    // Sizes are rounded up to a multiple of 8, so 13 bytes take 16. A request that does not fit
    // the newest chunk starts another, of 4096 bytes or of its own size if larger, and the space
    // left in the older chunk is not used again.
    bytes = (bytes + 7) & ~7u;
    if (!chunks_ || chunks_->size - chunks_->used < bytes) {
        uint32_t size = bytes > 4096 ? bytes : 4096;
        Chunk* c = (Chunk*)Alloc(SizeAdd(size, sizeof(Chunk)));
        c->next = chunks_;
        c->used = 0;
        c->size = size;
        chunks_ = c;
    }
    void* p = (char*)(chunks_ + 1) + chunks_->used;
    chunks_->used += bytes;
    return p;
}

Node* Arena::NewNode(uint8_t type) {
    Node* n = (Node*)Take(sizeof(Node));
    // The parser relies on the zeroes: a null next ends a chain, a null kids is an empty one, and
    // opcode 0 is an ordinary call.
    memset(n, 0, sizeof *n);
    n->type = type;
    return n;
}

char* Arena::NewText(uint32_t length) { return (char*)Take(SizeAdd(length, 1)); }

// ---- the parser -----------------------------------------------------------------------------

// Precedence groups of the binary nodes, lowest first.
static int Group(uint8_t t) {
    // Call this with binary nodes only, since whatever matches no test falls into the highest
    // group. Parentheses become N_LIST, which is not binary, so Attach never regroups what they
    // enclose.
    if (IsAssignment(t)) return 0;
    if (t == N_OR) return 1;
    if (t == N_AND) return 2;
    if (t >= N_EQ && t <= N_INSTR) return 3;
    if (t == N_PLUS || t == N_MINUS) return 4;
    if (t >= N_MULT && t <= N_MOD) return 5;
    return 6;   // N_POWER
}

// TK_NOT is numbered between TK_AND and TK_EQ but is a prefix operator, so it must not continue an
// expression after an operand.
static bool IsBinaryToken(uint8_t t) { return t >= TK_ASSIGN && t <= TK_POWER && t != TK_NOT; }
// Token types 55..78 map onto node types 21..44 by one offset.
static uint8_t BinaryNode(uint8_t token) { return (uint8_t)(token - 34); }
static_assert(TK_ASSIGN - 34 == N_ASSIGN && TK_AND - 34 == N_AND && TK_EQ - 34 == N_EQ &&
              TK_INSTR - 34 == N_INSTR && TK_POWER - 34 == N_POWER, "token and node numbering");

// N is given the right operand R: when R is a binary node of the same or a lower group (and
// no assignment), N takes R's left operand and becomes R's left operand, down R's left edge.
static Node* Attach(Node* n, Node* r) {
    // For 1-2-3 the right operand arrives as 2-3; its left operand becomes 1-2 and the result is
    // (1-2)-3. For 2*3+4 the group of + is lower, giving (2*3)+4, while in 2+3*4 the product stays
    // whole as the right operand. Assignments are left alone, so a:=b:=c keeps b:=c on the right.
    if (IsBinary(r->type) && !IsAssignment(r->type) && Group(r->type) <= Group(n->type)) {
        r->a = Attach(n, r->a);
        return r;
    }
    n->b = r;
    return n;
}

class Parser {
public:
    Parser(const Token* t, Arena& arena) : t_(t), arena_(arena) {}

    Node* Run() {
        Node* root;
        // Requiring the end marker rejects text with tokens left over after a complete expression.
        // Nodes built before a failure stay in the arena until it is destroyed.
        if (!Expression(&root) || t_->type != TK_END) return nullptr;
        return root;
    }

private:
    const Token* t_;
    Arena& arena_;

    uint8_t Peek(int k = 0) const {
        // The scan stops at the end marker, so looking ahead does not read past the token list.
        for (int i = 0; i < k; i++)
            if (t_[i].type == TK_END) return TK_END;
        return t_[k].type;
    }
    bool Accept(uint8_t type) {
        if (t_->type != type) return false;
        t_++;
        return true;
    }

    // A chain under construction.
    struct Chain {
        Node* first = nullptr;
        Node* last = nullptr;
        uint16_t count = 0;
        bool Add(Node* n) {
            // The count is copied into the 16-bit count of a node, so a chain stops at 65535
            // entries. An added node must have a null next, as fresh nodes do, or it would drag
            // other nodes into the chain.
            if (count == 0xFFFF) return false;
            if (last) last->next = n; else first = n;
            last = n;
            count++;
            return true;
        }
    };

    static uint32_t NameLength(const Token& tk) { return tk.length > kNameLength ? kNameLength : tk.length; }

    bool Expression(Node** out) {
        Node* left;
        // Reads one operand and, if a binary operator follows, everything to its right by
        // recursion; Attach then restores the grouping. As in the other parse methods, the caller
        // may use the output only when the answer is true.
        if (!Operand(&left)) return false;
        uint8_t op = t_->type;
        if (!IsBinaryToken(op)) { *out = left; return true; }
        t_++;
        // Despite its name, true means that .NOT. may directly follow the operator: after an
        // assignment, TK_OR, TK_AND or TK_EQ. After the other operators, such as +, it does not
        // compile.
        bool notAllowed = (op >= TK_ASSIGN && op <= TK_POWEQ) || op == TK_OR || op == TK_AND || op == TK_EQ;
        if (t_->type == TK_NOT && !notAllowed) return false;
        Node* right;
        if (!Expression(&right)) return false;
        Node* n = arena_.NewNode(BinaryNode(op));
        n->a = left;
        *out = Attach(n, right);
        return true;
    }

    bool Operand(Node** out) {
        switch (t_->type) {
        case TK_NOT: {
            t_++;
            Node* inner;
            // The recursion swallows the whole rest of the expression, so .NOT. a .AND. b first
            // yields a .AND. b. The loop walks to a and wraps only that, giving (.NOT. a) .AND. b;
            // a comparison is not entered and is negated as a whole.
            if (t_->type == TK_END || !Expression(&inner)) return false;
            // .NOT. goes above the leftmost operand of a chain of .AND./.OR.
            Node** p = &inner;
            while ((*p)->type == N_AND || (*p)->type == N_OR) p = &(*p)->a;
            Node* n = arena_.NewNode(N_NOT);
            n->a = *p;
            *p = n;
            *out = inner;
            return true;
        }
        case TK_MINUS: case TK_PLUS: {
            bool minus = t_->type == TK_MINUS;
            t_++;
            Node* x;
            // Recursing into Operand rather than Expression makes the sign bind tighter than the
            // binary operators, so -2 raised to a power is (-2) raised to it. Index brackets and
            // sends belong to the operand and are applied before the sign.
            if (t_->type == TK_NOT || t_->type == TK_END || !Operand(&x)) return false;
            if (!minus) { *out = x; return true; }
            Node* n = arena_.NewNode(N_NEGATE);
            n->a = x;
            *out = n;
            return true;
        }
        case TK_INC: case TK_DEC:
            return false;   // prefix ++ and -- do not compile
        case TK_MACRO:
            t_++;
            if (t_->type == TK_NAME) { if (!NameOrCall(true, out)) return false; }
            else if (t_->type == TK_LPAREN) {
                // List consumes the parenthesis itself, so the token must still be current here.
                if (!List(out)) return false;
                (*out)->flags |= NF_MACRO;
            } else return false;
            return Postfix(out);
        default:
            return Primary(out) && Postfix(out);
        }
    }

    bool Primary(Node** out) {
        // The reference stays on this token when t_ moves on, which is why the cases may advance
        // first and read tk afterwards.
        const Token& tk = *t_;
        switch (tk.type) {
        case TK_NIL: t_++; *out = arena_.NewNode(N_NIL); return true;
        case TK_TRUE: case TK_FALSE:
            t_++;
            *out = arena_.NewNode(N_LOGICAL);
            (*out)->value = tk.type == TK_TRUE;
            return true;
        case TK_NUMBER: t_++; *out = Number(tk); return true;
        case TK_STRING:
            t_++;
            // String text comes from the raw copy because the scanned copy is upper-cased. The
            // node points into that buffer without copying, so the buffer has to outlive the tree.
            if (tk.length == 0) { *out = arena_.NewNode(N_NULLSTR); return true; }
            *out = arena_.NewNode(N_STRING);
            (*out)->text = tk.raw;
            (*out)->length = tk.length;
            return true;
        case TK_NAME: return NameOrCall(false, out);
        case TK_LPAREN: return List(out);
        case TK_LBRACE:
            t_++;
            return t_->type == TK_BAR ? Block(out) : Array(out);
        default:
            return false;
        }
    }

    Node* Number(const Token& tk) {
        const char* dot = (const char*)memchr(tk.text, '.', tk.length);
        // Five digits cannot overflow v. 32767 becomes an N_INT, while 40000 and the six-character
        // 000001 go on to the N_DOUBLE path below.
        if (!dot && tk.length <= 5) {
            int32_t v = 0;
            for (uint32_t i = 0; i < tk.length; i++) v = v * 10 + (tk.text[i] - '0');
            if (v <= 32767) {
                Node* n = arena_.NewNode(v == 0 ? N_ZERO : v == 1 ? N_ONE : v < 10000 ? N_WORD : N_INT);
                n->value = v;
                return n;
            }
        }
        // strtod needs a terminator, which the token text does not have, so the digits are copied
        // first.
        char* copy = arena_.NewText(tk.length);
        memcpy(copy, tk.text, tk.length);
        copy[tk.length] = 0;
        Node* n = arena_.NewNode(N_DOUBLE);
        n->number = strtod(copy, nullptr);
        // A literal written without its leading zero (".5") is as wide as "0.5".
        uint32_t width = tk.length + (tk.text[0] == '.' ? 1u : 0u);
        n->width = (uint16_t)(width > 255 ? 255 : width);
        // For 12.345 the width is 6 and the decimals are 3. Decimals are limited to 255 because
        // the field has 8 bits.
        uint32_t dec = dot ? (uint32_t)(tk.text + tk.length - dot - 1) : 0;
        n->dec = (uint8_t)(dec > 255 ? 255 : dec);
        return n;
    }

    // A name containing "&" as macro text: its raw spelling, after "&" when one preceded it.
    Node* MacroText(const Token& tk, bool amp, uint8_t type) {
        Node* n = arena_.NewNode(type);
        // The extra byte makes room for the ampersand. The name is not cut to kNameLength here,
        // and its extent is given by the node's length.
        char* s = arena_.NewText(tk.length + 1u);
        uint32_t k = 0;
        if (amp) s[k++] = '&';
        memcpy(s + k, tk.raw, tk.length);
        n->text = s;
        n->length = k + tk.length;
        n->flags = NF_MACRO;
        return n;
    }

    bool NameOrCall(bool amp, Node** out) {
        const Token& tk = *t_++;
        if (t_->type == TK_LPAREN) {
            Node* call;
            if (tk.macro) call = MacroText(tk, amp, N_CALL);
            else {
                call = arena_.NewNode(N_CALL);
                call->text = tk.text;
                call->length = NameLength(tk);
                if (amp) call->flags = NF_MACRO;
                else if (call->length == 5 && memcmp(tk.text, "_GET_", 5) == 0) {
                    // The replacement also has five characters, so the length already stored
                    // remains right.
                    call->text = "__GET";
                }
            }
            t_++;
            Chain args;
            if (!Arguments(&args)) return false;
            call->kids = args.first;
            call->count = args.count;
            // The count must be stored before this step, since Resolve chooses the instruction by
            // it. Macro names are skipped because their real spelling is not known yet.
            if (!(call->flags & NF_MACRO) && !Resolve(call)) return false;
            *out = call;
            return true;
        }
        // IF is accepted only with an argument list, which the branch above has handled. Names
        // after an alias arrow or a colon are read in Postfix and do not meet this test.
        if (tk.length == 2 && memcmp(tk.text, "IF", 2) == 0) return false;
        if (tk.macro) {
            *out = MacroText(tk, amp, N_STRING);
            (*out)->flags |= NF_FROMNAME;
            return true;
        }
        Node* n = arena_.NewNode(N_NAME);
        n->text = tk.text;
        n->length = NameLength(tk);
        if (amp) n->flags = NF_MACRO;
        *out = n;
        return true;
    }

    // The inline instruction of a call, or the name it calls.
    bool Resolve(Node* call) {
        // EVAL leaves the opcode at 0 and only has its minimum of one argument checked.
        if (IsEvalName(call->text, call->length)) return call->count >= 1;
        const char* callName;
        int op = InlineOpcode(call->text, call->length, call->count, &callName);
        if (op < 0) return false;
        call->opcode = (uint8_t)op;
        // The table may answer with a full name for an abbreviation, so the length has to change
        // along with the text.
        if (callName) {
            call->text = callName;
            call->length = (uint32_t)strlen(callName);
        }
        return true;
    }

    // Arguments after "(" up to and including ")": empty ones are NIL, "@name" by reference.
    bool Arguments(Chain* args) {
        if (Accept(TK_RPAREN)) return true;
        for (;;) {
            Node* arg;
            // An empty place counts as an argument: f() has none, f(,) has two NILs, and f(a,) has
            // a and a NIL.
            if (t_->type == TK_COMMA || t_->type == TK_RPAREN) arg = arena_.NewNode(N_NIL);
            else if (Accept(TK_REF)) {
                if (t_->type != TK_NAME || t_->macro) return false;
                arg = arena_.NewNode(N_REF);
                arg->text = t_->text;
                arg->length = NameLength(*t_);
                t_++;
            } else if (!Expression(&arg)) return false;
            if (!args->Add(arg)) return false;
            if (Accept(TK_COMMA)) continue;
            return Accept(TK_RPAREN);
        }
    }

    // "(" items ")": at least one item.
    bool List(Node** out) {
        t_++;
        Chain items;
        if (!Arguments(&items) || items.count == 0) return false;
        Node* n = arena_.NewNode(N_LIST);
        n->kids = items.first;
        n->count = items.count;
        *out = n;
        return true;
    }

    // Expressions separated by commas up to `close` (consumed); none may be empty.
    bool Expressions(Chain* items, uint8_t close) {
        for (;;) {
            Node* e;
            if (!Expression(&e) || !items->Add(e)) return false;
            if (Accept(TK_COMMA)) continue;
            return Accept(close);
        }
    }

    // After "{": "|" parameters "|" body "}".
    bool Block(Node** out) {
        t_++;
        Chain params;
        if (!Accept(TK_BAR)) {
            for (;;) {
                if (t_->type != TK_NAME || t_->macro) return false;
                uint32_t n = NameLength(*t_);
                // Names are compared after the cut to kNameLength, so two parameters that differ
                // only beyond character 58 count as duplicates and the block does not compile.
                for (Node* p = params.first; p; p = p->next)
                    if (p->length == n && memcmp(p->text, t_->text, n) == 0) return false;
                Node* p = arena_.NewNode(N_NAME);
                p->text = t_->text;
                p->length = n;
                if (!params.Add(p)) return false;
                t_++;
                if (Accept(TK_COMMA)) continue;
                if (Accept(TK_BAR)) break;
                return false;
            }
        }
        Chain body;
        if (!Expressions(&body, TK_RBRACE)) return false;
        Node* b = arena_.NewNode(N_BLOCK);
        b->params = params.first;
        // A block keeps its parameter count in value, because count holds the number of body
        // expressions.
        b->value = params.count;
        b->kids = body.first;
        b->count = body.count;
        *out = b;
        return true;
    }

    // After "{": elements "}"; empty elements are NIL, a trailing comma adds one.
    bool Array(Node** out) {
        Chain elems;
        if (!Accept(TK_RBRACE)) {
            for (;;) {
                Node* e;
                if (t_->type == TK_COMMA || t_->type == TK_RBRACE) e = arena_.NewNode(N_NIL);
                else if (!Expression(&e)) return false;
                if (!elems.Add(e)) return false;
                if (Accept(TK_COMMA)) continue;
                if (Accept(TK_RBRACE)) break;
                return false;
            }
        }
        Node* a = arena_.NewNode(N_ARRAY);
        a->kids = elems.first;
        a->count = elems.count;
        *out = a;
        return true;
    }

    static bool ValidAliasPart(const Node* n) {
        switch (n->type) {
        // Numbers from 10000 up are N_INT or N_DOUBLE nodes and are refused as an alias. N_ALIAS
        // is accepted so that arrows can be chained, and a string only when it came from a name
        // containing an ampersand.
        case N_ZERO: case N_ONE: case N_WORD: case N_NAME: case N_LIST: case N_ALIAS: return true;
        case N_STRING: return (n->flags & NF_FROMNAME) != 0;
        default: return false;
        }
    }

    // Index brackets, message sends and alias arrows after an operand.
    bool Postfix(Node** node) {
        bool lastIndex = false;
        for (;;) {
            if (Accept(TK_LINDEX)) {
                Node* ix = *node;
                // Adjacent brackets share one node: a[1][2] gives the same tree as a[1,2]. A send
                // or an alias in between resets lastIndex and the next bracket starts a new node.
                if (!lastIndex) {
                    ix = arena_.NewNode(N_INDEX);
                    ix->a = *node;
                }
                Chain more;
                if (!Expressions(&more, TK_RINDEX)) return false;
                Node** tail = &ix->kids;
                while (*tail) tail = &(*tail)->next;
                *tail = more.first;
                // The sum is taken in 32 bits, since two 16-bit counts could wrap round.
                if ((uint32_t)ix->count + more.count > 0xFFFF) return false;
                ix->count = (uint16_t)(ix->count + more.count);
                *node = ix;
                lastIndex = true;
                continue;
            }
            lastIndex = false;
            if (Accept(TK_COLON)) {
                if (t_->type != TK_NAME || t_->macro) return false;
                Node* s = arena_.NewNode(N_SEND);
                s->a = *node;
                s->text = t_->text;
                s->length = NameLength(*t_);
                t_++;
                if (Accept(TK_LPAREN)) {
                    Chain args;
                    if (!Arguments(&args)) return false;
                    s->kids = args.first;
                    s->count = args.count;
                    // The flag keeps o:m() apart from o:m, as both have a count of 0.
                    s->flags |= NF_ARGS;
                }
                if (t_->type == TK_ALIAS) return false;
                *node = s;
                continue;
            }
            if (Accept(TK_ALIAS)) {
                if (!ValidAliasPart(*node)) return false;
                Node* al = arena_.NewNode(N_ALIAS);
                al->a = *node;
                // A name followed by a parenthesis matches neither branch and fails, so a call
                // after the arrow has to be written inside parentheses, as in a->(f(x)).
                if (t_->type == TK_NAME && !t_->macro && Peek(1) != TK_LPAREN) {
                    Node* r = arena_.NewNode(N_NAME);
                    r->text = t_->text;
                    r->length = NameLength(*t_);
                    t_++;
                    al->b = r;
                } else if (Accept(TK_LPAREN)) {
                    Chain items;
                    if (!Expressions(&items, TK_RPAREN)) return false;
                    Node* r = arena_.NewNode(N_LIST);
                    r->kids = items.first;
                    r->count = items.count;
                    al->b = r;
                    al->flags |= NF_PAREN;
                } else return false;
                *node = al;
                continue;
            }
            return true;
        }
    }
};

// The tree belongs to the arena and also points into the token texts, so both must be kept while
// it is in use.
Node* Parse(const Token* tokens, Arena& arena) { return Parser(tokens, arena).Run(); }

}  // namespace macro
}  // namespace xb
