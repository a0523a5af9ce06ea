#pragma once
// Windows error numbers, the currency of every failure the program reports
// to the peer or the user, and the one place where errno becomes one of them.

#include <string>

namespace tandrel {

namespace WinError {
constexpr int Success = 0;
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int InvalidHandle = 6;
constexpr int NotEnoughMemory = 8;
constexpr int InvalidData = 13;
constexpr int NotSameDevice = 17;
constexpr int WriteProtect = 19;
constexpr int NotReady = 21;
// A received file whose bytes differ from the sender's: its digest did not match.
constexpr int Crc = 23;
constexpr int WriteFault = 29;
constexpr int ReadFault = 30;
constexpr int GeneralFailure = 31;
constexpr int SharingViolation = 32;
constexpr int HandleEof = 38;
constexpr int NetNameDeleted = 64;
constexpr int InvalidParameter = 87;
constexpr int DiskFull = 112;
constexpr int InvalidName = 123;
constexpr int ModuleNotFound = 126;
constexpr int DirNotEmpty = 145;
constexpr int BadPathName = 161;
constexpr int AlreadyExists = 183;
constexpr int FilenameTooLong = 206;
constexpr int IoDevice = 1117;
constexpr int Cancelled = 1223;
constexpr int FileCorrupt = 1392;
}  // namespace WinError

// The Windows error number for an errno value; 0 stays 0.
int windowsErrorFromErrno(int errnoValue);

// As windowsErrorFromErrno, but a missing entry whose folder is missing too
// reads as "path not found" (3) rather than "file not found" (2), as Windows
// reports it.
int windowsErrorForPath(int errnoValue, const std::string& nativePath);

}  // namespace tandrel
