#include "registry/reg_value_writer.h"

#include <cstring>

#include "registry/message_boxes.h"
#include "registry/registry_errors.h"
#include "registry/registry_file.h"
#include "registry/registry_store.h"

namespace tandrel::registry {
namespace {

// Opens the key for writing: the file is read and the key must be in it,
// and the file must be one this process may replace.
int openKey(const std::string& path, const std::string& keyPath, RegistryFile& file) {
    if (const int error = loadRegistryFile(path, file)) return error;
    // A missing key is reported ahead of a file that may not be replaced.
    if (!file.hasKey(keyPath)) return RegError::FileNotFound;
    if (!mayReplace(path)) return RegError::AccessDenied;
    return 0;
}

}  // namespace

int32_t writeRegValue(const RegistryPlaces& places, const char* keyPath, const char* valueName,
                      const void* value, const BoxSink& box) {
    const std::string path = keyPath ? keyPath : "";
    if (!path.starts_with("HKEY_") || path.ends_with('\\')) {
        box(LibraryBoxTitle, "Incorrect Format:\n\n" + path, BoxPlain);
        return 0;
    }
    const KeyPath split = splitKeyPath(path);
    if (predefinedKey(split.root) == 0) {
        box(LibraryBoxTitle, "Not a valid main key handle", BoxPlain);
        return 0;
    }
    // Taken before the load and in scope until after the save, so a writer using the same lock
    // cannot change the file in between and lose its change.
    FolderLock lock(places.folderOf(split.root));
    const std::string file = places.fileOf(split.root);
    RegistryFile registry;
    // The registry file, then the key within it.
    // NOLINTNEXTLINE(readability-suspicious-call-argument)
    if (const int error = openKey(file, path, registry)) {
        box("Registry Open Error", registryErrorText(error), BoxExclamation);
        return 0;
    }
    // Stands when `value` is null: nothing is saved and the box says "Invalid Parameter".
    int error = RegError::InvalidParameter;
    if (value) {
        uint32_t number = 0;
        // Copied bytewise, since the caller's pointer need not be aligned for a uint32_t.
        std::memcpy(&number, value, sizeof number);
        registry.setValue(path, valueName ? valueName : "", dwordData(number));
        error = saveRegistryFile(file, registry);
    }
    if (error != 0) {
        box("Registry Write Error", registryErrorText(error), BoxExclamation);
        return 0;
    }
    return -1;
}

}  // namespace tandrel::registry
