// A window instance whose peer goes away and comes back, against the real
// program serving in a second process: a peer that closes is seen at
// once (Not Connected, the remote side emptied, the search running), and
// a peer started again, after a close or a crash in the middle of a send,
// is found again without a restart of the window instance.

#include <fstream>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/link/order_listener.h"
#include "app/ui/main/main_window.h"
#include "support/screens.h"
#include "two_instance_fixture.h"

namespace tandrel {

class ReconnectTest : public TwoInstanceFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { makeCable(); }
    void init() { makePcs(); }
    void cleanup() { stopInstances(); }

    // The serving instance ends the way every instance does (its port goes to 24,
    // then quiet): the window says so within moments and looks for it,
    // and takes the next copy that comes.
    void aPeerThatClosesIsSeenGoneAndFoundWhenItComesBack() {
        startServer();
        startWindow();
        waitForConnection();
        if (QTest::currentTestFailed()) return;
        AppState& state = m_instance->state();
        QVERIFY(
            m_instance->window().windowTitle().contains(GetText(state, "Text", "Title Connected")));
        QCOMPARE(m_instance->window().remoteTree()->topLevelItemCount(), 1);

        QStringList statusTexts;
        connect(&state.views, &ViewState::statusTextChanged, this,
                [&statusTexts](int, const QString& text) { statusTexts << text; });
        // The window instance's events go on meanwhile: it shares this thread.
        m_server->terminate();
        QTRY_COMPARE_WITH_TIMEOUT(m_server->state(), QProcess::NotRunning, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_instance->search().isConnected(), 5000);
        QVERIFY(m_instance->window().windowTitle().contains(
            GetText(state, "Text", "Title Not Connected")));
        // Said at once; a pane that gets the focus back then shows its summary.
        QVERIFY(statusTexts.contains(GetText(state, "FindConnection", "Not Connected")));
        QCOMPARE(m_instance->window().remoteTree()->topLevelItemCount(), 0);
        QVERIFY(m_instance->search().searching());
        test::saveScreen(&m_instance->window(), QStringLiteral("reconnect_peer_gone"));

        startServer();
        waitForConnection();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(state.RemoteDriveList, std::string("C5"));
        QTRY_VERIFY(
            m_instance->window().windowTitle().contains(GetText(state, "Text", "Title Connected")));
        test::saveScreen(&m_instance->window(), QStringLiteral("reconnect_peer_back"));
    }

    // Two window instances, each with a saved remote folder: the one that asks
    // opens its folder inside the handshake, before its 34; the other looks
    // for its own and opens it afterwards. Neither asks while the other
    // does, so both panes fill and no box comes up.
    void twoWindowCopiesBothOpenTheirSavedRemoteFolders() {
        QDir(path("server")).mkpath(QStringLiteral("C/Inbox"));
        QDir(path("window")).mkpath(QStringLiteral("C/Data"));
        std::ofstream((path("server") + "/C/Inbox/note.txt").toStdString()) << "note";
        profile("server", "RemotePath=C:\\Data\r\n");
        profile("window", "RemotePath=C:\\Inbox\r\n");
        startWindowPeer();
        startWindow();
        waitForConnection();
        if (QTest::currentTestFailed()) return;
        AppState& state = m_instance->state();
        QTRY_COMPARE_WITH_TIMEOUT(state.views.pathLabel(Side::Remote), QStringLiteral("C:\\Inbox"),
                                  ConnectionWaitMs);
        QTRY_COMPARE(m_instance->window().remoteList()->topLevelItemCount(), 1);
        // The peer's own saved folder was looked for and listed here: its
        // 56 and a listing or more, besides the handshake's own order.
        QTRY_VERIFY_WITH_TIMEOUT(serverLog().contains(QStringLiteral("connected to Tandrel")),
                                 ConnectionWaitMs);
        QTRY_VERIFY(state.listener->ordersServed() >= 3);
        test::saveScreen(&m_instance->window(), QStringLiteral("reconnect_two_windows"));
    }

    // The serving instance dies while the window instance sends it a file: the
    // send waits for a peer that is gone until a new copy starts its
    // search, then stops (no time-out after minutes, no restart note), and
    // the two are connected again.
    void aPeerThatDiesInASendIsFoundAgainWhenItRestarts() {
        QDir(path("window")).mkpath(QStringLiteral("C/Out"));
        std::ofstream((path("window") + "/C/Out/big.bin").toStdString(), std::ios::binary)
            // A send long enough to be cut in the middle.
            << std::string(20'000'000, 'b');  // NOLINT(bugprone-string-constructor)
        profile("window", "LocalPath=C:\\Out\r\nRemotePath=C:\\\r\n");
        startServer();
        startWindow();
        waitForConnection();
        if (QTest::currentTestFailed()) return;
        AppState& state = m_instance->state();
        QTRY_COMPARE_WITH_TIMEOUT(state.views.pathLabel(Side::Remote), QStringLiteral("C:\\"),
                                  10000);
        QTreeWidget* local = m_instance->window().localList();
        QTRY_COMPARE(local->topLevelItemCount(), 1);
        local->selectAll();

        // While the file is on its way: the server dies, a new one starts.
        QStringList boxes;
        bool restarted = false;
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->accept();
            }
            if (restarted || !serverLog().contains(QStringLiteral("OpenForWrite"))) return;
            restarted = true;
            m_server->kill();
            m_server->waitForFinished(5000);
            startServer();
        });
        watch.start();
        QAction* send =
            m_instance->window().findChild<QAction*>(QStringLiteral("zLocalFiles_Send"));
        QVERIFY(send);
        send->trigger();
        QVERIFY(restarted);
        waitForConnection();
        watch.stop();
        if (QTest::currentTestFailed()) return;
        for (const QString& box : boxes) {
            QVERIFY2(!box.contains(QStringLiteral("timed out")), qPrintable(box));
            QVERIFY2(!box.contains(QStringLiteral("restart")), qPrintable(box));
        }
        QVERIFY(serverLog().contains(QStringLiteral("connected to Tandrel")));
        test::saveScreen(&m_instance->window(), QStringLiteral("reconnect_after_crash"));
    }

  private:
    // The program itself with its windows (offscreen) as the peer, in place
    // of a serving instance.
    void startWindowPeer() {
        m_server = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("TDLINK_PORTS"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_server->setProcessEnvironment(env);
        m_server->setReadChannel(QProcess::StandardError);
        m_server->start(QStringLiteral(TANDREL_BIN_DIR "/Tandrel"),
                        {QStringLiteral("--folder"), path("server"), QStringLiteral("--cable"),
                         cable() + QStringLiteral("#A")});
        QVERIFY(m_server->waitForStarted(10000));
        QTRY_VERIFY(serverLog().contains(QStringLiteral("looking for")));
    }
};

}  // namespace tandrel

QTEST_MAIN(tandrel::ReconnectTest)
#include "reconnect_test.moc"
