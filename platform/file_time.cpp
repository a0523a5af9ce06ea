/*
 * Converts between system times, Windows file times and DOS dates by splitting a time into Unix
 * seconds and 100 ns ticks, so the fraction survives a change of zone. A local file time is
 * treated as if its wall clock were universal time, which is why its fields are read and built
 * with the UTC functions.
 */
#include "platform/file_time.h"

namespace tandrel {
namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kEpochSeconds = int64_t(UnixEpochFileTime / kTicksPerSecond);

// Seconds since 1970 of a file time, and the ticks below the second.
int64_t unixSeconds(uint64_t fileTime, int64_t& ticks) {
    // Dividing before the shift keeps the ticks within 0..9999999 even before 1970: file time 0
    // gives -11644473600 seconds and 0 ticks.
    const int64_t seconds = int64_t(fileTime / kTicksPerSecond) - kEpochSeconds;
    ticks = int64_t(fileTime % kTicksPerSecond);
    return seconds;
}

uint64_t fromUnixSeconds(int64_t seconds, int64_t ticks) {
    const int64_t total = (seconds + kEpochSeconds) * kTicksPerSecond + ticks;
    // Times before 1601 have no file time and become 0.
    return total < 0 ? 0 : uint64_t(total);
}

}  // namespace

uint64_t fileTimeFromTimespec(const timespec& time) {
    // Nanoseconds below a full tick are cut off: 250 ns becomes 2 ticks, or 200 ns.
    return fromUnixSeconds(time.tv_sec, time.tv_nsec / 100);
}

timespec timespecFromFileTime(uint64_t fileTime) {
    int64_t ticks = 0;
    const int64_t seconds = unixSeconds(fileTime, ticks);
    timespec result{};
    result.tv_sec = static_cast<time_t>(seconds);
    result.tv_nsec = static_cast<long>(ticks * 100);
    return result;
}

uint64_t currentFileTime() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return fileTimeFromTimespec(now);
}

uint64_t localFileTime(uint64_t universal) {
    int64_t ticks = 0;
    const time_t seconds = static_cast<time_t>(unixSeconds(universal, ticks));
    tm local{};
    if (!::localtime_r(&seconds, &local)) return universal;
    // tm_gmtoff is the offset east of UTC at that moment, for instance 7200 for UTC+2.
    return fromUnixSeconds(int64_t(seconds) + local.tm_gmtoff, ticks);
}

uint64_t universalFileTime(uint64_t local) {
    int64_t ticks = 0;
    const time_t wall = static_cast<time_t>(unixSeconds(local, ticks));
    tm fields{};
    if (!::gmtime_r(&wall, &fields)) return local;
    // gmtime_r has set this to 0, which would make mktime assume standard time; -1 lets it look up
    // whether summer time applies.
    fields.tm_isdst = -1;
    const time_t universal = ::mktime(&fields);
    return fromUnixSeconds(int64_t(universal), ticks);
}

bool dosDateTimeFromFileTime(uint64_t localTime, uint16_t& date, uint16_t& time) {
    date = time = 0;
    int64_t ticks = 0;
    const time_t seconds = static_cast<time_t>(unixSeconds(localTime, ticks));
    tm f{};
    if (!::gmtime_r(&seconds, &f)) return false;
    const int year = f.tm_year + 1900;
    if (year < 1980 || year > 2107) return false;
    // The year has seven bits, hence the limit 1980 + 127 = 2107. 15 March 2024 gives 44 << 9 | 3
    // << 5 | 15 = 0x586F.
    date = uint16_t(((year - 1980) << 9) | ((f.tm_mon + 1) << 5) | f.tm_mday);
    time = uint16_t((f.tm_hour << 11) | (f.tm_min << 5) | (f.tm_sec / 2));
    return true;
}

bool fileTimeFromDosDateTime(uint16_t date, uint16_t time, uint64_t& localTime) {
    localTime = 0;
    tm f{};
    f.tm_year = (date >> 9) + 80;
    f.tm_mon = ((date >> 5) & 0x0F) - 1;
    f.tm_mday = date & 0x1F;
    f.tm_hour = time >> 11;
    f.tm_min = (time >> 5) & 0x3F;
    f.tm_sec = (time & 0x1F) * 2;
    // The bit fields can hold more than a valid time, such as month 15 or 62 seconds.
    if (f.tm_mon < 0 || f.tm_mon > 11 || f.tm_mday < 1 || f.tm_hour > 23 || f.tm_min > 59 ||
        f.tm_sec > 59)
        return false;
    tm check = f;
    // timegm normalises the copy in place: 31 April turns into 1 May, and the changed day gives it
    // away.
    const time_t seconds = ::timegm(&check);
    if (check.tm_mday != f.tm_mday) return false;  // 31 February and the like
    localTime = fromUnixSeconds(int64_t(seconds), 0);
    return true;
}

}  // namespace tandrel
