#pragma once
// The places of the system that the port driver's installation changes,
// each movable by an environment variable so that tests stay in a
// temporary tree.

#include <string>

namespace tandrel::instdrv {

struct SystemPlaces {
    std::string modulesLoadFolder;  // TANDREL_MODULES_LOAD_DIR, /etc/modules-load.d
    std::string udevRulesFolder;    // TANDREL_UDEV_RULES_DIR, /etc/udev/rules.d
    std::string modprobe;           // TANDREL_MODPROBE, modprobe
    std::string udevadm;            // TANDREL_UDEVADM, udevadm
    bool asRoot = false;            // TANDREL_AS_ROOT (1/0), else geteuid() == 0

    static SystemPlaces fromEnvironment();
    std::string modulesLoadFile() const { return modulesLoadFolder + "/tandrel.conf"; }
    std::string udevRuleFile() const { return udevRulesFolder + "/60-tandrel-parport.rules"; }
};

}  // namespace tandrel::instdrv
