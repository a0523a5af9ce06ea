#pragma once
// The display of a session that nobody watches (a script's copy): it shows
// nothing and gives one fixed answer to the overwrite question.

#include "app/transfer/transfer_display.h"

namespace tandrel {

class QuietDisplay : public TransferDisplay {
  public:
    explicit QuietDisplay(ReplaceAnswer answer = ReplaceAnswer::YesToAll) : m_answer(answer) {}

    void showFile(const QString&, const QString&) override {}
    void showAction(const QString&) override {}
    void showBytes(const QString&, int64_t, int64_t) override {}
    void showSpeed(const QString&) override {}
    void showTimeLeft(const QString&) override {}
    void showCounters(int, int, int) override {}
    void setStopEnabled(bool) override {}
    ReplaceAnswer askReplace(const ReplaceQuestion&) override { return m_answer; }

  private:
    ReplaceAnswer m_answer;
};

}  // namespace tandrel
