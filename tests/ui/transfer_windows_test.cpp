// The windows of a transfer session, driven through their real widgets: the
// Transfer window with its texts, progress bar, Stop and the session it
// runs; the overwrite question with its answers and the Local/Remote marks;
// the log window.

#include <cstdlib>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/display_texts.h"
#include "app/files/number_form.h"
#include "app/frame/startup.h"
#include "app/transfer/transfer_texts.h"
#include "app/ui/help/tool_tips.h"
#include "app/ui/transfer/confirm_replace_window.h"
#include "app/ui/transfer/transfer_log_window.h"
#include "app/ui/transfer/transfer_subs_window.h"
#include "app/ui/transfer/transfer_window.h"
#include "support/screens.h"

// QTest carries data columns as QVariant, so the answer type of the replace question must be a
// known metatype before a column of it is added and fetched. The macro specialises a global Qt
// template and therefore stands outside the namespace.
Q_DECLARE_METATYPE(tandrel::ReplaceAnswer)

namespace tandrel {
namespace {

// A missing label comes back as the marker "<no name>" and not as an empty string. A comparison
// then fails with the label's name in the message, and the checks for an empty text also fail when
// the label isn't there at all.
QString labelText(const QWidget& window, const char* name) {
    auto* label = window.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Maps a widget's corner into the coordinates of the window, so widgets under different parents,
// such as group boxes, can be compared with each other. A name that isn't found gives a null
// rectangle.
QRect placeIn(const QWidget& window, const char* name) {
    auto* widget = window.findChild<QWidget*>(QLatin1String(name));
    if (!widget) return {};
    return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

// Both arguments are top-level windows, whose geometry is in screen coordinates without the frame.
// Two pixels of slack on each axis absorb the rounding of centres with even sizes.
bool centredOn(const QWidget& window, const QWidget& owner) {
    const QPoint offset = window.geometry().center() - owner.geometry().center();
    return std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2;
}

// Source and destination have different sizes and dates, so a window that swaps the two sides
// shows a wrong text. The path of the local file isn't filled here; a test that wants it sets it
// on the returned question.
ReplaceQuestion question(bool send, const QString& dosName = {}) {
    ReplaceQuestion q;
    q.send = send;
    q.name = QStringLiteral("Quarterly Report 2024.xlsx");
    q.sourceSize = QStringLiteral("1.5 MB");
    q.sourceDate = QStringLiteral("03/14/2024 10:21 AM");
    q.destinationSize = QStringLiteral("987.6 KB");
    q.destinationDate = QStringLiteral("01/02/2023 09:05 PM");
    q.dosName = dosName;
    return q;
}

}  // namespace

// Each test builds a window on the stack over a fresh state and reads its child widgets by object
// name, so those names are part of what is tested. Windows that block are driven from inside:
// either the callback handed to them does the checks, or a zero timer queued beforehand clicks or
// presses once their event loop runs. Slots ending in _data fill the rows for the slot of the same
// name.
class TransferWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    // QTest calls this before every test and again before every data row. Only the folder outlives
    // a test, so the files in it are put back to a known state each time.
    void init() {
        QVERIFY(m_folder.isValid());
        m_state = std::make_unique<AppState>();
        m_tips = std::make_unique<ToolTips>(*m_state);
        m_state->programFolder = m_folder.path();
        // QFile::copy refuses to overwrite, so the copy left by the previous test has to go first.
        QFile::remove(m_folder.filePath(QStringLiteral("TextENU.Ini")));
        QFile::copy(QStringLiteral(TANDREL_SOURCE_DIR "/lang/TextENU.Ini"),
                    m_folder.filePath(QStringLiteral("TextENU.Ini")));
        // A log written by an earlier test would otherwise still be there for the test that
        // expects none.
        QFile::remove(m_folder.filePath(QStringLiteral("~Tandrel.Log")));
        std::string reason;
        // The program folder is set and the language file is in place before the settings are
        // loaded.
        QVERIFY(loadProgramSettings(*m_state, reason));
        m_main = std::make_unique<QWidget>();
        m_main->setObjectName(QStringLiteral("Main"));
        // A known place and size for the owner window, against which the others are measured. Its
        // centre is x 549, y 424: (100 + 999) / 2 and (100 + 749) / 2, rounded down.
        m_main->setGeometry(100, 100, 900, 650);
        m_main->show();
    }
    // Runs after every row, also after a failed one. By then the test's own window, a local with
    // m_main as its parent, is already gone, so the parent doesn't delete it a second time. The
    // rest goes in reverse order of creation, the tips before the state they were built on.
    void cleanup() {
        m_main.reset();
        m_tips.reset();
        m_state.reset();
    }

    // ---- Transfer ----

    void theTransferWindowNamesDirectionAndOperation_data() {
        QTest::addColumn<bool>("send");
        QTest::addColumn<bool>("move");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The four rows cross the two flags. Both decide the caption, while the From and To labels
        // follow the direction alone.
        QTest::newRow("copy, send") << true << false << "Transferring Files to Remote PC"
                                    << "From Local PC:"
                                    << "To Remote PC:";
        QTest::newRow("copy, fetch") << false << false << "Transferring Files to Local PC"
                                     << "From Remote PC:"
                                     << "To Local PC:";
        QTest::newRow("move, send") << true << true << "Moving Files to Remote PC"
                                    << "From Local PC:"
                                    << "To Remote PC:";
        QTest::newRow("move, fetch") << false << true << "Moving Files to Local PC"
                                     << "From Remote PC:"
                                     << "To Local PC:";
    }
    void theTransferWindowNamesDirectionAndOperation() {
        QFETCH(bool, send);
        QFETCH(bool, move);
        QFETCH(QString, caption);
        QFETCH(QString, from);
        QFETCH(QString, to);
        m_state->transfer.FilesToTransfer = 12;
        TransferWindow window(*m_state, *m_tips, send, move, QStringLiteral("C:\\Data"),
                              QStringLiteral("D:\\Backup"), m_main.get());
        QCOMPARE(window.objectName(), QStringLiteral("Transfer"));
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(labelText(window, "lblTransferFrom"), from);
        QCOMPARE(labelText(window, "lblTransferTo"), to);
        // The first path is shown as the source and the second as the destination whichever way
        // the files go; only the labels beside them change.
        QCOMPARE(labelText(window, "lblSrcPath"), QStringLiteral("C:\\Data"));
        QCOMPARE(labelText(window, "lblDestPath"), QStringLiteral("D:\\Backup"));
    }

    // Before the first file: file 0 of m, no estimate, Stop off, the fixed
    // captions, centred on the main window, fixed and without min/max.
    void theTransferWindowOpensReadyForTheFirstFile() {
        // The totals are in the state before the window is built, as the texts checked below,
        // "File 0 of 12" and "1.5 KB", are there without any show call from the test.
        m_state->transfer.FilesToTransfer = 12;
        m_state->transfer.TotalBytes = 1500;
        TransferWindow window(*m_state, *m_tips, true, false, QStringLiteral("C:\\Data"),
                              QStringLiteral("D:\\Backup"), m_main.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(labelText(window, "lblFileOfNFiles"), QStringLiteral("File 0 of 12"));
        QCOMPARE(labelText(window, "lblTimeLeft"), QStringLiteral("---------"));
        QCOMPARE(labelText(window, "lblBytesLeft"), QStringLiteral("1.5 KB"));
        // These two also prove that the labels exist, since labelText answers with a non-empty
        // marker for a missing one.
        QVERIFY(labelText(window, "lblSpeed").isEmpty());
        QVERIFY(labelText(window, "lblAction").isEmpty());
        QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("cmdStop"))->isEnabled());
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("cmdStop"))->text(),
                 QStringLiteral("&Stop"));
        QCOMPARE(window.findChild<QGroupBox*>(QStringLiteral("frmResults"))->title(),
                 QStringLiteral("Results"));
        // The position in this list is the index in the control's name: "Transfers" belongs to
        // lbl(0) and the note on other applications to lbl(8). An entry put in the middle shifts
        // all those after it.
        const QStringList captions{
            QStringLiteral("Transfers"),
            QStringLiteral("Overwrites"),
            QStringLiteral("Skips"),
            QStringLiteral("Transfer Speed"),
            QStringLiteral("File:"),
            QStringLiteral("Action:"),
            QStringLiteral("Total Bytes Left:"),
            QStringLiteral("Time remaining"),
            QStringLiteral("Using other applications may interrupt file transfer")};
        for (int index = 0; index < captions.size(); ++index)
            QCOMPARE(labelText(window, QStringLiteral("lbl(%1)").arg(index).toLatin1()),
                     captions[index]);
        QVERIFY(centredOn(window, *m_main));
        // Equal minimum and maximum sizes are what makes the window fixed.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        // The hint joins the minimise and the maximise bits, so the check fails if either one is
        // set.
        QVERIFY(!(window.windowFlags() & Qt::WindowMinMaxButtonsHint));
    }

    // Long folders are cut in the middle on screen; the window keeps its width.
    void longPathsDoNotWidenTheTransferWindow() {
        TransferWindow shortPaths(*m_state, *m_tips, true, false, QStringLiteral("C:\\A"),
                                  QStringLiteral("D:\\B"), m_main.get());
        // The drive's 3 characters and 20 times 17 more make a path of 343 characters.
        const QString deep =
            QStringLiteral("C:\\") + QStringLiteral("Very Long Folder\\").repeated(20);
        TransferWindow longPaths(*m_state, *m_tips, true, false, deep, deep, m_main.get());
        QCOMPARE(longPaths.width(), shortPaths.width());
        // The label still returns the whole path, so the shortening belongs to the painting and
        // the text can be read back uncut.
        QCOMPARE(labelText(longPaths, "lblSrcPath"), deep);
        QVERIFY(placeIn(longPaths, "lblSrcPath").right() < longPaths.width());
    }

    // The bar as it is painted: its cyan pixels along the middle row, against
    // the width inside its border, whatever the font.
    void theProgressBarFillsAsTheBytesGoAndIsNeverQuiteFull_data() {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("expect");  // "empty", "half" or "all but one step"
        QTest::newRow("none done") << qint64(0) << qint64(10000) << "empty";
        // A total of zero must give an empty bar and not a division by zero.
        QTest::newRow("nothing to do") << qint64(0) << qint64(0) << "empty";
        QTest::newRow("half") << qint64(5000) << qint64(10000) << "half";
        QTest::newRow("all done") << qint64(7777) << qint64(7777) << "all but one step";
        // More bytes done than the total, 9000 of 7777, must look the same as a finished transfer
        // and not run over the border.
        QTest::newRow("more than all") << qint64(9000) << qint64(7777) << "all but one step";
    }
    void theProgressBarFillsAsTheBytesGoAndIsNeverQuiteFull() {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(QString, expect);
        TransferWindow window(*m_state, *m_tips, true, false, QStringLiteral("C:\\"),
                              QStringLiteral("D:\\"), m_main.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showBytes(QStringLiteral("x"), done, total);
        auto* bar = window.findChild<QFrame*>(QStringLiteral("lblProgress"));
        QVERIFY(bar);
        const QRect inside = bar->contentsRect();
        const QImage picture = bar->grab().toImage();
        // On a scaled screen the grabbed picture has more pixels than the widget has units. A bar
        // 200 wide grabbed as 400 pixels gives a scale of 2; the row is multiplied by it and the
        // count of cyan pixels divided by it.
        const qreal scale = picture.width() / qreal(bar->width());
        const int row = qRound(inside.center().y() * scale);
        int cyan = 0;
        // Just pure cyan is counted, along one row through the middle, so border and background
        // don't add to the width.
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, row) == QColor(0, 255, 255)) ++cyan;
        const qreal filled = cyan / scale;
        // The unit of tolerance is the width of one letter l in the bar's own font, so the limits
        // follow whatever font the machine has.
        const qreal step = QFontMetricsF(bar->font()).horizontalAdvance(QLatin1Char('l'));
        // With more than 20 steps across, the slack of one or two steps stays below a tenth of the
        // bar, and the three expected states can't be mistaken for each other.
        QVERIFY(inside.width() > 20 * step);
        if (expect == QLatin1String("empty")) QCOMPARE(cyan, 0);
        if (expect == QLatin1String("half"))
            QVERIFY2(std::abs(filled - inside.width() / 2.0) <= step,
                     qPrintable(QStringLiteral("%1 of %2").arg(filled).arg(inside.width())));
        // For a bar 200 wide inside and a step of 4, the filled part must be at least 192 and less
        // than 200; the half row would accept 96 to 104.
        if (expect == QLatin1String("all but one step")) {
            QVERIFY(filled < inside.width());
            QVERIFY(filled >= inside.width() - 2 * step);
        }
    }

    void stopAsksTheSessionToStop() {
        TransferWindow window(*m_state, *m_tips, true, false, QStringLiteral("C:\\"),
                              QStringLiteral("D:\\"), m_main.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* stop = window.findChild<QPushButton*>(QStringLiteral("cmdStop"));
        // The button is off until the session turns it on, so this first click must leave no
        // request behind.
        QTest::mouseClick(stop, Qt::LeftButton);
        QVERIFY(!m_state->work.StopRequested());  // disabled between files
        window.setStopEnabled(true);
        QTest::mouseClick(stop, Qt::LeftButton);
        QVERIFY(m_state->work.StopRequested());
        // Stop only records the request in the shared state. The window stays open, since closing
        // it is left to the end of the session.
        QVERIFY(window.isVisible());
    }

    // The session runs in the shown window, once, and the window closes when
    // it returns.
    void runSessionRunsTheWorkInTheShownWindow() {
        TransferWindow window(*m_state, *m_tips, false, false, QStringLiteral("C:\\"),
                              QStringLiteral("D:\\"), m_main.get());
        QVERIFY(window.findChild<QTimer*>(QStringLiteral("tmrStart")));
        // The locals can be captured by reference because runSession comes back only after the
        // work has returned. They start at values that fail the checks, so a session that never
        // runs is noticed.
        int runs = 0;
        bool shownWhileRunning = false;
        bool modal = false;
        window.runSession([&] {
            ++runs;
            shownWhileRunning = window.isVisible();
            // Being the active modal widget shows that the window blocks the main window while the
            // work runs.
            modal = QApplication::activeModalWidget() == &window;
        });
        QCOMPARE(runs, 1);
        QVERIFY(shownWhileRunning);
        QVERIFY(modal);
        QVERIFY(!window.isVisible());
    }

    // Closing by the frame or by Esc while the session runs is a Stop; the
    // window waits for the session to return.
    void closingWhileTheSessionRunsActsAsStop_data() {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("frame") << false;
        QTest::newRow("Esc") << true;
    }
    void closingWhileTheSessionRunsActsAsStop() {
        QFETCH(bool, byEsc);
        TransferWindow window(*m_state, *m_tips, true, false, QStringLiteral("C:\\"),
                              QStringLiteral("D:\\"), m_main.get());
        bool visibleAfterClose = false;
        bool stopSeen = false;
        window.runSession([&] {
            // As the person does it: while the session yields to the windows.
            QTimer::singleShot(0, &window, [&] {
                if (byEsc)
                    QTest::keyClick(&window, Qt::Key_Escape);
                else
                    window.close();
            });
            // A failed check in a lambda returns from the lambda only. The flag set after it stays
            // false, and the check outside fails as well.
            QTRY_VERIFY(m_state->work.StopRequested());
            stopSeen = true;
            // Gives a close that is still pending the chance to take effect before the visibility
            // is read.
            QCoreApplication::processEvents();
            visibleAfterClose = window.isVisible();
        });
        QVERIFY(stopSeen);
        QVERIFY(visibleAfterClose);
        QVERIFY(!window.isVisible());
    }

    // Esc ends the session of its own window; the next window's session
    // starts without that Stop.
    void aStopEndsOnlyTheSessionOfItsWindow() {
        // Both rounds use the same state. A request left over from the first window would show up
        // as stoppedAtStart in the second.
        for (int window = 1; window <= 2; ++window) {
            TransferWindow shown(*m_state, *m_tips, false, false, QStringLiteral("C:\\"),
                                 QStringLiteral("D:\\"), m_main.get());
            // Starts as true, so a session that never runs counts as a failure.
            bool stoppedAtStart = true;
            bool stopSeen = false;
            shown.runSession([&] {
                // Read before the Esc of this round is queued, so what it sees can only come from
                // earlier.
                stoppedAtStart = m_state->work.StopRequested();
                QTimer::singleShot(0, &shown, [&] { QTest::keyClick(&shown, Qt::Key_Escape); });
                QTRY_VERIFY(m_state->work.StopRequested());
                stopSeen = true;
            });
            QVERIFY2(!stoppedAtStart, qPrintable(QStringLiteral("window %1").arg(window)));
            QVERIFY(stopSeen);
        }
    }

    // A session in full flight, for the picture: the third of twelve files.
    void theTransferWindowInTheMiddleOfASession() {
        m_state->transfer.FilesToTransfer = 12;
        m_state->transfer.TotalBytes = 48'000'000;
        const QString source = QStringLiteral(
            "C:\\Users\\Documents\\Projects\\Annual Reports\\2024\\"
            "Quarterly figures for the board meeting\\Final");
        TransferWindow window(*m_state, *m_tips, true, false, source, QStringLiteral("D:\\Backup"),
                              m_main.get());
        QString shot;
        window.runSession([&] {
            window.showFile(QStringLiteral("Quarterly Report 2024.xlsx"),
                            fileOfNText(*m_state, 3, 12));
            window.showAction(GetText(*m_state, "Text", "New file, Transferring"));
            // The numbers belong together: 30.5 million bytes left and 17.5 million done make the
            // total of 48 million.
            window.showBytes(sizeText(NumberFormOf(*m_state), 30'500'000), 17'500'000, 48'000'000);
            window.showSpeed(speedText(NumberFormOf(*m_state), 123'456));
            // 30,500,000 bytes at 123,456 a second take 247.05 seconds. The expected 00:04:08 is
            // 248 seconds, so the started second counts as a whole one.
            window.showTimeLeft(timeLeftText(30'500'000, 123'456));
            window.showCounters(2, 1, 0);
            window.setStopEnabled(true);
            QCoreApplication::processEvents();
            QCOMPARE(labelText(window, "lblFileOfNFiles"), QStringLiteral("File 3 of 12"));
            // 123,456 bytes a second read as 123.5, so a KB is 1000 bytes here. The two blanks
            // before the unit are part of the text.
            QCOMPARE(labelText(window, "lblSpeed"), QStringLiteral("123.5  KB/Sec"));
            QCOMPARE(labelText(window, "lblTimeLeft"), QStringLiteral("00:04:08"));
            QCOMPARE(labelText(window, "lblNOverwrites"), QStringLiteral("1"));
            // The path stays empty if a check above has left the lambda early, and the check for
            // the file after the session then fails too.
            shot = test::saveScreen(&window, QStringLiteral("transfer_session"));
        });
        QVERIFY(QFile::exists(shot));
    }

    // A fetch that goes on from a kept partial file says so on the action
    // line, in every language, with room for a size of three digits.
    void theResumedNoteFitsTheActionLine_data() {
        QTest::addColumn<QString>("language");
        // One row for each language file to be checked. A new language is covered only once its
        // code is added here.
        for (const char* code : {"DAN", "DEU", "ENU", "ESP", "FIN", "FRA", "HRV", "IND", "ITA",
                                 "NLD", "NOR", "PTG", "SLV", "SVE"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void theResumedNoteFitsTheActionLine() {
        QFETCH(QString, language);
        const QString file = QStringLiteral("Text%1.Ini").arg(language);
        // For ENU the file is already there from init, and the copy would fail on it.
        QFile::remove(m_folder.filePath(file));
        QVERIFY(QFile::copy(QStringLiteral(TANDREL_SOURCE_DIR "/lang/") + file,
                            m_folder.filePath(file)));
        // The settings were loaded in init under the language set then. The code is changed before
        // the window is built, so texts asked for from here on are asked for in the row's
        // language.
        m_state->LanguageCode = language.toStdString();
        TransferWindow window(*m_state, *m_tips, false, false, QStringLiteral("C:\\"),
                              QStringLiteral("D:\\"), m_main.get());
        QString shot;
        window.runSession([&] {
            // 800 times 1,048,576 bytes. The number has three digits before the unit whether a
            // megabyte is counted as 1,000,000 bytes (838.9) or as 1,048,576 (800).
            const QString size = SizeText(838'860'800);
            const QString note =
                GetText(*m_state, "Text", "Resumed At").replace(QLatin1String("%1"), size);
            // Fails for a translation that has lost its %1, because the size would then appear
            // nowhere in the note.
            QVERIFY2(note.contains(size), qPrintable(note));
            window.showAction(note);
            QCoreApplication::processEvents();
            auto* action = window.findChild<QLabel*>(QStringLiteral("lblAction"));
            QVERIFY(action);
            QCOMPARE(action->text(), note);
            // The full text is in the label either way, so it can't tell whether the note fits. An
            // empty tool tip is taken as the sign that nothing was cut.
            QVERIFY2(action->toolTip().isEmpty(), qPrintable(note + QStringLiteral(" is cut")));
            shot = test::saveScreen(&window, QStringLiteral("transfer_resumed_") + language);
        });
        QVERIFY(QFile::exists(shot));
    }

    // The question asked from the Transfer window, centred on it.
    void askReplaceShowsTheQuestionOverTheTransferWindow() {
        TransferWindow window(*m_state, *m_tips, true, false, QStringLiteral("C:\\"),
                              QStringLiteral("D:\\"), m_main.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool centred = false;
        // Queued before askReplace blocks; the question's own event loop then runs it. The
        // question is created inside that call, so the test gets hold of it as the active modal
        // widget.
        QTimer::singleShot(0, [&] {
            QWidget* asked = QApplication::activeModalWidget();
            QVERIFY(asked && asked->objectName() == QLatin1String("ConfirmReplaceXfer"));
            centred = centredOn(*asked, window);
            QTest::mouseClick(asked->findChild<QPushButton*>(QStringLiteral("cmd(3)")),
                              Qt::LeftButton);
        });
        // cmd(3) is "No to All", so the answer must come back through the Transfer window as
        // NoToAll.
        QCOMPARE(window.askReplace(question(true)), ReplaceAnswer::NoToAll);
        QVERIFY(centred);
    }

    // ---- ConfirmReplaceXfer ----

    void eachWayOfAnsweringGivesItsAnswer_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<ReplaceAnswer>("answer");
        QTest::newRow("cmd(0)") << "cmd(0)"
                                << "&Yes" << ReplaceAnswer::Yes;
        QTest::newRow("cmd(1)") << "cmd(1)"
                                << "Ye&s to All" << ReplaceAnswer::YesToAll;
        QTest::newRow("cmd(2)") << "cmd(2)"
                                << "&No" << ReplaceAnswer::No;
        QTest::newRow("cmd(3)") << "cmd(3)"
                                << "N&o to All" << ReplaceAnswer::NoToAll;
        QTest::newRow("cmd(4)") << "cmd(4)"
                                << "&Cancel" << ReplaceAnswer::Cancel;
        // Esc and the frame have no button, so their caption is empty and isn't compared. Both
        // must count as Cancel, not as No.
        QTest::newRow("Esc") << "Esc"
                             << "" << ReplaceAnswer::Cancel;
        QTest::newRow("frame") << "frame"
                               << "" << ReplaceAnswer::Cancel;
    }
    void eachWayOfAnsweringGivesItsAnswer() {
        QFETCH(QString, how);
        QFETCH(QString, caption);
        QFETCH(ReplaceAnswer, answer);
        ConfirmReplaceWindow window(*m_state, *m_tips, question(true), m_main.get());
        QCOMPARE(window.windowTitle(), QStringLiteral("Confirm File Replace"));
        // Must be queued before ask(), which returns only when the question has been answered.
        QTimer::singleShot(0, &window, [&] {
            QVERIFY(window.isVisible() && window.isModal());
            if (how == QLatin1String("Esc")) {
                QTest::keyClick(&window, Qt::Key_Escape);
            } else if (how == QLatin1String("frame")) {
                window.close();
            } else {
                // For the button rows the column holds the object name of the button to press.
                auto* button = window.findChild<QPushButton*>(how);
                QCOMPARE(button->text(), caption);
                QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        QCOMPARE(window.ask(), answer);
        QVERIFY(!window.isVisible());
    }

    void theQuestionNamesTheFileAndItsDosNameWhenGiven_data() {
        QTest::addColumn<QString>("dosName");
        QTest::newRow("DOS name") << "QUARTE~1.XLS";
        QTest::newRow("none") << "";
    }
    void theQuestionNamesTheFileAndItsDosNameWhenGiven() {
        QFETCH(QString, dosName);
        ConfirmReplaceWindow window(*m_state, *m_tips, question(true, dosName), m_main.get());
        // Needed for more than the positions: isVisible() is false for children of a window that
        // isn't shown, and the DOS name is judged by it.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(labelText(window, "lbl(2)"),
                 QStringLiteral("This folder already contains a file named"));
        QCOMPARE(labelText(window, "lblFName"), QStringLiteral("'Quarterly Report 2024.xlsx'"));
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("lblFName"))->font().bold());
        // The name follows its line's text at once, on the same line.
        const QRect lead = placeIn(window, "lbl(2)");
        const QRect name = placeIn(window, "lblFName");
        // The name starts after the last pixel of the text before it, at most 4 pixels on. For a
        // text at 20 with width 200, the name may start anywhere from 220 to 224.
        QVERIFY(name.left() > lead.left() + lead.width() - 1);
        QVERIFY(name.left() - (lead.left() + lead.width()) <= 4);
        QVERIFY(std::abs(name.center().y() - lead.center().y()) <= 2);
        auto* dos = window.findChild<QLabel*>(QStringLiteral("lblDOSName"));
        QCOMPARE(dos->isVisible(), !dosName.isEmpty());
        if (!dosName.isEmpty()) QCOMPARE(dos->text(), QStringLiteral("(DOS Name: QUARTE~1.XLS)"));
        QCOMPARE(labelText(window, "lblSizeDest"), QStringLiteral("987.6 KB"));
        QCOMPARE(labelText(window, "lblDateSrc"), QStringLiteral("03/14/2024 10:21 AM"));
    }

    // "Remote" (and the remote file's picture) beside the rows of the file on
    // the other PC: the existing one of a send, the new one of a fetch.
    void localAndRemoteStandBesideTheirFiles_data() {
        QTest::addColumn<bool>("send");
        QTest::addColumn<QString>("remoteRows");
        QTest::addColumn<QString>("localRows");
        QTest::newRow("send") << true << "Dest"
                              << "Src";
        QTest::newRow("fetch") << false << "Src"
                               << "Dest";
    }
    void localAndRemoteStandBesideTheirFiles() {
        QFETCH(bool, send);
        QFETCH(QString, remoteRows);
        QFETCH(QString, localRows);
        // The DOS name is given for the send alone, so the two pictures saved below show the
        // window with and without that line.
        ReplaceQuestion asked = question(send, send ? QStringLiteral("QUARTE~1.XLS") : QString());
        // Points to a file that really exists, the language file copied by init.
        asked.localNativePath = m_folder.filePath(QStringLiteral("TextENU.Ini"));
        ConfirmReplaceWindow window(*m_state, *m_tips, asked, m_main.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A mark is beside its file when its middle lies within the height of the size row and it
        // ends left of the size. The date must also start lower than the size, which keeps the two
        // rows in order.
        auto beside = [&](const char* mark, const QString& rows) {
            const QRect size = placeIn(window, ("lblSize" + rows).toLatin1());
            const QRect date = placeIn(window, ("lblDate" + rows).toLatin1());
            const QRect at = placeIn(window, mark);
            const bool level = at.center().y() >= size.top() && at.center().y() <= size.bottom();
            return level && at.right() < size.left() && date.top() > size.top();
        };
        QVERIFY(beside("lblRemote", remoteRows));
        QVERIFY(beside("lblLocal", localRows));
        // A picture is higher than one row, so its middle may lie anywhere from the top of the
        // size row to the bottom of the date row.
        auto spans = [&](const char* picture, const QString& rows) {
            const QRect at = placeIn(window, picture);
            const QRect size = placeIn(window, ("lblSize" + rows).toLatin1());
            const QRect date = placeIn(window, ("lblDate" + rows).toLatin1());
            return at.center().y() >= size.top() && at.center().y() <= date.bottom();
        };
        QVERIFY(spans("picRemoteFile", remoteRows));
        QVERIFY(spans("imgLocalFile", localRows));
        QVERIFY(!window.findChild<QLabel*>(QStringLiteral("picRemoteFile"))->pixmap().isNull());
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblRemote"))
                     ->palette()
                     .color(QPalette::WindowText),
                 QColor(0, 0, 255));
        test::saveScreen(&window, send ? QStringLiteral("confirm_replace_send")
                                       : QStringLiteral("confirm_replace_fetch"));
    }

    // ---- TransferLog ----

    void theLogWindowShowsTheLastLog() {
        // The first line ends in CR CR LF, which must show as the line and an empty one after it.
        // The single byte E9 must come out as é, so the log is not read as UTF-8.
        writeLog(
            " Session Start: 03/14/2024 10:21:07 AM\r\r\n"
            "a.txt, To REMOTE PC, C:\\Data to D:\\Backup, New file, Transferring, "
            "Transferred\r\n"
            "caf\xe9.doc, To REMOTE PC, C:\\Data to D:\\Backup, File exists, Skipping, "
            "Skipped\r\n");
        TransferLogWindow window(*m_state, m_main.get());
        QCOMPARE(window.objectName(), QStringLiteral("TransferLog"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Log of Last Transfer"));
        auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("txt"));
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
        const QStringList expected{
            QStringLiteral(" Session Start: 03/14/2024 10:21:07 AM"), QString(),
            QStringLiteral("a.txt, To REMOTE PC, C:\\Data to D:\\Backup, New file, "
                           "Transferring, Transferred"),
            QStringLiteral("caf\u00e9.doc, To REMOTE PC, C:\\Data to D:\\Backup, File exists, "
                           "Skipping, Skipped"),
            QString()};
        QCOMPARE(lines, expected);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(centredOn(window, *m_main));
        QVERIFY(!(window.windowFlags() & Qt::WindowMinMaxButtonsHint));
        // Unlike the Transfer window, this one can be resized.
        QVERIFY(window.minimumSize() != window.maximumSize());
        test::saveScreen(&window, QStringLiteral("transfer_log"));
        // Larger, the text box takes the room and Close stays below it, centred.
        window.resize(window.width() + 200, window.height() + 150);
        // Lets the layout act on the new size before the places are read.
        QCoreApplication::processEvents();
        const QRect box = placeIn(window, "txt");
        const QRect close = placeIn(window, "cmdClose");
        QVERIFY(box.width() > window.width() - 40);
        QVERIFY(close.top() > box.bottom());
        QVERIFY(std::abs(close.center().x() - window.width() / 2) <= 2);
    }

    // init has removed the log and nothing is written here, so the window finds no file.
    void withoutALogTheWindowSaysSo() {
        TransferLogWindow window(*m_state, m_main.get());
        QCOMPARE(window.findChild<QPlainTextEdit*>(QStringLiteral("txt"))->toPlainText(),
                 GetText(*m_state, "Text", "No Log"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::saveScreen(&window, QStringLiteral("transfer_log_none"));
    }

    // A session whose log could not be written: an older file is not taken
    // for its log.
    void aLogThatCouldNotBeWrittenIsSaidFirst() {
        writeLog(" Session Start: earlier\r\r\nold.txt, Skipped\r\n");
        m_state->transfer.logFailed = true;
        TransferLogWindow window(*m_state, m_main.get());
        const QString text =
            window.findChild<QPlainTextEdit*>(QStringLiteral("txt"))->toPlainText();
        // Only the start of the text is fixed; whether the older log follows the note is left
        // open.
        QVERIFY2(text.startsWith(GetText(*m_state, "Text", "Log Not Written")), qPrintable(text));
    }

    void closeAndEscCloseTheLogWindow_data() {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Close") << false;
        QTest::newRow("Esc") << true;
    }
    void closeAndEscCloseTheLogWindow() {
        QFETCH(bool, byEsc);
        TransferLogWindow window(*m_state, m_main.get());
        auto* close = window.findChild<QPushButton*>(QStringLiteral("cmdClose"));
        QCOMPARE(close->text(), QStringLiteral("&Close"));
        QTimer::singleShot(0, &window, [&] {
            if (byEsc)
                QTest::keyClick(&window, Qt::Key_Escape);
            else
                QTest::mouseClick(close, Qt::LeftButton);
        });
        window.exec();
        QVERIFY(!window.isVisible());
    }

    // The text is cut after the first line that brings it (with its CR LF)
    // to 50001 characters.
    void aLongLogIsCutWithANote_data() {
        QTest::addColumn<int>("lineLength");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("cut");
        // With CR LF each line takes 100 characters, so 500 lines make 50,000, one short of the
        // limit, and nothing is cut.
        QTest::newRow("50000 characters, whole") << 98 << 500 << 500 << false;
        QTest::newRow("the 501st line cuts") << 98 << 600 << 501 << true;
        // 49,999 and the line end make 50,001, so the first line alone reaches the limit.
        QTest::newRow("one line of exactly 50001") << 49999 << 3 << 1 << true;
        // The first line ends at 50,000 and isn't enough, so the second is shown as well before
        // the cut.
        QTest::newRow("one short of the limit") << 49998 << 3 << 2 << true;
    }
    void aLongLogIsCutWithANote() {
        QFETCH(int, lineLength);
        QFETCH(int, lineCount);
        QFETCH(int, shown);
        QFETCH(bool, cut);
        QByteArray log;
        QStringList lines;
        for (int index = 0; index < lineCount; ++index) {
            const QByteArray number = QByteArray::number(index).rightJustified(6, '0');
            const QByteArray line = number + QByteArray(lineLength - number.size(), 'x');
            log += line + "\r\n";
            lines << QString::fromLatin1(line);
        }
        writeLog(log);
        TransferLogWindow window(*m_state, m_main.get());
        QStringList expected = lines.mid(0, shown);
        if (cut) expected << GetText(*m_state, "TransferLog", "Out of Space");
        // The text ends with a line break, after the note as well as after a whole log, and the
        // split turns that into a last empty entry.
        expected << QString();
        QCOMPARE(window.findChild<QPlainTextEdit*>(QStringLiteral("txt"))
                     ->toPlainText()
                     .split(QLatin1Char('\n')),
                 expected);
    }

    void transferSubsShowsTheCopyAboveTheMiddleOfTheMainWindow_data() {
        QTest::addColumn<bool>("send");
        QTest::addColumn<bool>("move");
        QTest::addColumn<QString>("caption");
        QTest::newRow("copy there")
            << true << false << QStringLiteral("Copying Folders to Remote PC");
        QTest::newRow("copy here")
            << false << false << QStringLiteral("Copying Folders to Local PC");
        QTest::newRow("move there")
            << true << true << QStringLiteral("Moving Folders to Remote PC");
        QTest::newRow("move here") << false << true << QStringLiteral("Moving Folders to Local PC");
    }
    void transferSubsShowsTheCopyAboveTheMiddleOfTheMainWindow() {
        QFETCH(bool, send);
        QFETCH(bool, move);
        QFETCH(QString, caption);
        FolderCopyRequest request;
        request.send = send;
        request.move = move;
        request.source = QStringLiteral("C:\\Projects\\Annual Report");
        request.destination = QStringLiteral("D:\\Backup");
        FolderCopyPlan plan;
        plan.containing = QStringLiteral("C:\\Projects");
        plan.name = QStringLiteral("Annual Report");
        // Only the number of entries matters to this window; it appears as "12" in lblNSubs.
        plan.work.resize(12);
        TransferSubsWindow window(*m_state, request, plan, m_main.get());
        QStringList seen;
        bool stopAsked = false;
        window.runCopy([&] {
            for (int k = 1; k <= 3; ++k) {
                window.showFolderNumber(k);
                // Read straight after the call, without running events, so the number must be in
                // the label at once.
                seen << labelText(window, "lblNthSub");
            }
            QCOMPARE(window.windowTitle(), caption);
            // The label says "Copying" in the move rows too; only the window title tells the two
            // apart.
            QCOMPARE(labelText(window, "lbl(0)"), QStringLiteral("Copying Folder:"));
            QCOMPARE(labelText(window, "lblSubName"), QStringLiteral("Annual Report"));
            QCOMPARE(labelText(window, "lblSrcPath"), QStringLiteral("C:\\Projects"));
            QCOMPARE(labelText(window, "lblDestPath"), QStringLiteral("D:\\Backup"));
            QCOMPARE(labelText(window, "lblNSubs"), QStringLiteral("12"));
            const QRect frame = window.geometry();
            QVERIFY(std::abs(frame.center().x() - m_main->geometry().center().x()) <= 1);
            // The whole window must lie above the middle of the main window, which is at y 424
            // with the geometry set in init.
            QVERIFY(frame.bottom() < m_main->geometry().center().y());
            // One picture is enough, so the other three rows skip it.
            if (QByteArray(QTest::currentDataTag()) == "copy there")
                test::saveScreen(&window, QStringLiteral("transfer_subs_offscreen"));
            // Esc while the copy runs asks it to stop; the window stays.
            QTest::keyClick(&window, Qt::Key_Escape);
            stopAsked = m_state->work.StopRequested();
            QVERIFY(window.isVisible());
        });
        // The extra parentheses keep the macro from taking the commas in the list for its own
        // arguments.
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QVERIFY(stopAsked);
        QVERIFY(!window.isVisible());
    }

  private:
    // Written without the Text flag, so the line ends arrive in the file byte for byte on every
    // platform. The file is closed when the helper returns, so call it before building the log
    // window that is to read it.
    void writeLog(const QByteArray& bytes) {
        QFile file(m_folder.filePath(QStringLiteral("~Tandrel.Log")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Lives as long as the test object and is removed with its contents at the end, while the
    // pointers below are renewed for every test.
    QTemporaryDir m_folder;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<ToolTips> m_tips;
    std::unique_ptr<QWidget> m_main;
};

}  // namespace tandrel

// Creates the QApplication the widgets need and runs the slots. As the class with Q_OBJECT is
// defined in a source file, the generated moc code has to be included after it.
QTEST_MAIN(tandrel::TransferWindowsTest)
#include "transfer_windows_test.moc"
