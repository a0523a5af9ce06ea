// The screen saver switch against a bus of its own, with a screen saver
// service that records what it is asked.

#include "app/frame/screen_saver.h"

#include <memory>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace tandrel {
namespace {

// The desktop's service; it answers from a thread of its own, since the
// switch waits for each answer.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
  public:
    // Returns a copy made under the lock, because the slots add calls on the service's thread
    // while the test reads on its own.
    std::vector<QString> calls() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

  public slots:
    // The return value travels back as the D-Bus reply. The fixed cookie 4711 must come back in
    // UnInhibit, and the reason is reduced to "why" or "-" so that tests check its presence and
    // not its wording.
    uint Inhibit(const QString& application, const QString& reason) {
        record(QStringLiteral("Inhibit %1 %2").arg(application, reason.isEmpty() ? "-" : "why"));
        return 4711;
    }
    void UnInhibit(uint cookie) { record(QStringLiteral("UnInhibit %1").arg(cookie)); }

  private:
    void record(const QString& call) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
    }
    mutable std::mutex m_mutex;
    std::vector<QString> m_calls;
};

// Gives each test a private message bus, so neither the desktop's real bus nor its screen saver is
// touched. A test that needs the service calls publish() before it uses the switch; calls() needs
// that too, as m_saver is empty until then.
class ScreenSaverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "no dbus-daemon";
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        // With --nofork the daemon stays the child process that TearDown can stop, and
        // --print-address=1 makes it write its address to standard output, where the test reads
        // it.
        m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address=1")});
        m_daemon.setStandardErrorFile(QProcess::nullDevice());
        m_daemon.start();
        ASSERT_TRUE(m_daemon.waitForStarted(10000));
        while (!m_daemon.canReadLine()) ASSERT_TRUE(m_daemon.waitForReadyRead(10000));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        ASSERT_FALSE(m_address.isEmpty());
        // Started before publish() moves the service here, so its event loop is ready to answer.
        m_thread.start();
    }
    // Also runs after a skipped or failed SetUp, hence the checks for a published service and a
    // running daemon. The service leaves the bus before its object is destroyed, and the daemon is
    // stopped last.
    void TearDown() override {
        if (m_service) QDBusConnection::disconnectFromBus(QStringLiteral("fake-screensaver"));
        m_saver.reset();
        m_thread.quit();
        m_thread.wait();
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(10000);
        }
    }

    // The service, published at `path`.
    void publish(const QString& path) {
        // Set before the connection is tried, so that TearDown drops the named connection even if
        // a later step here fails.
        m_service = true;
        QDBusConnection bus =
            QDBusConnection::connectToBus(m_address, QStringLiteral("fake-screensaver"));
        ASSERT_TRUE(bus.isConnected());
        m_saver = std::make_unique<FakeScreenSaver>();
        // Slots called over the bus then run in m_thread. On the test's own thread they could not
        // run while the switch blocks waiting for the reply.
        m_saver->moveToThread(&m_thread);
        // The object is registered before the name, so whoever finds the name also finds the
        // object.
        ASSERT_TRUE(bus.registerObject(path, m_saver.get(), QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    }
    std::vector<QString> calls() const { return m_saver->calls(); }

    QString m_address;
    std::unique_ptr<FakeScreenSaver> m_saver;

  private:
    QProcess m_daemon;
    QThread m_thread;
    bool m_service = false;
};

TEST_F(ScreenSaverTest, HeldOffWhileTheProgramRunsAndFreedAtItsEnd) {
    publish(QStringLiteral("/org/freedesktop/ScreenSaver"));
    {
        ScreenSaverSwitch saver(m_address);
        ASSERT_TRUE(saver.switchOff());
        EXPECT_TRUE(saver.isOff());
        // A second call reports success without another Inhibit, so a single UnInhibit is enough
        // to free the screen saver.
        EXPECT_TRUE(saver.switchOff());  // once is enough
        EXPECT_EQ(calls(), (std::vector<QString>{"Inhibit Tandrel why"}));
        saver.restore();
        EXPECT_FALSE(saver.isOff());
        EXPECT_EQ(calls(), (std::vector<QString>{"Inhibit Tandrel why", "UnInhibit 4711"}));
        saver.restore();  // nothing more to give back
    }
    // Still two calls after the block: neither the second restore() nor the destructor sends
    // another UnInhibit.
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(ScreenSaverTest, TheEndOfTheSwitchRestoresTheScreenSaver) {
    publish(QStringLiteral("/ScreenSaver"));  // the other path desktops use
    {
        // No restore() here, so the UnInhibit expected below can come only from the destructor.
        ScreenSaverSwitch saver(m_address);
        ASSERT_TRUE(saver.switchOff());
    }
    EXPECT_EQ(calls(), (std::vector<QString>{"Inhibit Tandrel why", "UnInhibit 4711"}));
}

TEST_F(ScreenSaverTest, WithoutAServiceTheStepIsLeftOut) {
    // The bus is running, but nothing on it owns the screen saver's name.
    ScreenSaverSwitch saver(m_address);
    EXPECT_FALSE(saver.switchOff());
    EXPECT_FALSE(saver.isOff());
    // Must be harmless when nothing was switched off.
    saver.restore();
}

// Stands outside the fixture because it needs no daemon, so it also runs where dbus-daemon is not
// installed.
TEST(ScreenSaverWithoutBusTest, WithoutABusTheStepIsLeftOut) {
    ScreenSaverSwitch saver(QStringLiteral("unix:path=/nonexistent/tandrel-bus"));
    EXPECT_FALSE(saver.switchOff());
    EXPECT_FALSE(saver.isOff());
}

}  // namespace
}  // namespace tandrel

#include "screen_saver_test.moc"
