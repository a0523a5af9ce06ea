#pragma once
// Questions about the peer's files, folders and clock:
//
//   44 GetFreeSpace   drive letter            45  prefix*free bytes (plain)
//   46 GetLongName    path                    47  prefix*path with its long last name
//   48 GetShortName   path                    49  prefix*short path
//   54 GetFileInfo    file path               55  prefix*Yes|No*size text*date text*high*low
//   56 FolderExists   folder path             57  -1 or 0, no prefix
//   72 GetTimeInfo    "SystemTimeInfo"        73  date and time*zone name, no prefix
//   76 HasSubfolders  folder path             77  prefix*Boolean (plain)
//
// The orders of 46 to 76 carry a bare path.

#include <cstdint>
#include <string>
#include <string_view>

namespace tandrel {

std::string freeSpacePayload(char driveLetter);
std::string freeSpaceReply(std::string_view statusPrefix, int64_t freeBytes);
int64_t readFreeSpaceReply(std::string_view body);

// 47 and 49.
std::string nameReply(std::string_view statusPrefix, std::string_view path);

struct FileInfoReply {
    bool exists = false;   // "Yes": the path names an existing file
    std::string sizeText;  // the display forms of the executing side
    std::string dateText;
    int64_t lastWriteHigh = 0;  // halves of the universal last-write file time
    int64_t lastWriteLow = 0;
};
constexpr std::string_view YesText = "Yes";
constexpr std::string_view NoText = "No";
// A file that does not exist is sent as No with empty texts and 0 halves.
std::string fileInfoReply(std::string_view statusPrefix, const FileInfoReply& info);
// The same without the prefix: Yes*size text*date text*high*low.
std::string fileInfoBody(const FileInfoReply& info);
// Takes the body. Anything but "Yes" does not exist; false when fields are
// missing (what is there is still read).
bool readFileInfoReply(std::string_view body, FileInfoReply& info);

std::string folderExistsReply(bool exists);
bool readFolderExistsReply(std::string_view payload);

struct TimeInfo {
    std::string dateTime;  // local date and time in the short date and long time formats
    std::string zoneName;  // the standard-time name of the time zone
};
std::string timeInfoReply(const TimeInfo& info);
// False without a "*".
bool readTimeInfoReply(std::string_view payload, TimeInfo& info);

std::string hasSubfoldersReply(std::string_view statusPrefix, bool hasSubfolders);
bool readHasSubfoldersReply(std::string_view body);

}  // namespace tandrel
