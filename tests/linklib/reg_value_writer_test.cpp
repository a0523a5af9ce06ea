// The registry writer as the setup program and the uninstaller call it: the
// path checks, the open and write failures with their boxes, and a write
// that changes only its own value.

#include "registry/reg_value_writer.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "registry/registry_errors.h"
#include "registry_box_recorder.h"
#include "support/temp_tree.h"

namespace tandrel::test {
namespace {

// The icons as Windows numbers them.
constexpr int BoxPlain = 0;
constexpr int BoxExclamation = 48;

// Read with LF line ends; every write puts CR LF.
constexpr const char* MachineFile =
    "REGEDIT4\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP]\n"
    "\"Type\"=dword:00000001\n"
    "\"start\"=dword:00000003\n"
    "\"ImagePath\"=\"/opt/tandrel/MapMemP.Sys\"\n"
    "; kept as written\n"
    "\"Blob\"=hex:01,02,\\\n"
    "  03,04\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
    "\"Start\"=dword:00000007\n";

// The case that expects this passes the key in mixed case and the value as "Start", yet both keep
// the spelling they had in the file. The "Start" under Software\Other stays 7, which shows that
// the change is confined to one section, and the comment and the continued hex lines pass through
// unaltered.
constexpr const char* StartWritten =
    "REGEDIT4\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP]\r\n"
    "\"Type\"=dword:00000001\r\n"
    "\"start\"=dword:00000002\r\n"
    "\"ImagePath\"=\"/opt/tandrel/MapMemP.Sys\"\r\n"
    "; kept as written\r\n"
    "\"Blob\"=hex:01,02,\\\r\n"
    "  03,04\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
    "\"Start\"=dword:00000007\r\n";

// The old data took two lines joined by a trailing backslash, and both give way to one. If only
// the first were replaced, "  03,04" would be left as a stray line. 0xABCD is padded to eight
// lower case digits, and "Blob" keeps its capital although the case asks for "blob".
constexpr const char* BlobReplaced =
    "REGEDIT4\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP]\r\n"
    "\"Type\"=dword:00000001\r\n"
    "\"start\"=dword:00000003\r\n"
    "\"ImagePath\"=\"/opt/tandrel/MapMemP.Sys\"\r\n"
    "; kept as written\r\n"
    "\"Blob\"=dword:0000abcd\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
    "\"Start\"=dword:00000007\r\n";

// A key that exists only as the parent of another gets a section, followed
// by a blank line as every new section is.
constexpr const char* ParentWritten =
    "REGEDIT4\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP]\r\n"
    "\"Type\"=dword:00000001\r\n"
    "\"start\"=dword:00000003\r\n"
    "\"ImagePath\"=\"/opt/tandrel/MapMemP.Sys\"\r\n"
    "; kept as written\r\n"
    "\"Blob\"=hex:01,02,\\\r\n"
    "  03,04\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
    "\"Start\"=dword:00000007\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet]\r\n"
    "\"Level\"=dword:ffffffff\r\n"
    "\r\n";

// What the writing process may not do.
enum class Limit {
    None,
    // Write access is denied: the file and its folder are read-only, and a
    // test run by root (which passes every access check) writes as "nobody".
    NoWriteAccess,
    // Files may grow to 64 bytes only, so that writing the new file fails.
    SmallFiles,
};

// The rows of Cases fill these fields by position, so a field added or moved here has to be added
// or moved in each row, and in the row written inline by CurrentUserHasAFileOfItsOwn.
struct WriteCase {
    const char* name;
    std::string keyPath;
    const char* valueName;
    uint32_t value;
    std::optional<std::string> machineFile;  // none: there is no file
    Limit limit;
    int32_t result;
    Boxes boxes;
    std::optional<std::string> machineFileAfter;  // none: unchanged
};

// These constants are built at run time in the order they stand. Service uses Lm, and Cases copies
// all of them, so each must stay above its first use.
const std::string Lm = "HKEY_LOCAL_MACHINE\\";
const std::string Service = Lm + "System\\CurrentControlSet\\Services\\MapMemP";
const Box BadKeyName{"Registry Open Error", "Bad Key Name", BoxExclamation};
const Box Denied{"Registry Open Error", "Access to this key is denied", BoxExclamation};
const Box Corrupt{"Registry Open Error", "The Registry Database is corrupt!", BoxExclamation};
const Box CantWrite{"Registry Write Error", "Can't Write Key", BoxExclamation};

// The box repeats the path exactly as the caller passed it, so a wrong case or a trailing
// backslash must show up unaltered in the text.
Box format(const std::string& path) {
    return {"Tandrel", "Incorrect Format:\n\n" + path, BoxPlain};
}

// clang-format off
const WriteCase Cases[] = {
    // name, key path, value name and value, file before, limit: result, boxes, file after
    {"trailing backslash", Lm, "Start", 2, MachineFile, Limit::None,
     0, {format(Lm)}, std::nullopt},
    {"lower case root", "hkey_local_machine\\Software\\Other", "Start", 2, MachineFile, Limit::None,
     0, {format("hkey_local_machine\\Software\\Other")}, std::nullopt},
    {"no root at all", "Software\\Other", "Start", 2, MachineFile, Limit::None,
     0, {format("Software\\Other")}, std::nullopt},
    {"unknown root", "HKEY_LOCAL_MACHINES\\Software\\Other", "Start", 2, MachineFile, Limit::None,
     0, {{"Tandrel", "Not a valid main key handle", BoxPlain}}, std::nullopt},
    {"missing key is not created", Lm + "Software\\Nothing", "Start", 2, MachineFile, Limit::None,
     0, {BadKeyName}, std::nullopt},
    {"a name's beginning is no key", Lm + "Software\\Oth", "Start", 2, MachineFile, Limit::None,
     0, {BadKeyName}, std::nullopt},
    {"missing file is not created", Lm + "Software\\Other", "Start", 2, std::nullopt, Limit::None,
     0, {BadKeyName}, std::nullopt},
    {"no registry file", Lm + "Software\\Other", "Start", 2, "[" + Lm + "Software\\Other]\n", Limit::None,
     0, {Corrupt}, std::nullopt},
    {"no write access", Lm + "Software\\Other", "Start", 2, MachineFile, Limit::NoWriteAccess,
     0, {Denied}, std::nullopt},
    {"write fails", Lm + "Software\\Other", "Start", 2, MachineFile, Limit::SmallFiles,
     0, {CantWrite}, std::nullopt},
    {"key and value in another case", Lm + "system\\currentcontrolset\\services\\MAPMEMP", "Start", 2,
     MachineFile, Limit::None, -1, {}, StartWritten},
    {"value continued over lines", Service, "blob", 0xABCD, MachineFile, Limit::None,
     -1, {}, BlobReplaced},
    {"key named by its subkey", Lm + "System\\CurrentControlSet", "Level", 0xFFFFFFFF, MachineFile,
     Limit::None, -1, {}, ParentWritten},
};
// clang-format on

struct Outcome {
    // In the cases, -1 goes with a value that was written and 0 with a refusal or failure that
    // showed one box.
    int32_t result = 0;
    Boxes boxes;
};

// Each test gets its own tree with a machine folder and a user folder. A case is laid out by
// prepare and then run by write in this process, or by writeLimited in a child when the limit
// could not be lifted again afterwards.
class RegValueWriterTest : public ::testing::Test {
  protected:
    RegValueWriterTest() {
        m_places.machineFolder = m_tree.path("etc/tandrel");
        m_places.userFolder = m_tree.path("config/tandrel");
        m_tree.folder("etc/tandrel");
        m_tree.folder("config/tandrel");
    }
    // The body runs before m_tree is destroyed. A folder left at 0555, for instance when an
    // exception cuts a case short, would not let an ordinary user remove the entries in it.
    ~RegValueWriterTest() override { ::chmod(m_places.machineFolder.c_str(), 0755); }

