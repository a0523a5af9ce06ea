#pragma once
// The language of the order form: the one the main program passes when its
// file is there, else the system's, else English.

#include <string>

namespace tandrel {

struct AppState;

// Sets state.LanguageCode from `requested` (empty when none was given).
void chooseOrderLanguage(AppState& state, const std::string& requested);

}  // namespace tandrel
