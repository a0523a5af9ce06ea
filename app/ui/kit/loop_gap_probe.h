#pragma once
// How long the window's event loop goes without running, for the
// benchmarks: with TANDREL_LOOP_GAPS set in the environment, a 10 ms timer
// notes the longest time between two of its ticks and writes it on standard
// error once a second ("Tandrel: longest event loop gap 12 ms"). Without
// the variable nothing is made.

class QObject;

namespace tandrel {

// Starts the probe, a child of `parent`, when the environment asks for it.
void startLoopGapProbe(QObject* parent);

}  // namespace tandrel
