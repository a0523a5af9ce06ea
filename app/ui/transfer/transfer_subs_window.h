#pragma once
// The window `TransferSubs` of a folder copy: which folder is copied, from
// where to where, its number and the number of folders. It stands above
// the `Transfer` window that each folder's session opens beneath it. The
// copy runs from the tick of tmrTransfer once the window is shown, and the
// window closes when it returns.

#include <functional>

#include <QDialog>

#include "app/transfer/folder_copy.h"

class QLabel;
class QTimer;

namespace tandrel {

struct AppState;
class ElidingLabel;

class TransferSubsWindow : public QDialog, public FolderCopyDisplay {
    Q_OBJECT
  public:
    TransferSubsWindow(AppState& state, const FolderCopyRequest& request,
                       const FolderCopyPlan& plan, QWidget* main);

    // Shows the window modally and runs `work` from the tick of tmrTransfer.
    void runCopy(std::function<void()> work);

    void showFolderNumber(int number) override;

    // Esc and the frame's close button: a Stop while the copy runs.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls(const FolderCopyRequest& request, const FolderCopyPlan& plan);
    void placeAbove(QWidget* main);
    void tick();

    AppState& m_state;
    std::function<void()> m_work;
    bool m_pending = false;
    QLabel* m_number = nullptr;
    QTimer* m_timer = nullptr;
};

}  // namespace tandrel
