// The windows' prompts, driven through their real widgets: message boxes
// answered by a click or a key, and the slow panel's Stop and Continue in the
// middle of a real exchange with a silent peer.

#include <functional>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/core/app_state.h"
#include "app/link/request_reply.h"
#include "app/ui/kit/window_prompts.h"
#include "support/screens.h"
#include "support/scripted_link.h"

Q_DECLARE_METATYPE(tandrel::MsgButtons)
Q_DECLARE_METATYPE(tandrel::MsgAnswer)

namespace tandrel {
namespace {

// Runs `act` on the modal box as soon as it is up. A zero interval: the
// check runs at every pass of the box's event loop.
void whenTheBoxIsUp(const std::function<void(QMessageBox*)>& act) {
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(box);
        }
    });
    timer->start();
}

// Closes every box that comes up while it lives, by Escape, and keeps their
// titles.
class BoxCloser {
  public:
    BoxCloser() {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                titles << box->windowTitle();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        m_timer.start();
    }
    QStringList titles;

  private:
    QTimer m_timer;
};

}  // namespace

class WindowPromptsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        m_state = std::make_unique<AppState>();
        m_state->programFolder = QStringLiteral(TANDREL_SOURCE_DIR "/lang");
        m_main = std::make_unique<QWidget>();
        m_main->setObjectName(QStringLiteral("Main"));
        m_main->resize(640, 480);
        m_main->show();
        QApplication::setActiveWindow(m_main.get());
        m_prompts = std::make_unique<WindowPrompts>(*m_state, m_main.get());
        m_state->setPrompts(m_prompts.get());
    }
    void cleanup() {
        m_state->setPrompts(nullptr);
        m_prompts.reset();
        m_main.reset();
        m_state.reset();
    }

    void aBoxAnswersWithTheButtonClicked_data() {
        QTest::addColumn<MsgButtons>("buttons");
        QTest::addColumn<int>("click");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("ok") << MsgButtons::Ok << int(QMessageBox::Ok) << MsgAnswer::Ok;
        QTest::newRow("retry") << MsgButtons::RetryCancel << int(QMessageBox::Retry)
                               << MsgAnswer::Retry;
        QTest::newRow("cancel") << MsgButtons::RetryCancel << int(QMessageBox::Cancel)
                                << MsgAnswer::Cancel;
        QTest::newRow("yes") << MsgButtons::YesNoCancel << int(QMessageBox::Yes) << MsgAnswer::Yes;
        QTest::newRow("no") << MsgButtons::YesNo << int(QMessageBox::No) << MsgAnswer::No;
    }
    void aBoxAnswersWithTheButtonClicked() {
        QFETCH(MsgButtons, buttons);
        QFETCH(int, click);
        QFETCH(MsgAnswer, answer);
        QString shownText, shownTitle;
        whenTheBoxIsUp([&](QMessageBox* box) {
            shownText = box->text();
            shownTitle = box->windowTitle();
            test::saveScreen(box, QStringLiteral("message_box_") + QTest::currentDataTag());
            QAbstractButton* button = box->button(QMessageBox::StandardButton(click));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        });
        const MsgAnswer got = m_prompts->messageBox(
            QStringLiteral("The drive is not ready.\r\rTry again?"),
            QStringLiteral("Error On Drive A (Remote PC)"), buttons, MsgIcon::Exclamation);
        QCOMPARE(got, answer);
        QCOMPARE(shownText, QStringLiteral("The drive is not ready.\n\nTry again?"));
        QCOMPARE(shownTitle, QStringLiteral("Error On Drive A (Remote PC)"));
    }

    // Escape is the box's way out, and it is always the safe answer.
    void escapeTakesTheSafeAnswer_data() {
        QTest::addColumn<MsgButtons>("buttons");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("ok") << MsgButtons::Ok << MsgAnswer::Ok;
        QTest::newRow("retry-cancel") << MsgButtons::RetryCancel << MsgAnswer::Cancel;
        QTest::newRow("yes-no") << MsgButtons::YesNo << MsgAnswer::No;
        QTest::newRow("yes-no-cancel") << MsgButtons::YesNoCancel << MsgAnswer::Cancel;
    }
    void escapeTakesTheSafeAnswer() {
        QFETCH(MsgButtons, buttons);
        QFETCH(MsgAnswer, answer);
        whenTheBoxIsUp([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
        QCOMPARE(m_prompts->messageBox(QStringLiteral("Replace?"), QStringLiteral("Tandrel"),
                                       buttons, MsgIcon::Question),
                 answer);
    }

    // A peer that never answers: the panel comes up on the main window during
    // the wait, and Stop ends the exchange.
    void stopOnTheSlowPanelEndsAWaitForASilentPeer() {
        test::ScriptedLink silent;
        m_state->link = &silent;
        m_state->setClock(&silent.ownClock);
        bool panelSeen = false;
        QTimer stopper;
        stopper.setInterval(0);  // at every pass of the event loop
        connect(&stopper, &QTimer::timeout, [&] {
            auto* panel = m_main->findChild<SlowPanel*>(QStringLiteral("picSlow"));
            if (!panel || !panel->isVisible()) return;
            panelSeen = true;
            stopper.stop();
            QVERIFY(m_main->geometry().contains(panel->geometry().center() + m_main->pos()));
            QVERIFY(panel->findChild<QWidget*>(QStringLiteral("lblStopProcess")));
            test::saveScreen(m_main.get(), QStringLiteral("slow_panel"));
            QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("cmdStop")),
                              Qt::LeftButton);
        });
        stopper.start();
        // The restart note after a stop is a box too: it takes its OK. A
        // time-out box would mean the Stop came too late.
        BoxCloser boxes;
        const RemoteReply reply = RemoteRequest(*m_state, 38, "C:\\");
        QVERIFY(panelSeen);
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Tandrel")});
        QCOMPARE(reply.outcome.status, ReplyStatus::Stopped);
        QCOMPARE(reply.outcome.stop, StopCause::User);
        QVERIFY(!m_prompts->slowPanelShowing());
        QVERIFY(m_main->isEnabled());
    }

    void continueOnTheSlowPanelLetsTheWaitCountAgain() {
        m_prompts->showSlowPanel();
        auto* panel = m_main->findChild<SlowPanel*>(QStringLiteral("picSlow"));
        QVERIFY(panel && panel->isVisible());
        QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("cmdContinue")),
                          Qt::LeftButton);
        QVERIFY(m_state->ContinueRequested);
        QVERIFY(!m_state->work.StopRequested());
        m_prompts->hideSlowPanel();
        QVERIFY(!m_prompts->slowPanelShowing());
        QVERIFY(!m_main->findChild<SlowPanel*>(QStringLiteral("picSlow")));
    }

    // The panel rides on the window; a window that goes takes it along, and
    // the next wait makes a new one.
    void aPanelOnAClosedWindowIsMadeAgain() {
        m_prompts->showSlowPanel();
        m_main.reset();
        QVERIFY(!m_prompts->slowPanelShowing());
        QWidget other;
        other.resize(400, 300);
        other.show();
        QApplication::setActiveWindow(&other);
        m_prompts->showSlowPanel();
        QVERIFY(m_prompts->slowPanelShowing());
        QVERIFY(other.findChild<SlowPanel*>());
        m_prompts->hideSlowPanel();
    }

    void aBusyMainWindowTakesNoClicks() {
        auto* button = new QPushButton(QStringLiteral("Send"), m_main.get());
        button->show();
        QSignalSpy clicks(button, &QPushButton::clicked);
        m_prompts->setMainReady(false);
        QVERIFY(m_prompts->busyPointer());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        m_prompts->setMainReady(true);
        QVERIFY(!m_prompts->busyPointer());
        QVERIFY(!QApplication::overrideCursor());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

  private:
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<WindowPrompts> m_prompts;
};

}  // namespace tandrel

QTEST_MAIN(tandrel::WindowPromptsTest)
#include "window_prompts_test.moc"
