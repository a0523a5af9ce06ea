#pragma once
// The user's trash (freedesktop.org), standing in for the recycle bin.

#include <string>

namespace tandrel {

// Moves a file or folder to the trash; 0 or a Windows error number (2 when
// it does not exist, 5 when the trash refuses it). `pathInTrash`, when
// given, receives where it went.
int moveToTrash(const std::string& nativePath, std::string* pathInTrash = nullptr);

}  // namespace tandrel
