#pragma once
// The window `FindConnection`: while the connection search runs it says what
// a connection needs and shows the progress on each port; "more info" opens
// `NoLink`. It closes once the two instances know each other, and opens again
// when the search starts over.

#include <QDialog>
#include <QVector>

class QLabel;

namespace tandrel {

struct AppState;
class ConnectionSearch;

class FindConnectionWindow : public QDialog {
    Q_OBJECT
  public:
    static constexpr int Rows = 6;

    FindConnectionWindow(AppState& state, ConnectionSearch& search, QWidget* main);

    // Windows that step aside while NoLink is open (the About window).
    void setAboutWindow(QWidget* about) { m_about = about; }

    // The texts of the language in use, at once (after a language switch).
    void applyTexts();

  private:
    void load();
    void place();
    void showProgress(int index, const QString& text);
    void moveMarker(int index);
    void portFound(int index);
    void showNoLink();

    AppState& m_state;
    QWidget* m_main;
    QWidget* m_about = nullptr;
    QVector<QLabel*> m_markers;   // shpTry(1..6)
    QVector<QLabel*> m_ports;     // lblLPT(1..6)
    QVector<QLabel*> m_progress;  // lblProgress(1..6)
    QLabel* m_more;
    bool m_found = false;  // the caption names the port found
};

}  // namespace tandrel
