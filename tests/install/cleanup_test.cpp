// The clean-up program run as the uninstaller leaves it: a copy in a
// temporary folder, handed the program folder and its own path. It takes
// only the installation's files, never follows a link out of the folder,
// and refuses the folders it must never empty.

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include "removal_sandbox.h"

namespace tandrel {
namespace {

using test::RemovalSandbox;

// Runs the built Cleanup as a process of its own and judges it by its exit code, its standard
// error and what is left on the disk. Each test first builds a RemovalSandbox, whose constructor
// points the environment at a temporary tree; it must come first, because the child takes that
// environment over. copyIn() then names a place below the sandbox's temporary folder, and
// runCleanup() puts the program there, starts it and waits for its end.
struct CleanupRun {
    // Stays -1 when the copy failed or the run did not end in time, which matches neither the 0
    // nor the 1 that the tests expect.
    int exitCode = -1;
    QString errors;
};

// Copies the built Cleanup to `copy` and runs it there with `arguments`;
// `waitFor` is the uninstaller's process id it waits for.
CleanupRun runCleanup(const QString& copy, const QStringList& arguments, qint64 waitFor = 0) {
    QDir().mkpath(QFileInfo(copy).path());
    // QFile::copy() does not overwrite, so a file already at this path would make the next step
    // fail.
    QFile::remove(copy);
    if (!QFile::copy(QStringLiteral(TANDREL_BIN_DIR "/Cleanup"), copy)) return {};
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set even when there is nobody to wait for, then as 0, so that a value from the outer
    // environment cannot reach the child.
    environment.insert(QStringLiteral("TANDREL_UNINSTALLER_PID"), QString::number(waitFor));
    process.setProcessEnvironment(environment);
    process.start(copy, arguments);
    if (!process.waitForFinished(60000)) return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

QString copyIn(const RemovalSandbox& machine, const QString& folderName) {
    return machine.temporaryFolder() + QLatin1Char('/') + folderName + QStringLiteral("/Cleanup");
}

}  // namespace

class CleanupTest : public QObject {
    Q_OBJECT