    std::string machineFile() const { return m_places.fileOf("HKEY_LOCAL_MACHINE"); }

    // Starts from an emptied folder, so a file from the previous case cannot pass for the result
    // of this one. The file has to be created before the modes are taken away, and the test loop
    // gives the folder back its write permission before the next call.
    void prepare(const WriteCase& c) {
        std::filesystem::remove_all(m_places.machineFolder);
        m_tree.folder("etc/tandrel");
        if (c.machineFile) m_tree.file("etc/tandrel/HKEY_LOCAL_MACHINE.reg", *c.machineFile);
        // Both modes are needed: a read-only file can still be replaced by renaming another over
        // it as long as its folder is writable.
        if (c.limit == Limit::NoWriteAccess) {
            ::chmod(machineFile().c_str(), 0444);
            ::chmod(m_places.machineFolder.c_str(), 0555);
        }
    }

    // Calls the writer directly and gathers what it reports. Only the key path, value name and
    // value of the case are used, so the other fields may be left empty by a caller that checks
    // the outcome itself.
    Outcome write(const WriteCase& c) const {
        Outcome outcome;
        uint32_t value = c.value;
        outcome.result = registry::writeRegValue(
            m_places, c.keyPath.c_str(), c.valueName, &value,
            [&](const std::string& title, const std::string& text, int icon) {
                // Boxes are kept in the order they are shown, so the comparison covers their order
                // and number as well as their text.
                outcome.boxes.push_back({title, text, icon});
            });
        return outcome;
    }

