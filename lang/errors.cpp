// The error output channel, the description table, fatal internal errors and the raise path
// that the interpreter uses for instruction results.
#include "lang/errors.h"
#include "runtime/vm.h"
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
    FILE* f = fopen(s_errorPath, s_errorWritten ? "ab" : "wb");
    if (f) {
        fwrite(text, 1, length, f);
        fclose(f);
        s_errorWritten = true;
    }
    PlatformErrorEcho(text, length);
}

void ErrorWrite(const char* text) { ErrorWrite(text, (uint32_t)strlen(text)); }

void ErrorWriteWithLocation(const char* text) {
    Item* f = FrameAt(0);
    if (!f) return;
    char name[160], buf[400];
    FrameName(f, name);
    snprintf(buf, sizeof buf, "%s%s (%u)", text, name, (unsigned)vm.line);
    ErrorWrite(buf);
}

// ---- description table --------------------------------------------------------------------

struct ErrorTextEntry { uint16_t code; const char* text; };
static const ErrorTextEntry kTexts[] = {
    {1, "Error de argumento"},
    {2, "Error de rango"},
    {3, "Desbordamiento en cadena de caracteres"},
    {4, "Desbordamiento num\xe9rico"},
    {5, "Divisi\xf3n por cero"},
    {6, "Error num\xe9rico"},
    {7, "Error de sintaxis"},
    {8, "Operaci\xf3n demasiado compleja"},
    {11, "Poca memoria"},
    {12, "Funci\xf3n no definida"},
    {13, "No existe el m\xe9todo"},
    {14, "No existe la variable"},
    {15, "No existe el alias"},
    {16, "No existe la variable de instancia"},
    {17, "Alias con caracteres no v\xe1lidos"},
    {18, "Alias actualmente en uso"},
    {20, "Error de creaci\xf3n"},
    {21, "Error de apertura"},
    {22, "Error de cierre"},
    {23, "Error de lectura"},
    {24, "Error de escritura"},
    {25, "Error de impresi\xf3n"},
    {30, "Operaci\xf3n no soportada"},
    {31, "L\xedmite excedido"},
    {32, "Se detect\xf3 corrupci\xf3n"},
    {33, "Error de tipo de datos"},
    {34, "Error de anchura de datos"},
    {35, "Area de trabajo no usada"},
    {36, "Area de trabajo no indexada"},
    {37, "Se requiere uso exclusivo"},
    {38, "Se requiere bloqueo"},
    {39, "Escritura no autorizada"},
    {40, "Fallo en el bloqueo de adici\xf3n"},
    {41, "Fallo en bloqueo"},
    {667, "Fallo en la pila de evaluaci\xf3n"},
    {668, "Fallo en la pila de evaluaci\xf3n"},
    {669, "Fallo en la pila de evaluaci\xf3n"},
    {9997, "Fallo en la recuperaci\xf3n de un error"},
    {9998, "Error no recuperable"},
};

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
    if (vm.base) vm.top = vm.base;
    ShutDown(1);
}

void RecoveryFailure() {
    char buf[120];
    snprintf(buf, sizeof buf, "\r\n%s", ErrorText(9997));
    ErrorWrite(buf);
    ErrorWriteWithLocation(", ");
    if (vm.base) vm.top = vm.base;
    ShutDown(1);
}

// ---- raising ------------------------------------------------------------------------------

static bool s_inHandler;

uint16_t RaiseError(const ErrorDescriptor&, const Item*, uint16_t) {
    if (s_inHandler) ShutDown(1);
    // No error block can be installed yet: report where the error happened and stop.
    ErrorWriteWithLocation("\r\nNo ERRORBLOCK() for error at: ");
    if (vm.base) vm.top = vm.base;
    ShutDown(1);
}

uint16_t RaiseRetryable(ErrorDescriptor& d) {
    d.flags &= (uint16_t)~EF_SUBSTITUTE;
    uint16_t r = RaiseError(d, nullptr, 0);
    if (r == kBreak) return r;
    Item* v = ReturnItem();
    if (v->type == T_LOGICAL && v->u.i && (d.flags & EF_RETRY)) return 1;
    if (v->type == T_LOGICAL && !v->u.i && (d.flags & EF_DEFAULT)) return 0;
    RecoveryFailure();
}

static const char* const kOperations[64] = {
    "", "&", "conditional", "array dimension", "array access", "array assign", "==", "=",
    "<>", "<", "<=", ">", ">=", ".NOT.", ".AND.", ".OR.", "-", "+", "-", "*", "/", "%", "++",
    "--", "^", "ABS", "INT", "WORD", "MIN", "MAX", "ROUND", "LOG", "EXP", "SQRT", "VAL", "STR",
    "TRIM", "LTRIM", "UPPER", "LOWER", "CHR", "SPACE", "REPLICATE", "ASC", "AT", "$", "SUBSTR",
    "LEN", "YEAR", "MONTH", "DAY", "DOW", "CMONTH", "CDOW", "DTOC", "CTOD", "DTOS", "TYPE",
    "TRANSFORM", "AADD", "LEFT", "", "", "",
};

uint16_t RaiseOperandError(uint16_t word) {
    if (vm.flags & FF_NOERRORS) return kBreak;
    ErrorDescriptor d = {};
    d.severity = 2;
    d.gencode = (word >> 6) & 0x1F;
    d.subcode = (uint16_t)(1000 + (word & 0x7FF));
    d.flags = (uint16_t)(((word & 0x8000) ? EF_SUBSTITUTE : 0) | ((word & 0x4000) ? EF_RETRY : 0));
    d.subsystem = "BASE";
    d.operation = kOperations[word & 0x3F];
    uint16_t n = (word >> 11) & 7;
    uint16_t r = RaiseError(d, vm.top - n + 1, n);
    if (r == kBreak) return r;
    Item* v = ReturnItem();
    if (d.flags & EF_SUBSTITUTE) {
        vm.top -= n;
        *++vm.top = *v;
        v->type = T_NIL;
        return 0;
    }
    if ((d.flags & EF_RETRY) && v->type == T_LOGICAL && v->u.i) return 1;
    RecoveryFailure();
}

}  // namespace xb
