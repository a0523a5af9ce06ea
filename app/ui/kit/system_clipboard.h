#pragma once
// The desktop's clipboard as other programs use it for files: a Copy or Cut
// in the local pane offers the files there too (`text/uri-list`, and
// `x-special/gnome-copied-files` saying whether they are cut), and files
// another program put there may be pasted into the remote pane. What this
// program instance put there itself is not another program's: it carries a
// mark of this process.

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

namespace tandrel {

struct AppState;

// Offers `windowsPaths` (this PC's items, in the link's code page) on the
// desktop's clipboard, as cut when `cut`. Items the drive map cannot name
// are left out.
void offerFilesOnSystemClipboard(const AppState& state,
                                 const std::vector<std::string>& windowsPaths, bool cut);

// The absolute native paths of the local files another program put on the
// clipboard; empty when it holds none, or holds what this instance put there.
QStringList outsideFilesOnSystemClipboard();

// Empties the clipboard when it still holds what this instance offered (a cut
// that a paste has carried out).
void withdrawOwnSystemClipboard();

// The Windows path (link's code page) of a native path under the deepest
// drive whose folder holds it; false when no drive holds it or a name on the
// way cannot be written in the code page.
bool windowsPathOfNative(const AppState& state, const QString& nativePath,
                         std::string& windowsPath);

}  // namespace tandrel
