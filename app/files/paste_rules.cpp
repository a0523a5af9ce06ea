#include "app/files/paste_rules.h"

#include "app/files/clipboard_rules.h"
#include "app/files/path_names.h"

namespace tandrel {
namespace {

Side otherSide(Side side) {
    return side == Side::Local ? Side::Remote : Side::Local;
}

QString folderOfFirstItem(const ProgramClipboard& clip) {
    if (clip.items.empty()) return QString();
    return QString::fromStdString(SplitPath(clip.items.front()).folder);
}

// Files of other programs go to the remote PC by a paste; into this PC's
// folders the other program pastes them itself.
bool outsideFilesPasteable(const PasteTarget& target, const ProgramClipboard& clip) {
    return target.side == Side::Remote && clip.empty() && target.outsideFiles;
}

// A folder may be pasted into the pane's folder when it comes from the other
// PC, or from this PC but not from the folder shown (the shell would copy a
// folder into its own parent under a new name).
bool folderPasteAllowed(const PasteTarget& target, const ProgramClipboard& clip) {
    if (target.shownPath.isEmpty()) return false;
    if (clip.empty()) return outsideFilesPasteable(target, clip);
    if (clip.fromSide(otherSide(target.side))) return true;
    if (clip.fromSide(target.side)) return folderOfFirstItem(clip) != target.shownPath;
    return false;
}

// Files are pasted into the list only with nothing selected there, and only
// files (a folder is pasted through a folder menu).
bool filePasteAllowed(const PasteTarget& target, const ProgramClipboard& clip) {
    if (target.selectedFiles != 0 || target.shownPath.isEmpty()) return false;
    if (clip.empty()) return outsideFilesPasteable(target, clip);
    return !clip.fromFolders();
}

}  // namespace

bool pasteAllowed(const PasteTarget& target, const ProgramClipboard& clip) {
    return target.folders ? folderPasteAllowed(target, clip) : filePasteAllowed(target, clip);
}

bool pastesIntoOwnFolder(const ProgramClipboard& clip) {
    return !clip.items.empty() && samePath(SplitPath(clip.items.front()).folder, clip.destination);
}

}  // namespace tandrel
