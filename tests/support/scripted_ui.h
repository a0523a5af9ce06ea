#pragma once
// A user interface for tests: records what the user would have seen and
// answers message boxes from a script.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QString>

#include "app/core/user_interface.h"

namespace tandrel::test {

struct ShownBox {
    QString text;
    QString title;
    MsgButtons buttons;
    MsgIcon icon;
};

class ScriptedUi : public UserInterface {
  public:
    // Answers for the next message boxes, in order; when none is left a box
    // takes OK, Cancel or No.
    std::deque<MsgAnswer> answers;
    std::vector<ShownBox> boxes;
    std::vector<QString> statusTexts;  // every non-empty text of panel 2, in order
    int slowPanelShown = 0;
    bool slowPanel = false;
    int eventRuns = 0;
    // Runs whenever pending events would run (to press Stop, for example).
    std::function<void()> onProcessEvents;
    bool mainReady = true;
    bool busy = false;
    std::vector<std::pair<char, QString>> remoteDriveTexts;  // in order
    std::map<char, QString> driveTexts;                      // local drive nodes, latest
    QString localPathLabel = QStringLiteral("<unset>");
    int panesReset = 0;
    int busyWindowShown = 0;
    int searchRequests = 0;
    int connections = 0;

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
    void setStatusText(int, const QString& text) override {
        if (!text.isEmpty()) statusTexts.push_back(text);
    }
    void processEvents() override {
        ++eventRuns;
        if (onProcessEvents) onProcessEvents();
    }
    void setMainReady(bool ready) override { mainReady = ready; }
    void setBusyPointer(bool b) override { busy = b; }
    bool busyPointer() const override { return busy; }
    void setRemoteDriveText(char letter, const QString& text) override {
        remoteDriveTexts.emplace_back(letter, text);
    }
    void setLocalDriveText(char letter, const QString& text) override { driveTexts[letter] = text; }
    QString localDriveText(char letter) const override {
        const auto it = driveTexts.find(letter);
        return it != driveTexts.end() ? it->second
                                      : QStringLiteral("(%1)").arg(QLatin1Char(letter));
    }
    int localDriveHasChildren(char) const override { return -1; }
    void resetPanes() override { ++panesReset; }
    void showBusyWindow() override { ++busyWindowShown; }
    void closeNewUsersWindow() override {}
    void closeNoLinkWindow() override {}
    void connectionSearchRequested() override { ++searchRequests; }
    void peerConnected() override { ++connections; }
    void setLocalPathLabel(const QString& path) override { localPathLabel = path; }

    bool sawStatus(const QString& text) const {
        for (const QString& s : statusTexts)
            if (s == text) return true;
        return false;
    }
};

}  // namespace tandrel::test
