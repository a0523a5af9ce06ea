/*
 * Asks the desktop over D-Bus to inhibit the screen saver and later withdraws that request.
 * switchOff keeps the cookie and the object path that answered, and restore sends the cookie back
 * to that same path. The destructor calls restore before it drops a private connection, because
 * the call still needs it.
 */
#include "app/frame/screen_saver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>

namespace tandrel {
namespace {

const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Interface = QStringLiteral("org.freedesktop.ScreenSaver");
// Desktops publish the service at one of these paths, or at both.
const QStringList ObjectPaths{QStringLiteral("/org/freedesktop/ScreenSaver"),
                              QStringLiteral("/ScreenSaver")};
// A service that hangs must not hold up the start or the end of the program.
constexpr int CallTimeoutMs = 1000;

QDBusConnection busFor(const QString& name) {
    // An empty name means no private connection was made, so the shared session bus is used.
    return name.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(name);
}

}  // namespace

ScreenSaverSwitch::ScreenSaverSwitch(QString busAddress) : m_busAddress(std::move(busAddress)) {
    if (m_busAddress.isEmpty()) return;
    // The object's address in hexadecimal keeps the names of live objects apart.
    m_connection = QStringLiteral("tandrel-screensaver-%1").arg(quintptr(this), 0, 16);
    QDBusConnection::connectToBus(m_busAddress, m_connection);
}

ScreenSaverSwitch::~ScreenSaverSwitch() {
    restore();
    if (!m_connection.isEmpty()) QDBusConnection::disconnectFromBus(m_connection);
}

bool ScreenSaverSwitch::switchOff() {
    if (m_off) return true;
    QDBusConnection bus = busFor(m_connection);
    if (!bus.isConnected()) return false;
    for (const QString& path : ObjectPaths) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(Service, path, Interface, QStringLiteral("Inhibit"));
        call << QStringLiteral("Tandrel") << QStringLiteral("Files are moving over the cable");
        const QDBusMessage reply = bus.call(call, QDBus::Block, CallTimeoutMs);
        // An error or a timeout moves on to the next path; only a reply with exactly one argument
        // is taken as the cookie.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) continue;
        m_cookie = reply.arguments().front().toUInt();
        m_objectPath = path;
        m_off = true;
        return true;
    }
    return false;
}

void ScreenSaverSwitch::restore() {
    if (!m_off) return;
    // Cleared before the call, so a failed call is not repeated by the destructor.
    m_off = false;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, m_objectPath, Interface,
                                                       QStringLiteral("UnInhibit"));
    call << m_cookie;
    busFor(m_connection).call(call, QDBus::Block, CallTimeoutMs);
}

}  // namespace tandrel
