/*
 * Gathers the folders and tools the installation works with from the environment, with the usual
 * system places as defaults.
 */
#include "system_places.h"

#include <unistd.h>

#include <cstdlib>

namespace tandrel::instdrv {
namespace {

// An empty variable is treated like a missing one.
std::string environment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

SystemPlaces SystemPlaces::fromEnvironment() {
    SystemPlaces places;
    places.modulesLoadFolder = environment("TANDREL_MODULES_LOAD_DIR", "/etc/modules-load.d");
    places.udevRulesFolder = environment("TANDREL_UDEV_RULES_DIR", "/etc/udev/rules.d");
    places.modprobe = environment("TANDREL_MODPROBE", "modprobe");
    places.udevadm = environment("TANDREL_UDEVADM", "udevadm");
    const std::string asRoot = environment("TANDREL_AS_ROOT", "");
    // When set, the variable decides in both directions: "1" means root, and any other text, such
    // as "yes", means not root.
    places.asRoot = asRoot.empty() ? ::geteuid() == 0 : asRoot == "1";
    return places;
}

}  // namespace tandrel::instdrv
