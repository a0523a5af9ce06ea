/*
 * Finds the three-letter language abbreviation, from Win.Ini when a Windows folder is given and
 * from the POSIX locale otherwise. A locale name is split into language and country, put into the
 * table's letter case and looked up, first with its country and then by language alone. Both ways
 * give "None" when they find nothing.
 */
#include "app/core/windows_language.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include <QFile>

#include "app/core/program_files.h"
#include "platform/ini_file.h"

namespace tandrel {
namespace {

struct LocaleAbbreviation {
    std::string_view locale;  // "ll" for the language as a whole, "ll_TT" for one country
    std::string_view abbreviation;
};

// Every abbreviation the language choice knows, by the locale Windows gives
// it to. A country listed here wins over its language's entry; a country not
// listed takes its language's entry.
constexpr std::array<LocaleAbbreviation, 62> kAbbreviations{{
    {"af", "AFK"},
    {"ca", "CAT"},
    {"eu", "EUQ"},
    {"is", "ISL"},
    {"da", "DAN"},
    {"de", "DEU"},
    {"de_AT", "DEA"},
    {"de_LI", "DEC"},
    {"de_LU", "DEL"},
    {"de_CH", "DES"},
    {"de_DE", "DEU"},
    {"en", "ENU"},
    {"en_AU", "ENA"},
    {"en_AG", "ENB"},
    {"en_GB", "ENG"},
    {"en_IE", "ENI"},
    {"en_JM", "ENJ"},
    {"en_ZA", "ENS"},
    {"en_US", "ENU"},
    {"en_NZ", "ENZ"},
    // Spain is ESN (international sort), which Windows chose by default over
    // the traditional sort ESP; both read as Spanish.
    {"es", "ESN"},
    {"es_PA", "ESA"},
    {"es_CR", "ESC"},
    {"es_DO", "ESD"},
    {"es_EC", "ESF"},
    {"es_GT", "ESG"},
    {"es_CL", "ESL"},
    {"es_MX", "ESM"},
    {"es_CO", "ESO"},
    {"es_ES", "ESN"},
    {"es_PE", "ESR"},
    {"es_AR", "ESS"},
    {"es_VE", "ESV"},
    {"es_UY", "ESY"},
    {"es_PY", "ESZ"},
    {"fi", "FIN"},
    {"fr", "FRA"},
    {"fr_FR", "FRA"},
    {"fr_BE", "FRB"},
    {"fr_CA", "FRC"},
    {"fr_LU", "FRL"},
    {"fr_CH", "FRS"},
    {"hr", "HRV"},
    {"id", "IND"},
    {"in", "IND"},
    {"it", "ITA"},
    {"it_IT", "ITA"},
    {"it_CH", "ITS"},
    {"nl", "NLD"},
    {"nl_BE", "NLB"},
    {"nl_NL", "NLD"},
    {"nn", "NON"},
    {"nb", "NOR"},
    {"no", "NOR"},
    {"pt", "PTG"},
    {"pt_BR", "PTB"},
    {"pt_PT", "PTG"},
    {"sl", "SLV"},
    {"sv", "SVE"},
    {"sv_SE", "SVE"},
    {"hr_HR", "HRV"},
    {"id_ID", "IND"},
}};

// Compares exactly, case included, so the caller must pass "de_CH" and not "de_ch". No entry has
// an empty abbreviation, so an empty result can only mean that the locale is not listed.
std::string_view lookUp(std::string_view locale) {
    for (const auto& entry : kAbbreviations) {
        if (entry.locale == locale) return entry.abbreviation;
    }
    return {};
}

// "de_ch.UTF-8@euro" -> "de", "CH".
void splitLocale(std::string_view locale, std::string& language, std::string& country) {
    // Encoding and modifier go first, or they would end up in the country. With neither present
    // the search gives npos and the whole name is kept. The results are appended to `language` and
    // `country`, which must come in empty.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const auto underscore = locale.find('_');
    for (char c : locale.substr(0, underscore)) {
        // The cast matters because tolower is undefined for negative values, which a plain char
        // above 127 can have; the same holds for toupper below.
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (underscore == std::string_view::npos) return;
    for (char c : locale.substr(underscore + 1)) {
        country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
}

}  // namespace

QString windowsFolderFromEnvironment() {
    // An unset variable and an empty one both give an empty string, which windowsLanguage takes as
    // no folder.
    return QString::fromLocal8Bit(qgetenv("TANDREL_WINDOWS_FOLDER"));
}

std::string windowsLanguageFromWinIni(const QString& windowsFolder) {
    const QString file = findFileInFolder(windowsFolder, QStringLiteral("Win.Ini"));
    return readProfileString(QFile::encodeName(file).toStdString(), "Intl", "sLanguage", "None",
                             100);
}

std::string windowsLanguageFromLocale(std::string_view locale) {
    std::string language;
    std::string country;
    splitLocale(locale, language, country);
    // Reached for an empty locale and for one such as ".UTF-8", which has nothing before the dot.
    if (language.empty()) return "None";
    if (!country.empty()) {
        // "de_CH.UTF-8" is found here as DES. "en_CA" has no entry of its own and falls through to
        // "en", giving ENU; "C" becomes "c", matches nothing and ends as "None".
        if (const auto found = lookUp(language + "_" + country); !found.empty()) {
            return std::string(found);
        }
    }
    const auto found = lookUp(language);
    return found.empty() ? "None" : std::string(found);
}

std::string messagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable is passed over like an unset one. The value is returned as a copy, so
        // later changes to the environment do not touch it.
        if (value && *value) return value;
    }
    return {};
}

std::string windowsLanguage(const QString& windowsFolder) {
    // A given folder decides alone: when its Win.Ini names no language the result is "None", and
    // the locale is not tried.
    if (!windowsFolder.isEmpty()) return windowsLanguageFromWinIni(windowsFolder);
    return windowsLanguageFromLocale(messagesLocale());
}

}  // namespace tandrel
