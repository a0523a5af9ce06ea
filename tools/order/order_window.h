#pragma once
// The order form: what to ask a shop for, what does not work, the wiring of
// the cable as a table, and how to check a cable with a continuity tester.
// Copy puts the whole form on the clipboard as plain text; Close or Escape
// closes the window.

#include <QDialog>

#include "order_texts.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tandrel {

struct AppState;

class OrderWindow : public QDialog {
    Q_OBJECT

  public:
    explicit OrderWindow(const AppState& state, QWidget* parent = nullptr);

    // The form as it goes to the clipboard.
    QString formText() const;

  private:
    QWidget* buildAdvice();
    QWidget* buildWiring();
    QWidget* buildButtons();
    void fillPinTable();
    void copyForm();

    OrderTexts m_texts;
    QTableWidget* m_grdPins = nullptr;
    QLabel* m_lblCopied = nullptr;
    QPushButton* m_cmdCopy = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

}  // namespace tandrel
