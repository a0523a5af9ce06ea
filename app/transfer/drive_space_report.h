#pragma once
// The drive space report: the free space of every drive of both PCs.

#include <functional>

#include <QString>

#include "app/transfer/remote_file_info.h"

namespace tandrel {

struct AppState;

// Sends order 44 for one drive letter and waits; `stopped` when the
// exchange did not complete (Stop, or the link failed).
using AskPeerFreeSpace = std::function<PeerReply(char driveLetter)>;

// The text of the drive space box: "Local PC...", a line per local drive
// (six blanks, letter, " - ", size text), an empty line, "Remote PC...",
// a line per remote drive; lines end with a carriage return. Asking stops
// at the first exchange that does not complete, or when the work that
// runs was stopped, and the text shows what was gathered.
QString driveSpaceReport(const AppState& state, const AskPeerFreeSpace& ask);

}  // namespace tandrel
