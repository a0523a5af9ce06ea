#pragma once
// Numbers as a person reads them in the language in use: its decimal and
// group marks, its units and its words for one and for many. What goes to
// the peer keeps the fixed form of display_texts.h.

#include <array>
#include <cstdint>
#include <string>

#include <QLocale>
#include <QString>

namespace tandrel {

struct AppState;

// The things the program counts in words.
enum class Noun { Byte, File, Folder };

struct NumberForm {
    std::string languageCode = "ENU";
    QLocale locale{QLocale::English, QLocale::UnitedStates};
    // Per noun, its word for the plural forms one, two, few and other.
    std::array<std::array<QString, 4>, 3> nouns{};
    std::array<QString, 4> units{};  // KB, MB, GB, TB
    QString perSecond;               // KB/Sec
};

// The form of the language of `state`, its words from section "Numbers".
// Reads the language file: take it once per window or list, not per line.
NumberForm NumberFormOf(const AppState& state);

// A whole number with the language's group marks: "1.503" in German,
// "1 503" in French, "1503" in Spanish (four digits stand ungrouped there).
QString groupedNumber(const NumberForm& form, uint64_t n);

// The count and its word: "1 byte", "2 bytes", "5 bajtova".
QString countText(const NumberForm& form, uint64_t n, Noun noun);

// SizeText in the language: "999 bytes", "1,5 KB", "1 byte".
QString sizeText(const NumberForm& form, uint64_t bytes);

// A size text in the fixed form (from the peer, or a local one that goes to
// it) in the language's form; any other text as it is.
QString shownSizeText(const NumberForm& form, const QString& fixedText);

// A number with a point ("123.4", ".5") in the language's marks.
QString decimalText(const NumberForm& form, const QString& pointNumber);

}  // namespace tandrel
