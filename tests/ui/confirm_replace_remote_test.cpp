// The question asked before the peer replaces a file of its own by one it
// pastes: its texts, its answers, where it stands and the pointer it shows.

#include <cstdlib>
#include <functional>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/core/app_state.h"
#include "app/ui/help/tool_tips.h"
#include "app/ui/transfer/confirm_replace_remote_window.h"
#include "support/screens.h"
#include "support/scripted_prompts.h"

// Drives the modal window behind askRemoteReplace with synthetic clicks, keys and closes, and
// checks both what it shows and what the call returns. That call blocks until the window is
// answered, so a test first queues its checks with whenAsked and only then asks; the queued lambda
// runs inside the window's own event loop. Results leave the lambda through locals captured by
// reference, which the test compares once the call has returned. State, tips and main window are
// built anew around each test function or data row, while the scripted prompts live as long as the
// test object. The metatype declaration has to stand outside the namespace and before the answer
// type is used as a test data column.
Q_DECLARE_METATYPE(tandrel::RemoteReplaceAnswer)

namespace tandrel {
namespace {

// A missing label gives a text such as "<no lblFName>", so the comparison fails with the name in
// its message instead of dereferencing null.
QString labelText(const QWidget& window, const char* name) {
    auto* label = window.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Maps the widget's corner into window coordinates, so widgets with different parents can be
// compared. A missing widget gives a null rectangle, whose right and bottom are -1; that could
// satisfy a "lies above" check, so callers must establish first that the widget exists.
QRect placeIn(const QWidget& window, const char* name) {
    auto* widget = window.findChild<QWidget*>(QLatin1String(name));
    if (!widget) return {};
    return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

// The two files differ in both size and date, so a window that swapped source and destination
// would fail the label checks.
RemoteReplaceQuestion question(bool cut) {
    RemoteReplaceQuestion q;
    q.cut = cut;
    q.name = QStringLiteral("Quarterly Report 2024.xlsx");
    q.sourceSize = QStringLiteral("1.5 MB");
    q.sourceDate = QStringLiteral("03/14/2024 10:21 AM");
    q.destinationSize = QStringLiteral("987.6 KB");
    q.destinationDate = QStringLiteral("01/02/2023 09:05 PM");
    return q;
}

}  // namespace

class ConfirmReplaceRemoteTest : public QObject {
    Q_OBJECT

  private slots:
    // The tips object is built on the state, so the state comes first. The main window has a fixed
    // place and size, which gives the centring check a known reference.
    void init() {
        m_state = std::make_unique<AppState>();
        m_tips = std::make_unique<ToolTips>(*m_state);
        // The macro must expand to a string literal, because it is joined to "/lang" at compile
        // time.
        m_state->programFolder = QStringLiteral(TANDREL_SOURCE_DIR "/lang");
        m_state->setPrompts(&m_prompts);
        m_main = std::make_unique<QWidget>();
        m_main->setObjectName(QStringLiteral("Main"));
        m_main->setGeometry(100, 100, 900, 650);
        m_main->show();
    }
    // Takes things down in the reverse order of init, so the tips go before the state they were
    // built on.
    void cleanup() {
        m_main.reset();
        m_tips.reset();
        m_state.reset();
    }

    // The first column is either a button's object name or one of the words Esc and frame, which
    // the test handles separately. Those two rows leave the caption empty because it is not read
    // for them.
    void eachWayOfAnsweringGivesItsAnswer_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<RemoteReplaceAnswer>("answer");
        QTest::newRow("cmd(0)") << "cmd(0)"
                                << "&Yes" << RemoteReplaceAnswer::Yes;
        QTest::newRow("cmd(1)") << "cmd(1)"
                                << "Ye&s to All" << RemoteReplaceAnswer::YesToAll;
        QTest::newRow("cmd(2)") << "cmd(2)"
                                << "&No" << RemoteReplaceAnswer::No;
        QTest::newRow("cmd(3)") << "cmd(3)"
                                << "&Cancel" << RemoteReplaceAnswer::Cancel;
        // Closed without a button, the item is pasted as for Yes.
        QTest::newRow("Esc") << "Esc"
                             << "" << RemoteReplaceAnswer::Yes;
        QTest::newRow("frame") << "frame"
                               << "" << RemoteReplaceAnswer::Yes;
    }
    void eachWayOfAnsweringGivesItsAnswer() {
        QFETCH(QString, how);
        QFETCH(QString, caption);
        QFETCH(RemoteReplaceAnswer, answer);
        bool closed = false;
        whenAsked([&](QWidget& window) {
            // Together with the absence of cmd(4), the count of four means that a button added
            // under any name fails here.
            QCOMPARE(window.findChildren<QPushButton*>().size(), 4);
            QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("cmd(4)")));
            if (how == QLatin1String("Esc")) {
                QTest::keyClick(&window, Qt::Key_Escape);
            } else if (how == QLatin1String("frame")) {
                window.close();
            } else {
                auto* button = window.findChild<QPushButton*>(how);
                QVERIFY(button);
                // The text includes the ampersand that marks the shortcut letter, so moving the
                // shortcut fails as well.
                QCOMPARE(button->text(), caption);
                QTest::mouseClick(button, Qt::LeftButton);
            }
            // Reached only when no check above has failed, since a failing QCOMPARE or QVERIFY
            // returns from the lambda and not from the test.
            closed = true;
        });
        QCOMPARE(askRemoteReplace(*m_state, *m_tips, question(false), m_main.get()), answer);
        // The answer alone is not enough for the rows expecting Yes: a window closed by whenAsked
        // after a failed check would give Yes too.
        QVERIFY(closed);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void theCaptionSaysWhetherTheFileIsMovedOrCopied_data() {
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("caption");
        QTest::newRow("cut") << true << "Remote - Confirm File Replace (Move)";
        QTest::newRow("copy") << false << "Remote - Confirm File Replace (Copy)";
    }
    void theCaptionSaysWhetherTheFileIsMovedOrCopied() {
        QFETCH(bool, cut);
        QFETCH(QString, caption);
        QString title;
        whenAsked([&](QWidget& window) {
            title = window.windowTitle();
            window.close();
        });
        askRemoteReplace(*m_state, *m_tips, question(cut), m_main.get());
        // Compared after the call; had the lambda never run, the title would still be empty and
        // the check would fail.
        QCOMPARE(title, caption);
    }

