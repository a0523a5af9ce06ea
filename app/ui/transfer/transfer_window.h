#pragma once
// The window `Transfer` of one transfer session: the two folders, the file
// in hand, its action, the bytes left with a progress bar, the speed, the
// time left, the three counters and the Stop button. The session runs
// inside it, from a timer tick after the window is shown, and the window
// closes when the session returns.

#include <cstdint>
#include <functional>

#include <QDialog>

#include "app/transfer/transfer_display.h"

class QLabel;
class QPushButton;
class QTimer;

namespace tandrel {

struct AppState;
class ElidingLabel;
class ProgressBar;
class ToolTips;

class TransferWindow : public QDialog, public TransferDisplay {
    Q_OBJECT
  public:
    // `send`: local to remote; `move`: the clipboard holds a cut.
    TransferWindow(AppState& state, ToolTips& tips, bool send, bool move,
                   const QString& sourceFolder, const QString& destinationFolder, QWidget* main);

    // Shows the window modally, runs `work` from the first tick of tmrStart
    // and closes the window when it returns.
    void runSession(std::function<void()> work);

    void showFile(const QString& name, const QString& fileOfN) override;
    void showAction(const QString& text) override;
    void showBytes(const QString& bytesLeft, int64_t done, int64_t total) override;
    void showSpeed(const QString& text) override;
    void showTimeLeft(const QString& text) override;
    void showCounters(int transfers, int overwrites, int skips) override;
    void setStopEnabled(bool enabled) override;
    ReplaceAnswer askReplace(const ReplaceQuestion& question) override;

    // Esc and the frame's close button: a Stop while the session runs.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls(bool send);
    void showProgress();
    void stop();
    void startTick();

    AppState& m_state;
    ToolTips& m_tips;
    std::function<void()> m_work;
    bool m_pending = false;  // from runSession until the work returned
    int64_t m_done = 0, m_total = 0;

    ElidingLabel* m_sourcePath = nullptr;
    ElidingLabel* m_destinationPath = nullptr;
    ElidingLabel* m_fileName = nullptr;
    QLabel* m_fileOfN = nullptr;
    ElidingLabel* m_action = nullptr;
    QLabel* m_bytesLeft = nullptr;
    ProgressBar* m_progress = nullptr;
    QLabel* m_speed = nullptr;
    QLabel* m_timeLeft = nullptr;
    QLabel* m_transfers = nullptr;
    QLabel* m_overwrites = nullptr;
    QLabel* m_skips = nullptr;
    QPushButton* m_stop = nullptr;
    QTimer* m_start = nullptr;
};

}  // namespace tandrel
