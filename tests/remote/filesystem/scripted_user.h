#pragma once
// The user as the file-system tests see it: message boxes answered from a
// script and recorded, drive node texts, the local path label and the status
// bar kept for the test to read.

#include <deque>
#include <map>
#include <vector>

#include <QString>

#include "app/frame/user_interface.h"

namespace tandrel::test {

struct Box {
    QString text;
    QString title;
    MsgButtons buttons;
    MsgIcon icon;
};

class ScriptedUser : public UserInterface {
  public:
    std::deque<MsgAnswer> answers;  // then Cancel, or OK for a box with OK only
    std::vector<Box> boxes;
    std::map<char, QString> driveTexts;
    std::vector<QString> statusTexts;
    QString localPathLabel = QStringLiteral("<unset>");

    MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon) override {
        boxes.push_back({text, title, buttons, icon});
        if (answers.empty()) return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
        const MsgAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void setLocalDriveText(char letter, const QString& text) override { driveTexts[letter] = text; }
    QString localDriveText(char letter) const override {
        const auto it = driveTexts.find(letter);
        return it != driveTexts.end() ? it->second
                                      : QStringLiteral("(%1)").arg(QLatin1Char(letter));
    }
    void setStatusText(int panel, const QString& text) override {
        if (panel == 2) statusTexts.push_back(text);
    }
    void setLocalPathLabel(const QString& path) override { localPathLabel = path; }

    void showSlowPanel() override {}
    void hideSlowPanel() override {}
    bool slowPanelShowing() const override { return false; }
    void processEvents() override {}
    void setMainReady(bool) override {}
    void setBusyPointer(bool) override {}
    bool busyPointer() const override { return false; }
    void setRemoteDriveText(char, const QString&) override {}
    int localDriveHasChildren(char) const override { return -1; }
    void resetPanes() override {}
    void showBusyWindow() override {}
    void closeNewUsersWindow() override {}
    void closeNoLinkWindow() override {}
    void connectionSearchRequested() override {}
    void peerConnected() override {}
};

}  // namespace tandrel::test
