/*
 * Lists this PC's folders and files for its own panes. Both listings run the same folder search
 * through `search` and then filter the result: the tree keeps the names of subfolders, the file
 * list keeps plain files with their size and last write time. Each empties its output before it
 * searches, so an error leaves no old entries behind. They treat a search that finds nothing
 * differently: the folder listing passes the error on, the file listing turns it into success.
 */
#include "app/files/local_listing.h"

#include <algorithm>
#include <cctype>

#include "app/catalogue/payload_text.h"
#include "app/core/app_state.h"
#include "app/files/path_names.h"
#include "platform/directory_search.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

int search(const AppState& state, std::string_view folder, std::vector<FindEntry>& entries,
           SearchOmissions* omitted = nullptr) {
    entries.clear();
    NativePath native;
    if (int error = nativePathOf(state, folder, native)) return error;
    return searchFolder(native, state.codePage, entries, omitted);
}

bool isDots(const FindEntry& entry) {
    return entry.name == "." || entry.name == "..";
}

// An entry whose only attribute among read-only, hidden, system, volume,
// folder and archive is the volume label.
bool isVolumeLabel(const FindEntry& entry) {
    // Bits above 0x3F are ignored: 0x88 counts as a volume label, 0x28 does not, because the
    // archive bit is set beside it.
    return (entry.status.attributes & 0x3F) == 0x08;
}

}  // namespace

bool isHiddenRootFolder(std::string_view folder, std::string_view name) {
    // Dropping the drive letter lets one comparison serve any drive: "c:\Recycled" becomes
    // ":\RECYCLED". A folder deeper down, such as "C:\Data\Recycled", gives ":\DATA\RECYCLED" and
    // stays visible.
    std::string tail = JoinPath(folder, name).substr(1);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return tail == ":\\RECYCLED" || tail == ":\\RECYCLER" || tail == ":\\SYSTEM VOLUME INFORMATION";
}

int localSubfolderNames(const AppState& state, std::string_view folder,
                        std::vector<std::string>& names) {
    names.clear();
    std::vector<FindEntry> entries;
    if (int error = search(state, folder, entries)) return error;
    for (const FindEntry& entry : entries) {
        if (entry.isFolder() && !isDots(entry) && !isHiddenRootFolder(folder, entry.name))
            names.push_back(entry.name);
    }
    return WinError::Success;
}

int LocalFiles(AppState& state, std::string_view folder, std::vector<ListedFile>& files,
               std::vector<std::string>* notShown) {
    files.clear();
    if (notShown) notShown->clear();
    std::vector<FindEntry> entries;
    SearchOmissions omitted;
    const int error = search(state, folder, entries, notShown ? &omitted : nullptr);
    // This comes before the error check because a drive's root whose entries are all unnamable
    // ends in FileNotFound, and its files would otherwise go unreported.
    if (notShown)
        for (const FindEntry& entry : omitted.unnamable)
            if (entry.status.isRegular) notShown->push_back(entry.nativeName);
    if (error) return error == WinError::FileNotFound ? WinError::Success : error;
    for (const FindEntry& entry : entries) {
        if (!entry.status.isRegular || isDots(entry) || isVolumeLabel(entry)) continue;
        files.push_back({entry.name, entry.status.size, entry.status.lastWrite});
        // The count goes out at 50, 100, 150 and so on: a folder of 120 files shows 100 last, one
        // of 49 sends no count.
        if (files.size() % 50 == 0)
            state.views.setStatusText(
                ViewState::MessagePanel,
                QString::fromStdString("Files:" + plainNumber(int64_t(files.size()))));
    }
    return WinError::Success;
}

}  // namespace tandrel
