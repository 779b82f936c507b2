// The national language module's texts in Spanish (Windows-1252: 0xE9 e-acute, 0xE1 a-acute).
#include "lang/nls.h"

namespace xb {

const char* const kDayNames[8] = {
    "", "Domingo", "Lunes", "Martes", "Mi\xE9rcoles", "Jueves", "Viernes", "S\xE1" "bado",
};

const char* const kMonthNames[13] = {
    "", "Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
    "Septiembre", "Octubre", "Noviembre", "Diciembre",
};

const char kLanguageName[] = "SPANISH";
const char kYesNo[] = "Y/N";

}  // namespace xb
