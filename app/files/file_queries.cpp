#include "app/files/file_queries.h"

#include "app/catalogue/info_payloads.h"
#include "app/catalogue/payload_text.h"
#include "app/core/app_state.h"
#include "app/files/display_texts.h"
#include "app/files/path_names.h"
#include "platform/directory_search.h"
#include "platform/drive_map.h"
#include "platform/file_names.h"
#include "platform/volume_info.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

// The path as the disk spells it, each component its short name where it
// has one (on this system: every component is its own short name).
int shortForm(const AppState& state, std::string_view path, size_t limit, std::string& result) {
    // The path as given is the fallback for each early return below.
    result.assign(path);
    NativePath native;
    if (int error = nativePathOf(state, path, native)) return error;
    FindEntry entry;
    if (native.isDriveRoot) return WinError::Success;
    if (int error = searchEntry(native.path, state.codePage, entry)) return error;
    std::string shortPath(1, driveLetterOf(path));
    shortPath += ":";
    const std::string& root = native.drive->folder;
    // Cuts the drive's folder and the slash after it. With root "/mnt/c" seven characters go, and
    // "/mnt/c/docs/a" leaves "docs/a"; the root "/" is itself the slash, so one character goes.
    std::string rest = native.path.substr(root == "/" ? 1 : root.size() + 1);
    size_t start = 0;
    while (start <= rest.size()) {
        // After the last component find gives npos, which min turns into the end of the text;
        // start then passes the size and the loop ends.
        const size_t slash = std::min(rest.find('/', start), rest.size());
        std::string name;
        // A component without a Windows name ends the rebuilding, and the given path stands as a
        // success.
        if (!windowsNameOf(state.codePage, rest.substr(start, slash - start), name))
            return WinError::Success;
        shortPath += '\\';
        shortPath += name;
        start = slash + 1;
    }
    // The limit itself is excluded: with 80, at most 79 characters fit. A longer result is dropped
    // without an error and the given path stays.
    if (shortPath.size() < limit) result = shortPath;
    return WinError::Success;
}

}  // namespace

int FileInfo(const AppState& state, std::string_view path, FileInformation& info) {
    info = {};
    NativePath native;
    if (int error = nativePathOf(state, path, native)) return error;
    if (native.isDriveRoot) return WinError::Success;
    FindEntry entry;
    const int error = searchEntry(native.path, state.codePage, entry);
    // A missing file is an answer, not a failure: the result is 0 with `exists` false. A folder
    // and a drive root are answered the same way.
    if (error) return error == WinError::FileNotFound ? 0 : error;
    if (entry.isFolder()) return WinError::Success;
    info.exists = true;
    info.size = entry.status.size;
    info.sizeText = SizeText(entry.status.size);
    info.dateText = DateText(entry.status.lastWrite);
    info.lastWrite = entry.status.lastWrite;
    return WinError::Success;
}

std::string fileInfoReplyBody(const AppState& state, const FileInformation& info) {
    FileInfoReply reply;
    // For a file that does not exist the reply keeps its default fields.
    if (info.exists) {
        reply.exists = true;
        reply.sizeText = state.codePage.fromUnicode(info.sizeText);
        reply.dateText = state.codePage.fromUnicode(info.dateText);
        reply.lastWriteHigh = fileTimeHigh(info.lastWrite);
        reply.lastWriteLow = fileTimeLow(info.lastWrite);
    }
    return fileInfoBody(reply);
}

bool FolderExists(const AppState& state, std::string_view path) {
    NativePath native;
    // Any fault in the translation, such as an unmapped drive, reads as a folder that does not
    // exist.
    if (nativePathOf(state, path, native)) return false;
    return canEnterFolder(native.path);
}

int FreeSpace(const AppState& state, char driveLetter, uint64_t& bytes) {
    bytes = 0;
    const DriveEntry* drive = state.driveMap.find(driveLetter);
    if (!drive) return WinError::PathNotFound;
    if (int error = driveReadiness(*drive); error == WinError::NotReady) return error;
    return volumeFreeSpace(drive->folder, bytes);
}

std::string ShortPath(const AppState& state, std::string_view path) {
    std::string result;
    // The error is dropped, so a caller cannot tell a failure from a path that was already in its
    // short form.
    shortForm(state, path, 256, result);
    return result;
}

int ShortPathWithError(const AppState& state, std::string_view path, std::string& shortPath) {
    const int error = shortForm(state, path, 80, shortPath);
    // BadPathName comes back as 0, with shortPath still the path as given.
    return error == WinError::BadPathName ? 0 : error;
}

int LongName(const AppState& state, std::string_view path, std::string& name) {
    // The last part of the given path stands in until the search finds the name as the disk spells
    // it.
    name = SplitPath(path).name;
    NativePath native;
    if (int error = nativePathOf(state, path, native)) return error;
    // A drive root has no directory entry of its own, hence no name to find.
    if (native.isDriveRoot) return WinError::FileNotFound;
    FindEntry entry;
    if (int error = searchEntry(native.path, state.codePage, entry)) return error;
    name = entry.name;
    return WinError::Success;
}

}  // namespace tandrel
