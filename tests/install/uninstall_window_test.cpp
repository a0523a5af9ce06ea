// The uninstaller driven through its window in a machine of its own: the
// "Last Chance" question, the driver switch, the removal of exactly the
// installation's files, and the hand-over to the real Cleanup program.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <deque>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "removal_sandbox.h"
#include "setup/shared/desktop_entries.h"
#include "support/screens.h"
#include "uninstall_window.h"

namespace tandrel {
namespace {

using test::RemovalSandbox;

// Title, text and icon are copied out while the box is still up, so a test can check them after
// the click has closed it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// Answers every message box that comes up while it lives: the scripted
// buttons in order, then OK. The first box is photographed.
class BoxAnswerer : public QObject {
  public:
    // An empty picture name means that no box is photographed. The object has to exist before the
    // click that brings up the first box.
    explicit BoxAnswerer(std::deque<QMessageBox::StandardButton> script, QString picture = {})
        : m_script(std::move(script)), m_picture(std::move(picture)) {
        // With interval 0 the timer fires whenever the event loop has nothing else to do. That
        // includes the nested loop of a modal box, so the box is answered while the code that
        // opened it still waits for the result.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start();
    }
    std::vector<SeenBox> seen;

    QStringList titles() const {
        QStringList out;
        for (const SeenBox& box : seen) out << box.title;
        return out;
    }

  private:
    // Handles at most one box per tick. A tick that finds no visible message box on top returns
    // before it touches the script, so no scripted answer is lost to a box that is not up yet.
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // Recorded before the click, and for boxes the script did not foresee as well: an extra
        // box gets an answer, but it then shows up in titles() and fails the comparison there.
        seen.push_back({box->windowTitle(), box->text(), box->icon()});
        if (!m_picture.isEmpty()) {
            test::saveScreen(box, m_picture);
            m_picture.clear();
        }
        // With the script {Yes} and three boxes, the first gets Yes and the other two get OK.
        QMessageBox::StandardButton which = QMessageBox::Ok;
        if (!m_script.empty()) {
            which = m_script.front();
            m_script.pop_front();
        }
        // button() returns null when the box has no such button. The box is then rejected, since
        // leaving it open would hold up the run.
        if (QAbstractButton* button = box->button(which))
            button->click();
        else
            box->reject();
    }

    std::deque<QMessageBox::StandardButton> m_script;
    QString m_picture;
    QTimer m_timer;
};

// Root passes every file permission check. While this lives, the calling
// thread (the one that runs the window) has them applied as to any other
// user: the right to override them is taken from its effective set and put
// back afterwards.
class PermissionsApplied {
  public:
    // Without root, or when the rights cannot be read, m_lowered stays false and the destructor
    // writes nothing back.
    PermissionsApplied() {
        if (::geteuid() != 0 || !read()) return;
        // Version 3 of the capability interface passes two structures of 32 bits each. Both rights
        // have numbers below 32, so only the first one changes. The permitted set is left as it
        // was, because the kernel lets a thread raise again only what is still permitted.
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = write(lowered);
    }
    ~PermissionsApplied() {
        if (m_lowered) write(m_saved);
    }
    PermissionsApplied(const PermissionsApplied&) = delete;
    PermissionsApplied& operator=(const PermissionsApplied&) = delete;

  private:
    bool read() {
        // Process number 0 means the calling thread. The destructor therefore has to run on the
        // same thread as the constructor.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, m_saved) == 0;
    }
    static bool write(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
};

QString registryStart(const RemovalSandbox& machine) {
    const QByteArray text = RemovalSandbox::read(machine.machineRegistry());
    const qsizetype at = text.indexOf("\"Start\"=dword:");
    return at < 0 ? QStringLiteral("<none>") : QString::fromLatin1(text.mid(at + 14, 8));
}

// What the menu entries and the shortcut leave behind.
QStringList leftDesktopFiles() {
    QStringList left;
    // Looks in both places, the user's own menu and the one for all users, so an entry left in
    // either is reported.
    for (const bool allUsers : {false, true})
        for (const QString& file : install::menuFiles(allUsers))
            if (QFileInfo::exists(file)) left << file;
    if (QFileInfo::exists(install::shortcutFile())) left << install::shortcutFile();
    return left;
}

}  // namespace

// Each test builds its own sandbox, and declares it before the window and the answerer. Locals are
// destroyed in reverse order, so the machine outlives both of them.
class UninstallWindowTest : public QObject {
    Q_OBJECT

