#pragma once
// The fourteen languages of the Language Support menu: each item's name,
// its language code, its caption (the language's own name, the same in
// every language so that a person can find theirs) and the catalogues of
// Qt's own words for it, and which of them have a text file to switch to.

#include <array>
#include <string_view>

#include <QString>

namespace tandrel {

struct AppState;

struct LanguageItem {
    std::string_view name;  // objectName of the menu item
    std::string_view code;  // LanguageCode
    const char* caption;    // UTF-8
    // Qt's locale names for the language, the best first: the suffix of
    // its qtbase_XX (or older qt_XX) translation file.
    std::array<std::string_view, 2> qtLocales;
};

// In the order of the captions, as a person who reads the menu looks for
// their own language.
const std::array<LanguageItem, 14>& languageItems();

// The item of a language code; none for a code of no item.
const LanguageItem* languageItem(std::string_view code);

// Whether "Text" + code + ".Ini" is in the program folder or among the
// installed language folders.
bool languageFilePresent(const AppState& state, std::string_view code);

}  // namespace tandrel
