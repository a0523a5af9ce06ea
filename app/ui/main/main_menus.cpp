#include "app/ui/main/main_menus.h"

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
    // The edit menus are never on the bar: they only hold the context menus.
    QMenu* editLocal = addMenu(window, QStringLiteral("zEditLocal"));
    buildFoldersMenu(editLocal, true);
    buildFilesMenu(editLocal, true);
    QMenu* editRemote = addMenu(window, QStringLiteral("zEditRemote"));
    buildFoldersMenu(editRemote, false);
    buildFilesMenu(editRemote, false);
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

QAction* MainMenus::addItem(QMenu* menu, const QString& name, const QByteArray& key,
                            const QByteArray& section) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    m_itemsByName[name] = action;
    m_items.push_back(action);
    m_texts.push_back({action, section, key});
    return action;
}

void MainMenus::buildFileMenu(QWidget* window, QMenuBar* bar) {
    QMenu* file = addMenu(window, QStringLiteral("zFile"));
    m_barMenus.push_back(file);
    bar->addMenu(file);
    QMenu* lang = addSubmenu(file, QStringLiteral("zLang"));
    addItem(lang, QStringLiteral("zAboutLang"), "zAboutLang");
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
    addItem(file, QStringLiteral("zClose"), "Close", "Buttons");
}

void MainMenus::buildToolsAndSettings(QWidget* window, QMenuBar* bar) {
    QMenu* tools = addMenu(window, QStringLiteral("zTools"));
    m_barMenus.push_back(tools);
    bar->addMenu(tools);
    addItem(tools, QStringLiteral("zDriveSpace"), "zDriveSpace");
    addItem(tools, QStringLiteral("zLog"), "zLog");

    QMenu* settings = addMenu(window, QStringLiteral("zSettings"));
    m_barMenus.push_back(settings);
    bar->addMenu(settings);
    for (const char* name : {"zConfirmDelete", "zConfirmOW", "zDisableToolTips"})
        addItem(settings, QLatin1String(name), name)->setCheckable(true);
}

void MainMenus::buildHelpMenu(QWidget* window, QMenuBar* bar) {
    QMenu* help = addMenu(window, QStringLiteral("zHelp"));
    m_barMenus.push_back(help);
    bar->addMenu(help);
    for (const char* name : {"zMethod", "zTransferSpeed", "zTransSysFiles", "zTransApps", "zLFNs"})
        addItem(help, QLatin1String(name), name);
    help->addSeparator();
    QMenu* cable = addSubmenu(help, QStringLiteral("zCable"));
    for (const char* name : {"zAboutCable", "zGetCable"}) addItem(cable, QLatin1String(name), name);
    cable->addSeparator();
    addItem(cable, QStringLiteral("zOrderCable"), "zOrderCable");
    help->addSeparator();
    addItem(help, QStringLiteral("zAsk"), "zAsk");
    addItem(help, QStringLiteral("zUpdate"), "zUpdate");
    help->addSeparator();
    addItem(help, QStringLiteral("zAbout"), "zAbout");
}

void MainMenus::buildFoldersMenu(QMenu* edit, bool local) {
    const QString name = local ? QStringLiteral("zLocalSubs") : QStringLiteral("zRemoteSubs");
    QMenu* menu = addSubmenu(edit, name);
    const auto item = [&](const char* suffix, const QByteArray& key) {
        return addItem(menu, name + QLatin1Char('_') + QLatin1String(suffix), key);
    };
    item("Send", (name + QStringLiteral("_Send")).toLatin1());
    item("Refresh", "Subs_Refresh1");
    menu->addSeparator();
    item("Cut", "Cut");
    item("Copy", "Copy");
    item("Paste", "Paste");
    menu->addSeparator();
    item("Delete", "Subs_Delete");
    item("Rename", "Subs_Rename");
    item("New", "Subs_New");
    if (local) {
        menu->addSeparator();
        item("Properties", "zLocalSubs_Properties");
    }
}

void MainMenus::buildFilesMenu(QMenu* edit, bool local) {
    const QString name = local ? QStringLiteral("zLocalFiles") : QStringLiteral("zRemoteFiles");
    QMenu* menu = addSubmenu(edit, name);
    const auto item = [&](const char* suffix, const QByteArray& key) {
        return addItem(menu, name + QLatin1Char('_') + QLatin1String(suffix), key);
    };
    if (local) item("Open", "zLocalFiles_Open");
    item("Send", (name + QStringLiteral("_Send1")).toLatin1());
    item("Synchronize", "Files_Synchronize");
    item("Refresh", "Files_Refresh");
    menu->addSeparator();
    item("Cut", "Cut");
    item("Copy", "Copy");
    item("Paste", "Paste");
    menu->addSeparator();
    item("Delete", "Files_Delete");
    item("Rename", "Files_Rename");
    item("SelectAll", "Files_SelectAll");
    if (local) {
        menu->addSeparator();
        item("Properties", "zLocalFiles_Properties");
    }
}

QAction* MainMenus::item(const QString& name) const {
    const auto it = m_itemsByName.find(name);
    return it == m_itemsByName.end() ? nullptr : it->second;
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
