#pragma once
// A main window of its own for each window test: a copy whose program
// folder is a temporary folder named "pc1" that holds the English texts,
// and the helpers that drive the window's menus the way a person does.

#include <memory>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/ui/main/main_window.h"

namespace tandrel::test {

struct MainWindowFixture {
    MainWindowFixture() {
        folder = QDir(temp.path()).filePath(QStringLiteral("pc1"));
        QDir().mkpath(folder);
        QFile::copy(QStringLiteral(TANDREL_SOURCE_DIR "/lang/TextENU.Ini"),
                    QDir(folder).filePath(QStringLiteral("TextENU.Ini")));
        state = std::make_unique<AppState>();
        state->programFolder = folder;
        state->LanguageCode = "ENU";
        window = std::make_unique<MainWindow>(*state);
        window->show();
        QApplication::setActiveWindow(window.get());
        // The window laid out as a person first sees it.
        exposed = QTest::qWaitForWindowExposed(window.get());
    }
    ~MainWindowFixture() {
        window.reset();
        state.reset();
    }

    QTemporaryDir temp;
    QString folder;
    std::unique_ptr<AppState> state;
    std::unique_ptr<MainWindow> window;
    bool exposed = false;
};

// The menu that popped up last, once it shows.
inline QMenu* shownMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Clicks an item of a menu that shows; a submenu's item opens the submenu.
inline bool clickItem(QMenu* menu, QAction* item) {
    if (!menu || !item || !menu->isVisible()) return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    return true;
}

// Opens a menu of the menu bar by a click on its title.
inline QMenu* openBarMenu(MainWindow& window, const QString& name) {
    QMenu* menu = window.menu(name);
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    return menu->isVisible() ? menu : nullptr;
}

// Chooses an item of a menu-bar menu, through the submenus on the way
// (zFile, zLang, zDanish), as a person does with the mouse.
inline bool chooseFromMenuBar(MainWindow& window, const QStringList& path) {
    QMenu* menu = openBarMenu(window, path.first());
    for (int i = 1; menu && i < path.size(); ++i) {
        const bool last = i == path.size() - 1;
        QMenu* submenu = last ? nullptr : window.menu(path[i]);
        QAction* item = last ? window.menuItem(path[i]) : submenu->menuAction();
        if (!clickItem(menu, item)) return false;
        if (last) return true;
        // A submenu opens on the click, or a moment after it.
        menu = QTest::qWaitFor([submenu] { return submenu->isVisible(); }) ? submenu : nullptr;
    }
    return false;
}

// The view's context-menu request at `at`, as a right click makes it.
inline void requestContextMenu(QTreeWidget* view, const QPoint& at) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
}

}  // namespace tandrel::test
