// Instdrv run as the setup program and the uninstaller run it, with every
// system place in a temporary tree and modprobe and udevadm replaced by a
// script that records how it was called.

#include <gtest/gtest.h>
#include <QProcess>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "registry/registry_file.h"
#include "registry/registry_store.h"
#include "support/temp_tree.h"

namespace tandrel::test {
namespace {

const std::string Program = TANDREL_BIN_DIR "/Instdrv";
const std::string RuleFile = TANDREL_BIN_DIR "/MapMemP.Sys";
constexpr const char* ServiceKey =
    "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP";

// The script stands for both tools; MODPROBE_STATUS makes modprobe fail.
constexpr const char* Recorder =
    "#!/bin/sh\n"
    "tool=$(basename \"$0\")\n"
    "echo \"$tool $*\" >> \"$INSTDRV_LOG\"\n"
    "[ \"$tool\" = modprobe ] && exit ${MODPROBE_STATUS:-0}\n"
    "exit 0\n";

// A status of -1 stands for a run that did not start, did not end in time or crashed; the other
// values are the program's own exit code.
struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// Each test gets its own tree: tools/ holds the recording script, system/ takes whatever Instdrv
// writes, and log lies beside them. Keeping log and tools out of system/ lets systemFiles() list
// only what the program left there.
class InstdrvTest : public ::testing::Test {
  protected:
    InstdrvTest() {
        m_tree.folder("tools");
        // file() creates with mode 0644, so the script needs its execute bits added before it can
        // run. udevadm is a link to the same script, which tells the tools apart by the name it
        // was called under.
        m_tree.file("tools/modprobe", Recorder);
        ::chmod(m_tree.path("tools/modprobe").c_str(), 0755);
        ::symlink(m_tree.path("tools/modprobe").c_str(), m_tree.path("tools/udevadm").c_str());
        m_tree.folder("system");
    }

    // Runs the real program in a child process and waits for it. The test needs no root rights of
    // its own, because asRoot is passed on as a variable, and modprobeStatus becomes the exit code
    // of the scripted modprobe.
    Finished run(const QStringList& arguments, bool asRoot, const QString& folder = {},
                 const QString& modprobeStatus = "0") const {
        // The child starts from the test's own environment, so PATH is still there for the
        // script's basename; the entries below replace the places that matter.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const auto place = [&](const char* name, const std::string& relative) {
            environment.insert(name, QString::fromStdString(m_tree.path(relative)));
        };
        place("TANDREL_SYSCONFDIR", "system/etc/tandrel");
        place("XDG_CONFIG_HOME", "system/config");
        place("HOME", "system/home");
        place("TANDREL_MODULES_LOAD_DIR", "system/etc/modules-load.d");
        place("TANDREL_UDEV_RULES_DIR", "system/etc/udev/rules.d");
        place("TANDREL_MODPROBE", "tools/modprobe");
        place("TANDREL_UDEVADM", "tools/udevadm");
        place("INSTDRV_LOG", "log");
        environment.insert("TANDREL_AS_ROOT", asRoot ? "1" : "0");
        environment.insert("MODPROBE_STATUS", modprobeStatus);
        QProcess process;
        process.setProcessEnvironment(environment);
        // A relative file name in the arguments is looked up from here; without a folder the child
        // keeps the test's working directory.
        if (!folder.isEmpty()) process.setWorkingDirectory(folder);
        process.start(QString::fromStdString(Program), arguments);
        Finished result;
        if (!process.waitForFinished(60000)) return result;
        // After a crash the exit code means nothing, so it is replaced by -1, which no test
        // expects.
        result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput().toStdString();
        result.err = process.readAllStandardError().toStdString();
        return result;
    }

    // The same two folders that run() gives the program through TANDREL_SYSCONFDIR and
    // XDG_CONFIG_HOME, the second with tandrel added. They must change together, or the tests
    // would look in a different registry from the one the program writes.
    registry::RegistryPlaces places() const {
        return {m_tree.path("system/etc/tandrel"), m_tree.path("system/config/tandrel")};
    }
    std::optional<uint32_t> start() const {
        return registry::readRegistryDword(places(), ServiceKey, "Start");
    }
    // A failed assertion leaves only this helper, not the test that called it; the failure is
    // still recorded.
    void setStart(uint32_t value) const {
        ASSERT_EQ(registry::createRegistryKey(places(), ServiceKey,
                                              {{"Start", registry::dwordData(value)}}),
                  0);
    }
    // Every file below system/, by its path there.
    std::vector<std::string> systemFiles() const {
        std::vector<std::string> files;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(m_tree.path("system"))) {
            if (!entry.is_directory())
                files.push_back(entry.path().lexically_relative(m_tree.path("system")).string());
        }
        // Directory iteration has no fixed order, so the list is sorted to be compared with a
        // literal one.
        std::sort(files.begin(), files.end());
        return files;
    }
    // Gives an empty string for a file that cannot be opened, unlike TempTree::contents, which
    // gives a marker.
    static std::string fileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempTree m_tree;
};

const char* const ModulesEntry = "etc/modules-load.d/tandrel.conf";