  private:
    // Clicks Uninstall with the boxes answered, and waits until the run has
    // closed the window (or, after No, until the question has gone).
    void runUninstall(uninstall::UninstallWindow& window, BoxAnswerer& boxes, bool closes) {
        // A failed check in here returns only from this helper. The test is marked as failed, but
        // the caller goes on with its next line.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* cmdUninstall = window.findChild<QPushButton*>(QStringLiteral("cmdUninstall"));
        QVERIFY(cmdUninstall);
        // The click is queued and runs once the waits below turn the event loop. The boxes come up
        // in there, where the timer of the answerer reaches them.
        QTimer::singleShot(0, cmdUninstall, &QPushButton::click);
        if (closes) {
            QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 60000);
        } else {
            // Both waits are needed in this order. Before the question appears there is no modal
            // widget either, so the second wait alone would pass at once.
            QTRY_VERIFY(!boxes.seen.empty());
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
    }

    // The clean-up copy removes its own temporary folder last.
    static void waitForCleanup(const RemovalSandbox& machine) {
        // Cleanup may still be at work after the window has closed, so what is left can be judged
        // only after this wait. Call it after runUninstall: a temporary folder that is still empty
        // because no copy has been made passes at once.
        QTRY_VERIFY_WITH_TIMEOUT(RemovalSandbox::entries(machine.temporaryFolder()).isEmpty(),
                                 30000);
    }

  private slots:
    void showsWhereTheInstallationIs() {
        RemovalSandbox machine;
        machine.install();
        uninstall::UninstallWindow window(machine.folder());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.objectName(), QStringLiteral("Uninstall"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Tandrel 5 Uninstall"));
        auto* lbl = window.findChild<QLabel*>(QStringLiteral("lbl"));
        auto* lblInstalled = window.findChild<QLabel*>(QStringLiteral("lblInstalled"));
        QVERIFY(lbl && lblInstalled);
        QCOMPARE(lbl->text(), QStringLiteral("Removing The Installation At:"));
        QCOMPARE(lblInstalled->text(), machine.folder());
        for (const char* name : {"cmdUninstall", "cmdExit"}) {
            auto* button = window.findChild<QPushButton*>(QLatin1String(name));
            // A button that is missing fails here under its name, before the next line uses the
            // pointer.
            QVERIFY2(button && button->isEnabled(), name);
            // geometry() is relative to the parent, so this comparison holds for buttons that are
            // direct children of the window.
            QVERIFY(window.rect().contains(button->geometry()));
        }
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("cmdUninstall"))->text(),
                 QStringLiteral("&Uninstall"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("cmdExit"))->text(),
                 QStringLiteral("&Exit"));
        test::saveScreen(&window, QStringLiteral("uninstall"));

