#include "app/ui/panes/pane_summary.h"

#include "app/catalogue/payload_text.h"
#include "app/core/language_texts.h"
#include "app/files/display_texts.h"

namespace tandrel {
namespace {

// "Local:" and the count written plain (" 3").
QString countOf(const AppState& state, Side side, int64_t count) {
    const QString pane = side == Side::Local ? GetText(state, "ConfirmReplaceXfer", "lblLocal")
                                             : GetText(state, "ConfirmReplaceXfer", "lblRemote");
    return pane + QLatin1Char(':') + QString::fromStdString(plainNumber(count));
}

}  // namespace

QString folderSummary(const AppState& state, Side side, int64_t files, const QString& path,
                      int64_t notShown) {
    if (path.isEmpty()) return QString();
    QString text = countOf(state, side, files) + QLatin1Char(' ') +
                   GetText(state, "Text", "Files in folder:") + QLatin1Char(' ') + path;
    if (notShown > 0)
        text += QStringLiteral(", ") + QString::fromStdString(trimmedNumber(notShown)) +
                QLatin1Char(' ') + GetText(state, "Text", "Not Shown:");
    return text;
}

QString selectionSummary(const AppState& state, Side side, int64_t selected, uint64_t bytes) {
    return countOf(state, side, selected) + QLatin1Char(' ') +
           GetText(state, "Text", "Files selected:") + QStringLiteral(", ") + SizeText(bytes);
}

QString selectAllSummary(const AppState& state, Side side, int64_t files) {
    return countOf(state, side, files) + QLatin1Char(' ') +
           GetText(state, "Text", "Files selected:");
}

}  // namespace tandrel
