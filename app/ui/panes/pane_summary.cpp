#include "app/ui/panes/pane_summary.h"

#include <algorithm>

#include "app/core/app_state.h"
#include "app/core/language_locale.h"
#include "app/core/language_texts.h"
#include "app/files/number_form.h"

namespace tandrel {
namespace {

// The count in the language's group marks ("1.503" in German).
QString numberOf(const AppState& state, int64_t count) {
    NumberForm form;
    form.languageCode = state.LanguageCode;
    form.locale = LanguageLocale(state.LanguageCode);
    return groupedNumber(form, uint64_t(std::max<int64_t>(count, 0)));
}

// "Local:" and the count after one blank (" 3").
QString countOf(const AppState& state, Side side, int64_t count) {
    const QString pane = side == Side::Local ? GetText(state, "ConfirmReplaceXfer", "lblLocal")
                                             : GetText(state, "ConfirmReplaceXfer", "lblRemote");
    return pane + QStringLiteral(": ") + numberOf(state, count);
}

}  // namespace

QString folderSummary(const AppState& state, Side side, int64_t files, const QString& path,
                      int64_t notShown) {
    if (path.isEmpty()) return QString();
    QString text = countOf(state, side, files) + QLatin1Char(' ') +
                   GetText(state, "Text", "Files in folder:") + QLatin1Char(' ') + path;
    if (notShown > 0)
        text += QStringLiteral(", ") + numberOf(state, notShown) + QLatin1Char(' ') +
                GetText(state, "Text", "Not Shown:");
    return text;
}

QString selectionSummary(const AppState& state, Side side, int64_t selected, uint64_t bytes) {
    return countOf(state, side, selected) + QLatin1Char(' ') +
           GetText(state, "Text", "Files selected:") + QStringLiteral(", ") +
           sizeText(NumberFormOf(state), bytes);
}

QString selectAllSummary(const AppState& state, Side side, int64_t files) {
    return countOf(state, side, files) + QLatin1Char(' ') +
           GetText(state, "Text", "Files selected:");
}

}  // namespace tandrel
