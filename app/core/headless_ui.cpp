/*
 * Answers for the user interface where there are no windows: messages and status notes go to
 * standard error, and questions get a fixed answer without waiting.
 */
#include "app/core/headless_ui.h"

#include <cstdio>

#include <QCoreApplication>

namespace tandrel {

MsgAnswer HeadlessUi::messageBox(const QString& text, const QString& title, MsgButtons buttons,
                                 MsgIcon) {
    // One message makes one line: breaks become blanks, and simplified() trims and folds runs of
    // them.
    QString flat = text;
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(flat.simplified()));
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        default:
            return MsgAnswer::Cancel;
    }
}

void HeadlessUi::setStatusText(int, const QString& text) {
    // Only notes worth a line: the status bar is emptied and refilled often.
    if (!text.isEmpty() && text != m_lastStatus)
        std::fprintf(stderr, "status: %s\n", qPrintable(text));
    // Kept so that the same note set twice in a row is written once.
    m_lastStatus = text;
}

void HeadlessUi::processEvents() {
    QCoreApplication::processEvents();
}

QString HeadlessUi::localDriveText(char letter) const {
    // 'C' gives "(C)".
    return QStringLiteral("(%1)").arg(QLatin1Char(letter));
}

}  // namespace tandrel
