#pragma once
// The window `TransferLog`: the log of the last transfer as the program
// folder holds it, or a note that there is none yet. A log too long for
// the text box is cut with a line saying so.

#include <optional>

#include <QDialog>

class QPlainTextEdit;

namespace tandrel {

struct AppState;

class TransferLogWindow : public QDialog {
    Q_OBJECT
  public:
    // The most characters the text box takes before the rest is left out.
    static constexpr int TextLimit = 50001;

    TransferLogWindow(AppState& state, QWidget* main);

  private:
    // The text to show; nothing when there is no log.
    std::optional<QString> readLog(AppState& state) const;

    QPlainTextEdit* m_text = nullptr;
};

}  // namespace tandrel