  private slots:
    // The column layout picks the extra files the test lays out. left lists the names that must
    // remain in the program folder, and an empty list means that the folder itself must be gone.
    // copyFolderLeft tells whether the folder around the copy survives.
    void removesWhatIsLeft_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("copyFolder");
        QTest::addColumn<bool>("twoArguments");
        QTest::addColumn<bool>("waitForUs");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("copyFolderLeft");
        const QString ours = QStringLiteral("Tandrel-Cleanup-a1");
        const QStringList none;
        QTest::newRow("our files only") << "ours" << ours << false << false << none << false;
        QTest::newRow("two arguments") << "ours" << ours << true << false << none << false;
        QTest::newRow("our names in other cases")
            << "cases" << ours << false << false << none << false;
        QTest::newRow("a foreign file keeps the folder")
            << "foreign" << ours << false << false << QStringList{"Notes.txt"} << false;
        QTest::newRow("a folder of one of our names stays")
            << "named folder" << ours << false << false << QStringList{"Tandrel"} << false;
        QTest::newRow("a link to a file outside goes, its target stays")
            << "file link" << ours << false << false << none << false;
        QTest::newRow("a Temp that links outside is not followed")
            << "folder link" << ours << false << false << QStringList{"Temp"} << false;
        QTest::newRow("the folder has gone already")
            << "gone" << ours << false << false << none << false;
        // The copy runs from tmp/Downloads here: it must still delete itself, but the folder
        // around it stays.
        QTest::newRow("a copy outside its temporary folder leaves that folder")
            << "ours"
            << "Downloads" << false << false << none << true;
        // The id passed is that of this test, which lives on while it waits for the child, so
        // Cleanup has to stop waiting by itself and within the 60 seconds of runCleanup().
        QTest::newRow("an uninstaller that does not end only delays it")
            << "ours" << ours << false << true << none << false;
    }
    void removesWhatIsLeft() {
        QFETCH(QString, layout);
        QFETCH(QString, copyFolder);
        QFETCH(bool, twoArguments);
        QFETCH(bool, waitForUs);
        QFETCH(QStringList, left);
        QFETCH(bool, copyFolderLeft);
        // The comma in the name tests the one-argument form FOLDER,SELF: split at the first comma,
        // it would give a folder ending in "Tandrel 5" and a second path starting with "old,".
        RemovalSandbox machine(QStringLiteral("Tandrel 5,old"));
        const QString outside = machine.path(QStringLiteral("elsewhere"));
        // These files outside bear names of the installation, so a removal that followed a link
        // would take them and fail the checks at the end.
        QVERIFY(RemovalSandbox::write(outside + QStringLiteral("/License.Txt"), "kept"));
        QVERIFY(RemovalSandbox::write(outside + QStringLiteral("/TextENU.Ini"), "kept"));
        for (const char* name :
             {"Tandrel.Ini", "~Tandrel.Log", "TD5Unins", "Cleanup", "TextDEU.Ini"})
            QVERIFY(RemovalSandbox::write(machine.inFolder(QLatin1String(name)), "ours"));
        // On a file system that tells cases apart, TANDREL.INI lies beside the Tandrel.Ini written
        // above, and both must go.
        if (layout == QLatin1String("cases")) {
            for (const char* name : {"TANDREL.INI", "parports.INI", "tandrel.lock", "LICENSE.TXT"})
                QVERIFY(RemovalSandbox::write(machine.inFolder(QLatin1String(name)), "ours"));
        } else if (layout == QLatin1String("foreign")) {
            QVERIFY(RemovalSandbox::write(machine.inFolder(QStringLiteral("Notes.txt")), "mine"));
        } else if (layout == QLatin1String("named folder")) {
            QVERIFY(RemovalSandbox::write(machine.inFolder(QStringLiteral("Tandrel/Data.bin")),
                                          "mine"));
        } else if (layout == QLatin1String("file link")) {
            // License.Txt is not among the files written above, so the name is still free;
            // QFile::link() would not replace an existing file.
            QVERIFY(QFile::link(outside + QStringLiteral("/License.Txt"),
                                machine.inFolder(QStringLiteral("License.Txt"))));
        } else if (layout == QLatin1String("folder link")) {
            QVERIFY(QFile::link(outside, machine.inFolder(QStringLiteral("Temp"))));
        } else if (layout == QLatin1String("gone")) {
            QVERIFY(QDir(machine.folder()).removeRecursively());
        }
        const QString copy = copyIn(machine, copyFolder);
        const QStringList arguments = twoArguments
                                          ? QStringList{machine.folder(), copy}
                                          : QStringList{machine.folder() + QLatin1Char(',') + copy};
        const CleanupRun run =
            runCleanup(copy, arguments, waitForUs ? QCoreApplication::applicationPid() : 0);

        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.errors, QString());
        // entries() gives an empty list for a missing folder as well as for an empty one, so the
        // case where nothing is left has to ask for the folder itself.
        if (left.isEmpty())
            QVERIFY2(!QFileInfo::exists(machine.folder()),
                     qPrintable(RemovalSandbox::entries(machine.folder()).join(' ')));
        else
            QCOMPARE(RemovalSandbox::entries(machine.folder()), left);
        // read() returns a marker text for a file it cannot open, so this catches a deletion as
        // well as a change.
        QCOMPARE(RemovalSandbox::read(outside + QStringLiteral("/License.Txt")),
                 QByteArray("kept"));
        QCOMPARE(RemovalSandbox::read(outside + QStringLiteral("/TextENU.Ini")),
                 QByteArray("kept"));
        QVERIFY(!QFileInfo::exists(copy));
        QCOMPARE(QFileInfo::exists(QFileInfo(copy).path()), copyFolderLeft);
    }

