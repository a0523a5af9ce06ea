#pragma once
// The fourteen languages of the Language Support menu: each item's name,
// its language code and its caption (the language's own name, the same in
// every language so that a person can find theirs), and which of them have
// a text file to switch to.

#include <array>
#include <string_view>

#include <QString>

namespace tandrel {

struct AppState;

struct LanguageItem {
    std::string_view name;  // objectName of the menu item
    std::string_view code;  // LanguageCode
    const char* caption;    // UTF-8
};

const std::array<LanguageItem, 14>& languageItems();

// Whether "Text" + code + ".Ini" is in the program folder or among the
// installed language folders.
bool languageFilePresent(const AppState& state, std::string_view code);

}  // namespace tandrel
