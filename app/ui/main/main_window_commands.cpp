// The main window's commands: the menus and context menus, the keys of the
// form, the guard that lets one command run at a time, and closing.

#include <optional>

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/ui/kit/menu_command_table.h"
#include "app/ui/kit/open_forms.h"
#include "app/ui/kit/system_clipboard.h"
#include "app/ui/kit/tree_images.h"
#include "app/ui/main/language_menu.h"
#include "app/ui/main/main_menus.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/tree_nodes.h"

namespace tandrel {
namespace {

constexpr ContextMenu AllContextMenus[] = {ContextMenu::LocalFolders, ContextMenu::LocalFiles,
                                           ContextMenu::RemoteFolders, ContextMenu::RemoteFiles};

Side sideOf(ContextMenu menu) {
    return menu == ContextMenu::LocalFolders || menu == ContextMenu::LocalFiles ? Side::Local
                                                                                : Side::Remote;
}

// While a command runs the menus offer nothing but Close.
void offerItems(QMenu* menu, const QAction* close, bool available) {
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            offerItems(action->menu(), close, available);
        } else if (!action->isSeparator() && action != close) {
            action->setEnabled(available);
        }
    }
}

// The command an item of the table gives; none for a language item.
std::optional<MenuCommand> commandOf(const QAction* item) {
    bool isCommand = false;
    const int value = item->data().toInt(&isCommand);
    if (!isCommand) return std::nullopt;
    return static_cast<MenuCommand>(value);
}

}  // namespace

void MainWindow::connectMenus() {
    for (QAction* item : m_menus->items())
        connect(item, &QAction::triggered, this, [this, item] { itemChosen(item); });
    for (QMenu* barMenu : m_menus->barMenus()) {
        connect(barMenu, &QMenu::aboutToShow, this, [this, barMenu] { menuOpened(barMenu); });
        connect(barMenu, &QMenu::aboutToHide, this, &MainWindow::menuClosed);
    }
    for (const ContextMenu which : AllContextMenus) {
        QMenu* context = m_menus->contextMenu(which);
        connect(context, &QMenu::aboutToShow, this, [this] { m_state.MenuOpen = true; });
        connect(context, &QMenu::aboutToHide, this, &MainWindow::menuClosed);
    }
}

// An open menu keeps the order listener from polling (OpenMenuIndex).
void MainWindow::menuOpened(QMenu* barMenu) {
    m_state.MenuOpen = true;
    if (barMenu == m_menus->menu(QStringLiteral("zFile"))) updateLanguageItems();
    offerItems(barMenu, m_menus->item(MenuCommand::Close), m_guard.idle());
}

void MainWindow::menuClosed() {
    m_state.MenuOpen = false;
}

void MainWindow::itemChosen(QAction* item) {
    const std::optional<MenuCommand> chosen = commandOf(item);
    if (chosen == MenuCommand::Close) {
        close();
        return;
    }
    CommandGuard::Scope command(m_guard);
    if (!command) {
        // A refused check item keeps its mark as it was; a refused language
        // item leaves the mark on the language in use.
        if (!chosen) {
            updateLanguageItems();
        } else if (item->isCheckable()) {
            item->setChecked(!item->isChecked());
        }
        return;
    }
    if (!chosen) {
        chooseLanguage(item);
        return;
    }
    // The Settings switches are their check marks.
    if (menuCommandRow(*chosen).checkable) return;
    emit commandRequested(*chosen);
}

bool MainWindow::chooseLanguage(const QAction* item) {
    const qsizetype at = m_menus->languageActions().indexOf(item);
    if (at < 0) return false;
    m_state.LanguageCode = std::string(languageItems()[static_cast<size_t>(at)].code);
    applyLanguage();
    return true;
}

void MainWindow::connectViews() {
    m_localSubsPopup = new QTimer(this);
    m_localSubsPopup->setObjectName(QStringLiteral("tmrLocalSubsPopup"));
    m_remoteSubsPopup = new QTimer(this);
    m_remoteSubsPopup->setObjectName(QStringLiteral("tmrRemoteSubsPopup"));
    for (QTimer* timer : {m_localSubsPopup, m_remoteSubsPopup}) {
        timer->setInterval(100);
        timer->setSingleShot(true);
    }
    connect(m_localSubsPopup, &QTimer::timeout, this,
            [this] { popupContextMenu(ContextMenu::LocalFolders, m_localSubsAt); });
    connect(m_remoteSubsPopup, &QTimer::timeout, this,
            [this] { popupContextMenu(ContextMenu::RemoteFolders, m_remoteSubsAt); });
    for (const Side side : {Side::Local, Side::Remote}) {
        for (QTreeWidget* view : {tree(side), list(side)}) {
            view->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(view, &QWidget::customContextMenuRequested, this,
                    [this, view](const QPoint& at) { viewMenuRequested(view, at); });
            view->installEventFilter(this);
            view->viewport()->installEventFilter(this);
        }
        list(side)->header()->viewport()->installEventFilter(this);
    }
}

