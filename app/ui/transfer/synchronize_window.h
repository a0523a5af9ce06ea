#pragma once
// The window `Synchronize`: small, on top of the main window and not
// modal. While it is open both lists are tinted, pointing at a file
// previews what a synchronization does with it (the verdict and an arrow),
// and its button brings the two shown folders up to date in both
// directions. It closes itself after a synchronization.

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QTreeWidget>

#include "app/transfer/folder_sync.h"
#include "app/ui/kit/open_forms.h"

class QLabel;
class QPushButton;
class QTreeWidgetItem;

namespace tandrel {

struct AppState;
class ToolTips;
class TransferPanes;

class SynchronizeWindow : public QDialog, public SyncDisplay {
    Q_OBJECT
  public:
    // `lvLocal` and `lvRemote` are the main window's lists, which `panes` shows.
    SynchronizeWindow(AppState& state, ToolTips& tips, TransferPanes& panes, QTreeWidget* lvLocal,
                      QTreeWidget* lvRemote, QWidget* main);
    ~SynchronizeWindow() override;

    void showAction(const QString& text) override;
    void showDirection(int direction) override;

    // The Synchronize button: both passes, the result box, then the window closes.
    void synchronize();
    // The preview for the pointer at `pos` in the viewport of `list`.
    void preview(QTreeWidget* list, const QPoint& pos);
    // Esc: as Cancel.
    void reject() override;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void place(QWidget* main);
    void tint(const QColor& colour);
    void clearSelections();
    void cancel();
    void showDefinition();
    const SyncMatch& match();

    AppState& m_state;
    ToolTips& m_tips;
    TransferPanes& m_panes;
    QTreeWidget* m_local;
    QTreeWidget* m_remote;
    QPointer<QTreeWidget> m_localAlive, m_remoteAlive;
    QLabel* m_definition = nullptr;
    QLabel* m_action = nullptr;
    QLabel* m_direction = nullptr;
    QPixmap m_arrowDown, m_arrowUp;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_synchronize = nullptr;
    bool m_running = false;
    bool m_closing = false;
    bool m_placed = false;  // after a synchronization: the system's colour
    // The lists as last matched; made again when either list changes.
    bool m_matchStale = true;
    SyncMatch m_match;
    std::vector<ListedFile> m_localFiles, m_remoteFiles;
    // The Send commands and the lists ask whether this window is open.
    OpenForm m_open{this};
};

// The arrow of a direction (1 "ArrowDn.Ico", -1 "ArrowUp.Ico") from the
// program's folder, or beside the program; a null icon when neither has it.
QString arrowIconPath(const AppState& state, int direction);

}  // namespace tandrel
