/*
 * Stands in for a person at the windows: questions are printed and answered at once, so callers
 * don't wait.
 */
#include "app/core/headless_prompts.h"

#include <cstdio>
#include <memory>

#include <QCoreApplication>

#include "app/core/view_state.h"

namespace tandrel {

MsgAnswer HeadlessPrompts::messageBox(const QString& text, const QString& title, MsgButtons buttons,
                                      MsgIcon) {
    QString flat = text;
    // Puts the text on one line: "Disk\r\nfull" is printed as "Disk full".
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(flat.simplified()));
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        // Each button set other than Ok and YesNo is answered with Cancel.
        default:
            return MsgAnswer::Cancel;
    }
}

void HeadlessPrompts::processEvents() {
    QCoreApplication::processEvents();
}

void logStatusTexts(ViewState& views) {
    // The status bar is emptied and refilled often: only a new note is news.
    auto last = std::make_shared<QString>();
    // The lambda holds a share of last, which therefore outlives this function; the connection
    // ends with views.
    QObject::connect(&views, &ViewState::statusTextChanged, &views,
                     [last](int, const QString& text) {
                         if (!text.isEmpty() && text != *last)
                             std::fprintf(stderr, "status: %s\n", qPrintable(text));
                         *last = text;
                     });
}

}  // namespace tandrel
