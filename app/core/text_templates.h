#pragma once
// Sentences that hold a name or a number come from the language files as
// whole templates ("Select a destination folder in the %1 pane first"), so
// that each language puts the name where its grammar wants it. A count is
// written "%n" in a text of plural forms, "%n file|%n files", one form for
// each plural category of the language, in the order one, two, few, other
// (those the language has: Indonesian one form, Slovenian four).

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include <QString>

namespace tandrel {

struct AppState;

// The text of `key` in `section`, or nothing when the file, the section or
// the key is missing (a file a user edited before the key was added).
std::optional<QString> findText(const AppState& state, std::string_view section,
                                std::string_view key);

// `pattern` with %1 to %9 replaced by `values`, in one pass, so that a name
// that holds "%2" itself stays as it is. A placeholder without a value stays.
QString fillIn(const QString& pattern, std::initializer_list<QString> values);

// Which of the forms of `languageCode` a count takes (0 the first form).
int pluralForm(std::string_view languageCode, int64_t count);

// The form for `count` of the plural text `forms` ("|" between forms), with
// %n replaced by the count. A text with fewer forms than the language has
// gives its last form.
QString pluralFormOf(std::string_view languageCode, const QString& forms, int64_t count);

// The plural text of `key` in `section` for `count`, or nothing when the
// key is missing.
std::optional<QString> findPluralText(const AppState& state, std::string_view section,
                                      std::string_view key, int64_t count);

}  // namespace tandrel
