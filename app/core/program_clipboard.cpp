/*
 * Converts the clipboard to a flat list of strings and back, and answers which side and kind of
 * view its items came from. entries() and fromEntries() mirror each other and share the name
 * lookups above them, so a changed name or slot must change in both directions. Names are compared
 * exactly, letter case included.
 */
#include "app/core/program_clipboard.h"

#include <array>
#include <utility>

namespace tandrel {
namespace {

constexpr std::array<std::pair<ClipView, const char*>, 4> ViewNames{{
    {ClipView::LocalFolders, "tvLocal"},
    {ClipView::LocalFiles, "lvLocal"},
    {ClipView::RemoteFolders, "tvRemote"},
    {ClipView::RemoteFiles, "lvRemote"},
}};

// None gives "", which actionNamed() turns back into None.
const char* actionName(ClipAction action) {
    switch (action) {
        case ClipAction::Cut:
            return "Cut";
        case ClipAction::Copy:
            return "Copy";
        case ClipAction::None:
            break;
    }
    return "";
}

ClipAction actionNamed(std::string_view name) {
    if (name == "Cut") return ClipAction::Cut;
    if (name == "Copy") return ClipAction::Copy;
    return ClipAction::None;
}

}  // namespace

ClipView clipViewNamed(std::string_view name) {
    for (const auto& [view, each] : ViewNames)
        if (name == each) return view;
    return ClipView::None;
}

// None has no row in ViewNames, so it falls through to "".
const char* clipViewName(ClipView view) {
    for (const auto& [each, name] : ViewNames)
        if (each == view) return name;
    return "";
}

ClipView folderViewOf(Side side) {
    return side == Side::Local ? ClipView::LocalFolders : ClipView::RemoteFolders;
}

ClipView fileViewOf(Side side) {
    return side == Side::Local ? ClipView::LocalFiles : ClipView::RemoteFiles;
}

bool ProgramClipboard::empty() const {
    return action == ClipAction::None && view == ClipView::None && destination.empty() &&
           items.empty();
}

bool ProgramClipboard::fromFolders() const {
    return view == ClipView::LocalFolders || view == ClipView::RemoteFolders;
}

// A clipboard whose view is None belongs to neither side.
bool ProgramClipboard::fromSide(Side side) const {
    return view == folderViewOf(side) || view == fileViewOf(side);
}

// The first three slots are written even when empty, so items start at index 3: a Copy of two
// files from lvLocal gives five entries.
std::vector<std::string> ProgramClipboard::entries() const {
    std::vector<std::string> entries{actionName(action), clipViewName(view), destination};
    entries.insert(entries.end(), items.begin(), items.end());
    return entries;
}

ProgramClipboard ProgramClipboard::fromEntries(const std::vector<std::string>& entries) {
    ProgramClipboard clip;
    auto entry = [&entries](size_t i) { return i < entries.size() ? entries[i] : std::string(); };
    clip.action = actionNamed(entry(0));
    clip.view = clipViewNamed(entry(1));
    clip.destination = entry(2);
    // With fewer than three entries, begin() + 3 would lie past the end; the items then stay
    // empty.
    if (entries.size() > 3) clip.items.assign(entries.begin() + 3, entries.end());
    return clip;
}

}  // namespace tandrel
