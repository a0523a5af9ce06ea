/*
 * Collects the distinct values read from one port and judges from them whether the peer is there.
 */
#include "app/connect/port_record.h"

namespace tandrel {

bool PortRecord::record(int status) {
    const int value = (status / 8) % 16;
    // Status 24 gives 24 / 8 = 3; the range check also keeps the index inside m_seen.
    if (value < 1 || value > 8 || m_seen[static_cast<size_t>(value)]) return false;
    m_seen[static_cast<size_t>(value)] = true;
    ++m_distinct;
    return true;
}

bool PortRecord::found() const {
    return m_seen[1] && m_seen[2] && m_seen[3] && m_seen[4];
}

QString PortRecord::progressText() const {
    return QString(m_distinct / 2, QLatin1Char('I'));
}

}  // namespace tandrel
