#pragma once
// The country form of each language of the language files: how its numbers
// are written and which plural form a count takes. Numbers follow the
// language the user chose, not the machine's locale, so that one window
// never shows "1,5 KB" in one line and "1.5 KB" in the next.

#include <cstdint>
#include <string_view>

#include <QLocale>

namespace tandrel {

// The locale of a LanguageCode ("DEU" de_DE, "NOR" nb_NO, ...); en_US for
// a code the program does not know.
QLocale LanguageLocale(std::string_view languageCode);

// The plural forms the language files name: "one" (1 byte), "two" (the
// Slovenian dual), "few" (2 to 4 in Croatian, 3 and 4 in Slovenian) and
// "other".
enum class PluralForm { One, Two, Few, Other };

// The form a count of `n` takes in the language of `languageCode`.
PluralForm PluralFormOf(std::string_view languageCode, uint64_t n);

}  // namespace tandrel
