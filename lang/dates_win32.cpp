// The local clock on Windows: date and time of day with milliseconds from GetLocalTime.
#include "lang/dates.h"
#include <windows.h>

namespace xb {

void ReadLocalClock(LocalClock* out) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    out->year = st.wYear;
    out->month = st.wMonth;
    out->day = st.wDay;
    out->hour = st.wHour;
    out->minute = st.wMinute;
    out->second = st.wSecond;
    out->millisecond = st.wMilliseconds;
}

}  // namespace xb
