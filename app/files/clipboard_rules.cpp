/*
 * Checks the program clipboard against its destination and against the disk before a paste. The
 * destination test compares path text alone and explains a refusal in a message box; the other
 * check looks on the disk and removes items from the shared clipboard. Both rest on Windows-style
 * paths with backslashes.
 */
#include "app/files/clipboard_rules.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/path_names.h"
#include "platform/native_paths.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

// `path` lies below `folder`: its text begins with the folder's and a
// backslash (the one a drive root ends with counts).
bool below(std::string_view path, std::string_view folder) {
    if (folder.empty()) return false;
    // The prefix includes the separating backslash. For "C:\DOCS" it is 8, so "C:\DOCS\A" lies
    // below but "C:\DOCS2\A" does not, as its eighth character is "2". For "C:\" it stays 3.
    const size_t prefix = folder.back() == '\\' ? folder.size() : folder.size() + 1;
    return path.size() > prefix && samePath(path.substr(0, folder.size()), folder) &&
           path[prefix - 1] == '\\';
}

void refuse(AppState& state, bool move, const std::string& source, const char* why) {
    auto text = [&state](const char* key) { return GetText(state, "Text", key); };
    std::string_view folder = source;
    // A closing backslash would leave no last name to show; a root such as "C:\" has only three
    // characters and is kept whole.
    if (folder.size() > 3 && folder.back() == '\\') folder.remove_suffix(1);
    const QString name = state.codePage.toUnicode(SplitPath(folder).name);
    state.prompts().messageBox(
        text(move ? "Cannot move" : "Cannot copy") + u' ' + name + QStringLiteral(": ") + text(why),
        text(move ? "Error Moving File" : "Error Copying File"), MsgButtons::Ok, MsgIcon::Critical);
}

}  // namespace

// The lengths are compared first, so the second text is never read past its end. The casts matter
// because std::toupper is undefined for negative char values.
bool samePath(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

bool DestinationInsideSource(AppState& state) {
    const ProgramClipboard& clip = state.lstClipBoard;
    if (clip.items.empty()) return false;
    const std::string& destination = clip.destination;
    const std::string& source = clip.items.front();
    const bool move = clip.cut();
    if (below(destination, source)) {
        refuse(state, move, source, "Destination Below Source");
        return true;
    }
    if (samePath(destination, source)) {
        refuse(state, move, source, "Destination Is Source");
        return true;
    }
    return false;
}

// The items that remain keep their order, and the vanished ones are returned in clipboard order.
std::vector<std::string> takeOutVanishedLocalItems(AppState& state) {
    std::vector<std::string>& items = state.lstClipBoard.items;
    std::vector<std::string> vanished;
    // Another fault (a link that may not be followed) is left for the
    // paste to report.
    auto gone = [&state](const std::string& item) {
        NativePath native;
        const int error = nativePathOf(state, item, native);
        if (error == WinError::FileNotFound || error == WinError::PathNotFound) return true;
        return error == 0 && !entryExists(native.path);
    };
    for (auto it = items.begin(); it != items.end();) {
        if (gone(*it)) {
            vanished.push_back(*it);
            // The name is copied out before this, since erase destroys the element; the iterator
            // it returns is the next item, so the loop must not advance as well.
            it = items.erase(it);
        } else {
            ++it;
        }
    }
    return vanished;
}

}  // namespace tandrel
