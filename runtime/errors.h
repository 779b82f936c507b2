// The interpreter's vocabulary of errors: the generic codes, and the error word an instruction
// answers instead of a result, with its builder and readers.
#pragma once
#include <stdint.h>

namespace xb {

// Generic codes: the class of an error, whatever subsystem raised it. Each has its standard
// description text (ErrorText).
enum GenCode : uint16_t {
    GEN_ARGUMENT = 1,
    GEN_RANGE = 2,
    GEN_STRING_OVERFLOW = 3,
    GEN_NUMERIC_OVERFLOW = 4,
    GEN_ZERO_DIVIDE = 5,
    GEN_NUMERIC = 6,
    GEN_SYNTAX = 7,
    GEN_TOO_COMPLEX = 8,
    GEN_MEMORY = 11,
    GEN_NO_FUNCTION = 12,
    GEN_NO_METHOD = 13,
    GEN_NO_VARIABLE = 14,
    GEN_NO_ALIAS = 15,
    GEN_NO_INSTANCE_VARIABLE = 16,
    GEN_BAD_ALIAS = 17,
    GEN_ALIAS_IN_USE = 18,
    GEN_CREATE = 20,
    GEN_OPEN = 21,
    GEN_CLOSE = 22,
    GEN_READ = 23,
    GEN_WRITE = 24,
    GEN_PRINT = 25,
    GEN_UNSUPPORTED = 30,
    GEN_LIMIT = 31,
    GEN_CORRUPTION = 32,
    GEN_DATA_TYPE = 33,
    GEN_DATA_WIDTH = 34,
    GEN_NO_TABLE = 35,
    GEN_NO_ORDER = 36,
    GEN_EXCLUSIVE_REQUIRED = 37,
    GEN_LOCK_REQUIRED = 38,
    GEN_READ_ONLY = 39,
    GEN_APPEND_LOCK = 40,
    GEN_LOCK = 41,
};

// The operations an error word can name, in code order, with the text of the Error object's
// OPERATION.
#define XB_ERROR_OPERATIONS(X)                                                                  \
    X(NONE, "") X(MACRO, "&") X(CONDITIONAL, "conditional") X(ARRAY_DIMENSION, "array dimension") \
    X(ARRAY_ACCESS, "array access") X(ARRAY_ASSIGN, "array assign") X(EXACT_EQUAL, "==")        \
    X(EQUAL, "=") X(NOT_EQUAL, "<>") X(LESS, "<") X(LESS_EQUAL, "<=") X(GREATER, ">")           \
    X(GREATER_EQUAL, ">=") X(NOT, ".NOT.") X(AND, ".AND.") X(OR, ".OR.") X(NEGATE, "-")         \
    X(PLUS, "+") X(MINUS, "-") X(MULTIPLY, "*") X(DIVIDE, "/") X(MODULUS, "%") X(INCREMENT, "++") \
    X(DECREMENT, "--") X(POWER, "^") X(ABS, "ABS") X(INT, "INT") X(WORD, "WORD") X(MIN, "MIN")  \
    X(MAX, "MAX") X(ROUND, "ROUND") X(LOG, "LOG") X(EXP, "EXP") X(SQRT, "SQRT") X(VAL, "VAL")   \
    X(STR, "STR") X(TRIM, "TRIM") X(LTRIM, "LTRIM") X(UPPER, "UPPER") X(LOWER, "LOWER")         \
    X(CHR, "CHR") X(SPACE, "SPACE") X(REPLICATE, "REPLICATE") X(ASC, "ASC") X(AT, "AT")         \
    X(CONTAINS, "$") X(SUBSTR, "SUBSTR") X(LEN, "LEN") X(YEAR, "YEAR") X(MONTH, "MONTH")        \
    X(DAY, "DAY") X(DOW, "DOW") X(CMONTH, "CMONTH") X(CDOW, "CDOW") X(DTOC, "DTOC")             \
    X(CTOD, "CTOD") X(DTOS, "DTOS") X(TYPE, "TYPE") X(TRANSFORM, "TRANSFORM") X(AADD, "AADD")   \
    X(LEFT, "LEFT")

enum ErrorOperation : uint16_t {
#define X(name, text) EOP_##name,
    XB_ERROR_OPERATIONS(X)
#undef X
    EOP_COUNT
};

// The error word (0 = no error) that an instruction answers. It raises a BASE error whose
// subcode is 1000 plus the low eleven bits, so the subcode determines the generic code and
// the operation:
//
//   bits  0-5   the operation (ErrorOperation)
//   bits  6-10  the generic code (GenCode; only codes below 32)
//   bits 11-13  the operand count: the topmost n stack items are the error's ARGS
//   bit  14     canRetry
//   bit  15     canSubstitute: the handler's answer replaces the operands
enum : uint16_t {
    EW_OPERATION_MASK = 0x003F,
    EW_GENCODE_SHIFT = 6,
    EW_GENCODE_MASK = 0x1F,
    EW_SUBCODE_MASK = 0x07FF,
    EW_OPERANDS_SHIFT = 11,
    EW_OPERANDS_MASK = 7,
    EW_RETRY = 0x4000,
    EW_SUBSTITUTE = 0x8000,
    EW_SUBCODE_BASE = 1000,
};
static_assert(EOP_COUNT <= EW_OPERATION_MASK + 1, "every operation fits the word's operation bits");

// The operand-count bits of n operands, for BaseError's flags.
constexpr uint16_t Operands(unsigned n) {
    return n <= EW_OPERANDS_MASK ? (uint16_t)(n << EW_OPERANDS_SHIFT)
                                 : throw "an error word holds at most 7 operands";
}

// The error word of a BASE error: flags are EW_RETRY, EW_SUBSTITUTE and Operands(n); the
// subcode is stated as it is reported and must be the one the generic code and the operation
// give (a mismatch does not compile where the word is a constant).
constexpr uint16_t BaseError(GenCode gen, uint16_t subcode, uint16_t flags, ErrorOperation op) {
    return (unsigned)gen > EW_GENCODE_MASK || (flags & EW_SUBCODE_MASK) != 0
               ? throw "the generic code or the flags do not fit the error word"
           : subcode != EW_SUBCODE_BASE + ((gen << EW_GENCODE_SHIFT) | op)
               ? throw "the subcode is not 1000 + (generic code << 6 | operation)"
               : (uint16_t)(flags | (gen << EW_GENCODE_SHIFT) | op);
}

// The parts of an error word.
constexpr uint16_t WordGenCode(uint16_t w) { return (w >> EW_GENCODE_SHIFT) & EW_GENCODE_MASK; }
constexpr uint16_t WordSubcode(uint16_t w) { return (uint16_t)(EW_SUBCODE_BASE + (w & EW_SUBCODE_MASK)); }
constexpr uint16_t WordOperation(uint16_t w) { return w & EW_OPERATION_MASK; }
constexpr uint16_t WordOperands(uint16_t w) { return (w >> EW_OPERANDS_SHIFT) & EW_OPERANDS_MASK; }

}  // namespace xb
