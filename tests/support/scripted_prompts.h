#pragma once
// Prompts for tests: records the boxes the user would have seen and answers
// them from a script.

#include <deque>
#include <functional>
#include <vector>

#include <QString>

#include "app/core/user_prompts.h"

namespace tandrel::test {

struct ShownBox {
    QString text;
    QString title;
    MsgButtons buttons;
    MsgIcon icon;
};

class ScriptedPrompts : public UserPrompts {
  public:
    // Answers for the next message boxes, in order; when none is left a box
    // takes OK, Cancel or No.
    std::deque<MsgAnswer> answers;
    std::vector<ShownBox> boxes;
    int slowPanelShown = 0;
    bool slowPanel = false;
    int eventRuns = 0;
    // Runs whenever pending events would run (to press Stop, for example).
    std::function<void()> onProcessEvents;
    bool mainReady = true;
    bool busy = false;
    bool present = true;  // attended(): a person would press Stop

    MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon) override {
        boxes.push_back({text, title, buttons, icon});
        if (!answers.empty()) {
            const MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
        if (buttons == MsgButtons::YesNo) return MsgAnswer::No;
        return MsgAnswer::Cancel;
    }
    void showSlowPanel() override {
        ++slowPanelShown;
        slowPanel = true;
    }
    void hideSlowPanel() override { slowPanel = false; }
    bool slowPanelShowing() const override { return slowPanel; }
    void processEvents() override {
        ++eventRuns;
        if (onProcessEvents) onProcessEvents();
    }
    void setMainReady(bool ready) override { mainReady = ready; }
    void setBusyPointer(bool b) override { busy = b; }
    bool busyPointer() const override { return busy; }
    bool attended() const override { return present; }
};

}  // namespace tandrel::test
