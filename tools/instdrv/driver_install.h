#pragma once
// The port driver MapMemP on Linux: its service key in our registry, and
// the ppdev module with a udev rule that lets group lp use /dev/parport*.
// Each returns the program's exit status: 0 done, 1 a step failed (said on
// standard error) or the rights of root are missing (then nothing is
// changed, and the command root must run is printed on standard output).

#include <string>

#include "registry/registry_places.h"
#include "system_places.h"

namespace tandrel::instdrv {

constexpr const char* ServiceKey =
    "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP";

struct DriverContext {
    SystemPlaces system;
    registry::RegistryPlaces registry;
    std::string self;  // this program, as root should start it
};

// Makes the service key (Start 3, ImagePath the rule file), loads ppdev,
// lists it in modules-load.d, installs the rule file and has udev apply it.
int installDriver(const DriverContext& context, const std::string& ruleFile);

// Follows the key's Start value: 4 (disabled) takes ppdev out of
// modules-load.d, any other start mode puts it in.
int applyStartMode(const DriverContext& context);

}  // namespace tandrel::instdrv
