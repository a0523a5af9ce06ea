#pragma once
// The system's language as Windows names it: the three-letter abbreviation
// of "sLanguage" in "Win.Ini" ("ENG", "DES", "PTB", ...). On a machine
// without a Windows folder it is derived from the POSIX locale.

#include <string>
#include <string_view>

#include <QString>

namespace tandrel {

// The Windows folder the environment names (TANDREL_WINDOWS_FOLDER); empty
// when none is given.
QString windowsFolderFromEnvironment();

// "sLanguage" of section "Intl" of "Win.Ini" in `windowsFolder` as written
// there, "None" when the file or key is missing.
std::string windowsLanguageFromWinIni(const QString& windowsFolder);

// The abbreviation Windows uses for a POSIX locale name such as
// "de_CH.UTF-8" or "pt_BR@euro"; "None" for C, POSIX and languages Windows
// gives no abbreviation listed here.
std::string windowsLanguageFromLocale(std::string_view locale);

// The locale that governs messages: the first of LC_ALL, LC_MESSAGES, LANG
// that is set and not empty; empty when none is.
std::string messagesLocale();

// From Win.Ini when `windowsFolder` is given, else from the locale.
std::string windowsLanguage(const QString& windowsFolder);

}  // namespace tandrel
