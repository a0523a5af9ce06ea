/*
 * Maps a three-letter language code to the locale that formats its numbers, and to the plural form
 * a count takes. Both functions are pure lookups that keep no state and compare the code exactly,
 * so "deu" is not "DEU". A code that neither function lists is treated as English, which keeps
 * number format and plural form consistent.
 */
#include "app/core/language_locale.h"

#include <array>

namespace tandrel {
namespace {

struct LanguageCountry {
    std::string_view code;
    QLocale::Language language;
    QLocale::Country country;
};

constexpr std::array<LanguageCountry, 14> kCountries{{
    {"DAN", QLocale::Danish, QLocale::Denmark},
    {"DEU", QLocale::German, QLocale::Germany},
    {"ENU", QLocale::English, QLocale::UnitedStates},
    {"ESP", QLocale::Spanish, QLocale::Spain},
    {"FIN", QLocale::Finnish, QLocale::Finland},
    {"FRA", QLocale::French, QLocale::France},
    {"HRV", QLocale::Croatian, QLocale::Croatia},
    {"IND", QLocale::Indonesian, QLocale::Indonesia},
    {"ITA", QLocale::Italian, QLocale::Italy},
    {"NLD", QLocale::Dutch, QLocale::Netherlands},
    {"NOR", QLocale::NorwegianBokmal, QLocale::Norway},
    {"PTG", QLocale::Portuguese, QLocale::Portugal},
    {"SLV", QLocale::Slovenian, QLocale::Slovenia},
    {"SVE", QLocale::Swedish, QLocale::Sweden},
}};

}  // namespace

QLocale LanguageLocale(std::string_view languageCode) {
    for (const LanguageCountry& c : kCountries) {
        if (c.code == languageCode) return QLocale(c.language, c.country);
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

PluralForm PluralFormOf(std::string_view languageCode, uint64_t n) {
    if (languageCode == "HRV") {
        // 1, 21, 101 bajt; 2, 3, 4, 22 bajta; 5, 11 to 14, 25 bajtova.
        const uint64_t last = n % 10;
        // The last two digits separate 11 to 14 from the other endings: 112 ends in 2, but its 12
        // makes it Other, while 122 is Few.
        const uint64_t lastTwo = n % 100;
        if (last == 1 && lastTwo != 11) return PluralForm::One;
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return PluralForm::Few;
        return PluralForm::Other;
    }
    if (languageCode == "SLV") {
        // 1, 101 bajt; 2, 102 bajta; 3, 4 bajti; 5, 11, 12 bajtov.
        const uint64_t lastTwo = n % 100;
        // Only the last two digits count, so 21 is Other here though Croatian makes it One.
        if (lastTwo == 1) return PluralForm::One;
        if (lastTwo == 2) return PluralForm::Two;
        if (lastTwo == 3 || lastTwo == 4) return PluralForm::Few;
        return PluralForm::Other;
    }
    // French counts nothing as one thing too: "0 octet".
    if (languageCode == "FRA") return n <= 1 ? PluralForm::One : PluralForm::Other;
    // Zero is Other here, also for a code with no rule of its own.
    return n == 1 ? PluralForm::One : PluralForm::Other;
}

}  // namespace tandrel
