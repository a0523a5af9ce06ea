#pragma once
// The screen saver stays off while the program runs, through the desktop's
// screen saver service (org.freedesktop.ScreenSaver on the session bus).
// Where no such service answers, nothing is switched and nothing is said.

#include <cstdint>

#include <QString>

namespace tandrel {

class ScreenSaverSwitch {
  public:
    // `busAddress` empty: the session bus.
    explicit ScreenSaverSwitch(QString busAddress = {});
    // Whatever was switched off comes back on.
    ~ScreenSaverSwitch();
    ScreenSaverSwitch(const ScreenSaverSwitch&) = delete;
    ScreenSaverSwitch& operator=(const ScreenSaverSwitch&) = delete;

    // Asks the service to hold the screen saver off; false when there is no
    // bus or no service that grants it.
    bool switchOff();
    // Lets the screen saver run again (nothing when it was not switched off).
    void restore();
    bool isOff() const { return m_off; }

  private:
    QString m_busAddress;
    QString m_connection;  // the bus connection's name
    QString m_objectPath;  // where the service answered
    uint32_t m_cookie = 0;
    bool m_off = false;
};

}  // namespace tandrel
