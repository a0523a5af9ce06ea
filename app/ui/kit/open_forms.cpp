#include "app/ui/kit/open_forms.h"

#include <algorithm>
#include <vector>

#include <QEvent>
#include <QWidget>

namespace tandrel {
namespace {

// The windows of every program instance in this process, as the desktop shows
// them all alike. Only the windows' own thread reaches it.
std::vector<const QWidget*>& openWindows() {
    static std::vector<const QWidget*> windows;
    return windows;
}

void enter(const QWidget* window) {
    std::vector<const QWidget*>& windows = openWindows();
    if (std::find(windows.begin(), windows.end(), window) == windows.end())
        windows.push_back(window);
}

void leave(const QWidget* window) {
    std::erase(openWindows(), window);
}

}  // namespace

OpenForm::OpenForm(QWidget* window) : m_window(window) {
    enter(window);
    window->installEventFilter(this);
}

OpenForm::~OpenForm() {
    leave(m_window);
}

// A close that goes through hides the window; one the window refused does
// not. A hide the desktop makes (minimizing) leaves the form open.
bool OpenForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        if (event->type() == QEvent::Show) enter(m_window);
        if (event->type() == QEvent::Hide && !event->spontaneous()) leave(m_window);
    }
    return QObject::eventFilter(watched, event);
}

bool FormIsLoaded(const QString& name) {
    const std::vector<const QWidget*>& windows = openWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [&name](const QWidget* window) { return window->objectName() == name; });
}

}  // namespace tandrel
