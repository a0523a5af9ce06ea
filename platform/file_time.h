#pragma once
// Windows file times (100 ns units since 1601-01-01, universal time), their
// local-time form, and the DOS date and time that 16-mode peers use. Local
// time is the C library's time zone (TZ), applied with the offset in force at
// the moment converted, so a summer date converts with summer time.

#include <cstdint>
#include <ctime>

namespace tandrel {

// 1970-01-01 as a file time.
inline constexpr uint64_t UnixEpochFileTime = 116444736000000000ULL;

uint64_t fileTimeFromTimespec(const timespec& time);
timespec timespecFromFileTime(uint64_t fileTime);
uint64_t currentFileTime();

// FileTimeToLocalFileTime and LocalFileTimeToFileTime.
uint64_t localFileTime(uint64_t universal);
uint64_t universalFileTime(uint64_t local);

// FAT's date (bits 15-9 year since 1980, 8-5 month, 4-0 day) and time (15-11
// hours, 10-5 minutes, 4-0 seconds / 2) of a local file time; false (and
// both 0) outside 1980..2107.
bool dosDateTimeFromFileTime(uint64_t localTime, uint16_t& date, uint16_t& time);
// The local file time of a DOS date and time; false (and 0) when the date or
// time is not valid.
bool fileTimeFromDosDateTime(uint16_t date, uint16_t time, uint64_t& localTime);

}  // namespace tandrel
