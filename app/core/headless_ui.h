#pragma once
// The user interface of a copy without windows (--serve): message boxes go
// to standard error and take their safe answer (Cancel, No, OK); nobody
// presses the slow panel's buttons.

#include <QString>

#include "app/core/user_interface.h"

namespace tandrel {

class HeadlessUi : public UserInterface {
  public:
    MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon) override;
    void showSlowPanel() override { m_slowPanel = true; }
    void hideSlowPanel() override { m_slowPanel = false; }
    bool slowPanelShowing() const override { return m_slowPanel; }
    void setStatusText(int panel, const QString& text) override;
    void processEvents() override;
    void setMainReady(bool) override {}
    void setBusyPointer(bool busy) override { m_busy = busy; }
    bool busyPointer() const override { return m_busy; }
    void setRemoteDriveText(char, const QString&) override {}
    void setLocalDriveText(char, const QString&) override {}
    QString localDriveText(char letter) const override;
    int localDriveHasChildren(char) const override { return -1; }
    void resetPanes() override {}
    void showBusyWindow() override {}
    void closeNewUsersWindow() override {}
    void closeNoLinkWindow() override {}
    void connectionSearchRequested() override {}
    void peerConnected() override {}
    void setLocalPathLabel(const QString&) override {}

  private:
    bool m_slowPanel = false;
    bool m_busy = false;
    QString m_lastStatus;
};

}  // namespace tandrel
