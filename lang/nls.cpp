// The national language module's texts in Spanish (Windows-1252: 0xE9 e-acute, 0xE1 a-acute,
// in octal as \341 where a hex digit follows it).
#include "lang/nls.h"

namespace xb {

const char* const kDayNames[8] = {
    "", "Domingo", "Lunes", "Martes", "Mi\xE9rcoles", "Jueves", "Viernes", "S\341bado",
};

const char* const kMonthNames[13] = {
    "", "Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
    "Septiembre", "Octubre", "Noviembre", "Diciembre",
};

const char kLanguageName[] = "SPANISH";
const char kYesNo[] = "Y/N";

}  // namespace xb
