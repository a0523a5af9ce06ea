#pragma once
// The window `NewUsers` ("New Users - Tips"): three hints for a first run,
// and a box that keeps it from opening at start-up. F2 opens it again.
// Closing it writes the box's state to the settings file; an order from the
// peer closes it.

#include <QDialog>

class QCheckBox;

namespace tandrel {

struct AppState;

class NewUsersWindow : public QDialog {
    Q_OBJECT
  public:
    // `showAtStart` is the setting as read: the box is ticked when it is off.
    NewUsersWindow(AppState& state, bool showAtStart, QWidget* main);

    bool showAtStart() const;

  protected:
    void done(int result) override;

  private:
    AppState& m_state;
    QCheckBox* m_chk;
};

}  // namespace tandrel
