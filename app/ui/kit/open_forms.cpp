#include "app/ui/kit/open_forms.h"

#include <QApplication>
#include <QWidget>

namespace tandrel {

bool FormIsLoaded(const QString& name) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (window->objectName() == name) return true;
    }
    return false;
}

}  // namespace tandrel
