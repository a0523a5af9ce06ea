// The setup program's window and steps in a machine of their own: a program
// folder made of the built programs, every system place in a temporary tree,
// the port driver's tools replaced by recorders. The boxes are answered as
// they come.

#include <sys/stat.h>

#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "install/removal_sandbox.h"
#include "setup/setup_run.h"
#include "setup/setup_window.h"
#include "setup/shared/desktop_entries.h"
#include "setup/shared/install_places.h"
#include "support/screens.h"

namespace tandrel {
namespace {

using test::RemovalSandbox;

// Lets a SetupWindow and a SetupRun work on a fresh sandbox while a timer answers the message
// boxes, then checks the files left behind and what the boxes said. init() builds the sandbox, the
// program folder and the recorder scripts. A test may then change files, environment, m_pictures
// or m_checkLimitMs, but only before it calls runSetup(), which reads them and fills m_exitCode,
// m_boxes and m_arrows for the checks that follow.
const QString DriverSection =
    QStringLiteral("[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP]");
// Counted together with the section above. The sandbox starts without a registry file, so a count
// of 1 means that the setup wrote the entry once and did not add a second one on a later run.
const QString StartTwo = QStringLiteral("\"Start\"=dword:00000002");

// What a box showed, copied while it was open, because the checks run after the setup has ended.
// details is the text behind the box's Show Details button.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QString details;
};

// Answers the setup's boxes: the shortcut question with `shortcutAnswer`,
// every other box with its only button. Pictures of the window at the
// closing message and of the boxes named in `pictures` (title → name).
class BoxAnswerer : public QObject {
  public:
    // A modal box runs an event loop of its own, in which this timer still fires; that is how a
    // box gets its answer while the setup waits for it. The window is kept by reference and must
    // outlive this object.
    explicit BoxAnswerer(QWidget& window) : m_window(window) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start();
    }
    QMessageBox::StandardButton shortcutAnswer = QMessageBox::Yes;
    std::vector<SeenBox> seen;
    QMap<QString, QString> pictures;

  private:
    // Handles at most one box per tick. The cast gives null both when no modal widget is open and
    // when the open one is not a message box, and the tick then does nothing.
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Recorded before any click, since the click ends the box.
        seen.push_back({box->windowTitle(), box->text(), box->icon(), box->detailedText()});
        // The two titles differ only by a blank: "Tandrel 5" is the closing message, "Tandrel5"
        // the shortcut question.
        if (box->windowTitle() == QStringLiteral("Tandrel 5"))
            test::saveScreen(&m_window, QStringLiteral("setup_done"));
        // take() removes the entry, so a picture is made once even if a second box with that title
        // comes; a title not in the map gives an empty name.
        const QString picture = pictures.take(box->windowTitle());
        if (!picture.isEmpty()) test::saveScreen(box, picture);
        if (box->windowTitle() == QStringLiteral("Tandrel5")) {
            // button() returns null for a button the box does not have, so shortcutAnswer has to
            // be one that the question offers.
            box->button(shortcutAnswer)->click();
            return;
        }
        const QList<QAbstractButton*> buttons = box->buttons();
        // A box with details has its Show Details button besides the closing one, and clicking
        // that would only unfold the text. Such a box is closed with reject() instead.
        if (buttons.size() == 1)
            buttons.first()->click();
        else
            box->reject();
    }
    QWidget& m_window;
    QTimer m_timer;
};

// The mask drops the file type and keeps the permission bits: a regular file with st_mode 0100755
// gives 0755. A missing file gives 0, which fails a comparison with a real mode.
unsigned modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A file that cannot be read gives the marker text of RemovalSandbox::read(), so a check that some
// text is absent also passes when the file was never made.
QString readText(const QString& path) {
    return QString::fromUtf8(RemovalSandbox::read(path));
}