    // Folders a removal must never empty; each holds one of our names.
    void refusesFoldersItMustNotEmpty_data() {
        // The column folder is an absolute path, a path below the sandbox root or the word
        // relative. fixture names the folder that gets a Tandrel.Ini, empty where none is written,
        // and message is a piece of the expected error.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("message");
        QTest::newRow("the root") << "/"
                                  << ""
                                  << "refusing";
        QTest::newRow("a system folder") << "/usr"
                                         << ""
                                         << "refusing";
        QTest::newRow("the home folder") << "home"
                                         << "home"
                                         << "refusing";
        QTest::newRow("a link to the home folder") << "link-to-home"
                                                   << "home"
                                                   << "refusing";
        QTest::newRow("the desktop folder") << "home/Desktop"
                                            << "home/Desktop"
                                            << "refusing";
        QTest::newRow("the temporary folder") << "tmp"
                                              << "tmp"
                                              << "refusing";
        QTest::newRow("a relative folder") << "relative"
                                           << ""
                                           << "absolute";
        QTest::newRow("a program folder given as a link") << "link-to-program"
                                                          << "opt/Tandrel 5"
                                                          << "not a folder";
    }
    void refusesFoldersItMustNotEmpty() {
        QFETCH(QString, folder);
        QFETCH(QString, fixture);
        QFETCH(QString, message);
        RemovalSandbox machine;
        QVERIFY(QFile::link(machine.path(QStringLiteral("home")),
                            machine.path(QStringLiteral("link-to-home"))));
        QVERIFY(QFile::link(machine.folder(), machine.path(QStringLiteral("link-to-program"))));
        const QString ours =
            fixture.isEmpty() ? QString() : machine.path(fixture + QStringLiteral("/Tandrel.Ini"));
        if (!ours.isEmpty()) QVERIFY(RemovalSandbox::write(ours, "ours"));
        // "/usr" is passed as it stands, "home/Desktop" becomes a path below the sandbox root, and
        // "relative" becomes "opt/Tandrel 5" without a leading slash, the form that must be
        // refused.
        const QString given = folder == QLatin1String("relative") ? QStringLiteral("opt/Tandrel 5")
                              : folder.startsWith(QLatin1Char('/')) ? folder
                                                                    : machine.path(folder);
        const QString copy = copyIn(machine, QStringLiteral("Tandrel-Cleanup-b2"));
        const CleanupRun run = runCleanup(copy, {given + QLatin1Char(',') + copy});

        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.startsWith(QStringLiteral("Cleanup: ")) && run.errors.contains(message),
                 qPrintable(run.errors));
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
        if (!ours.isEmpty()) QCOMPARE(RemovalSandbox::read(ours), QByteArray("ours"));
        // A refused run must not delete its own copy either, unlike a successful one.
        QVERIFY(QFileInfo::exists(copy));
    }

    // SELF must be the running instance: any other file named there stays.
    void keepsASelfThatIsNotItself() {
        RemovalSandbox machine;
        QVERIFY(RemovalSandbox::write(machine.inFolder(QStringLiteral("Tandrel.Ini")), "ours"));
        const QString other = machine.path(QStringLiteral("elsewhere/Cleanup"));
        QVERIFY(RemovalSandbox::write(other, "someone else's"));
        const QString copy = copyIn(machine, QStringLiteral("Tandrel-Cleanup-c3"));
        const CleanupRun run = runCleanup(copy, {machine.folder() + QLatin1Char(',') + other});

        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("is not this program")),
                 qPrintable(run.errors));
        QCOMPARE(RemovalSandbox::read(other), QByteArray("someone else's"));
        // Only the second path is refused: the program folder is removed all the same, although
        // the exit code is 1.
        QVERIFY(!QFileInfo::exists(machine.folder()));
    }
};

}  // namespace tandrel

QTEST_MAIN(tandrel::CleanupTest)
#include "cleanup_test.moc"
