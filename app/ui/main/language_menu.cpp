#include "app/ui/main/language_menu.h"

#include <QFileInfo>

#include "app/core/program_files.h"

namespace tandrel {

const std::array<LanguageItem, 14>& languageItems() {
    static const std::array<LanguageItem, 14> items{{
        {"zCroatian", "HRV", "Hrvatski"},
        {"zDanish", "DAN", "Dansk"},
        {"zDutch", "NLD", "Nederlands"},
        {"zEnglish", "ENU", "English"},
        {"zFinnish", "FIN", "Suomi"},
        {"zFrench", "FRA",
         "Fran\xc3\xa7"
         "ais"},
        {"zGerman", "DEU", "Deutsch"},
        {"zIndonesian", "IND", "Bahasa Indonesia"},
        {"zItalian", "ITA", "Italiano"},
        {"zNorwegian", "NOR", "Norsk"},
        {"zPortuguese", "PTG", "Portugu\xc3\xaas"},
        {"zSlovenian", "SLV", "Sloven\xc5\xa1\xc4\x8dina"},
        {"zSpanish", "ESP", "Espa\xc3\xb1ol"},
        {"zSwedish", "SVE", "Svenska"},
    }};
    return items;
}

bool languageFilePresent(const AppState& state, std::string_view code) {
    const QString name = QStringLiteral("Text") +
                         QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())) +
                         QStringLiteral(".Ini");
    return QFileInfo(languageFilePath(state, name)).isFile();
}

}  // namespace tandrel
