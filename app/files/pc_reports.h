#pragma once
// Reports about this PC itself: the free space of a local drive, and the
// time information a peer asks for (order 72).

#include <cstdint>
#include <string>

namespace tandrel {

struct AppState;

// The free bytes available on a local drive; 0 when its space cannot be
// read (not ready, no medium, not mapped).
uint64_t driveFreeBytes(const AppState& state, char driveLetter);

// Order 72's answer: the local date and time (short date, time), "*", the
// standard-time name of the time zone; in the link's code page.
std::string timeInformation(const AppState& state);

}  // namespace tandrel
