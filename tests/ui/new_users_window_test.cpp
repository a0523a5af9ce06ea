// The New Users window: its texts, the box that follows the setting, the
// setting written however it is closed, and the close by a peer's order.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/core/app_state.h"
#include "app/frame/settings_file.h"
#include "app/frame/startup.h"
#include "app/ui/help/new_users_window.h"
#include "platform/ini_file.h"
#include "support/screens.h"

namespace tandrel {

// Gives every test, and every data row, a new AppState, opens the window over it and drives it
// with the mouse, the Esc key or a queued call. The outcome is read back from child widgets found
// by object name, from the window's visibility and from the settings file. The temporary folder
// belongs to the test object, so files left by one test are still there for the next.
class NewUsersWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        QVERIFY(m_folder.isValid());
        m_state = std::make_unique<AppState>();
        m_state->programFolder = m_folder.path();
        // From the second test on the target exists, and QFile::copy does not overwrite, so its
        // false result there is no failure.
        QFile::copy(QStringLiteral(TANDREL_SOURCE_DIR "/lang/TextENU.Ini"),
                    m_folder.filePath(QStringLiteral("TextENU.Ini")));
        std::string reason;
        QVERIFY(loadProgramSettings(*m_state, reason));
    }

    void itShowsTheHintsAndItsBoxFollowsTheSetting() {
        NewUsersWindow first(*m_state, true, nullptr);
        QCOMPARE(first.windowTitle(), QStringLiteral("New Users - Tips"));
        QVERIFY(first.findChild<QLabel*>(QStringLiteral("lbl(1)"))
                    ->text()
                    .contains(QStringLiteral("SHIFT or CTRL")));
        auto* box = first.findChild<QCheckBox*>(QStringLiteral("chk"));
        QCOMPARE(box->text(), QStringLiteral("Don't show this window at start-up"));
        QVERIFY(!box->isChecked());
        first.show();
        test::saveScreen(&first, QStringLiteral("new_users"));
        // The second argument is the setting and the box shows its opposite: true gave a clear box
        // above, false gives a ticked one.
        NewUsersWindow later(*m_state, false, nullptr);
        QVERIFY(later.findChild<QCheckBox*>(QStringLiteral("chk"))->isChecked());
    }

    void closingWritesTheBoxHoweverItIsClosed_data() {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<QString>("written");
        // A ticked box is stored as 0 and a clear one as -1; the last row repeats the first with
        // Esc in place of the button.
        QTest::newRow("ticked, Close") << true << true << QStringLiteral("0");
        QTest::newRow("not ticked, Close") << false << true << QStringLiteral("-1");
        QTest::newRow("ticked, Esc") << true << false << QStringLiteral("0");
    }
    void closingWritesTheBoxHoweverItIsClosed() {
        QFETCH(bool, tick);
        QFETCH(bool, byButton);
        QFETCH(QString, written);
        NewUsersWindow window(*m_state, true, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* box = window.findChild<QCheckBox*>(QStringLiteral("chk"));
        // On the box itself: the widget is wider than its text.
        if (tick) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        if (byButton)
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdClose")),
                              Qt::LeftButton);
        else
            QTest::keyClick(&window, Qt::Key_Escape);
        QTRY_VERIFY(!window.isVisible());
        // The fallback "?" equals neither expected text, so an entry that was never written fails
        // here.
        QCOMPARE(QString::fromStdString(
                     readProfileString(settingsFilePath(*m_state), "Tandrel", "NewUsers", "?")),
                 written);
    }

    void anOrderFromThePeerClosesIt() {
        NewUsersWindow window(*m_state, true, nullptr);
        // exec blocks until the window closes, so the order is queued first and runs inside the
        // window's own event loop.
        QTimer::singleShot(0, this, [this] { m_state->views.requestCloseNewUsers(); });
        window.exec();
        QVERIFY(!window.isVisible());
    }

  private:
    QTemporaryDir m_folder;
    std::unique_ptr<AppState> m_state;
};

}  // namespace tandrel

QTEST_MAIN(tandrel::NewUsersWindowTest)
#include "new_users_window_test.moc"
