#pragma once
// What the cable test has seen arriving on one port: which of the peer's
// values 1 to 8 came in on the status lines.

#include <array>

#include <QString>

namespace tandrel {

class PortRecord {
  public:
    // A status read: the peer's data bits 0 to 3 arrive on status bits 3 to 6,
    // so its value is (status div 8) mod 16. Values 1 to 8 are marked seen;
    // anything else marks nothing. True when the value was new.
    bool record(int status);

    // The peer wrote all of 1 to 4 here: the cable is on this port.
    bool found() const;
    int distinct() const { return m_distinct; }
    // The progress label: one "I" for every two distinct values seen.
    QString progressText() const;

  private:
    std::array<bool, 9> m_seen{};
    int m_distinct = 0;
};

}  // namespace tandrel
