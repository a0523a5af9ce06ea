#pragma once
// What becomes of an existing file that a received file is to replace.
//
// The received file is written beside it and renamed over it, and a rename
// asks only the folder's permission. So before any data moves, the process
// is allowed to replace a file only as far as the kernel would let it open
// that file for writing:
//
// - a file of the process's own user is replaced even when it is read-only,
//   as Windows clears the read-only attribute to replace one;
// - another user's file only where the process could open it for writing
//   (root can, unless the file is immutable or its mount read-only); the new
//   file keeps the old one's owner and group where the process may give
//   them (root may);
// - a regular file with other hard links, or another user's file that a
//   sticky folder lets the process write but not replace, is written in
//   place once the received file is complete, so every link sees the new
//   contents (in_place_copy.h);
// - a symbolic link is itself replaced by the received file, and the file it
//   leads to is left as it was: the link is the entry of that name, and it
//   is the link's owner whose entry goes. Another user's link counts as a
//   file the process could open for writing only if it could write what the
//   link leads to.

#include <string>

#include <sys/stat.h>

namespace tandrel {

enum class Replacement {
    None,     // no entry of that name yet
    Rename,   // the finished file is renamed over the entry
    InPlace,  // the finished file's contents are copied into the entry
};

struct ReplacedFile {
    Replacement how = Replacement::None;
    struct stat entry {};    // the name's own entry, a link not followed
    bool showsFile = false;  // whether a file stands behind the name (a dangling link: no)
    mode_t mode = 0;         // the permission bits of that file
};

// Judges what `nativeTarget` names: 0 and how it is to be replaced, or the
// Windows error that refuses it (5 for a folder and for another user's file
// that the process may not write).
int judgeReplacedFile(const std::string& nativeTarget, ReplacedFile& replaced);

// Gives the new file `fd` the mode, the owner and the group of the file it
// is to replace, as far as the process may.
void takeOverFrom(int fd, const ReplacedFile& replaced);

}  // namespace tandrel
