#pragma once
// The log of the last transfer, "~Tandrel.Log" in the program folder: a
// session line, then one line per file handled. A session (or a whole
// folder copy) rewrites it from the start. A log that cannot be written
// never stops a transfer.

#include <cstdio>
#include <string>

#include <QString>

#include "app/transfer/transfer_texts.h"

namespace tandrel {

struct AppState;

class TransferLog {
  public:
    explicit TransferLog(AppState& state) : m_state(state) {}
    ~TransferLog() { close(); }
    TransferLog(const TransferLog&) = delete;
    TransferLog& operator=(const TransferLog&) = delete;

    // Closes any log still open, creates the file anew and writes the
    // session line; false when the file could not be created.
    bool start();
    // One file's line; `direction` 1 is a send, -1 a fetch, 0 none.
    // `note` (what went wrong) follows the line's ending in brackets.
    void line(const QString& name, const QString& sourceFolder, const QString& destinationFolder,
              int direction, FileActionCode action, const QString& actionText,
              const QString& note = {});
    // Opens the log the last start() began, to add lines after its own;
    // false when it cannot be opened.
    bool resume();
    void close();
    bool failed() const { return m_failed; }

  private:
    void write(const std::string& bytes);

    AppState& m_state;
    std::FILE* m_file = nullptr;
    bool m_failed = false;
};

// The log's name in the program folder.
inline constexpr const char* TransferLogName = "~Tandrel.Log";

// The line of one file, without its CR LF.
QString transferLogLine(const QString& name, const QString& sourceFolder,
                        const QString& destinationFolder, int direction, FileActionCode action,
                        const QString& actionText, const QString& note = {});

}  // namespace tandrel
