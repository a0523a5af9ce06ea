#pragma once
// Whether the serving instance checks every file end to end, for a client that
// skipped the connection search and so the handshake that tells.

#include <QList>
#include <QStringList>

namespace tandrel {

struct AppState;

// True when one of the commands moves file contents.
bool movesFiles(const QList<QStringList>& commands);

// Asks the peer's connection info (Hello, as a refresh of the remote drives
// does) and notes whether it offers file digests. A peer that does not
// answer leaves the files unchecked; the commands then meet its silence.
void learnWhetherPeerChecksFiles(AppState& state);

}  // namespace tandrel
