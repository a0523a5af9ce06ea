#pragma once
// Reading, replacing and removing the small system files the port driver's
// installation owns. Each returns empty on success, else why it failed.

#include <string>

namespace tandrel::instdrv {

std::string readSmallFile(const std::string& path, std::string& contents);
// Replaces the file at once (written beside it, then renamed), readable by
// everyone; makes its folder when missing.
std::string replaceSmallFile(const std::string& path, const std::string& contents);
// Removing a file that is not there is no failure.
std::string removeSmallFile(const std::string& path);

}  // namespace tandrel::instdrv
