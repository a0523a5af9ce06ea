/*
 * Makes the two folders of an instance, writes the ini file that ties drive C to the native one,
 * and turns paths on that drive into native paths.
 */
#include "instance_folders.h"

#include <filesystem>
#include <fstream>

namespace tandrel::bench {

std::string InstanceFolder::native(const std::string& windowsPath) const {
    // Cuts off "C:", so "C:\Big" becomes driveC + "/Big"; a path shorter than two characters
    // throws.
    std::string path = driveC + windowsPath.substr(2);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

InstanceFolder makeInstanceFolder(const std::string& root, const std::string& name,
                                  const std::string& localPath, const std::string& remotePath) {
    InstanceFolder folder{root + "/" + name, root + "/" + name + "/C"};
    std::error_code error;
    // Makes the program folder too, as the parent of C.
    std::filesystem::create_directories(folder.driveC, error);
    std::ofstream ini(folder.program + "/Tandrel.Ini", std::ios::binary);
    ini << "[Drives]\r\nC=5," << folder.driveC << "\r\n[Tandrel]\r\nNewUsers=0\r\n";
    if (!localPath.empty()) ini << "LocalPath=" << localPath << "\r\n";
    if (!remotePath.empty()) ini << "RemotePath=" << remotePath << "\r\n";
    folder.made = !error && bool(ini);
    return folder;
}

}  // namespace tandrel::bench
