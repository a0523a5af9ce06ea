#pragma once
// Qt's own words (the standard buttons of a message box, the context menu of
// a text field, the file dialogs) in the language in use: Qt's translation
// of them, installed on the application. Without one for the language they
// stay English.

#include <string_view>

#include <QString>

namespace tandrel {

// Installs the translation of Qt's words for `code` (a LanguageCode), in
// place of the one before; with none for it, removes the one before. The
// file that was loaded, or empty.
QString useQtWords(std::string_view code);

}  // namespace tandrel
