// The national language module's texts: language name, day and month names, and the letters
// of the logical picture (Windows-1252).
#pragma once

namespace xb {

extern const char* const kDayNames[8];      // by day of week, 1 = Sunday; 0 the empty date
extern const char* const kMonthNames[13];   // 1 = January; 0 the empty date
extern const char kLanguageName[];
extern const char kYesNo[];                 // first letter for true, third for false

}  // namespace xb
