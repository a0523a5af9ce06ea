#pragma once
// Reports about the PCs themselves: the free space of every drive of both
// PCs, and this PC's time information (order 72).

#include <cstdint>
#include <functional>
#include <string>

#include <QString>

#include "app/remote/remote_file_info.h"

namespace tandrel {

struct AppState;

// The free bytes available on a local drive; 0 when its space cannot be
// read (not ready, no medium, not mapped).
uint64_t driveFreeBytes(const AppState& state, char driveLetter);

// Order 72's answer: the local date and time (short date, time), "*", the
// standard-time name of the time zone; in the link's code page.
std::string TimeInformation(const AppState& state);

// Sends order 44 for one drive letter and waits; `stopped` when the
// exchange did not complete (Stop, or the link failed).
using AskPeerFreeSpace = std::function<PeerReply(char driveLetter)>;

// The text of the drive space box: "Local PC...", a line per local drive
// (six blanks, letter, " - ", size text), an empty line, "Remote PC...",
// a line per remote drive; lines end with a carriage return. Asking stops
// at the first exchange that does not complete, or when StopRequested is
// set, and the text shows what was gathered.
QString DriveSpaceReport(const AppState& state, const AskPeerFreeSpace& ask);

}  // namespace tandrel
