/*
 * Writes the transfer log: a session heading, then one line of text per file handled. start() or
 * resume() opens the file, line() formats and appends an entry, and close() ends the session. All
 * of them share m_file, which is null while no log is open, and m_failed, which collects write and
 * close errors until the next opening resets it.
 */
#include "app/transfer/transfer_log.h"

#include "app/core/app_state.h"
#include "app/core/program_files.h"
#include "platform/file_time.h"
#include "platform/local_time_text.h"

namespace tandrel {
namespace {

QString endingOf(FileActionCode action) {
    switch (action) {
        case FileActionCode::NewFile:
            return QStringLiteral(", Transferred");
        case FileActionCode::Overwrite:
            return QStringLiteral(", Overwritten");
        default:
            return QStringLiteral(", Skipped");
    }
}

// Texts of an older program are read as what they meant.
QString loggedAction(const QString& text) {
    // Matched as a substring, so any text around the old phrase is dropped along with it.
    if (text.contains(QLatin1String("File Doesn't Exist"))) return QStringLiteral("New file");
    if (text.contains(QLatin1String("Overwrite Older"))) return QStringLiteral("Older");
    return text;
}

}  // namespace

// For direction 1, a.txt from C:\A to D:\B as a new file gives "a.txt, To REMOTE PC, C:\A to D:\B,
// New file, Transferred". Direction -1 prints destinationFolder first, and any other value leaves
// out both folders.
QString transferLogLine(const QString& name, const QString& sourceFolder,
                        const QString& destinationFolder, int direction, FileActionCode action,
                        const QString& actionText, const QString& note) {
    QString line = name;
    if (direction == 1)
        line += QStringLiteral(", To REMOTE PC, ") + sourceFolder + QStringLiteral(" to ") +
                destinationFolder;
    if (direction == -1)
        line += QStringLiteral(", To LOCAL PC, ") + destinationFolder + QStringLiteral(" to ") +
                sourceFolder;
    line += QStringLiteral(", ") + loggedAction(actionText) + endingOf(action);
    if (!note.isEmpty()) line += QStringLiteral(" (") + note + QLatin1Char(')');
    return line;
}

bool TransferLog::start() {
    // Closing first keeps an already open log from leaking its handle. Its close error is then
    // overwritten by the result of the new opening.
    close();
    const QString path = programFilePath(m_state, QString::fromLatin1(TransferLogName));
    // "wb" discards the earlier log, whereas resume() uses "ab" to add to it. Binary mode matters
    // because text mode on Windows would put another carriage return before each newline.
    m_file = std::fopen(path.toLocal8Bit().constData(), "wb");
    m_failed = m_file == nullptr;
    if (m_failed) return false;
    const QString now = localDateTimeText(localFileTime(currentFileTime()));
    // The extra carriage return is part of the session line.
    write(" Session Start: " + m_state.codePage.fromUnicode(now) + "\r\r\n");
    // False can also mean that the heading failed to write; the file is then still open and line()
    // keeps trying.
    return !m_failed;
}

bool TransferLog::resume() {
    close();
    const QString path = programFilePath(m_state, QString::fromLatin1(TransferLogName));
    m_file = std::fopen(path.toLocal8Bit().constData(), "ab");
    m_failed = m_file == nullptr;
    return !m_failed;
}

void TransferLog::line(const QString& name, const QString& sourceFolder,
                       const QString& destinationFolder, int direction, FileActionCode action,
                       const QString& actionText, const QString& note) {
    // With no open log the entry is dropped silently and m_failed is left as it is.
    if (!m_file) return;
    write(m_state.codePage.fromUnicode(transferLogLine(name, sourceFolder, destinationFolder,
                                                       direction, action, actionText, note)) +
          "\r\n");
}

// Needs an open m_file, which both callers ensure. A short write marks the log as failed but does
// not close it.
void TransferLog::write(const std::string& bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) m_failed = true;
}

void TransferLog::close() {
    if (!m_file) return;
    // Buffered bytes may reach the disk only now, so a full disk can first show up here. The
    // handle is cleared even on failure, because a stream must not be used after fclose.
    if (std::fclose(m_file) != 0) m_failed = true;
    m_file = nullptr;
}

}  // namespace tandrel