// Replaces a script already at this path. The permissions are set afterwards because a newly
// created file is not executable.
bool writeScript(const QString& path, const QByteArray& body) {
    if (!RemovalSandbox::write(path, "#!/bin/sh\n" + body)) return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// QTest calls init() before and cleanup() after each test function, and for a function with data
// around each row, so no row sees the files of another.
class SetupRunTest : public QObject {
    Q_OBJECT

  private slots:
    // Each run closes the setup's window; by default, closing the last window asks the application
    // to quit, while later tests still need it.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init() {
        m_machine = std::make_unique<RemovalSandbox>();
        m_boxes.clear();
        m_exitCode = -1;
        m_pictures.clear();
        m_checkLimitMs = 5000;
        makeProgramFolder();
        // The module loader and udev record what they were asked.
        QVERIFY(writeScript(m_machine->path("bin/modprobe"), "echo \"$@\" >> \"$0.log\"\n"));
        // $0 is the path the script was called by, so the log lies beside it, as bin/modprobe.log
        // for the other one. Each call appends a line, and without a call there is no log.
        QVERIFY(writeScript(m_machine->path("bin/udevadm"), "echo \"$@\" >> \"$0.log\"\n"));
        // Replaces the harmless "true" set by the sandbox. Its destructor restores saved values
        // from last to first, so the value from before the sandbox is the one that remains.
        m_machine->set("TANDREL_MODPROBE", QFile::encodeName(m_machine->path("bin/modprobe")));
        m_machine->set("TANDREL_UDEVADM", QFile::encodeName(m_machine->path("bin/udevadm")));
    }
    // The old sandbox must be gone before init() builds the next. If it lived until the assignment
    // there, its destructor would put the outer environment back over the variables the new one
    // had just set.
    void cleanup() { m_machine.reset(); }

    void firstRunAsRootInstallsTheDriverEntriesAndShortcut() {
        const QString stepPicture = QStringLiteral("setup_step");
        runSetup(QMessageBox::Yes, stepPicture);
        QCOMPARE(m_exitCode, 0);
        QCOMPARE(titles(), (QStringList{"Tandrel5", "Tandrel 5"}));
        // One true for each step: at the end every arrow is shown.
        QCOMPARE(m_arrows, QList<bool>(setup::SetupWindow::StepCount, true));
        QCOMPARE(m_boxes[0].text, QStringLiteral("Do you want a shortcut icon on your desktop?"));
        QCOMPARE(m_boxes[0].icon, QMessageBox::Question);
        QCOMPARE(m_boxes[1].icon, QMessageBox::Information);
        QCOMPARE(m_boxes[1].text, QStringLiteral("The installation is complete!\n"
                                                 "Tandrel 5 - is on your 'Start' menu.\n"
                                                 "This program (TD5Setup)\n"
                                                 "must be run on each PC involved in file "
                                                 "transfer."));

        // The driver's service key, switched on, and ppdev loaded at boot.
        const QString registry = readText(m_machine->machineRegistry());
        QCOMPARE(registry.count(DriverSection), 1);
        QCOMPARE(registry.count(StartTwo), 1);
        // The text of all files in the folder is searched, so the test does not depend on a file
        // name.
        QVERIFY2(folderText(m_machine->path("etc/modules-load.d")).contains("ppdev"),
                 qPrintable(folderText(m_machine->path("etc/modules-load.d"))));
        QVERIFY(!RemovalSandbox::entries(m_machine->path("etc/udev/rules.d")).isEmpty());
        QVERIFY(readText(m_machine->path("bin/modprobe.log")).contains("ppdev"));

        // Root: the all-users menu, nothing in the user's own.
        for (const QString& file : install::menuFiles(true))
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QVERIFY(!QFileInfo::exists(install::applicationsFolder(false)));
        const QString shortcut = install::shortcutFile();
        QCOMPARE(modeOf(shortcut), 0755u);
        // The quotes are needed because the folder name "Tandrel 5" has a blank, and the line
        // break right after them shows that no arguments follow.
        QVERIFY(readText(shortcut).contains("Exec=\"" + m_machine->folder() + "/Tandrel\"\n"));
        // The driver's tools stay for the uninstaller and a second setup.
        QVERIFY(QFileInfo::exists(m_machine->inFolder("Instdrv")));
        QVERIFY(QFileInfo::exists(m_machine->inFolder("MapMemP.Sys")));
    }

    // Run over an older installation and then again: one copy of each.
    void runningAgainReplacesInsteadOfAdding() {
        // The old entry is planted under the name the setup itself uses, so that it has to be
        // overwritten rather than joined by a second one.
        const QString oldEntry =
            install::applicationsFolder(true) + "/" + install::ProgramEntryName;
        QVERIFY(RemovalSandbox::write(oldEntry, "[Desktop Entry]\nExec=/old/Tandrel\n"));
        QVERIFY(RemovalSandbox::write(install::shortcutFile(), "[Desktop Entry]\nExec=/old\n"));
        runSetup(QMessageBox::Yes);
        QCOMPARE(m_exitCode, 0);
        const QStringList apps = RemovalSandbox::entries(install::applicationsFolder(true));
        const QStringList menus = RemovalSandbox::entries(install::menusFolder(true));
        const QStringList desktop = RemovalSandbox::entries(install::desktopFolder());
        const QString entry = readText(oldEntry);
        const QString shortcut = readText(install::shortcutFile());

        m_boxes.clear();
        // runSetup() waits until this is no longer negative; the 0 of the first run would end the
        // second wait at once.
        m_exitCode = -1;
        runSetup(QMessageBox::Yes);
        QCOMPARE(m_exitCode, 0);
        QStringList ours = install::menuEntryNames();
        // entries() lists by name, so the expected names have to be sorted too.
        ours.sort();
        QCOMPARE(apps, ours);
        QCOMPARE(RemovalSandbox::entries(install::applicationsFolder(true)), apps);
        QCOMPARE(RemovalSandbox::entries(install::menusFolder(true)), menus);
        QCOMPARE(menus, QStringList{install::MenuFileName});
        QCOMPARE(RemovalSandbox::entries(install::desktopFolder()), desktop);
        QCOMPARE(desktop, QStringList{install::ShortcutFileName});
        QVERIFY(!entry.contains("/old/"));
        // The second run must produce the same text as the first, not just the same set of files.
        QCOMPARE(readText(oldEntry), entry);
        QVERIFY(!shortcut.contains("/old"));
        const QString registry = readText(m_machine->machineRegistry());
        QCOMPARE(registry.count(DriverSection), 1);
        QCOMPARE(registry.count(StartTwo), 1);
    }

    // The question is still asked, and the answer No removes the shortcut of an earlier
    // installation instead of leaving it with its old path.
    void noStillDeletesAnOldShortcut() {
        QVERIFY(RemovalSandbox::write(install::shortcutFile(), "[Desktop Entry]\nExec=/old\n"));
        runSetup(QMessageBox::No);
        QCOMPARE(m_exitCode, 0);
        QVERIFY(titles().contains("Tandrel5"));
        QVERIFY(!QFileInfo::exists(install::shortcutFile()));
        QVERIFY(RemovalSandbox::entries(install::desktopFolder()).isEmpty());
    }

    void withoutRootNothingOfTheDriverIsWritten() {
        // Overrides the "1" that the sandbox sets, so the setup takes itself for a run without
        // root whoever runs the test.
        m_machine->set("TANDREL_AS_ROOT", "0");
        m_pictures.insert(QStringLiteral("Cannot Proceed"), QStringLiteral("setup_cannot_proceed"));
        runSetup(QMessageBox::Yes);
        QCOMPARE(m_exitCode, 1);
        // back() on an empty vector is undefined, so this check has to come first.
        QVERIFY2(!m_boxes.empty(), "no box");
        const SeenBox& last = m_boxes.back();
        QCOMPARE(last.title, QStringLiteral("Cannot Proceed"));
        QCOMPARE(last.icon, QMessageBox::Critical);
        QCOMPARE(last.text,
                 QStringLiteral("Must sign on as Administrator to install Tandrel drivers"));
        // The library's own box says why, over the setup's window; then setup
        // ends: no shortcut question, no closing message.
        QCOMPARE(titles(), (QStringList{"Registry Open Error", "Cannot Proceed"}));
        QCOMPARE(m_boxes[0].text, QStringLiteral("Bad Key Name"));
        QCOMPARE(m_boxes[0].icon, QMessageBox::Warning);
        QVERIFY(!readText(m_machine->machineRegistry()).contains(DriverSection));
        QVERIFY(RemovalSandbox::entries(m_machine->path("etc/modules-load.d")).isEmpty());
        QVERIFY(RemovalSandbox::entries(m_machine->path("etc/udev/rules.d")).isEmpty());
        // The recorder creates its log at the first call, so a missing log proves that modprobe
        // was never run.
        QVERIFY(!QFileInfo::exists(m_machine->path("bin/modprobe.log")));
        QVERIFY(!QFileInfo::exists(install::shortcutFile()));
        // The menu comes before the driver, in the user's own places.
        for (const QString& file : install::menuFiles(false))
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    }

    void programThatDoesNotStartIsReported_data() {
        QTest::addColumn<QByteArray>("program");  // empty: no program at all
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<QString>("picture");
        QTest::newRow("ends with 127")
            << QByteArray("exit 127\n") << QStringLiteral("it ended with status 127") << 5000 << "";
        // The status is 127 as in the row above, but here the loader's message names a library,
        // libQt6Widgets.so.6, and the warning must give the command that installs its package.
        QTest::newRow("Qt libraries missing")
            << QByteArray(
                   "echo \"$0: error while loading shared libraries: libQt6Widgets.so.6: "
                   "cannot open shared object file: No such file or directory\" >&2\n"
                   "exit 127\n")
            << QStringLiteral("sudo apt-get install libqt6widgets6") << 5000 << "setup_warning";
        QTest::newRow("missing") << QByteArray() << QStringLiteral("Tandrel cannot start from")
                                 << 5000 << "";
        // exec puts sleep in the place of the shell, so ending the started process ends the sleep
        // as well. The short limit keeps the row from taking the usual 5 seconds.
        QTest::newRow("never ends")
            << QByteArray("exec sleep 60\n") << QStringLiteral("did not end in time") << 1000 << "";
    }
    void programThatDoesNotStartIsReported() {
        QFETCH(QByteArray, program);
        QFETCH(QString, expected);
        QFETCH(int, limitMs);
        QFETCH(QString, picture);
        const QString tandrel = m_machine->inFolder("Tandrel");
        // init() has copied the built program here; it has to go even when no script takes its
        // place, which is the row "missing".
        QFile::remove(tandrel);
        if (!program.isEmpty()) QVERIFY(writeScript(tandrel, program));
        if (!picture.isEmpty()) m_pictures.insert(QStringLiteral("Warning"), picture);
        m_checkLimitMs = limitMs;
        runSetup(QMessageBox::No);
        // A failed program check is only a warning: the setup goes on to its closing message and
        // still ends with 0.
        QCOMPARE(m_exitCode, 0);
        QCOMPARE(titles(), (QStringList{"Warning", "Tandrel5", "Tandrel 5"}));
        QCOMPARE(m_boxes[0].icon, QMessageBox::Warning);
        QVERIFY2(m_boxes[0].text.contains(expected), qPrintable(m_boxes[0].text));
        QVERIFY(m_boxes[0].text.endsWith("\n\nThis installation will continue..."));
        // The steps after it ran.
        QVERIFY(readText(m_machine->machineRegistry()).contains(StartTwo));
    }

    // Root, but the module cannot be loaded: the rest is installed and the
    // closing message says the ports are not ready, with the installer's words.
    void aFailedModuleLoadIsNotReportedAsComplete() {
        // Overwrites the recorder at the path TANDREL_MODPROBE already names, so the variable need
        // not be set again.
        QVERIFY(writeScript(m_machine->path("bin/modprobe"),
                            "echo \"modprobe: FATAL: Module ppdev not found\" >&2\nexit 1\n"));
        runSetup(QMessageBox::No);
        QCOMPARE(m_exitCode, 0);
        const SeenBox* done = findBox("Tandrel 5");
        QVERIFY(done);
        QVERIFY2(done->text.startsWith("The installation is complete!\n"
                                       "    (except that the printer ports could not be made "
                                       "ready:\n    see Show Details)\n"),
                 qPrintable(done->text));
        QVERIFY2(done->details.contains("Module ppdev not found"), qPrintable(done->details));
        QVERIFY(readText(m_machine->machineRegistry()).contains(StartTwo));
    }

    void menuThatCannotBeWrittenIsNotClaimed() {
        // A file where the applications folder should be.
        QVERIFY(RemovalSandbox::write(install::applicationsFolder(true), "in the way"));
        runSetup(QMessageBox::No);
        QCOMPARE(m_exitCode, 0);
        const SeenBox* done = findBox("Tandrel 5");
        QVERIFY(done);
        // The line about the 'Start' menu, second in a complete installation, must be left out, so
        // the text goes straight on to TD5Setup.
        QVERIFY(done->text.startsWith("The installation is complete!\nThis program (TD5Setup)"));
        QVERIFY(!done->text.contains("menu"));
    }

  private:
    // The built programs the setup runs, in a folder with a blank in its name.
    void makeProgramFolder() {
        const QString bin = QStringLiteral(TANDREL_BIN_DIR);
        for (const char* name : {"Tandrel", "libTDLink32.so", "Instdrv", "MapMemP.Sys",
                                 "TextENU.Ini", "License.Txt", "UserInfo.Txt"}) {
            // A file the build did not produce is passed over here; the loop at the end insists on
            // the four that the tests cannot do without.
            if (!QFileInfo::exists(bin + "/" + name)) continue;
            QVERIFY2(QFile::copy(bin + "/" + name, m_machine->inFolder(name)), name);
        }
        QFile::copy(QStringLiteral(TANDREL_SOURCE_DIR "/packaging/Tandrel.png"),
                    m_machine->inFolder("Tandrel.png"));
        for (const char* needed : {"Tandrel", "libTDLink32.so", "Instdrv", "MapMemP.Sys"})
            QVERIFY2(QFileInfo::exists(m_machine->inFolder(needed)), needed);
    }

    // Runs one setup from start to finish and keeps what the checks need. The window is declared
    // first, so it is destroyed last, after the BoxAnswerer that refers to it.
    void runSetup(QMessageBox::StandardButton shortcut, const QString& stepPicture = {}) {
        setup::SetupWindow window(m_machine->folder());
        setup::SetupOptions options;
        options.programFolder = m_machine->folder();
        options.programCheckLimitMs = m_checkLimitMs;
        // The pauses between the steps are for a person's eyes; a picture
        // of a step needs the step to stay long enough to be taken.
        if (stepPicture.isEmpty()) options.pauseMs = 10;
        setup::SetupRun run(window, options);
        QObject::connect(&run, &setup::SetupRun::finished, [this](int code) { m_exitCode = code; });
        // Has to exist before start(), because a modal box that nobody answers would hold up the
        // test.
        BoxAnswerer boxes(window);
        boxes.shortcutAnswer = shortcut;
        boxes.pictures = m_pictures;
        run.start();
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Tandrel 5.0 Setup"));
        if (!stepPicture.isEmpty()) {
            // Steps count from 0, so this waits for the arrow of the third one.
            QTRY_VERIFY(window.arrowShown(2));
            test::saveScreen(&window, stepPicture);
        }
        // m_exitCode stays -1 until finished arrives, so any code from 0 up ends the wait.
        QTRY_VERIFY_WITH_TIMEOUT(m_exitCode >= 0, 90000);
        m_boxes = boxes.seen;
        QVERIFY(!window.isVisible());
        m_arrows.clear();
        // The window is local to this method, so the state of its arrows is copied out before it
        // goes.
        for (int step = 0; step < setup::SetupWindow::StepCount; ++step)
            m_arrows << window.arrowShown(step);
    }

    QStringList titles() const {
        QStringList list;
        for (const SeenBox& box : m_boxes) list << box.title;
        return list;
    }
    // Returns the first box with this title, or null, so a caller checks the result before using
    // it. The pointer is into m_boxes and ends with the next run.
    const SeenBox* findBox(const QString& title) const {
        for (const SeenBox& box : m_boxes)
            if (box.title == title) return &box;
        return nullptr;
    }
    // A missing or empty folder gives an empty text.
    static QString folderText(const QString& folder) {
        QString text;
        for (const QString& name : RemovalSandbox::entries(folder))
            text += readText(folder + "/" + name);
        return text;
    }

    std::unique_ptr<RemovalSandbox> m_machine;
    std::vector<SeenBox> m_boxes;
    QMap<QString, QString> m_pictures;
    int m_exitCode = -1;
    int m_checkLimitMs = 5000;
    QList<bool> m_arrows;
};

}  // namespace
}  // namespace tandrel

// The setup's window and boxes need a QApplication, which QTEST_MAIN creates before the first test
// runs.
QTEST_MAIN(tandrel::SetupRunTest)
#include "setup_run_test.moc"
