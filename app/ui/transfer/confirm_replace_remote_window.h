#pragma once
// The window `ConfirmReplaceRemote`: may the peer replace a file of its own
// by the one it is pasting? It shows both files' size and date and answers
// Yes, Yes To All, No or Cancel. Closed by its frame or by Esc it answers Yes.

#include "app/transfer/peer_paste.h"

class QWidget;

namespace tandrel {

struct AppState;
class ToolTips;

// Shows the window modally, centred on `main`, and returns the answer.
RemoteReplaceAnswer askRemoteReplace(AppState& state, ToolTips& tips,
                                     const RemoteReplaceQuestion& q, QWidget* main);

}  // namespace tandrel
