#pragma once
// Where the registry lives: one file per root key, named after the root
// (HKEY_LOCAL_MACHINE.reg, ...). The machine-wide roots are in
// TANDREL_SYSCONFDIR (default /etc/tandrel), HKEY_CURRENT_USER in
// $XDG_CONFIG_HOME/tandrel (default ~/.config/tandrel).

#include <cstdint>
#include <string>
#include <string_view>

namespace tandrel::registry {

// The predefined key a root name stands for (0x80000000 up), 0 for a name
// that is none; compared letter for letter.
uint32_t predefinedKey(std::string_view rootName);

// A key path split at its first backslash: "HKEY_LOCAL_MACHINE\System\X"
// gives the root "HKEY_LOCAL_MACHINE" and the subkey "System\X".
struct KeyPath {
    std::string root;
    std::string subkey;
};
KeyPath splitKeyPath(std::string_view keyPath);

struct RegistryPlaces {
    std::string machineFolder;
    std::string userFolder;

    // The folders as the environment names them now.
    static RegistryPlaces fromEnvironment();
    std::string folderOf(std::string_view rootName) const;
    std::string fileOf(std::string_view rootName) const;
};

}  // namespace tandrel::registry
