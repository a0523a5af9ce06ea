#pragma once
// FormIsLoaded: whether a window of that name is open. Windows carry their
// form's name as objectName; a window that others ask about holds an
// OpenForm, which keeps it in the registry of open forms from its making
// until it is closed (or destroyed unclosed), and again while shown anew.

#include <QObject>
#include <QString>

class QWidget;

namespace tandrel {

class OpenForm : public QObject {
  public:
    explicit OpenForm(QWidget* window);
    ~OpenForm() override;
    OpenForm(const OpenForm&) = delete;
    OpenForm& operator=(const OpenForm&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_window;
};

bool FormIsLoaded(const QString& name);

}  // namespace tandrel
