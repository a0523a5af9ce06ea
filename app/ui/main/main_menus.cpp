#include "app/ui/main/main_menus.h"
#include "app/ui/kit/menu_command_table.h"

#include <string_view>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/core/language_texts.h"
#include "app/ui/main/language_menu.h"

namespace tandrel {
namespace {

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

}  // namespace

MainMenus::MainMenus(QWidget* window, QMenuBar* bar) {
    buildFileMenu(window, bar);
    buildToolsAndSettings(window, bar);
    buildHelpMenu(window, bar);
    buildContextMenus(window);
}

QMenu* MainMenus::addMenu(QWidget* parent, const QString& name) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(name);
    m_menusByName[name] = menu;
    m_texts.push_back({menu->menuAction(), "Menus", name.toLatin1()});
    return menu;
}

QMenu* MainMenus::addSubmenu(QMenu* parent, const QString& name) {
    QMenu* menu = addMenu(parent, name);
    parent->addMenu(menu);
    return menu;
}

QAction* MainMenus::addItem(QMenu* menu, MenuCommand command) {
    const MenuCommandRow& row = menuCommandRow(command);
    const QString name = menuItemName(command);
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    action->setCheckable(row.checkable);
    // The click finds its command here (MainWindow::itemChosen).
    action->setData(static_cast<int>(command));
    m_itemsByName[name] = action;
    m_itemsByCommand[static_cast<size_t>(command)] = action;
    m_items.push_back(action);
    m_texts.push_back({action, QByteArray(row.section.data(), qsizetype(row.section.size())),
                       QByteArray(row.key.data(), qsizetype(row.key.size()))});
    return action;
}

void MainMenus::addGroups(QMenu* menu,
                          std::initializer_list<std::initializer_list<MenuCommand>> groups) {
    bool first = true;
    for (const auto& group : groups) {
        if (!first) menu->addSeparator();
        first = false;
        for (const MenuCommand command : group) addItem(menu, command);
    }
}

void MainMenus::buildFileMenu(QWidget* window, QMenuBar* bar) {
    QMenu* file = addMenu(window, QStringLiteral("zFile"));
    m_barMenus.push_back(file);
    bar->addMenu(file);
    QMenu* lang = addSubmenu(file, QStringLiteral("zLang"));
    addItem(lang, MenuCommand::AboutLanguage);
    lang->addSeparator();
    for (const LanguageItem& language : languageItems()) {
        // Each language names itself; the caption is the same in every language.
        QAction* action = lang->addAction(QString::fromUtf8(language.caption));
        const QString name =
            QString::fromLatin1(language.name.data(), static_cast<qsizetype>(language.name.size()));
        action->setObjectName(name);
        action->setCheckable(true);
        m_itemsByName[name] = action;
        m_items.push_back(action);
        m_languages.push_back(action);
    }
    file->addSeparator();
    addItem(file, MenuCommand::Close);
}

void MainMenus::buildToolsAndSettings(QWidget* window, QMenuBar* bar) {
    using C = MenuCommand;
    QMenu* tools = addMenu(window, QStringLiteral("zTools"));
    m_barMenus.push_back(tools);
    bar->addMenu(tools);
    addGroups(tools, {{C::DriveSpace, C::Log}});

    QMenu* settings = addMenu(window, QStringLiteral("zSettings"));
    m_barMenus.push_back(settings);
    bar->addMenu(settings);
    addGroups(settings, {{C::ConfirmDelete, C::ConfirmOverwrite, C::DisableToolTips}});
}

void MainMenus::buildHelpMenu(QWidget* window, QMenuBar* bar) {
    using C = MenuCommand;
    QMenu* help = addMenu(window, QStringLiteral("zHelp"));
    m_barMenus.push_back(help);
    bar->addMenu(help);
    addGroups(help, {{C::Method, C::TransferSpeed, C::TransferSystemFiles, C::TransferApplications,
                      C::LongFileNames}});
    help->addSeparator();
    QMenu* cable = addSubmenu(help, QStringLiteral("zCable"));
    addGroups(cable, {{C::AboutCable, C::GetCable}, {C::OrderCable}});
    help->addSeparator();
    addGroups(help, {{C::Ask, C::Update}, {C::About}});
}

// The edit menus are never on the bar: they only hold the context menus.
void MainMenus::buildContextMenus(QWidget* window) {
    using C = MenuCommand;
    QMenu* editLocal = addMenu(window, QStringLiteral("zEditLocal"));
    addGroups(addSubmenu(editLocal, contextMenuName(ContextMenu::LocalFolders)),
              {{C::LocalFoldersSend, C::LocalFoldersRefresh},
               {C::LocalFoldersCut, C::LocalFoldersCopy, C::LocalFoldersPaste},
               {C::LocalFoldersDelete, C::LocalFoldersRename, C::LocalFoldersNew},
               {C::LocalFoldersProperties}});
    addGroups(
        addSubmenu(editLocal, contextMenuName(ContextMenu::LocalFiles)),
        {{C::LocalFilesOpen, C::LocalFilesSend, C::LocalFilesSynchronize, C::LocalFilesRefresh},
         {C::LocalFilesCut, C::LocalFilesCopy, C::LocalFilesPaste},
         {C::LocalFilesDelete, C::LocalFilesRename, C::LocalFilesSelectAll},
         {C::LocalFilesProperties}});
    QMenu* editRemote = addMenu(window, QStringLiteral("zEditRemote"));
    addGroups(addSubmenu(editRemote, contextMenuName(ContextMenu::RemoteFolders)),
              {{C::RemoteFoldersSend, C::RemoteFoldersRefresh},
               {C::RemoteFoldersCut, C::RemoteFoldersCopy, C::RemoteFoldersPaste},
               {C::RemoteFoldersDelete, C::RemoteFoldersRename, C::RemoteFoldersNew}});
    addGroups(addSubmenu(editRemote, contextMenuName(ContextMenu::RemoteFiles)),
              {{C::RemoteFilesSend, C::RemoteFilesSynchronize, C::RemoteFilesRefresh},
               {C::RemoteFilesCut, C::RemoteFilesCopy, C::RemoteFilesPaste},
               {C::RemoteFilesDelete, C::RemoteFilesRename, C::RemoteFilesSelectAll}});
}

QAction* MainMenus::item(const QString& name) const {
    const auto it = m_itemsByName.find(name);
    return it == m_itemsByName.end() ? nullptr : it->second;
}

QAction* MainMenus::item(MenuCommand command) const {
    return m_itemsByCommand[static_cast<size_t>(command)];
}

QMenu* MainMenus::menu(const QString& name) const {
    const auto it = m_menusByName.find(name);
    return it == m_menusByName.end() ? nullptr : it->second;
}

QMenu* MainMenus::contextMenu(ContextMenu which) const {
    return menu(contextMenuName(which));
}

void MainMenus::applyTexts(const AppState& state) const {
    for (const TextSource& source : m_texts)
        source.action->setText(GetText(state, view(source.section), view(source.key)));
}

}  // namespace tandrel
