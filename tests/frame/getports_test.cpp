// GetPorts, the real program, against a /proc tree made for each case.

#include <map>
#include <string>

#include <gtest/gtest.h>
#include <QProcess>

#include "app/connect/port_list.h"
#include "platform/ini_file.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

// TANDREL_BIN_DIR has to be a string literal, since it is joined to "/GetPorts" at compile time.
const QString GetPorts = QStringLiteral(TANDREL_BIN_DIR "/GetPorts");

class GetPortsTest : public ::testing::Test, protected test::TempTree {
  protected:
    GetPortsTest() {
        // Left empty, proc stands for a kernel without parport support; kernelPorts adds that part
        // of the tree.
        folder("proc");
        folder("prog");
    }
    // Ports of the fake kernel: folder name under sys/dev/parport, base-addr text.
    void kernelPorts(const std::map<std::string, std::string>& ports) const {
        // The folder "default" lies beside the port folders but has no base-addr, so it must not
        // be taken for a port: the case "no port" has nothing else and expects three zeros.
        folder("proc/sys/dev/parport/default");
        file("proc/sys/dev/parport/default/timeslice", "200\n");
        for (const auto& [name, baseAddr] : ports) {
            folder("proc/sys/dev/parport/" + name);
            // The text holds two decimal numbers with a tab between them, and only the first
            // reaches the table: "888\t1912\n" gives LPT1=888.
            file("proc/sys/dev/parport/" + name + "/base-addr", baseAddr);
        }
    }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TANDREL_PROC_ROOT"), QString::fromStdString(path("proc")));
        // A value inherited from the shell that runs the tests would otherwise reach GetPorts; the
        // one test that wants the variable puts it in itself.
        env.remove(QStringLiteral("TANDREL_FOLDER"));
        return env;
    }
    int run(const QStringList& arguments, const QProcessEnvironment& env) const {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(GetPorts, arguments);
        // A program that does not start also ends up here. After a time-out, the destructor of
        // QProcess kills the child on return.
        if (!process.waitForFinished(30000)) return -1;
        // The exit code means something only after a normal exit, so a crash gives -1, which no
        // test expects.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    int run() const {
        return run({QStringLiteral("--folder"), QString::fromStdString(path("prog"))},
                   environment());
    }
    std::string table() const { return contents("prog/ParPorts.INI"); }
};

// The map sorts names as text, parport10 before parport2, yet the table must count by number:
// parport2 (59392) gets LPT3 and parport10, now fourth, has no line. A port without an address
// takes no number, so parport1 moves up to LPT1.
TEST_F(GetPortsTest, WritesThePortsTheKernelKnows) {
    const struct {
        const char* name;
        bool parportSupport;
        std::map<std::string, std::string> ports;
        const char* table;
    } cases[] = {
        {"no parport support", false, {}, "[Installed Ports]\r\nLPT1=0\r\nLPT2=0\r\nLPT3=0\r\n"},
        {"no port", true, {}, "[Installed Ports]\r\nLPT1=0\r\nLPT2=0\r\nLPT3=0\r\n"},
        {"one port",
         true,
         {{"parport0", "888\t1912\n"}},
         "[Installed Ports]\r\nLPT1=888\r\nLPT2=0\r\nLPT3=0\r\n"},
        {"two ports",
         true,
         {{"parport0", "888\t1912\n"}, {"parport1", "53248\t53256\n"}},
         "[Installed Ports]\r\nLPT1=888\r\nLPT2=53248\r\nLPT3=0\r\n"},
        {"four ports, in the kernel's order",
         true,
         {{"parport0", "888\t1912\n"},
          {"parport1", "53248\t53256\n"},
          {"parport10", "60416\t60424\n"},
          {"parport2", "59392\t59400\n"}},
         "[Installed Ports]\r\nLPT1=888\r\nLPT2=53248\r\nLPT3=59392\r\n"},
        {"a port without its address is left out",
         true,
         {{"parport0", "\n"}, {"parport1", "632\t1656\n"}},
         "[Installed Ports]\r\nLPT1=632\r\nLPT2=0\r\nLPT3=0\r\n"},
    };
    for (const auto& c : cases) {
        // Ports of the case before would otherwise stay in the tree and be counted again.
        QDir(QString::fromStdString(path("proc"))).removeRecursively();
        folder("proc");
        if (c.parportSupport) kernelPorts(c.ports);
        // An existing table is updated in place, so each case needs to start without one to show
        // the whole text GetPorts writes.
        QFile::remove(QString::fromStdString(path("prog/ParPorts.INI")));
        EXPECT_EQ(run(), 0) << c.name;
        EXPECT_EQ(table(), c.table) << c.name;
    }
}

TEST_F(GetPortsTest, TheConnectionSearchReadsWhatItWrites) {
    kernelPorts({{"parport0", "888\t1912\n"}, {"parport1", "53248\t53256\n"}});
    ASSERT_EQ(run(), 0);
    // 888 is 0x378, which is in the list once only, and 53248 is 0xD000, which follows the three
    // usual addresses. 0x278 and 0x3BC are there although the table does not name them.
    EXPECT_EQ(readPortTable(path("prog/ParPorts.INI")),
              (std::vector<int32_t>{0x378, 0x278, 0x3BC, 0xD000}));
}

TEST_F(GetPortsTest, AnExistingTableKeepsItsOtherKeys) {
    // LPT1 and LPT2 are replaced where they stand, LPT3 is added at the end of its section, and
    // LPT4, which GetPorts does not write, keeps its value.
    file("prog/parports.ini",
         "[Notes]\r\nby=hand\r\n[Installed Ports]\r\nLPT1=&H3BC\r\nLPT4=1\r\nLPT2=632\r\n");
    kernelPorts({{"parport0", "888\t1912\n"}});
    ASSERT_EQ(run(), 0);
    EXPECT_FALSE(exists("prog/ParPorts.INI"));  // the file as it is spelled on disk
    EXPECT_EQ(
        contents("prog/parports.ini"),
        "[Notes]\r\nby=hand\r\n[Installed Ports]\r\nLPT1=888\r\nLPT4=1\r\nLPT2=0\r\nLPT3=0\r\n");
}

TEST_F(GetPortsTest, TheFolderComesFromTheEnvironmentWithoutAnOption) {
    kernelPorts({{"parport0", "956\t1980\n"}});
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("TANDREL_FOLDER"), QString::fromStdString(path("env")));
    ASSERT_EQ(run({}, env), 0);
    EXPECT_EQ(readProfileString(path("env/ParPorts.INI"), "Installed Ports", "LPT1", "?"), "956");
    // TANDREL_FOLDER is still set here, so a table in prog shows that the option wins over the
    // variable.
    EXPECT_EQ(run({QStringLiteral("--folder"), QString::fromStdString(path("prog"))}, env), 0);
    EXPECT_EQ(readProfileString(path("prog/ParPorts.INI"), "Installed Ports", "LPT1", "?"), "956");
}

TEST_F(GetPortsTest, ATableThatCannotBeWrittenOrAnUnknownOptionFails) {
    // A plain file where the folder should be leaves no place for the table, whatever the user's
    // rights.
    file("blocker");
    EXPECT_EQ(
        run({QStringLiteral("--folder"), QString::fromStdString(path("blocker"))}, environment()),
        1);
    EXPECT_EQ(run({QStringLiteral("--ports")}, environment()), 2);
}

}  // namespace
}  // namespace tandrel
