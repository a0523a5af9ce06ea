#pragma once
// sync: the program's synchronization of two folders, one of each side:
// every file on one side only, or newer there by more than two seconds,
// is copied to the other side; subfolders are not looked at and nothing
// is deleted. The preview lists what a run would copy and copies nothing.

#include <QString>

namespace tandrel {

struct AppState;

// `local` and `remote` are Windows paths, the local one of this side's
// drive map. The exit status: 0 only when every file chosen was copied.
int synchronizeFolders(AppState& state, const QString& local, const QString& remote);
int previewSynchronization(AppState& state, const QString& local, const QString& remote);

}  // namespace tandrel
