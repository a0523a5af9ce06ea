#pragma once
// This PC's folders and files as its own panes show them. Unlike the
// listings served to a peer, names are the long names whatever the peer's
// mode, and times stay universal file times.

#include <string>
#include <string_view>
#include <vector>

#include "app/files/list_item_record.h"

namespace tandrel {

struct AppState;

// RECYCLED, RECYCLER and System Volume Information (any letter case) right
// below a drive's root: system folders the trees never show.
bool isHiddenRootFolder(std::string_view folder, std::string_view name);

// The subfolders of `folder` other than "." and "..", without the hidden
// root folders. Returns the search's error as it comes (2 when a drive's
// root holds nothing at all), so that the tree can tell a drive that is not
// ready from a level that merely has nothing.
int localSubfolderNames(const AppState& state, std::string_view folder,
                        std::vector<std::string>& names);

// The plain files of `folder`: no folders, no FIFOs, sockets or devices
// (reading one could hang a transfer), no volume labels. Every 50 files
// "Files:" and the count go to status panel 2. Returns 0 (also when there
// is nothing at all) or the error that kept the search from starting.
// `notShown`, when given, receives the native names (UTF-8) of the plain
// files left out because the peer could not hold their names.
int LocalFiles(AppState& state, std::string_view folder, std::vector<ListedFile>& files,
               std::vector<std::string>* notShown = nullptr);

}  // namespace tandrel
