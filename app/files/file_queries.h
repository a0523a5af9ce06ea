#pragma once
// Questions about single paths of this PC: file information (order 54),
// folder existence (56), free space (44), short and long names (48, 46).
// Each returns a Windows error number unless it answers a plain yes or no.

#include <cstdint>
#include <string>
#include <string_view>

#include <QString>

namespace tandrel {

struct AppState;

struct FileInformation {
    bool exists = false;  // an existing file, not a folder
    uint64_t size = 0;
    QString sizeText;        // SizeText of the size
    QString dateText;        // DateText of the last write
    uint64_t lastWrite = 0;  // universal file time
};

// A search that finds nothing gives exists false and 0; a folder is
// reported as not existing.
int FileInfo(const AppState& state, std::string_view path, FileInformation& info);

// The body of reply 55 for `info`: Yes*size text*date text*write high*write
// low, the halves plain; with "No" the texts are empty and the halves 0.
std::string fileInfoReplyBody(const AppState& state, const FileInformation& info);

// Whether the path is a folder that can be made the current folder.
bool FolderExists(const AppState& state, std::string_view path);

// The bytes available to this user on the drive of `driveLetter`.
int FreeSpace(const AppState& state, char driveLetter, uint64_t& bytes);

// The short (8.3) form of an existing path; a drive root, or a path that
// cannot be shortened or whose short form would not fit 255 characters,
// comes back unchanged.
std::string ShortPath(const AppState& state, std::string_view path);
// The same within 79 characters, with the search's error; 161 counts as 0.
int ShortPathWithError(const AppState& state, std::string_view path, std::string& shortPath);

// The name of the path's last component as its directory entry spells it;
// the component as given (and the search's error) when there is no entry.
int LongName(const AppState& state, std::string_view path, std::string& name);

}  // namespace tandrel
