/*
 * Maps registry root names to their numeric keys and to the .reg files that hold them. The text
 * before a key path's first backslash serves both purposes: predefinedKey checks it, and fileOf
 * builds the file name from it inside the folder that folderOf picks. The folders are read from
 * the environment once, by fromEnvironment, and later changes to the environment do not reach an
 * object already made.
 */
#include "registry/registry_places.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <utility>

namespace tandrel::registry {
namespace {

constexpr std::array<std::pair<std::string_view, uint32_t>, 7> Roots{{
    {"HKEY_CLASSES_ROOT", 0x80000000},
    {"HKEY_CURRENT_USER", 0x80000001},
    {"HKEY_LOCAL_MACHINE", 0x80000002},
    {"HKEY_USERS", 0x80000003},
    {"HKEY_PERFORMANCE_DATA", 0x80000004},
    {"HKEY_CURRENT_CONFIG", 0x80000005},
    {"HKEY_DYN_DATA", 0x80000006},
}};

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeFolder() {
    std::string home = environment("HOME");
    // An unset and an empty HOME both arrive here as empty text, so either one falls back to the
    // user's password entry.
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid())) home = entry->pw_dir;
    }
    return home;
}

}  // namespace

uint32_t predefinedKey(std::string_view rootName) {
    for (const auto& [name, key] : Roots) {
        if (name == rootName) return key;
    }
    return 0;
}

KeyPath splitKeyPath(std::string_view keyPath) {
    const size_t slash = keyPath.find('\\');
    // Without a backslash the whole path is the root and the subkey stays empty.
    if (slash == std::string_view::npos) return {std::string(keyPath), {}};
    return {std::string(keyPath.substr(0, slash)), std::string(keyPath.substr(slash + 1))};
}

RegistryPlaces RegistryPlaces::fromEnvironment() {
    RegistryPlaces places;
    places.machineFolder = environment("TANDREL_SYSCONFDIR");
    if (places.machineFolder.empty()) places.machineFolder = "/etc/tandrel";
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    std::string config = environment("XDG_CONFIG_HOME");
    if (!config.starts_with('/')) config = homeFolder() + "/.config";
    places.userFolder = config + "/tandrel";
    return places;
}

std::string RegistryPlaces::folderOf(std::string_view rootName) const {
    // An unknown name gets the machine folder too; telling it apart is left to predefinedKey.
    return rootName == "HKEY_CURRENT_USER" ? userFolder : machineFolder;
}

std::string RegistryPlaces::fileOf(std::string_view rootName) const {
    return folderOf(rootName) + "/" + std::string(rootName) + ".reg";
}

}  // namespace tandrel::registry