    // A limited write runs in a child process, which sends back its outcome.
    Outcome writeLimited(const WriteCase& c) const {
        // Data flows from channel[1] in the child to channel[0] here. The child is needed because
        // a process that has given up root, or lowered its hard file size limit without privilege,
        // cannot go back, and later cases would run under the same limit.
        int channel[2];
        // No case expects 99, so a pipe that cannot be made shows up as a failed comparison.
        if (::pipe(channel) != 0) return {99, {}};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            // Comes after the fork, so that the test process stays unlimited, and before the write
            // it is meant to hamper. The pipe is already open and is not subject to the file size
            // limit, so the outcome can still be sent.
            applyLimit(c.limit);
            const Outcome outcome = write(c);
            // The result comes first, then each box behind \x1e with its parts split by \x1f. A
            // failed write gives "0", \x1e, "Registry Write Error", \x1f, "Can't Write Key", \x1f,
            // "48".
            std::string message = std::to_string(outcome.result);
            for (const auto& box : outcome.boxes)
                message +=
                    '\x1e' + box.title + '\x1f' + box.text + '\x1f' + std::to_string(box.icon);
            // A short write counts as a failure too. Leaving through _exit keeps the child from
            // running the destructors of its copy of the fixture and from carrying on with the
            // remaining tests.
            const bool sent =
                ::write(channel[1], message.data(), message.size()) == ssize_t(message.size());
            ::_exit(sent ? 0 : 1);
        }
        ::close(channel[1]);
        // Reading goes on until the child's end closes, which works only because this process has
        // closed its own copy of channel[1]. It comes before waitpid so that a child blocked on a
        // full pipe cannot leave both waiting for each other.
        std::string message;
        char buffer[1024];
        for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            message.append(buffer, size_t(n));
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Exit code 1 stands for an outcome not fully sent and 2 for root rights that could not be
        // dropped. A child killed by a signal fails the first half of the test.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer process failed";
        return parse(message);
    }