    // The rows of the transfer's question without the DOS name, the words
    // Local and Remote and the files' pictures; centred on the main window.
    void theWindowShowsBothFilesCentredOnTheMainWindow() {
        whenAsked([&](QWidget& window) {
            QCOMPARE(window.objectName(), QStringLiteral("ConfirmReplaceRemote"));
            QVERIFY(window.isModal());
            QCOMPARE(labelText(window, "lbl(2)"),
                     QStringLiteral("This folder already contains a file named"));
            QCOMPARE(labelText(window, "lblFName"), QStringLiteral("'Quarterly Report 2024.xlsx'"));
            QVERIFY(window.findChild<QLabel*>(QStringLiteral("lblFName"))->font().bold());
            QCOMPARE(labelText(window, "lbl(1)"),
                     QStringLiteral("Would you like to replace the existing file"));
            QCOMPARE(labelText(window, "lbl(4)"), QStringLiteral("with this one?"));
            QCOMPARE(labelText(window, "lblSizeDest"), QStringLiteral("987.6 KB"));
            QCOMPARE(labelText(window, "lblDateDest"), QStringLiteral("01/02/2023 09:05 PM"));
            QCOMPARE(labelText(window, "lblSizeSrc"), QStringLiteral("1.5 MB"));
            QCOMPARE(labelText(window, "lblDateSrc"), QStringLiteral("03/14/2024 10:21 AM"));
            for (const char* absent :
                 {"lblDOSName", "lblLocal", "lblRemote", "imgLocalFile", "picRemoteFile"})
                QVERIFY2(!window.findChild<QWidget*>(QLatin1String(absent)), absent);

            // The name follows its line's text at once; the existing file's
            // rows come before "with this one?", the new file's after it.
            const QRect lead = placeIn(window, "lbl(2)");
            const QRect name = placeIn(window, "lblFName");
            // QRect::right() is left plus width minus one, so a label at 10 that is 100 wide ends
            // at 109. A name starting at 110 gives a difference of 1, and 114 is the furthest
            // start accepted.
            QVERIFY(name.left() >= lead.right() && name.left() - lead.right() <= 5);
            QVERIFY(std::abs(name.center().y() - lead.center().y()) <= 2);
            const int with = placeIn(window, "lbl(4)").top();
            QVERIFY(placeIn(window, "lblDateDest").bottom() < with);
            QVERIFY(placeIn(window, "lblSizeSrc").top() > with);
            QVERIFY(placeIn(window, "lblSizeDest").top() > placeIn(window, "lbl(1)").bottom());

            // With the geometry from init, the main window's centre is (549, 424) after integer
            // division. The two pixels of tolerance absorb such rounding for odd and even sizes.
            const QPoint offset = window.geometry().center() - m_main->geometry().center();
            QVERIFY(std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2);
            // Has to come before the close, while the window is still on screen.
            test::saveScreen(&window, QStringLiteral("confirm_replace_remote"));
            window.close();
        });
        askRemoteReplace(*m_state, *m_tips, question(true), m_main.get());
    }

