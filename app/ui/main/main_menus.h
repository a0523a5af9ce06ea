#pragma once
// The menus of the main window: File, Tools, Settings and Help on the menu
// bar, and the two edit menus that stay off the bar and hold the four
// context menus. Every item carries its name as objectName and takes its
// caption from the language file.

#include <array>
#include <initializer_list>
#include <map>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>

#include "app/core/menu_command.h"
#include "app/files/context_menu_rules.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tandrel {

struct AppState;

class MainMenus {
  public:
    // Builds the menus as children of `window`, the bar's into `bar`.
    MainMenus(QWidget* window, QMenuBar* bar);

    QAction* item(const QString& name) const;
    QAction* item(MenuCommand command) const;
    QMenu* menu(const QString& name) const;
    QMenu* contextMenu(ContextMenu which) const;

    // The menus of the menu bar, File to Help.
    const QList<QMenu*>& barMenus() const { return m_barMenus; }
    // Every item that acts when chosen (submenus excluded).
    const QList<QAction*>& items() const { return m_items; }
    // The language items, in the order of languageItems().
    const QList<QAction*>& languageActions() const { return m_languages; }

    // The captions of every menu and item from the language in use.
    void applyTexts(const AppState& state) const;

  private:
    struct TextSource {
        QAction* action;
        QByteArray section;
        QByteArray key;
    };

    // A menu whose caption is the text of its own name in section "Menus".
    QMenu* addMenu(QWidget* parent, const QString& name);
    QMenu* addSubmenu(QMenu* parent, const QString& name);
    // The item of `command`, with its row's name, caption and check mark.
    QAction* addItem(QMenu* menu, MenuCommand command);
    // Groups of items, a separator between two groups.
    void addGroups(QMenu* menu, std::initializer_list<std::initializer_list<MenuCommand>> groups);
    void buildFileMenu(QWidget* window, QMenuBar* bar);
    void buildToolsAndSettings(QWidget* window, QMenuBar* bar);
    void buildHelpMenu(QWidget* window, QMenuBar* bar);
    void buildContextMenus(QWidget* window);

    std::map<QString, QAction*> m_itemsByName;
    std::array<QAction*, MenuCommandCount> m_itemsByCommand{};
    std::map<QString, QMenu*> m_menusByName;
    std::vector<TextSource> m_texts;
    QList<QMenu*> m_barMenus;
    QList<QAction*> m_items;
    QList<QAction*> m_languages;
};

}  // namespace tandrel
