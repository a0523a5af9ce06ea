#pragma once
// The slow-operation panel (picSlow): when the peer is slow to answer it
// comes up in the middle of the active window with Stop and Continue. It
// lives on no window while it is not needed.

#include <QFrame>

class QLabel;
class QPushButton;

namespace tandrel {

struct AppState;

class SlowPanel : public QFrame {
    Q_OBJECT
  public:
    explicit SlowPanel(AppState& state);

    // Puts the panel on `window` (centred, a little above the middle) and
    // shows it; takes it off again.
    void showOn(QWidget* window);
    void takeOff();
    bool showing() const { return isVisible(); }
    // Takes the texts of the language in use again.
    void applyTexts();

  private:
    // Stop ends the exchange and the transfer file with it; Continue lets the
    // wait start counting again.
    void stop();
    void carryOn();

    AppState& m_state;
    QLabel* m_text;
    QPushButton* m_stop;
    QPushButton* m_continue;
};

}  // namespace tandrel
