/*
 * One object runs two timers: the fast one keeps the longest gap between its ticks, the slow one
 * prints that maximum and clears it. Both run in the loop being measured, so a blocked loop delays
 * the tick and shows as a long gap.
 */
#include "app/ui/kit/loop_gap_probe.h"

#include <algorithm>
#include <cstdio>

#include <QElapsedTimer>
#include <QObject>
#include <QTimerEvent>

namespace tandrel {
namespace {

class LoopGapProbe : public QObject {
  public:
    explicit LoopGapProbe(QObject* parent)
        : QObject(parent),
          m_tick(startTimer(10, Qt::PreciseTimer)),
          m_report(startTimer(1000, Qt::PreciseTimer)) {
        m_since.start();
    }

  protected:
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() == m_tick) {
            // restart() returns the milliseconds since the last tick and begins anew; an
            // undisturbed loop gives about 10.
            m_longest = std::max(m_longest, m_since.restart());
        } else if (event->timerId() == m_report) {
            std::fprintf(stderr, "Tandrel: longest event loop gap %lld ms\n",
                         static_cast<long long>(m_longest));
            m_longest = 0;
        }
    }

  private:
    const int m_tick;
    const int m_report;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

}  // namespace

void startLoopGapProbe(QObject* parent) {
    // A variable set to an empty value counts as unset.
    if (!qEnvironmentVariableIsEmpty("TANDREL_LOOP_GAPS")) new LoopGapProbe(parent);
}

}  // namespace tandrel