    // Yes To All points at the same tip as in the transfer's question, and
    // Cancel shares the tip of the fourth button there.
    void theButtonsCarryTheirTips() {
        QStringList tips;
        whenAsked([&](QWidget& window) {
            // Gathers the tips in button order, cmd(0) to cmd(3), so the list compared below also
            // fixes which button carries which tip.
            for (int i = 0; i < 4; ++i)
                tips << toolTipText(
                    *m_state, window.findChild<QPushButton*>(QStringLiteral("cmd(%1)").arg(i)));
            window.close();
        });
        askRemoteReplace(*m_state, *m_tips, question(false), m_main.get());
        QCOMPARE(tips,
                 (QStringList{QStringLiteral("Replace this file"),
                              QStringLiteral("Replace this file and every other existing file"),
                              QStringLiteral("Keep the existing file and skip this one"),
                              QStringLiteral("Replace no further existing files")}));
    }

    // Sets the busy state before asking, then checks that it is off while the window is open and
    // back on once the call has returned.
    void thePointerIsTheNormalOneWhileThePersonDecides() {
        m_prompts.busy = true;
        // Starts as true so that the test fails if the lambda never runs.
        bool busyWhileAsked = true;
        whenAsked([&](QWidget& window) {
            busyWhileAsked = m_prompts.busy;
            window.close();
        });
        askRemoteReplace(*m_state, *m_tips, question(false), m_main.get());
        QVERIFY(!busyWhileAsked);
        QVERIFY(m_prompts.busy);
    }

  private:
    // Runs `act` on the window once it is shown modally.
    void whenAsked(std::function<void(QWidget&)> act) {
        // A zero timer fires only when an event loop next runs, here the one the modal window
        // starts. Passing this as context drops the call if the test object is gone by then.
        QTimer::singleShot(0, this, [act = std::move(act)] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window) {
                QFAIL("no modal window");
                return;
            }
            // The window pointer is used again after this call, so the action may close the window
            // but must not delete it.
            act(*window);
            // A check that failed before closing must not leave the window open.
            if (window->isVisible()) window->close();
        });
    }

    // Declared before the state, which is given its address in init, so it is destroyed after the
    // state.
    test::ScriptedPrompts m_prompts;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<ToolTips> m_tips;
    std::unique_ptr<QWidget> m_main;
};

}  // namespace tandrel

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tandrel::ConfirmReplaceRemoteTest)
#include "confirm_replace_remote_test.moc"
