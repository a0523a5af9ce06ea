#pragma once
// The program's own clipboard (lstClipBoard): what Cut or Copy took from a
// view, or what a drag within the program carries, and where a paste or a
// drop puts it. Order 50 carries it to the peer as its entries: the
// operation ("Cut", "Copy", or empty while a drag is not dropped), the
// source view's name, the destination, then the items; entries() and
// fromEntries() are the one place that knows that form.

#include <string>
#include <string_view>
#include <vector>

#include "app/core/view_state.h"

namespace tandrel {

enum class ClipAction { None, Cut, Copy };

// The four views by the names the clipboard keeps: tvLocal, lvLocal,
// tvRemote, lvRemote; None for any other name.
enum class ClipView { None, LocalFolders, LocalFiles, RemoteFolders, RemoteFiles };

ClipView clipViewNamed(std::string_view name);
const char* clipViewName(ClipView view);  // "" for None
ClipView folderViewOf(Side side);
ClipView fileViewOf(Side side);

struct ProgramClipboard {
    ClipAction action = ClipAction::None;
    ClipView view = ClipView::None;  // the view the items come from
    // The folder a paste or a drop puts the items into, on the target's
    // side; filled in as the paste or the drop starts.
    std::string destination;
    // Windows paths on the source view's side: its folder for a tree,
    // the selected files of the list for a list.
    std::vector<std::string> items;

    // Nothing was taken (no Cut, Copy or drag since the last paste).
    bool empty() const;
    void clear() { *this = ProgramClipboard(); }
    bool cut() const { return action == ClipAction::Cut; }
    // A drag that has not dropped yet: items, but no operation.
    bool holdsDrag() const { return action == ClipAction::None && !items.empty(); }
    bool fromFolders() const;  // a tree's folder
    bool fromSide(Side side) const;

    std::vector<std::string> entries() const;
    // Missing entries read as empty, an unknown operation or view as None.
    static ProgramClipboard fromEntries(const std::vector<std::string>& entries);

    bool operator==(const ProgramClipboard&) const = default;
};

}  // namespace tandrel
