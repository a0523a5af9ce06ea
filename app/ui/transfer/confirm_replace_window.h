#pragma once
// The window `ConfirmReplaceXfer`: may the file that exists at the
// destination be replaced by the one being sent or fetched? It shows both
// files' size and date, marks which of them is on this PC and which on the
// other, and answers Yes, Yes To All, No, No To All or Cancel. Closed by its
// frame or by Esc it answers Cancel.

#include <QDialog>

#include "app/core/transfer_session_state.h"

namespace tandrel {

struct AppState;
struct ReplaceQuestion;
class ToolTips;

class ConfirmReplaceWindow : public QDialog {
    Q_OBJECT
  public:
    // Centred on `owner` (the Transfer window).
    ConfirmReplaceWindow(AppState& state, ToolTips& tips, const ReplaceQuestion& question,
                         QWidget* owner);

    // Shows the window modally and returns the answer.
    ReplaceAnswer ask();
    ReplaceAnswer answer() const { return m_answer; }

  private:
    void buildControls(AppState& state, ToolTips& tips, const ReplaceQuestion& question);

    ReplaceAnswer m_answer = ReplaceAnswer::Cancel;
};

}  // namespace tandrel