// A list's menu comes up at once; a tree's a moment later, once the tree
// has settled its selection after the click.
void MainWindow::viewMenuRequested(QTreeWidget* view, const QPoint& at) {
    if (!m_guard.idle()) return;
    const QPoint global = view->viewport()->mapToGlobal(at);
    if (view == localList()) {
        popupContextMenu(ContextMenu::LocalFiles, global);
    } else if (view == remoteList()) {
        popupContextMenu(ContextMenu::RemoteFiles, global);
    } else if (view == localTree()) {
        m_localSubsAt = global;
        m_localSubsPopup->start();
    } else {
        m_remoteSubsAt = global;
        m_remoteSubsPopup->start();
    }
}

MenuContext MainWindow::menuContext(Side side) const {
    MenuContext context;
    for (const QTreeWidgetItem* node : tree(side)->selectedItems()) {
        const int image = FolderNodes::image(node);
        if (image == TreeImage::ClosedFolder || image == TreeImage::OpenFolder)
            context.folderSelected = true;
        // A network drive counts as neither.
        if (image >= TreeImage::Removable && image <= TreeImage::CdRom)
            context.driveSelected = true;
    }
    context.selectedFiles = static_cast<int>(list(side)->selectedItems().size());
    context.listedFiles = list(side)->topLevelItemCount();
    context.localPath = m_state.views.pathLabel(Side::Local);
    context.remotePath = m_state.views.pathLabel(Side::Remote);
    context.clipboard = m_state.lstClipBoard;
    context.synchronizeOpen = FormIsLoaded(QStringLiteral("Synchronize"));
    context.outsideFiles = side == Side::Remote && m_state.lstClipBoard.empty() &&
                           !outsideFilesOnSystemClipboard().isEmpty();
    return context;
}

void MainWindow::updateContextMenu(ContextMenu which) {
    for (const MenuItemRule& rule : contextMenuRules(which, menuContext(sideOf(which)))) {
        QAction* item = m_menus->item(rule.command);
        item->setEnabled(rule.enabled);
        if (!rule.captionKey.isEmpty())
            item->setText(GetText(m_state, "Menus", rule.captionKey.toStdString()));
    }
}

void MainWindow::popupContextMenu(ContextMenu which, const QPoint& globalPos) {
    if (!m_guard.idle()) return;
    updateContextMenu(which);
    m_menus->contextMenu(which)->popup(globalPos);
}

void MainWindow::connectKeys() {
    // The form sees these keys before its controls do.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (m_guard.idle()) emit helpKeyPressed();
    });
    auto* newUsers =
        new QShortcut(QKeySequence(menuCommandRow(MenuCommand::NewUsers).shortcut), this);
    connect(newUsers, &QShortcut::activated, this, [this] {
        CommandGuard::Scope command(m_guard);
        if (command) emit commandRequested(MenuCommand::NewUsers);
    });
}

// While a command runs the views take no clicks and no keys: a click that
// lists a folder, a key that deletes, a context menu would all start a
// second command inside the first one's waits.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m_guard.idle()) break;
            m_refusedPress = watched;
            return true;
        case QEvent::MouseButtonRelease:
            if (watched != m_refusedPress) break;
            m_refusedPress = nullptr;
            return true;
        case QEvent::KeyPress:
        case QEvent::ContextMenu:
            if (!m_guard.idle()) return true;
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Closing while a command runs stops it; the window closes once the
// command has unwound.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_guard.idle()) {
        m_state.work.requestStop();
        m_closeWhenIdle->start();
        event->ignore();
        return;
    }
    m_closeWhenIdle->stop();
    emit closing();
    QMainWindow::closeEvent(event);
}

void MainWindow::closeWhenIdle() {
    if (!m_guard.idle()) {
        // A later exchange of the same command runs on a token of its own.
        m_state.work.requestStop();
        return;
    }
    m_closeWhenIdle->stop();
    close();
}

}  // namespace tandrel
