#pragma once
// The main window, form Main: the Local and Remote panes with their trees
// and lists, the splitter bars, the status bar, the menus and the four
// context menus. The trees and lists are filled and handled by their own
// controllers; the window lays them out, offers the commands and makes sure
// that only one command runs at a time.
//
// Commands whose work lives elsewhere are announced by commandRequested(),
// inside the command guard: a slot connected to it runs as the command, and
// no other command starts until it returns.

#include <memory>
#include <optional>

#include <QMainWindow>
#include <QPoint>
#include <QSize>

#include "app/core/menu_command.h"
#include "app/core/view_state.h"
#include "app/files/context_menu_rules.h"
#include "app/frame/settings_file.h"
#include "app/ui/kit/command_guard.h"

class QLabel;
class QMenu;
class QTimer;
class QTreeWidget;

namespace tandrel {

struct AppState;
class MainMenus;
class PaneArea;
class ToolTips;
class WindowPrompts;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Becomes the copy's prompts (state.prompts()) while it lives.
    explicit MainWindow(AppState& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The four views: tvLocal, lvLocal, tvRemote, lvRemote.
    QTreeWidget* localTree() const;
    QTreeWidget* localList() const;
    QTreeWidget* remoteTree() const;
    QTreeWidget* remoteList() const;
    QTreeWidget* tree(Side side) const;
    QTreeWidget* list(Side side) const;

    // The one guard of every user command; the views' controllers run the
    // clicks that list a folder in a CommandGuard::Scope of it.
    CommandGuard& commandGuard() { return m_guard; }
    WindowPrompts& prompts() { return *m_prompts; }

    // The window as the settings file keeps it: its place and size with the
    // frame, the splitters as fractions of it, the lists' column widths and
    // the switches of the Settings menu.
    MainWindowSettings windowSettings() const;
    void applyWindowSettings(const MainWindowSettings& settings);

    // The check marks of the Settings menu.
    bool confirmDelete() const;
    bool confirmOverwrite() const;
    bool toolTipsDisabled() const;
    void setConfirmDelete(bool on);
    void setConfirmOverwrite(bool on);
    void setToolTipsDisabled(bool on);
    // The copy's tooltips, for the windows that show tips.
    ToolTips& toolTips() const { return *m_toolTips; }

    // ApplyLanguage: Qt's own words, the check marks of the Language
    // Support menu, the captions of every menu, the column headers, the
    // pane labels, the slow panel, the title and the status bar, from
    // state.LanguageCode.
    void applyLanguage();

    // A menu item or a menu by name (zLocalFiles_Send, zLocalSubs, ...).
    QAction* menuItem(const QString& name) const;
    QAction* menuItem(MenuCommand command) const;
    QMenu* menu(const QString& name) const;

    // UpdateLocalFilesMenu and the three others: the items' enabled states
    // and captions from the selections, path labels and clipboard.
    void updateContextMenu(ContextMenu which);
    // Updates the menu and pops it up at `globalPos`; refused while a
    // command runs. The views' context-menu requests come here by
    // themselves (a tree's after tmrLocalSubsPopup / tmrRemoteSubsPopup).
    void popupContextMenu(ContextMenu which, const QPoint& globalPos);

  signals:
    // A command whose work lives outside the window: a menu item's, or
    // NewUsers for the F2 key.
    void commandRequested(tandrel::MenuCommand command);
    // F1: the help key was pressed over the window.
    void helpKeyPressed();
    // The language was applied; windows that follow it at once take their
    // texts again (the connection search window).
    void languageApplied();
    // The window is closing for good: save the settings and shut down.
    void closing();

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildStatusBar();
    void connectViewState();
    void connectMenus();
    void connectViews();
    void connectKeys();
    void updateTitle();
    void groupLanguageItems();
    void updateLanguageItems();
    void restateStatus();
    QString statusOfPanes() const;
    Side statusSide() const;
    void showStatus(int panel, const QString& text);
    void menuOpened(QMenu* menu);
    void menuClosed();
    void itemChosen(QAction* item);
    bool chooseLanguage(const QAction* item);
    void viewMenuRequested(QTreeWidget* view, const QPoint& at);
    void closeWhenIdle();
    MenuContext menuContext(Side side) const;
    void fitFrame();

    AppState& m_state;
    CommandGuard m_guard;
    // Made before the panes, whose controls it watches.
    std::unique_ptr<ToolTips> m_toolTips;
    PaneArea* m_panes = nullptr;
    std::unique_ptr<MainMenus> m_menus;
    std::unique_ptr<WindowPrompts> m_prompts;
    QLabel* m_panel2 = nullptr;
    QTimer* m_localSubsPopup = nullptr;
    QTimer* m_remoteSubsPopup = nullptr;
    QPoint m_localSubsAt;
    QPoint m_remoteSubsAt;
    QTimer* m_closeWhenIdle = nullptr;
    // The window size a layout asked for while the frame was not known yet
    // (before the window system framed the window): the frame is taken
    // off the client once it is.
    std::optional<QSize> m_frameSizeWanted;
    // The view whose mouse press was refused: its release is refused too.
    QObject* m_refusedPress = nullptr;
};

}  // namespace tandrel
