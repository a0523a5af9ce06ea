#pragma once
// The listings a peer asks for (orders 36, 38, 76) and the same lists for
// this PC's own panes. Each returns a Windows error number and fills `list`
// with exactly the text that follows the reply's status prefix and "*".

#include <string>
#include <string_view>

namespace tandrel {

struct AppState;

// count|name*has-subfolders|... of every subfolder other than "." and "..";
// at a drive root RECYCLED, RECYCLER and System Volume Information (any
// case) are left out. With LinkMode 16 names are short names where they
// have one. An error met probing a subfolder (other than 1392) is returned
// with the list; a search that cannot start gives its error (2 counts as 0)
// and an empty list.
int ListSubfolders(const AppState& state, std::string_view folder, std::string& list);

// count|name*size*t1*t2|... of every file; t1, t2 are the DOS date and time
// of the last write in local time with LinkMode 16, the low and high halves
// of the last-write file time with LinkMode 32. Every 50 files "Files:" and
// the count go to the status bar's panel 2.
int ListFiles(AppState& state, std::string_view folder, std::string& list);

// Whether the folder holds a folder whose name does not begin with ".".
int HasSubfolders(const AppState& state, std::string_view folder, bool& has);

}  // namespace tandrel
