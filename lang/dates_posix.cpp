// The local clock on POSIX systems: date and time of day with milliseconds.
#include "lang/dates.h"
#include <sys/time.h>
#include <time.h>

namespace xb {

void ReadLocalClock(LocalClock* out) {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    time_t t = tv.tv_sec;
    struct tm tm;
    localtime_r(&t, &tm);
    out->year = tm.tm_year + 1900;
    out->month = tm.tm_mon + 1;
    out->day = tm.tm_mday;
    out->hour = tm.tm_hour;
    out->minute = tm.tm_min;
    out->second = tm.tm_sec;
    out->millisecond = (int32_t)(tv.tv_usec / 1000);
}

}  // namespace xb
