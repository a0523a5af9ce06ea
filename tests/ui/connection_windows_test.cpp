// The windows of the connection: the search window with its port rows, the
// NoLink window it opens, the Busy window of a served order, and the help
// text window. Driven through their real widgets.

#include <cstdlib>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/connect/connection_search.h"
#include "app/core/app_state.h"
#include "app/ui/connect/busy_window.h"
#include "app/ui/connect/find_connection_window.h"
#include "app/ui/connect/no_link_window.h"
#include "app/ui/help/help_text.h"
#include "support/screens.h"

namespace tandrel {

// Checks the connection's windows against an application state, a main widget and a search built
// afresh for each test. The tests emit the search's signals themselves, so a window's reaction can
// be checked right after each emit, with no ports probed in between. Windows that run modally
// block their caller, so those tests first queue a zero timer; its lambda then runs inside the
// modal loop, checks the window and closes it. A flag set in the lambda tells the test body
// afterwards that this really happened.
class ConnectionWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        m_state = std::make_unique<AppState>();
        m_state->programFolder = QStringLiteral(TANDREL_SOURCE_DIR "/lang");
        // Four ports, so rows 1 to 4 of the search window are in use and the others stay hidden.
        // The last entry gives row 4 its text.
        m_state->PortList = {0x378, 0x278, 0x3BC, 0x2BC};
        m_main = std::make_unique<QWidget>();
        m_main->setObjectName(QStringLiteral("Main"));
        m_main->setGeometry(100, 100, 800, 600);
        auto* remoteTree = new QTreeWidget(m_main.get());
        remoteTree->setObjectName(QStringLiteral("tvRemote"));
        // The tree's top edge, 300, is the figure that the search window's position is checked
        // against.
        remoteTree->setGeometry(2, 300, 300, 280);
        m_main->show();
        m_search = std::make_unique<ConnectionSearch>(*m_state);
        m_window = std::make_unique<FindConnectionWindow>(*m_state, *m_search, m_main.get());
    }
    // Runs after each test, a failed one too. The search window goes first, since it was handed
    // the main widget, the search and the state; the state goes last, since the others were built
    // on it.
    void cleanup() {
        m_window.reset();
        m_search.reset();
        m_main.reset();
        m_state.reset();
    }

    void theSearchWindowShowsOneRowPerPortAndItsProgress() {
        emit m_search->started();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Looking For A Connection"));
        for (int row = 1; row <= FindConnectionWindow::Rows; ++row) {
            // Widget names count rows from 1, while the search's signals count ports from 0.
            auto* port = m_window->findChild<QLabel*>(QStringLiteral("lblLPT(%1)").arg(row));
            QVERIFY(port);
            // Unused rows exist as labels too; they are hidden, not left out.
            QCOMPARE(port->isVisible(), row <= 4);
        }
        QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("lblLPT(4)"))->text(),
                 QStringLiteral("2BC"));
        // Port index 1 is row 2, so the text lands in lblProgress(2); likewise marker index 2
        // below shows shpTry(3).
        emit m_search->progress(1, QStringLiteral("II"));
        QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("lblProgress(2)"))->text(),
                 QStringLiteral("II"));
        emit m_search->markerMoved(2);
        QVERIFY(m_window->findChild<QLabel*>(QStringLiteral("shpTry(3)"))->isVisible());
        QVERIFY(!m_window->findChild<QLabel*>(QStringLiteral("shpTry(1)"))->isVisible());
        // Centred over the main window, just below the remote tree's top.
        QVERIFY(std::abs(m_window->frameGeometry().center().x() -
                         m_main->frameGeometry().center().x()) <= 2);
        // The tree starts 300 below the main widget's top, so a window placed under that edge has
        // at least this y.
        QVERIFY(m_window->y() >= m_main->frameGeometry().y() + 300);
        test::saveScreen(m_window.get(), QStringLiteral("find_connection"));

        // Set before the signal, as the title is checked right after it. Index 1 of the port list
        // is 0x278 as well, so the title and the marker of row 2 speak of the same port.
        m_state->PortBase = 0x278;
        emit m_search->portFound(1);
        QCOMPARE(m_window->windowTitle(),
                 QStringLiteral("Connection Found On Port 278 - Please Wait"));
        QVERIFY(m_window->findChild<QLabel*>(QStringLiteral("shpTry(2)"))->isVisible());
        emit m_search->connected();
        QVERIFY(!m_window->isVisible());
        // A new search shows it again, emptied.
        emit m_search->started();
        QVERIFY(m_window->isVisible());
        // Row 2 held "II" from the first search, so an empty text proves that the restart cleared
        // it.
        QVERIFY(m_window->findChild<QLabel*>(QStringLiteral("lblProgress(2)"))->text().isEmpty());
    }

    // A language switch reaches the open search window at once.
    void theSearchWindowTakesANewLanguageAtOnce() {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("TextDAN.Ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The bytes C3 A6 are the UTF-8 form of U+00E6, the letter the label is checked for below,
        // so the test also covers how the file's text is decoded.
        file.write(
            "[FindConnection]\r\nCaption=Leder efter en forbindelse\r\n"
            "lblMore=mere hj\xc3\xa6lp\r\n");
        file.close();
        emit m_search->started();
        // The window is already open in the first language. The file name TextDAN.Ini carries the
        // language code set next, and applyTexts() has to bring in the new texts without a new
        // search.
        m_state->programFolder = folder.path();
        m_state->LanguageCode = "DAN";
        m_window->applyTexts();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Leder efter en forbindelse"));
        QVERIFY(m_window->findChild<QLabel*>(QStringLiteral("lblMore"))
                    ->text()
                    .contains(QStringLiteral("mere hj\u00e6lp")));
    }

    // "more info" opens NoLink; the search window stands aside meanwhile.
    void moreInfoOpensNoLinkAndTheSearchWindowStandsAside() {
        emit m_search->started();
        const int left = m_window->x();
        int leftWhileOpen = left;
        bool sawNoLink = false;
        // Fires once an event loop runs, which is the one NoLink starts when the link is
        // activated. Capturing by reference works because the test body is still waiting in that
        // call.
        QTimer::singleShot(0, [&] {
            auto* noLink = qobject_cast<NoLinkWindow*>(QApplication::activeModalWidget());
            // A failed check here leaves the lambda, not the test; the flag set after it is what
            // the body relies on.
            QVERIFY(noLink);
            sawNoLink = true;
            leftWhileOpen = m_window->x();
            QCOMPARE(noLink->windowTitle(), QStringLiteral("Not Connected"));
            test::saveScreen(noLink, QStringLiteral("no_link"));
            QTest::mouseClick(noLink->findChild<QPushButton*>(QStringLiteral("cmd(3)")),
                              Qt::LeftButton);
        });
        auto* more = m_window->findChild<QLabel*>(QStringLiteral("lblMore"));
        QVERIFY(more->text().contains(QStringLiteral("more info")));
        // Returns after the click on cmd(3) has closed NoLink, so the lines below see the search
        // window as it is afterwards.
        emit more->linkActivated(QStringLiteral("more"));
        QVERIFY(sawNoLink);
        // A negative x means the search window was moved off to the left while NoLink was open;
        // then it must be back at its old x.
        QVERIFY(leftWhileOpen < 0);
        QCOMPARE(m_window->x(), left);
    }

    void aTestFromThePeerClosesNoLink() {
        bool closed = false;
        QTimer::singleShot(0, [&] {
            QVERIFY(qobject_cast<NoLinkWindow*>(QApplication::activeModalWidget()));
            // No button is pressed here: exec() below can return because this request ends it.
            m_state->views.requestCloseNoLink();
            closed = true;
        });
        NoLinkWindow window(*m_state, m_main.get(), {});
        window.exec();
        QVERIFY(closed);
    }

    // Shown for every order served, hidden a second after the last.
    void theBusyWindowHidesASecondAfterTheLastOrder() {
        BusyWindow busy(*m_state, m_main.get());
        m_state->views.announcePeerAtWork();
        QVERIFY(busy.isVisible());
        QCOMPARE(busy.findChild<QLabel*>(QStringLiteral("lbl(0)"))->text(),
                 QStringLiteral("The Remote PC Is Busy"));
        test::saveScreen(&busy, QStringLiteral("busy"));
        // Orders keep coming: each one starts the second again.
        auto* unload = busy.findChild<QTimer*>(QStringLiteral("tmrUnload"));
        QVERIFY(unload && unload->isActive());
        // Waits until less than half the second is left, so that the jump to over 900 ms after the
        // next order can come only from a restarted timer.
        QTRY_VERIFY(unload->remainingTime() < 500);
        m_state->views.announcePeerAtWork();
        QVERIFY(unload->remainingTime() > 900);
        QVERIFY(busy.isVisible());
        // The window needs about a second to go; the rest of the 3000 ms is slack for a slow
        // machine.
        QTRY_VERIFY_WITH_TIMEOUT(!busy.isVisible(), 3000);
    }

    void aHelpTextClosesAtAnyKey() {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            QWidget* details = QApplication::activeModalWidget();
            QVERIFY(details);
            QCOMPARE(details->objectName(), QStringLiteral("Details"));
            shown = true;
            test::saveScreen(details, QStringLiteral("details"));
            QTest::keyClick(details, Qt::Key_Space);
        });
        // Blocks until the space key sent by the lambda closes the window.
        ShowHelpText(*m_state, "Text", "About Cable", m_main.get());
        QVERIFY(shown);
    }

  private:
    // Members are destroyed in reverse order of declaration, which gives the same order as
    // cleanup().
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<ConnectionSearch> m_search;
    std::unique_ptr<FindConnectionWindow> m_window;
};

}  // namespace tandrel

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(tandrel::ConnectionWindowsTest)
#include "connection_windows_test.moc"