TEST_F(InstdrvTest, AsRootSetsUpTheKeyTheModuleAndTheRule) {
    // Started from the program folder with the rule file's plain name.
    const Finished result = run({"MapMemP", "MapMemP.Sys"}, true, TANDREL_BIN_DIR);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(start(), 3u);
    registry::RegistryFile file;
    ASSERT_EQ(registry::loadRegistryFile(places().fileOf("HKEY_LOCAL_MACHINE"), file), 0);
    // The rule file was named relative to the working folder, but the key must hold its full path
    // with links resolved.
    EXPECT_EQ(file.value(ServiceKey, "ImagePath"),
              registry::stringData(std::filesystem::canonical(RuleFile).string()));
    EXPECT_EQ(m_tree.contents(std::string("system/") + ModulesEntry), "ppdev\n");
    // The installed rule is an exact copy of the shipped file under another name.
    EXPECT_EQ(m_tree.contents("system/etc/udev/rules.d/60-tandrel-parport.rules"),
              fileText(RuleFile));
    // The whole log is compared, so an extra call or another order fails too: the module is loaded
    // first, then the rules are reloaded, then the devices are triggered.
    EXPECT_EQ(m_tree.contents("log"),
              "modprobe ppdev\n"
              "udevadm control --reload\n"
              "udevadm trigger --subsystem-match=ppdev --action=change\n");
}

// The scripted modprobe exits with 3, which must show up in the message while the program itself
// ends with 1. The key, the module list and the rule are still written.
TEST_F(InstdrvTest, AFailingStepIsReportedAndTheOthersAreDone) {
    const Finished result = run({"MapMemP", QString::fromStdString(RuleFile)}, true, {}, "3");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("modprobe ppdev ended with status 3"), std::string::npos)
        << result.err;
    EXPECT_EQ(start(), 3u);
    EXPECT_EQ(systemFiles(),
              (std::vector<std::string>{"etc/modules-load.d/tandrel.conf",
                                        "etc/tandrel/HKEY_LOCAL_MACHINE.reg",
                                        "etc/udev/rules.d/60-tandrel-parport.rules"}));
    // The trigger is the last call of a full run, so finding it shows that the work went on after
    // modprobe failed.
    EXPECT_NE(m_tree.contents("log").find("udevadm trigger"), std::string::npos);
}

TEST_F(InstdrvTest, WithoutRootNothingChangesAndTheCommandIsNamed) {
    const Finished result = run({"MapMemP", QString::fromStdString(RuleFile)}, false);
    EXPECT_EQ(result.status, 1);
    // The printed command has both paths in full, so it does not depend on the folder it is run
    // from.
    EXPECT_EQ(result.out, "sudo " + std::filesystem::canonical(Program).string() + " MapMemP " +
                              std::filesystem::canonical(RuleFile).string() + "\n");
    EXPECT_EQ(systemFiles(), std::vector<std::string>{});
    EXPECT_FALSE(m_tree.exists("log"));
}

// Run as root, so that the missing file and not missing rights is what stops it.
TEST_F(InstdrvTest, AMissingRuleFileStopsBeforeAnyChange) {
    const Finished result = run({"MapMemP", QString::fromStdString(m_tree.path("none.Sys"))}, true);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("none.Sys"), std::string::npos) << result.err;
    EXPECT_EQ(systemFiles(), std::vector<std::string>{});
    EXPECT_FALSE(m_tree.exists("log"));
}

// Start 2 asks for the module to be listed and 4 for it not to be. Root is needed only when the
// list has to change: with 2 and an existing entry the run succeeds without root and prints
// nothing, but with 2 and no entry it ends with 1 and prints the sudo command. A value of 9 or a
// missing key is an error that leaves the entry alone.
TEST_F(InstdrvTest, ApplyFollowsTheStartValue) {
    const std::string askRoot =
        "sudo " + std::filesystem::canonical(Program).string() + " MapMemP --apply\n";
    const struct {
        const char* name;
        std::optional<uint32_t> start;  // none: no key
        bool listedBefore;
        bool asRoot;
        int status;
        bool listedAfter;
        std::string out;
    } cases[] = {
        {"automatic start lists the module", 2, false, true, 0, true, ""},
        {"disabled takes it away", 4, true, true, 0, false, ""},
        {"already listed", 2, true, false, 0, true, ""},
        {"already away", 4, false, false, 0, false, ""},
        {"listing needs root", 2, false, false, 1, false, askRoot},
        {"taking away needs root", 4, true, false, 1, true, askRoot},
        {"no start mode", 9, true, true, 1, true, ""},
        {"no key", std::nullopt, true, true, 1, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the key and the entry of the case before, so that each row starts from its own
        // state.
        std::filesystem::remove_all(m_tree.path("system"));
        // file() does not make parent folders, so this one must exist before an entry is put into
        // it.
        m_tree.folder("system/etc/modules-load.d");
        if (c.start) setStart(*c.start);
        if (c.listedBefore) m_tree.file(std::string("system/") + ModulesEntry, "ppdev\n");
        const Finished result = run({"MapMemP", "--apply"}, c.asRoot);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(m_tree.exists(std::string("system/") + ModulesEntry), c.listedAfter);
        if (c.listedAfter) {
            EXPECT_EQ(m_tree.contents(std::string("system/") + ModulesEntry), "ppdev\n");
        }
        // Applying only reads the start value; in the row without a key none may appear.
        EXPECT_EQ(start(), c.start);
    }
}

}  // namespace
}  // namespace tandrel::test