        // No BoxAnswerer lives in this test, so Exit has to close the window without a question.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdExit")),
                          Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.exitCode(), 0);
    }

    void noToLastChanceChangesNothing() {
        RemovalSandbox machine;
        machine.install();
        // Taken before the window exists, so a change made by merely opening it would count too.
        const QStringList before = machine.snapshot();
        uninstall::UninstallWindow window(machine.folder());
        BoxAnswerer boxes({QMessageBox::No}, QStringLiteral("uninstall_question"));
        runUninstall(window, boxes, false);

        // The count comes first because a mismatch leaves the test, and seen[0] is then not
        // reached.
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].title, QStringLiteral("Last Chance"));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("Deleting the files in ") + machine.folder() +
                                         QStringLiteral("\nDo you wish to continue ?"));
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Warning);
        QVERIFY(window.isVisible());
        QVERIFY(window.findChild<QPushButton*>(QStringLiteral("cmdUninstall"))->isEnabled());
        QVERIFY(window.findChild<QPushButton*>(QStringLiteral("cmdExit"))->isEnabled());
        QCOMPARE(machine.snapshot(), before);
    }

    // A program folder among the system's or the user's own folders is never
    // emptied: the run stops before the question.
    void refusesASystemFolder() {
        RemovalSandbox machine;
        machine.install();
        const QString desktop = machine.path(QStringLiteral("home/Desktop"));
        // The desktop holds one of our file names, so the refusal has to come from where the
        // folder is and not from finding nothing of ours in it.
        QVERIFY(RemovalSandbox::write(desktop + QStringLiteral("/Tandrel.Ini"), "ours"));
        const QStringList before = machine.snapshot();
        uninstall::UninstallWindow window(desktop);
        // Yes is scripted on purpose: if the question did come up, the deletion would be let
        // through and the snapshot would differ.
        BoxAnswerer boxes({QMessageBox::Yes});
        runUninstall(window, boxes, false);
        QCOMPARE(boxes.titles(), QStringList{QStringLiteral("Cannot Proceed")});
        QVERIFY(boxes.seen[0].text.startsWith(desktop +
                                              QStringLiteral(" is a system or personal folder")));
        QVERIFY(window.isVisible());
        QCOMPARE(machine.snapshot(), before);
    }

    // What stays after the uninstaller and Cleanup: only what is not ours.
    void removesOnlyTheInstallation_data() {
        // foreign holds paths inside the installation folder, left the names expected at its top
        // level. An empty left means that the folder itself must be gone. leftInTemp is checked
        // only when it is not empty.
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QStringList>("foreign");
        QTest::addColumn<bool>("linkOut");
        QTest::addColumn<bool>("upperCase");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("leftInTemp");
        const QStringList none;
        QTest::newRow("only our files") << "Tandrel 5" << none << false << false << none << none;
        QTest::newRow("a foreign file stays with its folder")
            << "Tandrel 5" << QStringList{"Notes.txt"} << false << false << QStringList{"Notes.txt"}
            << none;
        // The same file shows at two levels: Temp remains in the installation folder, and Keep.txt
        // alone remains in Temp.
        QTest::newRow("a foreign file in Temp keeps Temp")
            << "Tandrel 5" << QStringList{"Temp/Keep.txt"} << false << false << QStringList{"Temp"}
            << QStringList{"Keep.txt"};
        QTest::newRow("a folder of one of our names stays")
            << "Tandrel 5" << QStringList{"Transfer/Data.bin"} << false << false
            << QStringList{"Transfer"} << none;
        QTest::newRow("a link out is removed, its target kept")
            << "Tandrel 5" << none << true << false << none << none;
        QTest::newRow("a comma in the folder name")
            << "Tandrel 5,old" << none << false << false << none << none;
        QTest::newRow("names in upper case")
            << "Tandrel 5" << none << false << true << none << none;
    }
    void removesOnlyTheInstallation() {
        QFETCH(QString, folderName);
        QFETCH(QStringList, foreign);
        QFETCH(bool, linkOut);
        QFETCH(bool, upperCase);
        QFETCH(QStringList, left);
        QFETCH(QStringList, leftInTemp);
        RemovalSandbox machine(folderName);
        machine.install();
        // The port library is loaded by its exact name; every other name
        // may be in any case.
        if (upperCase) {
            for (const QString& name : RemovalSandbox::entries(machine.folder()))
                if (name != QLatin1String("libTDLink32.so"))
                    QVERIFY(
                        QFile::rename(machine.inFolder(name), machine.inFolder(name.toUpper())));
        }
        for (const QString& name : foreign) {
            // A foreign folder may take the place of one of our files.
            const QString top = machine.inFolder(name.section(QLatin1Char('/'), 0, 0));
            // For Transfer/Data.bin the top part is Transfer. A file of that name has to go first,
            // because a folder cannot be made where a file stands.
            if (QFileInfo(top).isFile()) QVERIFY(QFile::remove(top));
            QVERIFY(RemovalSandbox::write(machine.inFolder(name), "not ours"));
        }
        const QString outside = machine.path(QStringLiteral("elsewhere/License.Txt"));
        if (linkOut) {
            QVERIFY(RemovalSandbox::write(outside, "kept"));
            // A link cannot be created under a name that is taken, so the installed file makes
            // room for it.
            QVERIFY(QFile::remove(machine.inFolder(QStringLiteral("License.Txt"))));
            QVERIFY(QFile::link(outside, machine.inFolder(QStringLiteral("License.Txt"))));
        }
        // Shows that there were entries to remove. Without this the empty list expected at the end
        // would prove nothing.
        QVERIFY(!leftDesktopFiles().isEmpty());

        uninstall::UninstallWindow window(machine.folder());
        BoxAnswerer boxes({QMessageBox::Yes});
        runUninstall(window, boxes, true);
        QCOMPARE(boxes.titles(), QStringList{QStringLiteral("Last Chance")});
        QCOMPARE(window.exitCode(), 0);
        waitForCleanup(machine);

        if (left.isEmpty()) {
            QVERIFY2(!QFileInfo::exists(machine.folder()),
                     qPrintable(RemovalSandbox::entries(machine.folder()).join(' ')));
        } else {
            QCOMPARE(RemovalSandbox::entries(machine.folder()), left);
        }
        if (!leftInTemp.isEmpty())
            QCOMPARE(RemovalSandbox::entries(machine.inFolder(QStringLiteral("Temp"))), leftInTemp);
        // A removal that followed the link would have emptied or deleted this file.
        if (linkOut) QCOMPARE(RemovalSandbox::read(outside), QByteArray("kept"));
        QCOMPARE(registryStart(machine), QStringLiteral("00000004"));
        QCOMPARE(leftDesktopFiles(), QStringList());
        // The module is no longer loaded at boot, and the device rule is gone.
        QVERIFY(
            !QFileInfo::exists(machine.path(QStringLiteral("etc/modules-load.d/tandrel.conf"))));
        QVERIFY(!QFileInfo::exists(
            machine.path(QStringLiteral("etc/udev/rules.d/60-tandrel-parport.rules"))));
    }

    void withoutCleanupTheFilesStillGo() {
        RemovalSandbox machine;
        machine.install();
        QVERIFY(QFile::remove(machine.inFolder(QStringLiteral("Cleanup"))));
        uninstall::UninstallWindow window(machine.folder());
        BoxAnswerer boxes({QMessageBox::Yes});
        // The window closing is enough here. With Cleanup gone there is no second program to wait
        // for, so the files must already be deleted.
        runUninstall(window, boxes, true);
        QCOMPARE(boxes.titles(), QStringList{QStringLiteral("Last Chance")});
        QCOMPARE(window.exitCode(), 0);
        // Nothing is left to remove the folder, and no copy was made.
        QCOMPARE(RemovalSandbox::entries(machine.folder()), QStringList());
        QCOMPARE(RemovalSandbox::entries(machine.temporaryFolder()), QStringList());
        QCOMPARE(registryStart(machine), QStringLiteral("00000004"));
    }

    // A driver switch that fails ends the run at once and deletes nothing.
    void failedDriverSwitchChangesNothing_data() {
        // titles lists the boxes in the order they appear. An empty registryError means that no
        // registry box is expected, and reason is only the beginning of the last box's text.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("registryError");
        QTest::addColumn<QString>("reason");
        const QString administrator =
            QStringLiteral("Must sign on as Administrator to uninstall Tandrel drivers");
        const QStringList refused{"Last Chance", "Registry Open Error", "Cannot Proceed"};
        QTest::newRow("not root, registry read-only")
            << "read-only" << refused << "Access to this key is denied" << administrator;
        QTest::newRow("no service key") << "no key" << refused << "Bad Key Name" << administrator;
        QTest::newRow("no port library")
            << "no library" << QStringList{"Last Chance", "Cannot Proceed"} << ""
            << "The port library cannot be loaded:";
    }
    void failedDriverSwitchChangesNothing() {
        QFETCH(QString, fault);
        QFETCH(QStringList, titles);
        QFETCH(QString, registryError);
        QFETCH(QString, reason);
        RemovalSandbox machine;
        machine.install();
        const QString registryFolder = QFileInfo(machine.machineRegistry()).path();
        if (fault == QLatin1String("read-only")) {
            machine.set("TANDREL_AS_ROOT", "0");
            QVERIFY(QFile::setPermissions(machine.machineRegistry(),
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            // The folder loses its write permission too, because a file in a writable folder can
            // be replaced whatever its own mode is. The execute bits stay so that the file can
            // still be reached and read.
            QVERIFY(QFile::setPermissions(registryFolder, QFile::ReadOwner | QFile::ExeOwner |
                                                              QFile::ReadOther | QFile::ExeOther));
        } else if (fault == QLatin1String("no key")) {
            QVERIFY(RemovalSandbox::write(machine.machineRegistry(), "REGEDIT4\r\n\r\n"));
        } else {
            QVERIFY(QFile::remove(machine.inFolder(QStringLiteral("libTDLink32.so"))));
        }
        // Taken after the fault is in place, since setting it up changes the machine as well.
        const QStringList before = machine.snapshot();

        uninstall::UninstallWindow window(machine.folder());
        BoxAnswerer boxes({QMessageBox::Yes});
        {
            // The block ends before the checks, so the rights are back when the second snapshot is
            // taken. For root the read-only modes set above would otherwise have no effect.
            PermissionsApplied asAnyUser;
            runUninstall(window, boxes, true);
        }
        QCOMPARE(boxes.titles(), titles);
        if (!registryError.isEmpty()) {
            // Index 1 is the box after the question. The comparison of the titles has already
            // shown that it exists.
            QCOMPARE(boxes.seen[1].text, registryError);
            QCOMPARE(boxes.seen[1].icon, QMessageBox::Warning);
        }
        QVERIFY2(boxes.seen.back().text.startsWith(reason), qPrintable(boxes.seen.back().text));
        QCOMPARE(boxes.seen.back().icon, QMessageBox::Critical);
        QCOMPARE(window.exitCode(), 1);
        QCOMPARE(machine.snapshot(), before);
    }
};

}  // namespace tandrel

// Widgets need the QApplication that this macro creates. The class is declared in a source file,
// so its moc output has to be included after it.
QTEST_MAIN(tandrel::UninstallWindowTest)
#include "uninstall_window_test.moc"
