#pragma once
// The find-first/find-next of Windows over a native folder: every entry with
// its long and short name, attributes, size and times.
//
// As on Windows, a folder other than a drive's root yields "." and ".."
// first, and a root with nothing in it yields no entry at all (error 2).
// Names that a peer could neither be shown nor address are left out (the
// caller may ask which, to tell the person), and so are the temporary files of transfers under way,
// entries whose target cannot be read (dangling symbolic links) and symbolic links that the
// folder's drive does not let a peer follow (see LinkBounds). Only entries
// that are links are resolved for that, so a listing costs no more than
// before for the others.

#include <string>
#include <vector>

#include "platform/file_status.h"
#include "platform/windows_path.h"

namespace tandrel {

class CodePage;

struct FindEntry {
    std::string name;        // the long name, in the link's code page
    std::string shortName;   // the 8.3 name, empty when the name has none
    std::string nativeName;  // as on disk (UTF-8)
    FileStatus status;
    bool isLink = false;  // a symbolic link (status describes its target)
    bool isFolder() const { return status.isFolder; }
};

// What a search left out that the person would miss.
struct SearchOmissions {
    // Entries whose status could not be read (a folder that may be listed
    // but not entered, a path too long for the system).
    int unreadable = 0;
    // Entries whose names a peer could not hold: a character Windows
    // forbids, or one outside the link's code page. `name` and `shortName`
    // are empty; `nativeName` and `status` are set.
    std::vector<FindEntry> unnamable;
};

// All entries of `folder` (its drive bounds the links; without a drive
// every link is followed). Returns 0, 2 when there is no entry at all, or
// the Windows error that kept the search from starting (3 for a folder that
// does not exist or is not a folder, 5 when it may not be read).
// `omitted`, when given, tells what was left out and why.
int searchFolder(const NativePath& folder, const CodePage& codePage,
                 std::vector<FindEntry>& entries, SearchOmissions* omitted = nullptr);

// Whether the folder holds a subfolder whose name does not begin with "."
// and could be shown to a peer; stops at the first. Errors as searchFolder
// (an empty folder gives 0).
int hasVisibleSubfolder(const NativePath& folder, const CodePage& codePage, bool& found);

// The entry of one path (the search for an exact name; resolveWindowsPath
// has bounded its links). Returns 0, 2 or 3 when it does not exist, 2 too
// when its name cannot be shown to a peer.
int searchEntry(const std::string& nativePath, const CodePage& codePage, FindEntry& entry);

}  // namespace tandrel
