// Number text of the PDF writer: integers, and reals with four decimals, as the runtime's
// number-to-text conversion writes them (lang/numtext.h) with the leading blanks dropped.
// Content streams write several numbers per drawing record, so the common range is done
// here in integer arithmetic; it gives the same digits as FormatNumber, whose rounding of
// the last decimal (half up, with one guard digit) it repeats.
#pragma once
#include <stdint.h>

namespace xb {

// Longest text PdfReal and PdfInteger write, without the NUL.
const uint32_t kPdfNumberMax = 24;

// x with four decimals ("56.6929", "-3.5000", "0.0000"); out holds kPdfNumberMax + 1 bytes.
// Answers the length. A value that FormatNumber cannot show in 24 places writes "0.0000".
uint32_t PdfReal(double x, char* out);
uint32_t PdfInteger(int32_t n, char* out);

}  // namespace xb
