#pragma once
// Every text the program shows comes from the language text file of the
// language in use ("Text" + LanguageCode + ".Ini" in the program's folder).

#include <string_view>

#include <QString>

namespace tandrel {

struct AppState;

// The text of `key` in `section`; "translation missing" when the file, the
// section or the key is missing. Two backquotes stand for a line break.
QString GetText(const AppState& state, std::string_view section, std::string_view key);

// The message for a system error number, ending with one carriage return.
QString ErrorText(const AppState& state, int number);

// Sets state.LanguageCode from the system's language setting.
void ChooseLanguageFromSystem(AppState& state);

}  // namespace tandrel
