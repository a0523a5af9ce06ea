#pragma once
// The window `Busy`: while the peer works on this PC it says so, and hides a
// second after the last order served.

#include <QTimer>
#include <QWidget>

namespace tandrel {

struct AppState;

class BusyWindow : public QWidget {
    Q_OBJECT
  public:
    BusyWindow(AppState& state, QWidget* main);

    // An order is being served: show (again) for a second.
    void orderServed();

  private:
    QWidget* m_main;
    QTimer* m_unload;  // tmrUnload
};

}  // namespace tandrel
