#pragma once
// Sessions of many files of 1 KB sent, against the bare exchanges of the
// same files measured between their stretches (stretch_clock.h): one with
// a display that shows nothing (--files), one through the windows, all the
// local list's files selected, the Send item, the Transfer window
// (--window-files); each with this process's peak memory and the heap it
// keeps per file as the session goes, against what a list item takes.

#include "transfer_run.h"

namespace tandrel::bench {

// Prints the figures; false when a session or a bare exchange failed or a
// stop came.
bool manyFileSessions(Run& run);

}  // namespace tandrel::bench
