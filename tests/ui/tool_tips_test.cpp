// The program's own tooltips driven through real windows: a tip after the
// pointer rests on a control, gone once it leaves; none over a disabled
// control or with tips switched off; the buttons that share a text; actions
// that hide the tip; and F1 over a folder tree, which opens the help window.

#include <functional>
#include <memory>

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>

#include "app/core/language_texts.h"
#include "app/transfer/transfer_display.h"
#include "app/ui/help/tool_tips.h"
#include "app/ui/kit/tip_box.h"
#include "app/ui/kit/tip_placement.h"
#include "app/ui/transfer/confirm_replace_remote_window.h"
#include "app/ui/transfer/confirm_replace_window.h"
#include "app/ui/transfer/transfer_window.h"
#include "main_window_fixture.h"
#include "support/screens.h"

namespace tandrel {
namespace {

QWidget* tipBox(const QWidget* form) {
    return form->findChild<QWidget*>(QStringLiteral("picTips"), Qt::FindDirectChildrenOnly);
}

bool tipShows(const QWidget* form) {
    const QWidget* box = tipBox(form);
    return box && box->isVisible();
}

QString tipText(const QWidget* form) {
    const QWidget* box = tipBox(form);
    const auto* label = box ? box->findChild<QLabel*>(QStringLiteral("lblTip")) : nullptr;
    return label ? label->text() : QString();
}

QRect onForm(const QWidget* control, const QWidget* form) {
    return {control->mapTo(form, QPoint(0, 0)), control->size()};
}

// Rests the pointer on the middle of `control` (a pixel right with
// `nudge`), with the moves the control sees on the way. Sent to the control
// itself: a window system without a real pointer sends a move to the first
// window under it, which may be the main window below a dialog.
void pointAt(QWidget* control, int nudge = 0) {
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    QWidget* surface = area ? area->viewport() : control;
    const QPoint middle = surface->rect().center() + QPoint(nudge, 0);
    for (const QPoint at : {middle + QPoint(1, 1), middle}) {
        const QPoint global = surface->mapToGlobal(at);
        QCursor::setPos(global);
        // An X server moves the pointer when it gets to it; the window
        // system's own move for the new place comes first.
        if (!QTest::qWaitFor([&] { return QCursor::pos() == global; }, 2000))
            qWarning("the pointer did not reach %d,%d", global.x(), global.y());
        // The window system's own moves and crossings for the warp come in
        // now, not after the test's key: a move restarts the check and
        // clears a pending F1.
        QGuiApplication::sync();
        QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
    }
}

ReplaceQuestion transferQuestion() {
    ReplaceQuestion q;
    q.name = QStringLiteral("Quarterly Report 2024.xlsx");
    q.sourceSize = QStringLiteral("1.5 MB");
    q.sourceDate = QStringLiteral("03/14/2024 10:21 AM");
    q.destinationSize = QStringLiteral("987.6 KB");
    q.destinationDate = QStringLiteral("01/02/2023 09:05 PM");
    return q;
}

RemoteReplaceQuestion remoteQuestion() {
    RemoteReplaceQuestion q;
    q.name = QStringLiteral("Quarterly Report 2024.xlsx");
    q.sourceSize = QStringLiteral("1.5 MB");
    q.destinationSize = QStringLiteral("987.6 KB");
    return q;
}

// Closes the help window each time it opens, and counts the openings.
class HelpWindowWatch : public QObject {
  public:
    HelpWindowWatch() {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("Details")) return;
            ++opened;
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        m_poll.start(10);
    }
    int opened = 0;

  private:
    QTimer m_poll;
};

}  // namespace

class ToolTipsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        m_fixture = std::make_unique<test::MainWindowFixture>();
        QVERIFY(m_fixture->exposed);
        state().views.setPathLabel(Side::Local, QStringLiteral("C:\\Data"));
        state().views.setPathLabel(Side::Remote, QStringLiteral("D:\\Backup"));
        // F1 is the main window's key: it must have the keyboard. An X server
        // without a window manager hands it to no window by itself.
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }
    void cleanup() {
        tips().hide();
        m_fixture.reset();
    }

    // The shift is the tip's centre right of the control's centre: 80 pixels
    // (1200 twips) for a tree; a label's tip stands beside the pane label.
    void aTipShowsAboveTheControlAndGoesWhenThePointerLeaves_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("widthOf");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("down");
        QTest::newRow("lvLocal") << "lvLocal"
                                 << "Tips-Main"
                                 << "lvLocal"
                                 << "" << 0 << 0;
        QTest::newRow("lvRemote") << "lvRemote"
                                  << "Tips-Main"
                                  << "lvRemote"
                                  << "" << 0 << 0;
        QTest::newRow("tvLocal") << "tvLocal"
                                 << "Tips-Common"
                                 << "F1"
                                 << "" << 80 << 0;
        QTest::newRow("tvRemote") << "tvRemote"
                                  << "Tips-Common"
                                  << "F1"
                                  << "" << 80 << 0;
        QTest::newRow("lblLocal") << "lblLocal"
                                  << "Tips-Main"
                                  << "lblLocal"
                                  << "lblLocal" << 80 << 15;
        QTest::newRow("lblLocalPath") << "lblLocalPath"
                                      << "Tips-Main"
                                      << "lblLocalPath"
                                      << "lblLocal" << 120 << 13;
        QTest::newRow("lblRemote") << "lblRemote"
                                   << "Tips-Main"
                                   << "lblRemote"
                                   << "lblRemote" << 80 << 15;
        QTest::newRow("lblRemotePath") << "lblRemotePath"
                                       << "Tips-Main"
                                       << "lblRemotePath"
                                       << "lblRemote" << 120 << 13;
    }
    void aTipShowsAboveTheControlAndGoesWhenThePointerLeaves() {
        QFETCH(QString, control);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, widthOf);
        QFETCH(int, right);
        QFETCH(int, down);
        QWidget* panes = window().centralWidget();
        auto* target = window().findChild<QWidget*>(control);
        QVERIFY(target && target->width() > 0);
        pointAt(target);
        QTRY_VERIFY(tipShows(panes));
        QCOMPARE(tipText(panes), QLatin1Char(' ') +
                                     GetText(state(), section.toStdString(), key.toStdString()) +
                                     QLatin1Char(' '));
        const QRect tip = tipBox(panes)->geometry();
        const QRect at = onForm(target, panes);
        QVERIFY(panes->rect().contains(tip));
        // Centred on the control and shifted, or, where that would reach
        // past the form's right edge, ending 120 twips inside it.
        const int centre = at.center().x() + right +
                           (widthOf.isEmpty() ? 0 : window().findChild<QWidget*>(widthOf)->width());
        if (centre + tip.width() / 2 > panes->width()) {
            QCOMPARE(tip.x() + tip.width(), panes->width() - 8);
        } else {
            QVERIFY2(qAbs(tip.center().x() - centre) <= 1,
                     qPrintable(QStringLiteral("tip %1, centre %2").arg(tip.x()).arg(centre)));
        }
        QCOMPARE(tip.y(), qMax(at.top() + down - tip.height(), 0));
        if (control == QLatin1String("lvLocal"))
            test::saveScreen(&window(), QStringLiteral("tooltip_main"));

        QTest::mouseMove(window().statusBar());
        QTRY_VERIFY(!tipShows(panes));
        QCOMPARE(tips().tipControl(), nullptr);
        QVERIFY(!timer("tmrTipOn")->isActive() && !timer("tmrTipOff")->isActive());
    }

    // The control's rectangle holds its left and top edges but not its
    // right and bottom ones.
    void theControlsRightAndBottomEdgesAreOutside_data() {
        QTest::addColumn<QPoint>("from");  // the corner the point is taken from
        QTest::addColumn<QPoint>("step");
        QTest::addColumn<bool>("stays");
        QTest::newRow("top left corner") << QPoint(0, 0) << QPoint(0, 0) << true;
        QTest::newRow("last column") << QPoint(1, 0) << QPoint(-1, 10) << true;
        QTest::newRow("last row") << QPoint(0, 1) << QPoint(10, -1) << true;
        QTest::newRow("right edge") << QPoint(1, 0) << QPoint(0, 10) << false;
        QTest::newRow("bottom edge") << QPoint(0, 1) << QPoint(10, 0) << false;
    }
    void theControlsRightAndBottomEdgesAreOutside() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, step);
        QFETCH(bool, stays);
        QWidget* panes = window().centralWidget();
        QTreeWidget* tree = window().localTree();
        pointAt(tree);
        QTRY_VERIFY(tipShows(panes));
        const QPoint corner(from.x() * tree->width(), from.y() * tree->height());
        QCursor::setPos(tree->mapToGlobal(corner + step));
        QSignalSpy looks(timer("tmrTipOff"), &QTimer::timeout);
        if (stays) {
            QTRY_VERIFY(looks.count() >= 2);
            QVERIFY(tipShows(panes));
        } else {
            QTRY_VERIFY(!tipShows(panes));
        }
    }

    // Tips off: tmrTipOn keeps ticking without a tip, the help key still
    // works, and the tip comes once they are on again.
    void noTipWhileSwitchedOffButF1StillHelps() {
        QWidget* panes = window().centralWidget();
        window().setToolTipsDisabled(true);
        HelpWindowWatch help;
        pointAt(window().localTree());
        QSignalSpy due(timer("tmrTipOn"), &QTimer::timeout);
        QTRY_VERIFY(due.count() >= 1);
        QVERIFY(!tipShows(panes));
        QTest::keyClick(window().localTree(), Qt::Key_F1);
        QTRY_COMPARE(help.opened, 1);
        window().setToolTipsDisabled(false);
        QTRY_VERIFY(tipShows(panes));
    }

    void f1GivesHelpOverAFolderTreeOnly_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("searching");
        QTest::addColumn<int>("opened");
        QTest::newRow("tvLocal") << "tvLocal" << false << 1;
        QTest::newRow("tvRemote") << "tvRemote" << false << 1;
        QTest::newRow("tvRemote while searching") << "tvRemote" << true << 0;
        QTest::newRow("tvLocal while searching") << "tvLocal" << true << 1;
        QTest::newRow("lvLocal") << "lvLocal" << false << 0;
        QTest::newRow("lblLocalPath") << "lblLocalPath" << false << 0;
    }
    void f1GivesHelpOverAFolderTreeOnly() {
        QFETCH(QString, control);
        QFETCH(bool, searching);
        QFETCH(int, opened);
        state().SearchingForPeer = searching;
        HelpWindowWatch help;
        pointAt(window().findChild<QWidget*>(control));
        QVERIFY(timer("tmrTipOff")->isActive());
        QSignalSpy looks(timer("tmrTipOff"), &QTimer::timeout);
        QTest::keyClick(window().localList(), Qt::Key_F1);
        QTRY_VERIFY(looks.count() >= 1);
        QCOMPARE(tips().pendingHelpKey(), 0);
        QCOMPARE(help.opened, opened);
    }

    // A click hides the tip and ends the check; F1 with the pointer still
    // resting on the tree starts the look again, without a tip.
    void f1AfterAClickOnTheTreeStillHelps() {
        QTreeWidget* tree = window().localTree();
        pointAt(tree);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->viewport()->mapFromGlobal(QCursor::pos()));
        QCOMPARE(tips().tipControl(), nullptr);
        QVERIFY(!timer("tmrTipOff")->isActive());
        HelpWindowWatch help;
        QTest::keyClick(tree, Qt::Key_F1);
        QTRY_COMPARE(help.opened, 1);
        QVERIFY(!timer("tmrTipOn")->isActive());
    }

    void aDisabledControlStartsNoTip_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Stop") << "cmdStop";
        QTest::newRow("Yes") << "cmd(0)";
    }
    void aDisabledControlStartsNoTip() {
        QFETCH(QString, button);
        std::unique_ptr<QDialog> form;
        if (button == QLatin1String("cmdStop")) {
            form = std::make_unique<TransferWindow>(state(), tips(), true, false,
                                                    QStringLiteral("C:\\"), QStringLiteral("D:\\"),
                                                    &window());
        } else {
            form = std::make_unique<ConfirmReplaceWindow>(state(), tips(), transferQuestion(),
                                                          &window());
        }
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto* target = form->findChild<QPushButton*>(button);
        target->setEnabled(false);
        pointAt(target);
        QCOMPARE(tips().tipControl(), nullptr);
        QVERIFY(!timer("tmrTipOn")->isActive());
        target->setEnabled(true);
        pointAt(target, 1);
        QTRY_VERIFY(tipShows(form.get()));
        QCOMPARE(tipText(form.get()).trimmed(), toolTipText(state(), target));
    }

    void stopHidesTheTipAtOnce() {
        TransferWindow form(state(), tips(), true, false, QStringLiteral("C:\\"),
                            QStringLiteral("D:\\"), &window());
        form.setStopEnabled(true);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* stop = form.findChild<QPushButton*>(QStringLiteral("cmdStop"));
        pointAt(stop);
        QTRY_VERIFY(tipShows(&form));
        QCOMPARE(tipText(&form), QLatin1Char(' ') + GetText(state(), "Tips-Transfer", "cmdStop") +
                                     QLatin1Char(' '));
        QVERIFY(form.rect().contains(tipBox(&form)->geometry()));
        test::saveScreen(&form, QStringLiteral("tooltip_transfer"));
        QTest::mouseClick(stop, Qt::LeftButton);
        QVERIFY(state().work.StopRequested());
        QVERIFY(!tipShows(&form));
        QVERIFY(!timer("tmrTipOff")->isActive());
    }

    // The speed's tip is empty: the check runs, but no empty box shows.
    void theSpeedShowsNoEmptyBox() {
        TransferWindow form(state(), tips(), true, false, QStringLiteral("C:\\"),
                            QStringLiteral("D:\\"), &window());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* speed = form.findChild<QLabel*>(QStringLiteral("lblSpeed"));
        pointAt(speed);
        QCOMPARE(tips().tipControl(), speed);
        QTRY_VERIFY(!timer("tmrTipOn")->isActive());
        QVERIFY(!tipShows(&form));
    }

    // Yes To All reads the same in both questions; No To All and Cancel of
    // the transfer's question share one text.
    void buttonsThatMeanTheSameShareTheirTip_data() {
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::newRow("Yes To All, transfer") << false << "cmd(1)"
                                              << "cmd(1)";
        QTest::newRow("Yes To All, remote") << true << "cmd(1)"
                                            << "cmd(1)";
        QTest::newRow("No To All, transfer") << false << "cmd(3)"
                                             << "cmd(3)";
        QTest::newRow("Cancel, transfer") << false << "cmd(4)"
                                          << "cmd(3)";
        QTest::newRow("Cancel, remote") << true << "cmd(3)"
                                        << "cmd(3)";
    }
    void buttonsThatMeanTheSameShareTheirTip() {
        QFETCH(bool, remote);
        QFETCH(QString, button);
        QFETCH(QString, key);
        QString shown;
        auto point = [&](QWidget& form) {
            pointAt(form.findChild<QPushButton*>(button));
            if (QTest::qWaitFor([&form] { return tipShows(&form); })) shown = tipText(&form);
            if (!remote && button == QLatin1String("cmd(1)"))
                test::saveScreen(&form, QStringLiteral("tooltip_confirm"));
        };
        if (remote) {
            whenModal([&](QWidget& form) {
                point(form);
                form.close();
            });
            askRemoteReplace(state(), tips(), remoteQuestion(), &window());
        } else {
            ConfirmReplaceWindow form(state(), tips(), transferQuestion(), &window());
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            point(form);
        }
        QCOMPARE(shown, QLatin1Char(' ') +
                            GetText(state(), "Tips-ConfirmReplace", key.toStdString()) +
                            QLatin1Char(' '));
    }

    void anAnswerHidesTheTip() {
        ConfirmReplaceWindow form(state(), tips(), transferQuestion(), &window());
        bool shown = false;
        QTimer::singleShot(0, &form, [&] {
            auto* yes = form.findChild<QPushButton*>(QStringLiteral("cmd(0)"));
            pointAt(yes);
            shown = QTest::qWaitFor([&form] { return tipShows(&form); });
            QTest::mouseClick(yes, Qt::LeftButton);
        });
        QCOMPARE(form.ask(), ReplaceAnswer::Yes);
        QVERIFY(shown);
        QCOMPARE(tips().tipControl(), nullptr);
        QVERIFY(!timer("tmrTipOn")->isActive() && !timer("tmrTipOff")->isActive());
    }

    // The window system's own tip of an item stays away from a watched view.
    void noWindowSystemTipOverAWatchedView() {
        QTreeWidget* list = window().localList();
        auto* item = new QTreeWidgetItem(list, QStringList{QStringLiteral("a.txt")});
        item->setToolTip(0, QStringLiteral("not this"));
        const QPoint at = list->visualItemRect(item).center();
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        QVERIFY(!QToolTip::isVisible());
    }

    // A text wider than its form is cut, and the tip stays on the form.
    void aLongTipIsCutInsideItsForm() {
        QWidget form;
        form.resize(200, 120);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString text(60, QLatin1Char('W'));
        showTipBox(&form, text, [](QSize tip) {
            TipPlace place;
            place.control = QRect(150, 60, 40, 20);
            place.tip = tip;
            place.formWidth = 200;
            return tipPosition(place);
        });
        QVERIFY(tipShows(&form));
        const QString shown = tipText(&form);
        QVERIFY2(shown.endsWith(QStringLiteral("\u2026 ")) && shown.startsWith(QLatin1Char(' ')),
                 qPrintable(shown));
        const QRect tip = tipBox(&form)->geometry();
        QVERIFY(tip.width() <= widestTip(form.width()));
        QVERIFY(form.rect().contains(tip));
        hideTipBox(&form);
        QVERIFY(!tipShows(&form));
    }

  private:
    AppState& state() { return *m_fixture->state; }
    MainWindow& window() { return *m_fixture->window; }
    ToolTips& tips() { return window().toolTips(); }
    QTimer* timer(const char* name) { return tips().findChild<QTimer*>(QLatin1String(name)); }
    // Runs `act` on the modal window once it shows.
    void whenModal(std::function<void(QWidget&)> act) {
        QTimer::singleShot(0, this, [act = std::move(act)] {
            QWidget* form = QApplication::activeModalWidget();
            if (form) act(*form);
        });
    }

    std::unique_ptr<test::MainWindowFixture> m_fixture;
};

}  // namespace tandrel

QTEST_MAIN(tandrel::ToolTipsTest)
#include "tool_tips_test.moc"
