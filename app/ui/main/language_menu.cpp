#include "app/ui/main/language_menu.h"

#include <algorithm>

#include <QFileInfo>

#include "app/core/program_files.h"

namespace tandrel {

const std::array<LanguageItem, 14>& languageItems() {
    // Norwegian has no Bokmål catalogue of Qt's words: Nynorsk reads closer
    // to it than English does. Qt has none for Indonesian at all.
    static const std::array<LanguageItem, 14> items{{
        {"zIndonesian", "IND", "Bahasa Indonesia", {"id", ""}},
        {"zDanish", "DAN", "Dansk", {"da", ""}},
        {"zGerman", "DEU", "Deutsch", {"de", ""}},
        {"zEnglish", "ENU", "English", {"en", ""}},
        {"zSpanish", "ESP", "Espa\xc3\xb1ol", {"es", ""}},
        {"zFrench",
         "FRA",
         "Fran\xc3\xa7"
         "ais",
         {"fr", ""}},
        {"zCroatian", "HRV", "Hrvatski", {"hr", ""}},
        {"zItalian", "ITA", "Italiano", {"it", ""}},
        {"zDutch", "NLD", "Nederlands", {"nl", ""}},
        {"zNorwegian", "NOR", "Norsk", {"nb", "nn"}},
        {"zPortuguese", "PTG", "Portugu\xc3\xaas", {"pt_PT", "pt_BR"}},
        {"zSlovenian", "SLV", "Sloven\xc5\xa1\xc4\x8dina", {"sl", ""}},
        {"zFinnish", "FIN", "Suomi", {"fi", ""}},
        {"zSwedish", "SVE", "Svenska", {"sv", ""}},
    }};
    return items;
}

const LanguageItem* languageItem(std::string_view code) {
    const auto& items = languageItems();
    const auto* found = std::find_if(
        items.begin(), items.end(), [code](const LanguageItem& item) { return item.code == code; });
    return found == items.end() ? nullptr : &*found;
}

bool languageFilePresent(const AppState& state, std::string_view code) {
    const QString name = QStringLiteral("Text") +
                         QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())) +
                         QStringLiteral(".Ini");
    return QFileInfo(languageFilePath(state, name)).isFile();
}

}  // namespace tandrel
