#pragma once
// A file's directory entry the way Windows describes it: attributes, 64-bit
// size and the three file times; and setting attributes and times.
//
// Attributes: 0x10 folder, 0x01 read-only when the owner may not write,
// 0x02 hidden for names beginning with ".", 0x20 archive for files; a
// user.DOSATTRIB attribute wins where present. Creation time: the one stored
// in user.DOSATTRIB, else the birth time, else the last write.

#include <cstdint>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace tandrel {

namespace FileAttribute {
constexpr uint32_t ReadOnly = 0x01;
constexpr uint32_t Hidden = 0x02;
constexpr uint32_t System = 0x04;
constexpr uint32_t Directory = 0x10;
constexpr uint32_t Archive = 0x20;
constexpr uint32_t Normal = 0x80;
}  // namespace FileAttribute

struct FileStatus {
    bool isFolder = false;
    bool isRegular = false;  // a plain file: no folder, FIFO, socket or device
    uint32_t attributes = 0;
    uint64_t size = 0;
    uint64_t creation = 0;
    uint64_t lastAccess = 0;
    uint64_t lastWrite = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

// The entry of `nativePath`, following symbolic links; `name` decides the
// hidden attribute. Returns a Windows error number.
int fileStatus(const std::string& nativePath, std::string_view name, FileStatus& out);
// The same for an open file.
int fileStatus(int fd, std::string_view name, FileStatus& out);

// The attributes that the mode bits and the name alone give.
uint32_t attributesFromMode(mode_t mode, std::string_view name);

// Gives an open file Windows attributes: read-only through the mode's write
// bits, the rest through user.DOSATTRIB when the mode and name cannot say it.
// `creation` (0 = leave as is) is stored there too. Returns a Windows error
// number (only the mode change can fail; the extended attribute is kept
// where the file system allows it).
int applyAttributes(int fd, std::string_view name, uint32_t attributes, uint64_t creation);

// Sets the last-access and last-write times of an open file; a time of 0
// leaves that time unchanged.
int applyTimes(int fd, uint64_t lastAccess, uint64_t lastWrite);

// The final component of a native path.
std::string_view baseName(std::string_view nativePath);

}  // namespace tandrel
