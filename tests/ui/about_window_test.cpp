// The About window of a window instance as the program starts it: the splash at
// start-up and at each start of the search, the window of the Help menu,
// its place over the main window, a click anywhere closing it, NoLink
// putting it aside, and the connection closing it. Also the New Users
// window as F2 and the end of the start-up open it.

#include <cstdlib>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/connect/connection_search.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/dispatch/order_dispatcher.h"
#include "app/frame/window_place.h"
#include "app/ui/connect/find_connection_window.h"
#include "app/ui/connect/no_link_window.h"
#include "app/ui/help/about_window.h"
#include "app/ui/help/new_users_window.h"
#include "app/ui/main/main_window.h"
#include "platform/ini_file.h"
#include "support/screens.h"
#include "two_instance_fixture.h"

namespace tandrel {
namespace {

const char* const Languages[] = {"ENU", "DAN", "DEU", "ESP", "FIN", "FRA", "HRV",
                                 "IND", "ITA", "NLD", "NOR", "PTG", "SLV", "SVE"};

void clickOn(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

}  // namespace

class AboutWindowTest : public TwoInstanceFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { makeCable(); }
    void init() { makePcs(); }
    void cleanup() { stopInstances(); }

    void theStartUpSplashClosesByItself() {
        startWindow(WindowPort, true);
        AboutWindow& window = about();
        QVERIFY(window.isVisible());
        QVERIFY(!window.openedFromMenu());
        QVERIFY(!label("lblClick")->isVisible());
        QCOMPARE(window.height(), pixelsFromTwips(AboutWindow::SplashTwips));
        QCOMPARE(label("lbl(0)")->text(), QStringLiteral("Tandrel for Linux"));
        QVERIFY(label("lbl(0)")->font().bold());
        QCOMPARE(label("lbl(1)")->text(), QStringLiteral("Version 5.04"));
        QVERIFY(!label("pic")->pixmap().isNull());
        QVERIFY(!aboutItem()->isChecked());
        test::saveScreen(&window, QStringLiteral("about_splash"));
        auto* timer = closeTimer();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), AboutWindow::SplashMs);
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 3 * AboutWindow::SplashMs);
        QVERIFY(!aboutItem()->isChecked());
    }

    // Chosen from the menu while the splash shows, the window stays until it
    // is clicked, and now shows how to close it.
    void aSplashStaysOnceAboutIsChosen() {
        startWindow(WindowPort, true);
        AboutWindow& window = about();
        QVERIFY(window.isVisible());
        aboutItem()->trigger();
        QVERIFY(aboutItem()->isChecked());
        QMetaObject::invokeMethod(closeTimer(), "timeout");
        QVERIFY(window.isVisible());
        QVERIFY(label("lblClick")->isVisible());
        QCOMPARE(window.height(), pixelsFromTwips(AboutWindow::MenuTwips));
        clickOn(label("pic"));
        QVERIFY(!window.isVisible());
        QVERIFY(!aboutItem()->isChecked());
    }

    void theMenuOpensOneWindowUntilItIsClicked() {
        startWithoutSplash();
        AboutWindow& window = about();
        aboutItem()->trigger();
        QVERIFY(window.isVisible());
        QVERIFY(window.openedFromMenu());
        QVERIFY(aboutItem()->isChecked());
        QVERIFY(label("lblClick")->isVisible());
        QCOMPARE(label("lblClick")->text(), QStringLiteral("click anywhere to close"));
        QCOMPARE(window.height(), pixelsFromTwips(AboutWindow::MenuTwips));
        test::saveScreen(&window, QStringLiteral("about_menu"));
        // Chosen again while open: the same window, the item still checked.
        aboutItem()->trigger();
        QVERIFY(aboutItem()->isChecked());
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("About") && w->isVisible()) ++open;
        QCOMPARE(open, 1);
        // No time limit for the window of the menu.
        QMetaObject::invokeMethod(closeTimer(), "timeout");
        QVERIFY(window.isVisible());
        clickOn(label("pic"));
        QVERIFY(!window.isVisible());
        QVERIFY(!aboutItem()->isChecked());
        // The next splash is a splash again.
        m_instance->state().views.requestAboutSplash();
        QVERIFY(window.isVisible());
        QVERIFY(!window.openedFromMenu());
        QVERIFY(!label("lblClick")->isVisible());
        QCOMPARE(window.height(), pixelsFromTwips(AboutWindow::SplashTwips));
    }

    void aClickAnywhereOnItClosesIt_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("the picture, menu") << QStringLiteral("pic") << true;
        QTest::newRow("the click line, menu") << QStringLiteral("lblClick") << true;
        QTest::newRow("the title, splash") << QStringLiteral("lbl(0)") << false;
        QTest::newRow("the rights, splash") << QStringLiteral("lbl(2)") << false;
        QTest::newRow("the window's margin, menu") << QString() << true;
    }
    void aClickAnywhereOnItClosesIt() {
        QFETCH(QString, target);
        QFETCH(bool, fromMenu);
        startWithoutSplash();
        AboutWindow& window = about();
        if (fromMenu) {
            aboutItem()->trigger();
        } else {
            m_instance->state().views.requestAboutSplash();
        }
        QVERIFY(window.isVisible());
        if (target.isEmpty()) {
            clickOn(&window, QPoint(2, window.height() - 3));
        } else {
            clickOn(label(target.toLatin1().constData()));
        }
        QVERIFY(!window.isVisible());
        QVERIFY(!aboutItem()->isChecked());
        QVERIFY(!closeTimer()->isActive());
    }

    // Centred on the main window, a little below the top of its local tree.
    void itStandsCentredOnMainBelowTheLocalTree_data() {
        QTest::addColumn<QRect>("place");
        QTest::newRow("top left") << QRect(0, 0, 640, 480);
        QTest::newRow("moved and larger") << QRect(230, 140, 900, 650);
    }
    void itStandsCentredOnMainBelowTheLocalTree() {
        QFETCH(QRect, place);
        startWithoutSplash();
        MainWindow& main = m_instance->window();
        main.setGeometry(place);
        QTRY_COMPARE(main.geometry().topLeft(), place.topLeft());
        aboutItem()->trigger();
        const QRect about = m_instance->about().frameGeometry();
        QVERIFY2(std::abs(about.center().x() - main.frameGeometry().center().x()) <= 1,
                 qPrintable(QStringLiteral("%1 against %2")
                                .arg(about.center().x())
                                .arg(main.frameGeometry().center().x())));
        // The top counts the whole frame of the main window (its title, menu
        // and borders) above the tree's top within it.
        const QRect outer = main.frameGeometry();
        const int frame = outer.height() - main.geometry().height();
        const int treeTop = main.localTree()->mapTo(&main, QPoint(0, 0)).y();
        QCOMPARE(about.top(), outer.top() + frame + treeTop + pixelsFromTwips(90));
    }

    void noLinkPutsItAsideWhileOpen() {
        startWithoutSplash();
        AboutWindow& window = about();
        aboutItem()->trigger();
        const QPoint at = window.pos();
        QRect whileOpen;
        bool sawNoLink = false;
        QTimer::singleShot(0, this, [&] {
            auto* noLink = qobject_cast<NoLinkWindow*>(QApplication::activeModalWidget());
            QVERIFY(noLink);
            sawNoLink = true;
            whileOpen = window.frameGeometry();
            QTest::mouseClick(noLink->findChild<QPushButton*>(QStringLiteral("cmd(3)")),
                              Qt::LeftButton);
        });
        auto* more = m_instance->searchWindow().findChild<QLabel*>(QStringLiteral("lblMore"));
        emit more->linkActivated(QStringLiteral("more"));
        QVERIFY(sawNoLink);
        QVERIFY2(whileOpen.right() < 0, qPrintable(QString::number(whileOpen.right())));
        QVERIFY(window.isVisible());
        QCOMPARE(window.pos(), at);
    }

    // The engine asks for the splash at each start of the search and closes
    // the window once the peer is connected (its 34 arrived).
    void eachSearchShowsTheSplashAndTheConnectionClosesIt() {
        startWithoutSplash();
        AboutWindow& window = about();
        AppState& state = m_instance->state();
        m_instance->search().start();
        QVERIFY(window.isVisible());
        QVERIFY(!window.openedFromMenu());
        QVERIFY(!label("lblClick")->isVisible());
        OrderDispatcher(state, 34, "5.04*32*C5*C5*0*");
        QVERIFY(!window.isVisible());
        // Opened from the menu, it stays as it is when the search starts again.
        aboutItem()->trigger();
        m_instance->search().start();
        QVERIFY(window.openedFromMenu());
        QVERIFY(label("lblClick")->isVisible());
        QCOMPARE(window.height(), pixelsFromTwips(AboutWindow::MenuTwips));
        QVERIFY(aboutItem()->isChecked());
        state.views.requestCloseAbout();
        QVERIFY(!window.isVisible());
        QVERIFY(!aboutItem()->isChecked());
    }

    // Whichever side runs the handshake, the window closes once the two
    // copies know each other, even the one opened from the menu.
    void theWindowClosesOnceThePeerIsFound() {
        startServer();
        startWindow(WindowPort);
        aboutItem()->trigger();
        QVERIFY(about().openedFromMenu());
        waitForConnection();
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY(!about().isVisible());
        QVERIFY(!aboutItem()->isChecked());
    }

    // The title stands out from the other lines by the same share at any
    // size of the system's font, and follows a change of it at the next
    // opening.
    void theTitleScalesWithTheApplicationFont() {
        const QFont platformFont = QApplication::font();
        const auto restoreFont = qScopeGuard([&] { QApplication::setFont(platformFont); });
        startWithoutSplash();
        AboutWindow& window = about();
        for (const int points : {8, 12, 20}) {
            QFont base = platformFont;
            base.setPointSize(points);
            QApplication::setFont(base);
            aboutItem()->trigger();
            QVERIFY(window.isVisible());
            const QFont title = label("lbl(0)")->font();
            QCOMPARE(title.pointSizeF(), points * 1.5);
            QVERIFY(title.bold());
            QVERIFY(label("lbl(0)")->height() > label("lbl(1)")->height());
            clickOn(label("pic"));
            QVERIFY(!window.isVisible());
        }
    }

    // The texts and the picture fit side by side, none cut or over another,
    // in every language and with a large system font.
    void itsTextsFitInEveryLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("fontPoints");  // 0: the platform's font
        for (const char* code : Languages) QTest::newRow(code) << QString::fromLatin1(code) << 0;
        QTest::newRow("ITA, large font") << QStringLiteral("ITA") << 18;
    }
    void itsTextsFitInEveryLanguage() {
        QFETCH(QString, code);
        QFETCH(int, fontPoints);
        const QFont platformFont = QApplication::font();
        const auto restoreFont = qScopeGuard([&] { QApplication::setFont(platformFont); });
        if (fontPoints) {
            QFont large = platformFont;
            large.setPointSize(fontPoints);
            QApplication::setFont(large);
        }
        const QString file = QStringLiteral("Text%1.Ini").arg(code);
        QVERIFY(QFile::copy(QStringLiteral(TANDREL_SOURCE_DIR "/lang/") + file,
                            path("window") + QLatin1Char('/') + file));
        startWithoutSplash();
        AppState& state = m_instance->state();
        state.LanguageCode = code.toStdString();
        AboutWindow& window = about();
        for (const bool fromMenu : {true, false}) {
            if (fromMenu) {
                aboutItem()->trigger();
            } else {
                window.close();
                state.views.requestAboutSplash();
            }
            QCOMPARE(label("lblClick")->text(), GetText(state, "Text", "click anywhere"));
            QVERIFY(label("lblClick")->text() != QLatin1String("translation missing"));
            QList<QLabel*> shown;
            for (QLabel* part : window.findChildren<QLabel*>())
                if (part->isVisible()) shown.append(part);
            QCOMPARE(shown.size(), fromMenu ? 5 : 4);
            for (QLabel* part : shown) {
                const QString name = part->objectName();
                QVERIFY2(window.rect().contains(part->geometry()), qPrintable(name));
                QVERIFY2(part->width() >= part->sizeHint().width(), qPrintable(name));
                QVERIFY2(part->height() >= part->sizeHint().height(), qPrintable(name));
                for (QLabel* other : shown)
                    QVERIFY2(other == part || !other->geometry().intersects(part->geometry()),
                             qPrintable(name + QLatin1Char(' ') + other->objectName()));
            }
            const QString mode = fromMenu ? QStringLiteral("menu") : QStringLiteral("splash");
            if (fontPoints) {
                QVERIFY(window.height() >= pixelsFromTwips(fromMenu ? AboutWindow::MenuTwips
                                                                    : AboutWindow::SplashTwips));
                test::saveScreen(&window, QStringLiteral("about_%1_large_font").arg(mode));
            } else if (code == QLatin1String("ITA") || code == QLatin1String("DEU")) {
                test::saveScreen(&window, QStringLiteral("about_%1_%2").arg(mode, code.toLower()));
            }
        }
    }

    // F2 over the main window, with the start-up splash still up.
    void f2OpensTheNewUsersWindowOverMain() {
        startWindow(WindowPort, true);
        QVERIFY(about().isVisible());
        MainWindow& main = m_instance->window();
        QString title;
        QPoint centre;
        bool ticked = false;
        bool seen = false;
        QTimer watching;
        watchNewUsers(watching, seen, [&](NewUsersWindow* window) {
            title = window->windowTitle();
            centre = window->frameGeometry().center();
            ticked = !window->showAtStart();
            test::saveScreen(window, QStringLiteral("new_users_f2"));
            clickOn(window->findChild<QPushButton*>(QStringLiteral("cmdClose")));
        });
        // The splash leaves the keyboard with the main window. An X server
        // without a window manager gives it to no window until one asks.
        if (!QApplication::activeWindow()) main.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        QVERIFY(about().isVisible());
        QTest::keyClick(main.localTree(), Qt::Key_F2);
        watching.stop();
        QVERIFY(seen);
        QCOMPARE(title, QStringLiteral("New Users - Tips"));
        QVERIFY(ticked);  // the copy's setting is 0
        // Within a frame's width: one window's place is given with its frame.
        const QPoint mainCentre = main.frameGeometry().center();
        QVERIFY2(std::abs(centre.x() - mainCentre.x()) <= 4 &&
                     std::abs(centre.y() - mainCentre.y()) <= 4,
                 qPrintable(QStringLiteral("%1,%2 against %3,%4")
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(mainCentre.x())
                                .arg(mainCentre.y())));
        QCOMPARE(newUsersSetting(), std::string("0"));
    }

    // A setting other than 0 opens it once the start-up is over.
    void theEndOfTheStartUpOpensNewUsers() {
        QVERIFY(writeProfileString(settingsFile(), "Tandrel", "NewUsers", "-1"));
        bool seen = false;
        bool ticked = true;
        QTimer watching;
        watchNewUsers(watching, seen, [&](NewUsersWindow* window) {
            ticked = !window->showAtStart();
            QTest::keyClick(window, Qt::Key_Escape);
        });
        startWindow(WindowPort, true);
        QTRY_VERIFY_WITH_TIMEOUT(seen, 10000);
        watching.stop();
        QVERIFY(!ticked);
        QCOMPARE(newUsersSetting(), std::string("-1"));
    }

  private:
    // New Users runs modally: `answer` is called from a timer once, when the
    // window is up, and sets `seen`.
    template <typename Answer>
    void watchNewUsers(QTimer& watching, bool& seen, Answer answer) {
        watching.setInterval(10);
        connect(&watching, &QTimer::timeout, this, [&seen, answer] {
            auto* window = qobject_cast<NewUsersWindow*>(QApplication::activeModalWidget());
            if (!window || seen) return;
            seen = true;
            answer(window);
        });
        watching.start();
    }
    // A copy as it starts, its start-up splash closed by a click.
    void startWithoutSplash() {
        startWindow(WindowPort, true);
        QTEST_ASSERT(about().isVisible());
        clickOn(&about(), QPoint(2, 2));
        QTEST_ASSERT(!about().isVisible());
    }
    AboutWindow& about() { return m_instance->about(); }
    QAction* aboutItem() { return m_instance->window().menuItem(QStringLiteral("zAbout")); }
    QLabel* label(const char* name) {
        auto* found = about().findChild<QLabel*>(QLatin1String(name));
        QTEST_ASSERT(found);
        return found;
    }
    QTimer* closeTimer() {
        auto* timer = about().findChild<QTimer*>(QStringLiteral("tmrClose"));
        QTEST_ASSERT(timer);
        return timer;
    }
    std::string settingsFile() const {
        return (path("window") + QStringLiteral("/Tandrel.Ini")).toStdString();
    }
    std::string newUsersSetting() const {
        return readProfileString(settingsFile(), "Tandrel", "NewUsers", "?");
    }
};

}  // namespace tandrel

QTEST_MAIN(tandrel::AboutWindowTest)
#include "about_window_test.moc"
