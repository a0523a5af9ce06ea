/*
 * Turns numbers, counts and sizes into text in the user's language. `NumberFormOf` gathers the
 * words, units and locale once, and the other functions work from that form without touching the
 * program's state. Sizes take two steps: `SizeText` gives the fixed form, then `shownSizeText`
 * parses that text and rebuilds it with the language's marks and words. Text it cannot parse comes
 * back unchanged.
 */
#include "app/files/number_form.h"

#include "app/core/app_state.h"
#include "app/core/language_locale.h"
#include "app/core/language_texts.h"
#include "app/files/display_texts.h"

namespace tandrel {
namespace {

// The order must match `Noun`, and that of `kFormKeys` the values of `PluralFormOf`, because
// `countText` casts both to indexes into `nouns`.
constexpr std::array<const char*, 3> kNounKeys = {"byte", "file", "folder"};
constexpr std::array<const char*, 4> kFormKeys = {"one", "two", "few", "other"};
constexpr std::array<const char*, 4> kUnitKeys = {"KB", "MB", "GB", "TB"};

// Spanish and Portuguese leave a four-digit number whole ("1503"), as
// their style books ask; the others group from four digits on.
int groupingStart(const std::string& languageCode) {
    // The result is a number of digits: 1503 has four, so it is grouped from 4 on but not from 5
    // on, while 15030 is grouped either way.
    return languageCode == "ESP" || languageCode == "PTG" ? 5 : 4;
}

}  // namespace

NumberForm NumberFormOf(const AppState& state) {
    NumberForm form;
    form.languageCode = state.LanguageCode;
    form.locale = LanguageLocale(state.LanguageCode);
    for (size_t noun = 0; noun < kNounKeys.size(); ++noun) {
        for (size_t plural = 0; plural < kFormKeys.size(); ++plural) {
            const std::string key = std::string(kNounKeys[noun]) + '.' + kFormKeys[plural];
            form.nouns[noun][plural] = GetText(state, "Numbers", key);
        }
    }
    for (size_t unit = 0; unit < kUnitKeys.size(); ++unit)
        form.units[unit] = GetText(state, "Numbers", kUnitKeys[unit]);
    form.perSecond = GetText(state, "Numbers", "KB/Sec");
    return form;
}

QString groupedNumber(const NumberForm& form, uint64_t n) {
    QString digits = QString::number(n);
    if (digits.size() < groupingStart(form.languageCode)) return digits;
    const QString mark = form.locale.groupSeparator();
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A mark goes in where the digits still to come are a multiple of three: 1234567 gets one
        // at i = 1 and one at i = 4. The test for i > 0 keeps 123456 from starting with a mark.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += mark;
        text += digits[i];
    }
    return text;
}

QString countText(const NumberForm& form, uint64_t n, Noun noun) {
    const auto plural = size_t(PluralFormOf(form.languageCode, n));
    return groupedNumber(form, n) + QLatin1Char(' ') + form.nouns[size_t(noun)][plural];
}

QString decimalText(const NumberForm& form, const QString& pointNumber) {
    const qsizetype point = pointNumber.indexOf(u'.');
    const QString whole = point < 0 ? pointNumber : pointNumber.left(point);
    const QString fraction = point < 0 ? QString() : pointNumber.mid(point + 1);
    // An empty whole part stays empty, so ".5" gets no zero in front. The whole part must be
    // digits that fit 64 bits, since a failed conversion would show as 0.
    QString text = whole.isEmpty() ? QString() : groupedNumber(form, whole.toULongLong());
    if (!fraction.isEmpty()) text += form.locale.decimalPoint() + fraction;
    return text;
}

QString sizeText(const NumberForm& form, uint64_t bytes) {
    return shownSizeText(form, SizeText(bytes));
}

QString shownSizeText(const NumberForm& form, const QString& fixedText) {
    const qsizetype blank = fixedText.indexOf(u' ');
    if (blank <= 0) return fixedText;
    const QString number = fixedText.left(blank);
    const QString unit = fixedText.mid(blank + 1);
    bool ok = false;
    if (number.count(u'.') > 1) return fixedText;
    // The digits are tested without their point, on a copy so that `number` keeps it: "1.5" is
    // tested as 15. Letters or a value too large for 64 bits fail here.
    QString(number).remove(u'.').toULongLong(&ok);
    if (!ok) return fixedText;
    if (unit == QLatin1String("bytes")) {
        // Bytes are whole numbers, so "1.5 bytes" passes the test above but fails this conversion
        // and is returned as it came.
        const uint64_t count = number.toULongLong(&ok);
        return ok ? countText(form, count, Noun::Byte) : fixedText;
    }
    for (size_t i = 0; i < kUnitKeys.size(); ++i) {
        if (unit == QLatin1String(kUnitKeys[i]))
            return decimalText(form, number) + QLatin1Char(' ') + form.units[i];
    }
    return fixedText;
}

}  // namespace tandrel