    static void applyLimit(Limit limit) {
        // By default SIGXFSZ ends the process. With the signal ignored, the write past the limit
        // returns an error instead, and the writer gets to report it.
        if (limit == Limit::SmallFiles) {
            ::signal(SIGXFSZ, SIG_IGN);
            // Sets the soft and the hard limit alike. The first section line alone carries
            // MachineFile past 64 bytes, so the whole text can never fit.
            const rlimit small{64, 64};
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        // Any other user is already stopped by the modes that prepare has set.
        if (limit == Limit::NoWriteAccess && ::geteuid() == 0) {
            // The user has to change last, since without root the process may no longer change its
            // groups. The chain stops at the first call that fails.
            const bool dropped =
                ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
            // Going on as root would let the write succeed and blame the writer for it, so the
            // child gives up with a code that writeLimited reports.
            if (!dropped) ::_exit(2);
        }
    }

    // Undoes the packing in writeLimited. Without a \x1e the whole message is the number, so "-1"
    // gives the result -1 and no boxes.
    static Outcome parse(const std::string& message) {
        Outcome outcome;
        size_t at = message.find('\x1e');
        outcome.result = std::stoi(message.substr(0, at));
        while (at != std::string::npos) {
            const size_t next = message.find('\x1e', at + 1);
            // For the last box next is npos, which makes the count far too large, and substr then
            // stops at the end of the message.
            const std::string box = message.substr(at + 1, next - at - 1);
            // The first and the last \x1f bound the text. In "Registry Write Error", "Can't Write
            // Key", "48" they are at 20 and 36, so the text is the 15 characters from 21 on.
            const size_t a = box.find('\x1f'), b = box.rfind('\x1f');
            outcome.boxes.push_back(
                {box.substr(0, a), box.substr(a + 1, b - a - 1), std::stoi(box.substr(b + 1))});
            at = next;
        }
        return outcome;
    }

    TempTree m_tree;
    registry::RegistryPlaces m_places;
};

TEST_F(RegValueWriterTest, FollowsTheStepsForEachCase) {
    // The folders above the tree must be passable for the process that
    // writes as another user.
    ::chmod(std::filesystem::path(m_tree.root()).parent_path().c_str(), 0755);
    ::chmod(m_tree.root().c_str(), 0755);
    ::chmod(m_tree.path("etc").c_str(), 0755);
    for (const WriteCase& c : Cases) {
        SCOPED_TRACE(c.name);
        prepare(c);
        const Outcome outcome = c.limit == Limit::None ? write(c) : writeLimited(c);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.boxes, c.boxes);
        // When both fields are empty, the file was missing before and must still be missing
        // afterwards.
        const auto expected = c.machineFileAfter ? c.machineFileAfter : c.machineFile;
        if (expected) {
            // MachineFile has LF line ends and the writer puts CR LF, so in the unchanged cases
            // even a rewrite with the same values would be noticed.
            EXPECT_EQ(m_tree.contents("etc/tandrel/HKEY_LOCAL_MACHINE.reg"), *expected);
        } else {
            EXPECT_FALSE(m_tree.exists("etc/tandrel/HKEY_LOCAL_MACHINE.reg"));
        }
        // Nothing is left beside the file, and the user's root is untouched.
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(m_places.machineFolder))
            ++entries;
        // A working file left behind by a failed write would make this 2, or 1 where no file is
        // expected.
        EXPECT_EQ(entries, expected ? 1u : 0u);
        EXPECT_FALSE(m_tree.exists("config/tandrel/HKEY_CURRENT_USER.reg"));
        ::chmod(m_places.machineFolder.c_str(), 0755);
    }
}

TEST_F(RegValueWriterTest, CurrentUserHasAFileOfItsOwn) {
    m_tree.file("config/tandrel/HKEY_CURRENT_USER.reg",
                "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tandrel]\r\n");
    // Present only to be compared at the end: a write to the wrong root, or a mere rewrite, would
    // alter it.
    m_tree.file("etc/tandrel/HKEY_LOCAL_MACHINE.reg", MachineFile);
    const Outcome outcome = write(
        {"user", "HKEY_CURRENT_USER\\Software\\Tandrel", "Start", 4, {}, Limit::None, -1, {}, {}});
    EXPECT_EQ(outcome.result, -1);
    EXPECT_EQ(outcome.boxes, Boxes{});
    EXPECT_EQ(m_tree.contents("config/tandrel/HKEY_CURRENT_USER.reg"),
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tandrel]\r\n"
              "\"Start\"=dword:00000004\r\n");
    EXPECT_EQ(m_tree.contents("etc/tandrel/HKEY_LOCAL_MACHINE.reg"), MachineFile);
}

TEST(RegistryErrorTextTest, NamesEachErrorNumber) {
    // Several numbers share one text. An unknown number is printed after two spaces and a place
    // for its sign, which is blank for 3 and a minus for -7, so the digits start in the same
    // column.
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {1009, "The Registry Database is corrupt!"},
        {1015, "The Registry Database is corrupt!"},
        {2, "Bad Key Name"},
        {1010, "Bad Key Name"},
        {1011, "Can't Open Key"},
        {4, "Can't Read Key"},
        {1012, "Can't Read Key"},
        {5, "Access to this key is denied"},
        {1013, "Can't Write Key"},
        {8, "Out of memory"},
        {14, "Out of memory"},
        {87, "Invalid Parameter"},
        {234, "There is more data than the buffer has been allocated to hold."},
        {3, "Undefined Error Code:   3"},
        {0, "Undefined Error Code:   0"},
        {1014, "Undefined Error Code:   1014"},
        {-7, "Undefined Error Code:  -7"},
    };
    for (const auto& c : cases) EXPECT_EQ(registry::registryErrorText(c.error), c.text) << c.error;
}

}  // namespace
}  // namespace tandrel::test
