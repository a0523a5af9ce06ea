#pragma once
// The boxes the engine shows while a command runs, remembered so that the
// command can say why it ended. A script has nobody to answer a question:
// the prompts underneath take the safe answer (No, Cancel), and the engine
// then ends quietly where a person would have said so.

#include <vector>

#include "app/core/user_prompts.h"

namespace tandrel {

struct AppState;

class BoxRecorder : public UserPrompts {
  public:
    // Stands in for the state's prompts until it goes.
    explicit BoxRecorder(AppState& state);
    ~BoxRecorder() override;
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon) override;
    void showSlowPanel() override { m_inner.showSlowPanel(); }
    void hideSlowPanel() override { m_inner.hideSlowPanel(); }
    bool slowPanelShowing() const override { return m_inner.slowPanelShowing(); }
    void processEvents() override { m_inner.processEvents(); }
    void setMainReady(bool ready) override { m_inner.setMainReady(ready); }
    void setBusyPointer(bool busy) override { m_inner.setBusyPointer(busy); }
    bool busyPointer() const override { return m_inner.busyPointer(); }
    bool attended() const override { return m_inner.attended(); }

    struct Declined {
        QString text;    // on one line; empty when no question was declined
        QString answer;  // "No" or "Cancel"
    };
    // The last question that was answered No or Cancel.
    Declined lastDeclined() const;
    // The last box of any kind, on one line; empty when none was shown.
    QString lastText() const;

  private:
    struct Box {
        QString text;
        QString declinedAs;  // "No" or "Cancel" for a question so answered
    };

    AppState& m_state;
    UserPrompts& m_inner;
    std::vector<Box> m_boxes;
};

}  // namespace tandrel
