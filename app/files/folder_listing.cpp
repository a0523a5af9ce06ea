#include "app/files/folder_listing.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/catalogue/payload_text.h"
#include "app/core/app_state.h"
#include "app/files/local_listing.h"
#include "app/files/path_names.h"
#include "platform/directory_search.h"
#include "platform/file_time.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

int searchWindowsFolder(const AppState& state, std::string_view folder,
                        std::vector<FindEntry>& entries) {
    NativePath native;
    if (int error = nativePathOf(state, folder, native)) return error;
    return searchFolder(native, state.codePage, entries);
}

bool isDots(const FindEntry& entry) {
    return entry.name == "." || entry.name == "..";
}

// In 16 mode an entry without a short name keeps its long one. The result is a reference into the
// entry, so it must not outlive the search results.
const std::string& shownName(const AppState& state, const FindEntry& entry) {
    return state.LinkMode == 16 && !entry.shortName.empty() ? entry.shortName : entry.name;
}

// A 16-mode program holds DOS dates and times in signed 16-bit numbers.
void dosStamp(uint64_t lastWrite, int64_t& date, int64_t& time) {
    uint16_t d = 0, t = 0;
    dosDateTimeFromFileTime(localFileTime(lastWrite), d, t);
    date = int16_t(d);
    // A set top bit makes the number negative: 16:00:00 is 16 * 2048 = 32768 as a DOS time and
    // goes out as -32768.
    time = int16_t(t);
}

std::string withCount(size_t count, const std::string& entries) {
    return trimmedNumber(int64_t(count)) + "|" + entries;
}

}  // namespace

int ListSubfolders(const AppState& state, std::string_view folder, std::string& list) {
    list.clear();
    std::vector<FindEntry> entries;
    const int searchError = searchWindowsFolder(state, folder, entries);
    if (searchError) return searchError == WinError::FileNotFound ? 0 : searchError;
    int error = 0;
    size_t count = 0;
    std::string body;
    for (const FindEntry& entry : entries) {
        if (!entry.isFolder() || isDots(entry) || isHiddenRootFolder(folder, entry.name)) continue;
        bool has = false;
        const int probe = HasSubfolders(state, JoinPath(folder, entry.name), has);
        if (probe != 0 && probe != WinError::FileCorrupt) error = probe;
        body += folderEntry(shownName(state, entry), has);
        ++count;
    }
    list = withCount(count, body);
    return error;
}

int ListFiles(AppState& state, std::string_view folder, std::string& list) {
    list.clear();
    std::vector<FindEntry> entries;
    const int searchError = searchWindowsFolder(state, folder, entries);
    if (searchError) return searchError == WinError::FileNotFound ? 0 : searchError;
    size_t count = 0;
    std::string body;
    for (const FindEntry& entry : entries) {
        // A FIFO, socket or device is no file a peer could fetch.
        if (!entry.status.isRegular) continue;
        int64_t t1 = 0, t2 = 0;
        if (state.LinkMode == 16) {
            dosStamp(entry.status.lastWrite, t1, t2);
        } else {
            t1 = fileTimeLow(entry.status.lastWrite);
            t2 = fileTimeHigh(entry.status.lastWrite);
        }
        body += fileEntry(shownName(state, entry), entry.status.size, t1, t2);
        ++count;
        if (count % 50 == 0)
            state.views.setStatusText(
                ViewState::MessagePanel,
                QString::fromStdString("Files:" + plainNumber(int64_t(count))));
    }
    list = withCount(count, body);
    return WinError::Success;
}

int HasSubfolders(const AppState& state, std::string_view folder, bool& has) {
    has = false;
    NativePath native;
    if (int error = nativePathOf(state, folder, native)) return error;
    return hasVisibleSubfolder(native, state.codePage, has);
}

}  // namespace tandrel
