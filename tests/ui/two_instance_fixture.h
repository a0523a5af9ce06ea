#pragma once
// A window instance, as the program starts it, and the real program serving in
// a second process, joined by one virtual cable. Each PC has a folder of its
// own ("window", "server") with a Tandrel.Ini whose drive C is the folder's
// C. The port library opens a port's device once per process and keeps it,
// so every test of a file uses the same cable end at the same port.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "app/connect/connection_search.h"
#include "app/frame/command_line.h"
#include "app/ui/connect/find_connection_window.h"
#include "app/ui/program/window_instance.h"

namespace tandrel {

class TwoInstanceFixture : public QObject {
  protected:
    static constexpr int32_t WindowPort = 0x278;
    // Two instances connect in about two seconds, on a loaded machine too; a
    // search that takes ten times that is stuck, and the test says where.
    static constexpr int ConnectionWaitMs = 20000;

    // Call from initTestCase, init and cleanup.
    void makeCable() {
        m_cableFolder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_cableFolder->isValid());
    }
    void makePcs() {
        m_log.clear();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        for (const char* pc : {"server", "window"}) QDir(path(pc)).mkpath(QStringLiteral("C"));
        profile("server", "");
        profile("window", "");
    }
    void stopInstances() {
        m_instance.reset();
        if (m_server) {
            m_server->terminate();
            m_server->waitForFinished(5000);
            m_server.reset();
        }
        m_dir.reset();
    }

    QString path(const char* pc) const { return m_dir->filePath(QString::fromLatin1(pc)); }
    QString cable() const { return m_cableFolder->filePath(QStringLiteral("cable")); }

    // Tandrel.Ini of a PC: `tandrelSection` goes into [Tandrel] (lines
    // ended by CR LF), and drive C is the PC's folder C.
    void profile(const char* pc, const std::string& tandrelSection) {
        std::ofstream((path(pc) + QStringLiteral("/Tandrel.Ini")).toStdString(), std::ios::binary)
            << "[Tandrel]\r\n"
            << tandrelSection << "NewUsers=0\r\n[Drives]\r\nC=5,"
            << (path(pc) + QStringLiteral("/C")).toStdString() << "\r\n";
    }

    void startServer() {
        m_server = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("TDLINK_PORTS"));
        m_server->setProcessEnvironment(env);
        m_server->setReadChannel(QProcess::StandardError);
        m_server->start(QStringLiteral(TANDREL_BIN_DIR "/Tandrel"),
                        {QStringLiteral("--serve"), QStringLiteral("--folder"), path("server"),
                         QStringLiteral("--cable"), cable() + QStringLiteral("#A")});
        QVERIFY(m_server->waitForStarted(10000));
        QTRY_VERIFY(serverLog().contains(QStringLiteral("serving")));
    }

    void startWindow(int32_t port = WindowPort, bool noSearch = false) {
        CommandLine options;
        options.folder = path("window").toStdString();
        options.cable = (cable() + QStringLiteral("#B")).toStdString();
        options.port = port;
        options.noSearch = noSearch;
        m_instance = std::make_unique<WindowInstance>();
        QString error;
        QVERIFY2(m_instance->start(options, error), qPrintable(error));
        m_instance->show();
    }

    // Both copies with their saved folders (Windows paths; empty: none),
    // waiting until the window instance is connected and shows them.
    void startConnected(const QString& localPath = {}, const QString& remotePath = {}) {
        std::string section;
        if (!localPath.isEmpty()) section += "LocalPath=" + localPath.toStdString() + "\r\n";
        if (!remotePath.isEmpty()) section += "RemotePath=" + remotePath.toStdString() + "\r\n";
        profile("window", section);
        startServer();
        startWindow();
        waitForConnection();
        if (QTest::currentTestFailed()) return;
        if (!remotePath.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(m_instance->state().views.pathLabel(Side::Remote), remotePath,
                                      30000);
    }

    // Files of a PC, by a path relative to its folder ("C/Data/a.txt").
    void writeFile(const char* pc, const char* relative, const std::string& bytes) {
        const QString file = path(pc) + QLatin1Char('/') + QLatin1String(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        std::ofstream(file.toStdString(), std::ios::binary) << bytes;
    }
    std::string readFile(const char* pc, const char* relative) const {
        std::ifstream in((path(pc) + QLatin1Char('/') + QLatin1String(relative)).toStdString(),
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const char* pc, const char* relative) const {
        return QFileInfo::exists(path(pc) + QLatin1Char('/') + QLatin1String(relative));
    }

    static QWidget* topLevel(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name) return w;
        return nullptr;
    }

    // Until the window instance is connected. No message box belongs to a connection:
    // one that comes up is closed and named, where it would otherwise hold
    // the test until its watchdog ends it without a word.
    void waitForConnection() {
        QStringList boxes;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&boxes] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
                box->reject();
            }
        });
        watch.start(50);
        // Not QTRY: after its time runs out it waits twice as long again, past
        // the test's watchdog, which would end the test without this message.
        const bool connected = QTest::qWaitFor(
            [this] { return m_instance->search().isConnected(); }, ConnectionWaitMs);
        QVERIFY2(connected,
                 qPrintable(searchReport() + boxes.join(QLatin1Char('\n')) + serverLog()));
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
    }

    // Where the window instance's search stands: its window's title says
    // whether it found the port, and the handshake's side.
    QString searchReport() {
        const AppState& state = m_instance->state();
        // HandshakeFirst stays 0 until the cable test has decided it.
        return QStringLiteral("no connection after %1 s; window copy: \"%2\", port %3, %4\n")
            .arg(ConnectionWaitMs / 1000)
            .arg(m_instance->searchWindow().windowTitle())
            .arg(state.PortBase, 0, 16)
            .arg(state.HandshakeFirst ? QStringLiteral("asks first")
                                      : QStringLiteral("does not ask first"));
    }

    // What the serving instance wrote to its standard error so far.
    QString serverLog() {
        if (m_server) m_log += QString::fromLocal8Bit(m_server->readAllStandardError());
        return m_log;
    }

    std::unique_ptr<QTemporaryDir> m_cableFolder;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<WindowInstance> m_instance;
    QString m_log;
};

}  // namespace tandrel
