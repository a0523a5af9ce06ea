/*
 * Shows a saved log in a modal, read-only dialog that fills itself while it is constructed. The
 * constructor builds the controls, calls readLog() once and picks the text: the log, a text saying
 * there is none, or either of these under a note that the log was not written. readLog() takes the
 * raw bytes, cuts them with nextLine(), decodes them line by line through the state's code page
 * and ends each line with LineEnd.
 */
#include "app/ui/transfer/transfer_log_window.h"

#include <string_view>

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/program_files.h"
#include "app/transfer/transfer_log.h"

namespace tandrel {
namespace {

const QString LineEnd = QStringLiteral("\r\n");

// The hourglass for as long as the log is read.
struct WaitCursor {
    // Override cursors stack, so the destructor takes back just this one, whichever return
    // readLog() leaves by.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The next line of `bytes` from `position`, which moves past its end: a CR,
// a LF or a CR LF. The session line's extra CR makes an empty line of its own.
std::string_view nextLine(std::string_view bytes, size_t& position) {
    const size_t start = position;
    const size_t end = bytes.find_first_of("\r\n", start);
    // The last line may lack a line end; position then equals the size, which ends the caller's
    // loop. For a, CR, LF, b the first call returns a and leaves position at 3, the second returns
    // b and leaves it at 4.
    if (end == std::string_view::npos) {
        position = bytes.size();
        return bytes.substr(start);
    }
    position = end + 1;
    if (bytes[end] == '\r' && position < bytes.size() && bytes[position] == '\n') ++position;
    return bytes.substr(start, end - start);
}

}  // namespace

TransferLogWindow::TransferLogWindow(AppState& state, QWidget* main)
    : QDialog(main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TransferLog"));
    setModal(true);
    setWindowTitle(GetText(state, "TransferLog", "Caption"));

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txt"));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* close = new QPushButton(GetText(state, "Buttons", "Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(close);
    buttonRow->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_text, 1);
    outer->addLayout(buttonRow);

    const std::optional<QString> log = readLog(state);
    QString text = log ? *log : GetText(state, "Text", "No Log");
    // Whatever the file holds is not the last transfer's whole log.
    if (state.transfer.logFailed) text = GetText(state, "Text", "Log Not Written") + LineEnd + text;
    m_text->setPlainText(text);
    close->setFocus();

    resize(QSize(fontMetrics().averageCharWidth() * 100, fontMetrics().height() * 26));
    // Comes after resize(), because rect() must already have the final size.
    if (main) move(main->geometry().center() - rect().center());
}

std::optional<QString> TransferLogWindow::readLog(AppState& state) const {
    WaitCursor wait;
    QFile file(programFilePath(state, QString::fromLatin1(TransferLogName)));
    // An existing but empty file passes and gives an empty text, which the constructor shows
    // instead of the No Log text.
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray content = file.readAll();
    const std::string_view bytes(content.constData(), size_t(content.size()));
    QString text;
    size_t position = 0;
    while (position < bytes.size()) {
        text += state.codePage.toUnicode(nextLine(bytes, position)) + LineEnd;
        // Tested after a whole line went in, so no line is cut in half and the text may pass the
        // limit: 49990 characters plus a line of 30 and its CR LF make 50022.
        if (text.size() >= TextLimit) {
            text += GetText(state, "TransferLog", "Out of Space") + LineEnd;
            break;
        }
    }
    return text;
}

}  // namespace tandrel
