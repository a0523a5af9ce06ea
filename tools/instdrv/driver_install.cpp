/*
 * Sets up the port driver, or brings its entry in the boot list into line with the registry. Both
 * entry points first check what can be checked without root, then either print the command for
 * root or make the changes. The helpers hand back failures as text, empty for success; the entry
 * points report these and turn them into the exit status.
 */
#include "driver_install.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "command_run.h"
#include "registry/registry_errors.h"
#include "registry/registry_store.h"
#include "small_files.h"

namespace tandrel::instdrv {
namespace {

// Serves both as the text to write and as the text to compare with, so a file with anything else
// in it is written anew.
constexpr const char* ModulesLoadEntry = "ppdev\n";
// The highest start mode as well, which is why applyStartMode uses it as the upper limit.
constexpr uint32_t Disabled = 4;

void report(const std::string& failure) {
    std::fprintf(stderr, "Instdrv: %s\n", failure.c_str());
}

// The explanation goes to standard error and the command alone to standard output, so that a
// script can pick it up. It is quoted, so a path with spaces can be pasted as it stands.
int askForRoot(const DriverContext& context, const std::string& argument) {
    std::fputs("Instdrv: the port driver can only be set up with the rights of root; run:\n",
               stderr);
    std::printf("%s\n", shellCommand({"sudo", context.self, "MapMemP", argument}).c_str());
    return 1;
}

// The path ends up in the registry and in the command for root, both of which may be used from
// another working folder. When it cannot be resolved, it is returned as given.
std::string absolutePath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string result = resolved;
    // realpath allocates the buffer when it is given null, and the caller must free it.
    std::free(resolved);
    return result;
}

// Writes the key with its values and returns empty on success, else a sentence naming the key and
// the registry file.
std::string writeServiceKey(const DriverContext& context, const std::string& ruleFile) {
    using registry::dwordData;
    const std::vector<registry::RegistryValue> values{
        {"Type", dwordData(1)},   // a kernel driver
        {"Start", dwordData(3)},  // started on demand
        {"ErrorControl", dwordData(1)},
        {"ImagePath", registry::stringData(ruleFile)},
        {"DisplayName", registry::stringData("MapMemP")},
    };
    const int error = registry::createRegistryKey(context.registry, ServiceKey, values);
    if (error == 0) return {};
    return "cannot write the key " + std::string(ServiceKey) + " into " +
           context.registry.fileOf("HKEY_LOCAL_MACHINE") + ": " +
           registry::registryErrorText(error);
}

}  // namespace

int installDriver(const DriverContext& context, const std::string& ruleFile) {
    std::string rule;
    // The rule is read before the question of root, so an unreadable file is reported straight
    // away and no command is printed that would fail as well.
    if (const auto failure = readSmallFile(ruleFile, rule); !failure.empty()) {
        report(failure);
        return 1;
    }
    const std::string rulePath = absolutePath(ruleFile);
    if (!context.system.asRoot) return askForRoot(context, rulePath);

    // Every step is tried, so that one failure leaves the others done.
    const SystemPlaces& system = context.system;
    // A braced list is evaluated from left to right, so the steps run in this order: the rule must
    // be in place before udev reloads its rules, and the reload must come before the trigger that
    // applies them to devices already there.
    const std::vector<std::string> failures{
        writeServiceKey(context, rulePath),
        runCommand({system.modprobe, "ppdev"}),
        replaceSmallFile(system.modulesLoadFile(), ModulesLoadEntry),
        replaceSmallFile(system.udevRuleFile(), rule),
        runCommand({system.udevadm, "control", "--reload"}),
        runCommand({system.udevadm, "trigger", "--subsystem-match=ppdev", "--action=change"}),
    };
    int status = 0;
    for (const auto& failure : failures) {
        if (failure.empty()) continue;
        report(failure);
        status = 1;
    }
    return status;
}

// Changes only what is loaded at the next boot; the module is neither loaded nor unloaded now.
int applyStartMode(const DriverContext& context) {
    const auto start = registry::readRegistryDword(context.registry, ServiceKey, "Start");
    if (!start) {
        report("the port driver is not installed: " + std::string(ServiceKey) +
               " has no double-word value Start in " +
               context.registry.fileOf("HKEY_LOCAL_MACHINE"));
        return 1;
    }
    if (*start > Disabled) {
        report("Start " + std::to_string(*start) + " is no start mode (0 to 4)");
        return 1;
    }
    const std::string entry = context.system.modulesLoadFile();
    std::string listed;
    const bool present = readSmallFile(entry, listed).empty();
    const bool wanted = *start != Disabled;
    // Nothing to do, so no root is needed: with Start 3 when the file already holds exactly the
    // entry, with Start 4 when there is no file.
    if (wanted ? present && listed == ModulesLoadEntry : !present) return 0;
    if (!context.system.asRoot) return askForRoot(context, "--apply");
    const std::string failure =
        wanted ? replaceSmallFile(entry, ModulesLoadEntry) : removeSmallFile(entry);
    if (failure.empty()) return 0;
    report(failure);
    return 1;
}

}  // namespace tandrel::instdrv
