#pragma once
// Reading and replacing the registry files, and the small interface that
// the programs beside the library (Instdrv, the tests) use to make a key
// and read a value back. Errors are Windows error numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/registry_file.h"
#include "registry/registry_places.h"

namespace tandrel::registry {

// Reads a registry file: 0, or 2 (there is none), 5 (it may not be read),
// 1009 (it is no registry file), 1012 (reading failed).
int loadRegistryFile(const std::string& path, RegistryFile& file);

// Replaces a registry file at once: a temporary file in the same folder,
// flushed to the disk and renamed over it, so that a reader sees the old or
// the new file and never a part. The file keeps its mode (a new one gets
// 0644) and, where it may, its owner. 0 or 1013.
int saveRegistryFile(const std::string& path, const RegistryFile& file);

// Whether this process may replace the file: write access to the file and
// to its folder, judged on the effective ids (root may, as it should).
bool mayReplace(const std::string& path);

// Keeps other writers of the same folder out while one reads, changes and
// replaces a file, so that no change is lost between two of them.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int m_fd = -1;
};

// One value to set: its name and its data text (dwordData, stringData).
struct RegistryValue {
    std::string name;
    std::string data;
};

// Makes the key, with its root's file and folder when they are missing, and
// sets the values. 0 or a Windows error number.
int createRegistryKey(const RegistryPlaces& places, std::string_view keyPath,
                      const std::vector<RegistryValue>& values);

// A double-word value of an existing key; nothing when the file, the key or
// the value is missing or the value is of another type.
std::optional<uint32_t> readRegistryDword(const RegistryPlaces& places, std::string_view keyPath,
                                          std::string_view name);

}  // namespace tandrel::registry
