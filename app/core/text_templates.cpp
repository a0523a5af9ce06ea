/*
 * Looks up language texts and turns them into finished wording, with names put into numbered
 * places and counts into plural forms. For a count, findPluralText chains the steps: findText
 * fetches the raw text, pluralForm picks an index by the language code, and pluralFormOf cuts out
 * that form and writes the number into it. fillIn stands apart from this path. No state is kept
 * between calls.
 */
#include "app/core/text_templates.h"

#include <algorithm>

#include <QStringList>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"

namespace tandrel {
namespace {

enum class PluralRule { OneOther, ZeroOneOther, OnlyOther, Croatian, Slovenian };

PluralRule ruleOf(std::string_view code) {
    if (code == "FRA") return PluralRule::ZeroOneOther;
    if (code == "IND") return PluralRule::OnlyOther;
    if (code == "HRV") return PluralRule::Croatian;
    if (code == "SLV") return PluralRule::Slovenian;
    return PluralRule::OneOther;
}

// Croatian: one for 1, 21, 31...; few for 2-4, 22-24...; but 11-14 take
// the other form.
int croatianForm(int64_t n) {
    const int64_t last = n % 10, lastTwo = n % 100;
    if (last == 1 && lastTwo != 11) return 0;
    // 22 gives 1, but 12 ends in 2 as well and is held back by its last two digits, so it falls
    // through to 2.
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return 1;
    return 2;
}

// Slovenian: one for 1, 101...; two (the dual) for 2, 102...; few for 3
// and 4; other for the rest.
int slovenianForm(int64_t n) {
    const int64_t lastTwo = n % 100;
    if (lastTwo == 1) return 0;
    if (lastTwo == 2) return 1;
    if (lastTwo == 3 || lastTwo == 4) return 2;
    return 3;
}

}  // namespace

std::optional<QString> findText(const AppState& state, std::string_view section,
                                std::string_view key) {
    QString text = GetText(state, section, key);
    // A missing text is told only by this exact wording, so it must stay in step with what GetText
    // returns.
    if (text == QLatin1String("translation missing")) return std::nullopt;
    return text;
}

QString fillIn(const QString& pattern, std::initializer_list<QString> values) {
    QString text;
    text.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A % at the end of the pattern and %0 are copied as they stand, and %10 reads as %1
        // followed by a 0.
        if (c == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' &&
            pattern[i + 1] <= u'9') {
            const auto index = std::size_t(pattern[i + 1].unicode() - u'1');
            if (index < values.size()) {
                text += values.begin()[index];
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

int pluralForm(std::string_view languageCode, int64_t count) {
    // The sign is dropped for the choice only: -1 takes the form of 1, while pluralFormOf still
    // prints -1.
    const int64_t n = count < 0 ? -count : count;
    switch (ruleOf(languageCode)) {
        case PluralRule::OneOther:
            return n == 1 ? 0 : 1;
        case PluralRule::ZeroOneOther:
            return n <= 1 ? 0 : 1;
        case PluralRule::OnlyOther:
            return 0;
        case PluralRule::Croatian:
            return croatianForm(n);
        case PluralRule::Slovenian:
            return slovenianForm(n);
    }
    return 0;
}

QString pluralFormOf(std::string_view languageCode, const QString& forms, int64_t count) {
    const QStringList parts = forms.split(u'|');
    // split gives at least one part even for an empty text, so the index can't fall below 0.
    // Slovenian 5 asks for form 3; with two forms present it is cut to 1.
    const auto form = std::min<qsizetype>(pluralForm(languageCode, count), parts.size() - 1);
    QString text = parts[form];
    return text.replace(QLatin1String("%n"), QString::number(count));
}

std::optional<QString> findPluralText(const AppState& state, std::string_view section,
                                      std::string_view key, int64_t count) {
    const std::optional<QString> forms = findText(state, section, key);
    if (!forms) return std::nullopt;
    return pluralFormOf(state.LanguageCode, *forms, count);
}

}  // namespace tandrel
