// The error system: the error output channel, the description table, fatal internal errors,
// every raise operation with the retry / substitute / default protocol, the class ERROR and
// the xBase functions ERRORNEW, ERRORBLOCK, ERRORINHANDLE, NETERR, DOSERROR and BREAK.
#include "lang/errors.h"
#include "lang/classes.h"
#include "lang/console.h"
#include "runtime/vm.h"
#include "runtime/memory.h"
#include <stdio.h>
#include <string.h>

namespace xb {

// ---- error output channel -----------------------------------------------------------------

static char s_errorPath[1024];
static bool s_errorWritten;   // the first write of a run truncates

void PlatformErrorEcho(const char* text, uint32_t length);  // standard error or a box
void ExeDirectory(const char* argv0, char* dir, size_t size);

static char s_errorDir[900];
static bool s_errorDirSet;

// The directory is joined to "Error.txt" with nothing between, so it must end in a separator:
// "/tmp/run/" gives "/tmp/run/Error.txt". ErrorChannelInit builds the path once, so a later call
// here has no effect until it runs again.
void SetErrorDirectory(const char* dir) {
    snprintf(s_errorDir, sizeof s_errorDir, "%s", dir);
    s_errorDirSet = true;
}

void ErrorChannelInit(const char* exePath) {
    char dir[900];
    if (s_errorDirSet) snprintf(dir, sizeof dir, "%s", s_errorDir);
    else ExeDirectory(exePath, dir, sizeof dir);
    snprintf(s_errorPath, sizeof s_errorPath, "%sError.txt", dir);
    s_errorWritten = false;
}

void ErrorWrite(const char* text, uint32_t length) {
    ConsoleFlush();   // what the program wrote before the report comes before it
    FILE* f = fopen(s_errorPath, s_errorWritten ? "ab" : "wb");
    if (f) {
        fwrite(text, 1, length, f);
        fclose(f);
        s_errorWritten = true;
    }
    PlatformErrorEcho(text, length);
}

void ErrorWrite(const char* text) { ErrorWrite(text, (uint32_t)strlen(text)); }

// "lead", the frame's procedure name and " (line)" into buf; nothing (0) for no frame.
static int LocationText(const char* lead, Item* frame, uint16_t line, char* buf, size_t size) {
    if (!frame || frame == vm.base) { buf[0] = 0; return 0; }
    char name[160];
    FrameName(frame, name);
    return snprintf(buf, size, "%s%s (%u)", lead, name, (unsigned)line);
}

void ErrorWriteWithLocation(const char* text) {
    char buf[400];
    if (LocationText(text, FrameAt(0), vm.line, buf, sizeof buf) > 0) ErrorWrite(buf);
}

// ---- description table --------------------------------------------------------------------

// The standard texts of the generic codes, then of the internal errors that have their own.
struct ErrorTextEntry { uint16_t code; const char* text; };
static const ErrorTextEntry kTexts[] = {
    {GEN_ARGUMENT, "Error de argumento"},
    {GEN_RANGE, "Error de rango"},
    {GEN_STRING_OVERFLOW, "Desbordamiento en cadena de caracteres"},
    {GEN_NUMERIC_OVERFLOW, "Desbordamiento num\xe9rico"},
    {GEN_ZERO_DIVIDE, "Divisi\xf3n por cero"},
    {GEN_NUMERIC, "Error num\xe9rico"},
    {GEN_SYNTAX, "Error de sintaxis"},
    {GEN_TOO_COMPLEX, "Operaci\xf3n demasiado compleja"},
    {GEN_MEMORY, "Poca memoria"},
    {GEN_NO_FUNCTION, "Funci\xf3n no definida"},
    {GEN_NO_METHOD, "No existe el m\xe9todo"},
    {GEN_NO_VARIABLE, "No existe la variable"},
    {GEN_NO_ALIAS, "No existe el alias"},
    {GEN_NO_INSTANCE_VARIABLE, "No existe la variable de instancia"},
    {GEN_BAD_ALIAS, "Alias con caracteres no v\xe1lidos"},
    {GEN_ALIAS_IN_USE, "Alias actualmente en uso"},
    {GEN_CREATE, "Error de creaci\xf3n"},
    {GEN_OPEN, "Error de apertura"},
    {GEN_CLOSE, "Error de cierre"},
    {GEN_READ, "Error de lectura"},
    {GEN_WRITE, "Error de escritura"},
    {GEN_PRINT, "Error de impresi\xf3n"},
    {GEN_UNSUPPORTED, "Operaci\xf3n no soportada"},
    {GEN_LIMIT, "L\xedmite excedido"},
    {GEN_CORRUPTION, "Se detect\xf3 corrupci\xf3n"},
    {GEN_DATA_TYPE, "Error de tipo de datos"},
    {GEN_DATA_WIDTH, "Error de anchura de datos"},
    {GEN_NO_TABLE, "Area de trabajo no usada"},
    {GEN_NO_ORDER, "Area de trabajo no indexada"},
    {GEN_EXCLUSIVE_REQUIRED, "Se requiere uso exclusivo"},
    {GEN_LOCK_REQUIRED, "Se requiere bloqueo"},
    {GEN_READ_ONLY, "Escritura no autorizada"},
    {GEN_APPEND_LOCK, "Fallo en el bloqueo de adici\xf3n"},
    {GEN_LOCK, "Fallo en bloqueo"},
    {667, "Fallo en la pila de evaluaci\xf3n"},
    {668, "Fallo en la pila de evaluaci\xf3n"},
    {669, "Fallo en la pila de evaluaci\xf3n"},
    {9997, "Fallo en la recuperaci\xf3n de un error"},
    {9998, "Error no recuperable"},
};

// A linear search, so table order does not matter. The result is static text and never null: a
// code with no entry, such as 9, gives "Error interno".
const char* ErrorText(uint16_t code) {
    for (const ErrorTextEntry& e : kTexts)
        if (e.code == code) return e.text;
    return "Error interno";
}

// ---- fatal paths --------------------------------------------------------------------------

void FatalError(uint16_t code) {
    ErrorWriteWithLocation("\r\n");
    char buf[200];
    snprintf(buf, sizeof buf, "  %s %u: %s\r\n", ErrorText(9998), (unsigned)code, ErrorText(code));
    ErrorWrite(buf);
    // The evaluation stack is cut back to its base so that shut-down code does not run on top of
    // abandoned operands. The test covers a failure while vm.base is still null.
    if (vm.base) vm.top = vm.base;
    ShutDown(1);
}

// Reached when the handler returns an answer that the raise did not allow. Here the text precedes
// the location, joined by ", ", the reverse of FatalError.
void RecoveryFailure() {
    char buf[120];
    snprintf(buf, sizeof buf, "\r\n%s", ErrorText(9997));
    ErrorWrite(buf);
    ErrorWriteWithLocation(", ");
    if (vm.base) vm.top = vm.base;
    ShutDown(1);
}

// ---- state --------------------------------------------------------------------------------

static Item* s_errorBlock;      // loose item holding the error block, or null
static bool s_inHandler;
static bool s_closing;          // the shut-down closes: raises without a block abandon the step
// The error whose handler is running, and where it was raised (for the report of an error
// inside the handler).
static struct { const ErrorDescriptor* desc; Item* frame; uint16_t line; } s_handled;
static bool s_netErr;
static uint16_t s_lastOsError;
static UnresolvedHook s_unresolved;

void SetNetErr(bool v) { s_netErr = v; }
bool NetErr() { return s_netErr; }
uint16_t LastOsError() { return s_lastOsError; }
UnresolvedHook SetUnresolvedHook(UnresolvedHook hook) {
    UnresolvedHook old = s_unresolved;
    s_unresolved = hook;
    return old;
}

bool CallerSuppressesErrors() {
    return (SavedFlags(CallerOf(vm.frame)) & FF_NOERRORS) != 0;
}

// Errors are suppressed (TYPE()) for an instruction of a frame that suppresses them and for a
// native called from such a frame: the native's own frame never carries the flag.
static bool ErrorsSuppressed() {
    if (vm.flags & FF_NOERRORS) return true;
    return !(vm.flags & FF_PCODE) && vm.frame != vm.base && CallerSuppressesErrors();
}

// ---- the class ERROR ----------------------------------------------------------------------

// Slot 1 holds the numeric fields as a binary string of six u16 in descriptor order.
enum : uint8_t { NF_SEVERITY, NF_GENCODE, NF_OSCODE, NF_FLAGS, NF_TRIES, NF_SUBCODE, NF_COUNT };
// Two bytes per field, 12 in all. Field f starts at byte 2 * f, so NF_FLAGS (3) occupies bytes 6
// and 7.
const uint32_t kNumericBytes = NF_COUNT * 2;
// Slot numbers start at 1 and Slot subtracts 1 to index the array. SL_COUNT equals the last slot,
// 7, which is also the array length ErrorNew creates.
enum : uint8_t { SL_DESCRIPTOR = 1, SL_ARGS, SL_SUBSYSTEM, SL_DESCRIPTION, SL_OPERATION,
                 SL_FILENAME, SL_CARGO, SL_COUNT = SL_CARGO };

static uint16_t s_errorClass;

static inline Item* Slot(Item* obj, int i) { return ArrData(obj) + (i - 1); }

static void PutText(Item* obj, int slot, const char* text) {
    NewStringFrom(text, (uint32_t)strlen(text), Slot(obj, slot));
}

// The numeric fields of an Error object (null when slot 1 is not what ErrorNew put there).
static uint8_t* Numbers(Item* obj) {
    if (!(obj->type & T_ARRAY) || ArrLen(obj) < SL_DESCRIPTOR) return nullptr;
    Item* d = Slot(obj, SL_DESCRIPTOR);
    if (!(d->type & T_STRING) || StrLen(d) < kNumericBytes) return nullptr;
    // This points into the string's own bytes, so SetNumber changes the object in place without
    // storing a new string.
    return (uint8_t*)d->u.hdr->data;
}

static uint16_t GetNumber(Item* obj, int f) {
    uint8_t* n = Numbers(obj);
    return n ? (uint16_t)(n[2 * f] | (n[2 * f + 1] << 8)) : 0;
}

// The low byte goes first whatever the machine's byte order: 1003 (0x03EB) is stored as EB 03, and
// GetNumber joins the bytes the same way. When Numbers answers null the write is dropped and a
// read gives 0.
static void SetNumber(Item* obj, int f, uint16_t v) {
    if (uint8_t* n = Numbers(obj)) { n[2 * f] = (uint8_t)v; n[2 * f + 1] = (uint8_t)(v >> 8); }
}

// The receiver and first argument of the running message.
static Item* Self() { return Dereference(vm.frame + 1); }
// Null means the message came without an argument; an argument that is NIL still gives an item.
// Parameters start at frame + 2, after the receiver.
static Item* Arg1() { return vm.argCount >= 1 ? Dereference(vm.frame + 2) : nullptr; }
static const char* MessageName() { return vm.frame->u.sym->name; }

// Handlers take no parameters, so the field index, slot or flag bit is a template argument and
// each table entry gets its own function.
template <int F> static void GetNum() { SetInt(ReturnItem(), GetNumber(Self(), F), 0); }
template <int S> static void GetSlot() {
    Item* o = Self();
    if ((o->type & T_ARRAY) && ArrLen(o) >= S) *ReturnItem() = *Slot(o, S);
}
template <int B> static void GetFlag() { SetLogical(ReturnItem(), (GetNumber(Self(), NF_FLAGS) & B) != 0); }

// Numeric setters: a number that is zero or positive as an integer; anything else is an
// argument error of subsystem ERROR whose substituted value answers the message.
template <int F> static void PutNum() {
    Item* v = Arg1();
    if (v && (v->type & M_NUMERIC) && IntOf(v) >= 0) {
        uint16_t n = (uint16_t)IntOf(v);
        SetNumber(Self(), F, n);
        if (F == NF_GENCODE) PutText(Self(), SL_DESCRIPTION, ErrorText(n));
        *ReturnItem() = *v;
        return;
    }
    Item none;
    none.type = T_NIL;
    if (RaiseError(ErrorOf(GEN_ARGUMENT, 0, EF_SUBSTITUTE, "ERROR", MessageName()), v ? v : &none, 1) == kBreak) vm.unwind = kBreak;
}

// A value that is not a string leaves the slot unchanged but is still returned as the answer of
// the message.
template <int S> static void PutChar() {
    Item* v = Arg1();
    if (!v) return;
    if (v->type & T_STRING) StoreItem(Slot(Self(), S), v);
    *ReturnItem() = *v;
}

template <int B> static void PutFlag() {
    Item* v = Arg1();
    if (!v || v->type != T_LOGICAL) return;
    uint16_t f = GetNumber(Self(), NF_FLAGS);
    // Only bit B changes. With flags 3 (retry and substitute), assigning .F. to CANSUBSTITUTE
    // gives 3 & ~2 = 1, so retry stays on.
    SetNumber(Self(), NF_FLAGS, (uint16_t)(v->u.i ? f | B : f & ~B));
    *ReturnItem() = *v;
}

static void PutArgs() {
    Item* v = Arg1();
    if (!v) return;
    if (v->type & T_ARRAY) *Slot(Self(), SL_ARGS) = *v;
    *ReturnItem() = *v;
}

static void PutCargo() {
    Item* v = Arg1();
    Item none;
    none.type = T_NIL;
    // Without an argument the cargo is cleared to NIL, unlike the other setters, which leave their
    // field as it was.
    if (!v) v = &none;
    *Slot(Self(), SL_CARGO) = *v;
    *ReturnItem() = *v;
}

static void ClassNameOfError() { NewStringFrom("ERROR", 5, ReturnItem()); }

struct ErrorMessage { const char* name; Entry handler; };
// Names with a leading underscore are setters, the others getters. CLASSNAME has no setter.
static const ErrorMessage kErrorMessages[] = {
    {"CLASSNAME", ClassNameOfError},
    {"SUBSYSTEM", GetSlot<SL_SUBSYSTEM>},
    {"SUBCODE", GetNum<NF_SUBCODE>},
    {"GENCODE", GetNum<NF_GENCODE>},
    {"OSCODE", GetNum<NF_OSCODE>},
    {"SEVERITY", GetNum<NF_SEVERITY>},
    {"CANDEFAULT", GetFlag<EF_DEFAULT>},
    {"CANRETRY", GetFlag<EF_RETRY>},
    {"CANSUBSTITUTE", GetFlag<EF_SUBSTITUTE>},
    {"OPERATION", GetSlot<SL_OPERATION>},
    {"DESCRIPTION", GetSlot<SL_DESCRIPTION>},
    {"FILENAME", GetSlot<SL_FILENAME>},
    {"ARGS", GetSlot<SL_ARGS>},
    {"TRIES", GetNum<NF_TRIES>},
    {"CARGO", GetSlot<SL_CARGO>},
    {"_SUBSYSTEM", PutChar<SL_SUBSYSTEM>},
    {"_SUBCODE", PutNum<NF_SUBCODE>},
    {"_GENCODE", PutNum<NF_GENCODE>},
    {"_OSCODE", PutNum<NF_OSCODE>},
    {"_SEVERITY", PutNum<NF_SEVERITY>},
    {"_CANDEFAULT", PutFlag<EF_DEFAULT>},
    {"_CANRETRY", PutFlag<EF_RETRY>},
    {"_CANSUBSTITUTE", PutFlag<EF_SUBSTITUTE>},
    {"_OPERATION", PutChar<SL_OPERATION>},
    {"_DESCRIPTION", PutChar<SL_DESCRIPTION>},
    {"_FILENAME", PutChar<SL_FILENAME>},
    {"_ARGS", PutArgs},
    {"_TRIES", PutNum<NF_TRIES>},
    {"_CARGO", PutCargo},
};
const int kErrorMessageCount = sizeof kErrorMessages / sizeof kErrorMessages[0];
static_assert(kErrorMessageCount == 29, "the class ERROR answers 29 messages");

// Shut-down hook registered by ErrorNew. Zeroing the class handle makes a later ErrorNew build the
// class and register the hook again. With the block gone, an error raised after this point ends in
// the "No ERRORBLOCK()" path of RaiseError.
static void ReleaseErrorState() {
    if (s_errorBlock) ReleaseLooseItem(s_errorBlock);
    s_errorBlock = nullptr;
    s_errorClass = 0;
    s_inHandler = false;
}

void ErrorNew(Item* out) {
    if (!s_errorClass) {
        s_errorClass = ClassCreate(kErrorMessageCount, Intern("ERROR"));
        for (const ErrorMessage& m : kErrorMessages)
            ClassAddMethod(s_errorClass, Intern(m.name), m.handler);
        AddShutdownHook(1, ReleaseErrorState);
    }
    // The slot may hold stale data, as when RaiseError passes ++vm.top. NIL makes it a valid item
    // before NewArray allocates.
    out->type = T_NIL;
    NewArray(SL_COUNT, out);
    out->u.hdr->classHandle = s_errorClass;
    out->u.obj.lookupClass = s_errorClass;
    out->u.obj.selfAccess = 0;
    NewString(kNumericBytes, Slot(out, SL_DESCRIPTOR));
    memset(Slot(out, SL_DESCRIPTOR)->u.hdr->data, 0, kNumericBytes);
    // Slots 3 to 6 start as empty strings, so the text getters answer strings even for fields
    // never set. ARGS (2) and CARGO (7) stay as NewArray left them.
    for (int i = SL_SUBSYSTEM; i <= SL_FILENAME; i++) PutText(out, i, "");
}

// ---- reports the runtime writes itself ----------------------------------------------------

// The report line of a raise as ERRORMESSAGE builds it, then ", " and the place it was
// raised (when a procedure was active).
static void ReportLine(const ErrorDescriptor& d, Item* frame, uint16_t line, char* buf, size_t size) {
    const char* detail = d.filename && d.filename[0] ? d.filename : d.operation ? d.operation : "";
    int n = snprintf(buf, size, "%s %s/%u%s%s%s%s", d.severity > 1 ? "Error" : "Warning",
                     d.subsystem ? d.subsystem : "???", (unsigned)d.subcode,
                     d.description ? "  " : "", d.description ? d.description : "",
                     detail[0] ? ": " : "", detail);
    if (n > 0 && (size_t)n < size) LocationText(", ", frame, line, buf + n, size - (size_t)n);
}

// An error while the handler runs cannot be handled: the report names the error being
// handled and the one raised in the handler, and the program ends through the shut-down
// with exit code 1, so that open tables are still closed.
[[noreturn]] static void HandlerFailed(const ErrorDescriptor& inner) {
    char handled[700], raised[700], report[1500];
    ReportLine(*s_handled.desc, s_handled.frame, s_handled.line, handled, sizeof handled);
    ReportLine(inner, FrameAt(0), vm.line, raised, sizeof raised);
    snprintf(report, sizeof report, "\r\n%s\r\nError en el bloque de errores: %s\r\n", handled, raised);
    ErrorWrite(report);
    if (vm.base) vm.top = vm.base;
    ShutDown(1);
}

void ErrorsClosing() {
    if (s_errorBlock) ReleaseLooseItem(s_errorBlock);
    s_errorBlock = nullptr;
    s_inHandler = false;
    s_closing = true;
}

// ---- raising ------------------------------------------------------------------------------

uint16_t RaiseError(const ErrorDescriptor& desc, const Item* args, uint16_t count) {
    if (ErrorsSuppressed()) {   // nothing is raised: the break unwinds to TYPE()
        vm.unwind = kBreak;
        return kBreak;
    }
    ErrorDescriptor d = desc;
    if (!d.description && d.gencode > 0) d.description = ErrorText(d.gencode);
    if (s_inHandler) HandlerFailed(d);
    s_lastOsError = d.oscode;
    bool noBlock = !s_errorBlock || s_errorBlock->type != T_BLOCK;
    if (noBlock && s_closing) {
        char line[700], report[800];
        ReportLine(d, FrameAt(0), vm.line, line, sizeof line);
        snprintf(report, sizeof report, "\r\nError durante la terminaci\xf3n: %s\r\n", line);
        ErrorWrite(report);
        g_errorLevel = 1;   // an unhandled error: the run did not end well
        return kBreak;
    }
    Item* obj = ++vm.top;
    ErrorNew(obj);
    const uint16_t numbers[NF_COUNT] = {d.severity, d.gencode, d.oscode, d.flags, d.tries, d.subcode};
    for (int f = 0; f < NF_COUNT; f++) SetNumber(obj, f, numbers[f]);
    if (d.description) PutText(obj, SL_DESCRIPTION, d.description);
    if (d.subsystem) PutText(obj, SL_SUBSYSTEM, d.subsystem);
    if (d.operation) PutText(obj, SL_OPERATION, d.operation);
    if (d.filename) PutText(obj, SL_FILENAME, d.filename);
    if (count > 0) {
        NewArray(count, Slot(obj, SL_ARGS));
        Item* elems = ArrData(Slot(obj, SL_ARGS));
        for (uint16_t i = 0; i < count; i++) {
            const Item* a = args + i;
            elems[i] = *((a->type & M_REF) ? Dereference((Item*)a) : a);
        }
    }
    if (noBlock) {
        ErrorWriteWithLocation("\r\nNo ERRORBLOCK() for error at: ");
        if (vm.base) vm.top = vm.base;
        ShutDown(1);
    }
    s_inHandler = true;
    s_handled = {&d, vm.frame, vm.line};
    uint16_t r = EvalCodeBlock(s_errorBlock, obj);
    s_inHandler = false;
    vm.top--;   // the Error object
    return r;
}

uint16_t RaiseRetryable(ErrorDescriptor& d) {
    // The descriptor is passed by reference, so the caller's own flags lose EF_SUBSTITUTE, and it
    // stays cleared after the return.
    d.flags &= (uint16_t)~EF_SUBSTITUTE;
    uint16_t r = RaiseError(d, nullptr, 0);
    if (r == kBreak) return r;
    Item* v = ReturnItem();
    bool isTrue = v->type == T_LOGICAL && v->u.i, isFalse = v->type == T_LOGICAL && !v->u.i;
    // The answer has been read into the two flags. Clearing the item keeps the .T. or .F. from
    // being taken for the result of the running function.
    v->type = T_NIL;
    // An answer counts only if its flag was offered. RaiseUnresolved offers only retry, so .F.
    // from its handler falls through to RecoveryFailure.
    if (isTrue && (d.flags & EF_RETRY)) return 1;
    if (isFalse && (d.flags & EF_DEFAULT)) return 0;
    RecoveryFailure();
}

uint16_t RaiseUnresolved(const char* name, bool alias, bool (*resolved)(void*), void* context) {
    ErrorDescriptor d = alias ? ErrorOf(GEN_NO_ALIAS, 1002, EF_RETRY, "BASE", name)
                              : ErrorOf(GEN_NO_VARIABLE, 1003, EF_RETRY, "BASE", name);
    d.tries = 1;
    while (!resolved(context)) {
        if (RaiseRetryable(d) == kBreak) return kBreak;
        d.tries++;
    }
    return 0;
}

static const char* const kOperations[EW_OPERATION_MASK + 1] = {
#define X(name, text) text,
    XB_ERROR_OPERATIONS(X)
#undef X
};

uint16_t RaiseOperandError(uint16_t word) {
    uint16_t flags = (uint16_t)(((word & EW_SUBSTITUTE) ? EF_SUBSTITUTE : 0) | ((word & EW_RETRY) ? EF_RETRY : 0));
    ErrorDescriptor d = ErrorOf((GenCode)WordGenCode(word), WordSubcode(word), flags, "BASE",
                                kOperations[WordOperation(word)]);
    uint16_t n = WordOperands(word);
    uint16_t r = RaiseError(d, vm.top - n + 1, n);
    if (r == kBreak) return r;
    Item* v = ReturnItem();
    // When both are allowed, .T. retries and any other answer substitutes.
    if ((d.flags & EF_RETRY) && v->type == T_LOGICAL && v->u.i) {
        v->type = T_NIL;
        return 1;
    }
    if (d.flags & EF_SUBSTITUTE) {
        vm.top -= n;
        *++vm.top = *v;
        v->type = T_NIL;
        return 0;
    }
    RecoveryFailure();
}

static const char* RunningName() {
    const DynamicSymbol* s = vm.frame != vm.base ? RunningSymbol(vm.frame) : nullptr;
    return s ? s->name : "";
}

uint16_t RaiseCallError(GenCode gencode, const char* subsystem, uint16_t subcode, uint16_t flags) {
    ErrorDescriptor d = ErrorOf(gencode, subcode, (uint16_t)(flags & ~EF_RETRY), subsystem, RunningName());
    uint16_t r = RaiseError(d, vm.frame + 2, vm.argCount);
    if (r == kBreak) return r;
    if (d.flags & (EF_SUBSTITUTE | EF_DEFAULT)) return 0;
    RecoveryFailure();
}

uint16_t RaiseArgumentError(const char* subsystem, uint16_t subcode, uint16_t flags) {
    return RaiseCallError(GEN_ARGUMENT, subsystem, subcode, flags);
}

uint16_t RaiseNoTableError(const char* subsystem, uint16_t subcode) {
    ErrorDescriptor d = ErrorOf(GEN_NO_TABLE, subcode, EF_DEFAULT, subsystem, RunningName());
    return RaiseRetryable(d);
}

uint16_t RaiseUndefinedFunction(DynamicSymbol* fn) {
    if (CallerSuppressesErrors()) return kBreak;
    if (s_unresolved) {
        uint16_t r = s_unresolved(fn->name);
        if (r == 0 || r == kBreak) return r;
    }
    return RaiseError(ErrorOf(GEN_NO_FUNCTION, 1001, EF_SUBSTITUTE, "BASE", fn->name), vm.frame + 2, vm.argCount);
}

// The message errors (RaiseMessageError, RaiseReadOnlyError) are the object system's
// unknown-message handlers and live with it, in lang/classes.cpp.

// ---- descriptors for native callers -------------------------------------------------------

struct OwnedDescriptor {
    ErrorDescriptor d;      // first: the public pointer is the record's address
    char* texts[4];         // subsystem, description, operation, filename
};

// Zeroed memory makes all four texts null, which lets SetText and Release free them without
// tracking which were set. The text and release functions cast back to the whole record, so they
// accept only descriptors made here, not a plain ErrorDescriptor.
ErrorDescriptor* ErrorDescriptorNew() {
    return &((OwnedDescriptor*)AllocZeroed(sizeof(OwnedDescriptor)))->d;
}

void ErrorDescriptorRelease(ErrorDescriptor* d) {
    if (!d) return;
    OwnedDescriptor* o = (OwnedDescriptor*)d;
    for (char* t : o->texts) FreeMemory(t);
    FreeMemory(o);
}

static uint16_t* NumberField(ErrorDescriptor* d, ErrorField f) {
    // The order must match ErrorField, whose value is the index. A text field gives null, so
    // setting it as a number does nothing and reading it answers 0.
    uint16_t* const fields[] = {&d->severity, &d->gencode, &d->oscode, &d->flags, &d->tries, &d->subcode};
    return f <= EDF_SUBCODE ? fields[f] : nullptr;
}

void ErrorDescriptorSetNumber(ErrorDescriptor* d, ErrorField f, uint16_t v) {
    if (uint16_t* p = NumberField(d, f)) *p = v;
}

uint16_t ErrorDescriptorNumber(const ErrorDescriptor* d, ErrorField f) {
    uint16_t* p = NumberField((ErrorDescriptor*)d, f);
    return p ? *p : 0;
}

void ErrorDescriptorSetText(ErrorDescriptor* d, ErrorField f, const char* text) {
    if (f < EDF_SUBSYSTEM) return;
    OwnedDescriptor* o = (OwnedDescriptor*)d;
    int i = f - EDF_SUBSYSTEM;
    // The old copy is freed before the new text is read, so text must not be the pointer that
    // ErrorDescriptorText gave for the same field.
    FreeMemory(o->texts[i]);
    o->texts[i] = nullptr;
    if (text) {
        uint32_t n = (uint32_t)strlen(text);
        o->texts[i] = (char*)Alloc(SizeAdd(n, 1));
        memcpy(o->texts[i], text, n + 1);
    }
    const char** fields[] = {&d->subsystem, &d->description, &d->operation, &d->filename};
    *fields[i] = o->texts[i];
}

// The pointer belongs to the descriptor and is good until that text is set again or the descriptor
// is released.
const char* ErrorDescriptorText(const ErrorDescriptor* d, ErrorField f) {
    const char* const fields[] = {d->subsystem, d->description, d->operation, d->filename};
    return f >= EDF_SUBSYSTEM ? fields[f - EDF_SUBSYSTEM] : nullptr;
}

// The tries field is sent as it stands and not advanced, so a caller that loops on answer 1 has to
// count the attempts itself.
uint16_t ErrorLaunch(ErrorDescriptor* d) { return d ? RaiseRetryable(*d) : 1; }

// ---- xBase functions ----------------------------------------------------------------------

static void Native_ERRORNEW() { ErrorNew(ReturnItem()); }

// ERRORBLOCK([bNew]): the current block; with an argument of any type the block is replaced
// (a non-block leaves none).
static void Native_ERRORBLOCK() {
    Item* ret = ReturnItem();
    ret->type = T_NIL;
    if (s_errorBlock) *ret = *s_errorBlock;
    if (vm.argCount < 1) return;
    Item* b = Dereference(vm.frame + 2);
    Item keep = *ret;
    if (s_errorBlock) ReleaseLooseItem(s_errorBlock);
    // ERRORBLOCK(NIL) therefore removes the handler, and the next error ends the program with the
    // "No ERRORBLOCK()" text.
    s_errorBlock = b->type == T_BLOCK ? NewLooseItem(b) : nullptr;
    *ret = keep;
}

static void Native_ERRORINHANDLE() {
    char buf[300], name[140];
    Item* caller = FrameAt(1);
    int n = caller ? FrameName(caller, name) : 0;
    name[n] = 0;
    snprintf(buf, sizeof buf, "\r\n%s, %s (%u)", ErrorText(9997), name,
             caller ? (unsigned)SavedLine(caller) : 0u);
    ErrorWrite(buf);
    if (vm.base) vm.top = vm.base;
    ShutDown(1);
}

static void Native_NETERR() {
    // The old flag is answered before an argument replaces it; an argument that is not logical
    // changes nothing.
    SetLogical(ReturnItem(), s_netErr);
    if (vm.argCount >= 1) {
        Item* v = Dereference(vm.frame + 2);
        if (v->type == T_LOGICAL) s_netErr = v->u.i != 0;
    }
}

// DOSERROR([nCode]): the last operating-system error code; a number replaces it.
static void Native_DOSERROR() {
    SetInt(ReturnItem(), s_lastOsError, 0);
    if (vm.argCount >= 1) {
        Item* v = Dereference(vm.frame + 2);
        if (v->type & M_NUMERIC) s_lastOsError = (uint16_t)IntOf(v);
    }
}

// BREAK([xValue]) called as a function: the value goes to RECOVER USING.
static void Native_BREAK() {
    Item* ret = ReturnItem();
    ret->type = T_NIL;
    if (vm.argCount >= 1) *ret = *Dereference(vm.frame + 2);
    // The function returns normally; the marker in vm.unwind requests the break, and the value
    // waits in the return item, NIL if none was given.
    vm.unwind = kBreak;
}

XB_SYMBOLS SymbolRecord kErrorNatives[] = {
    {}, {"ERRORNEW", 0, {Native_ERRORNEW}}, {"ERRORBLOCK", 0, {Native_ERRORBLOCK}},
    {"ERRORINHANDLE", 0, {Native_ERRORINHANDLE}}, {"NETERR", 0, {Native_NETERR}},
    {"DOSERROR", 0, {Native_DOSERROR}}, {"BREAK", 0, {Native_BREAK}},
};

}  // namespace xb
