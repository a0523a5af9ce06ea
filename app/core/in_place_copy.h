#pragma once
// Puts a finished received file into a destination that must stay the same
// file, because other hard links share it or because its folder lets the
// process write it but not replace it (replaced_file.h).
//
// The received file is complete and checked before this starts, so only the
// destination is at risk: a copy that fails midway (a full disk, an I/O
// error, the program killed) leaves it with the new bytes up to that point
// and the old ones after, under every one of its names. To make that
// unlikely, the space the new contents need is taken first, while every old
// byte is still there; then the old bytes are overwritten from the start,
// which takes no further space, and the file is cut to the new length last.
// Emptying it first would free its blocks and need them again, and would
// lose the whole file to a failure instead of its tail.

#include <string>

namespace tandrel {

// Copies the contents of `fromFd` into `nativeTarget`, then its mode, its
// times and its DOS attributes. The user's own read-only destination is
// made writable for the copy. Returns a Windows error; a failed copy gives
// the destination its old mode back.
int copyInPlace(int fromFd, const std::string& nativeTarget);

}  // namespace tandrel
