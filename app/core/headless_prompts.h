#pragma once
// The prompts of a copy without windows (--serve, tdclient): message boxes
// go to standard error and take their safe answer (Cancel, No, OK); nobody
// presses the slow panel's buttons, so the copy counts as unattended.

#include "app/core/user_prompts.h"

namespace tandrel {

class ViewState;

class HeadlessPrompts : public UserPrompts {
  public:
    MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon) override;
    void showSlowPanel() override { m_slowPanel = true; }
    void hideSlowPanel() override { m_slowPanel = false; }
    bool slowPanelShowing() const override { return m_slowPanel; }
    void processEvents() override;
    void setMainReady(bool) override {}
    void setBusyPointer(bool busy) override { m_busy = busy; }
    bool busyPointer() const override { return m_busy; }
    bool attended() const override { return false; }

  private:
    bool m_slowPanel = false;
    bool m_busy = false;
};

// Writes the status notes worth a line ("Corrupt packet - Resending") to
// standard error, each once until the text changes.
void logStatusTexts(ViewState& views);

}  // namespace tandrel
