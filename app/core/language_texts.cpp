/*
 * Looks up the program's texts in the INI file of the language in use, and turns error numbers and
 * the system's language setting into what that lookup needs. ChooseLanguageFromSystem writes the
 * code into the state, and GetText builds the file name from it on each call, so a changed code
 * takes effect with the next text. ErrorText searches a table first and then goes through GetText,
 * unless the table holds the text itself.
 */
#include "app/core/language_texts.h"

#include <array>
#include <cctype>
#include <string>

#include <QFile>

#include "app/core/app_state.h"
#include "app/core/program_files.h"
#include "app/core/windows_language.h"
#include "platform/ini_file.h"

namespace tandrel {
namespace {

constexpr std::string_view kMissing = "translation missing";
constexpr std::size_t kTextBuffer = 2000;

// A value cut by the buffer may end inside a UTF-8 sequence; drop the
// partial character rather than show a replacement sign.
void dropPartialCharacter(std::string& text) {
    std::size_t start = text.size();
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return;
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    // The lead byte tells the length of the sequence. A text ending in E2 82 has a lead that needs
    // 3 bytes and only 2 are there, so both go; a complete E2 82 AC stays.
    const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (text.size() - (start - 1) < need) text.resize(start - 1);
}

void replaceBackquotePairs(std::string& text) {
    // The replacement is as long as the pair, so the search goes on right behind it; three
    // backquotes become a line break and one backquote.
    for (std::size_t at = text.find("``"); at != std::string::npos; at = text.find("``", at + 2)) {
        text.replace(at, 2, "\r\n");
    }
}

// A row sets either `key` or `fixed`, and ErrorText tries `key` first. The key need not equal the
// number: 32 shows the text of 5.
struct ErrorEntry {
    int number;
    std::string_view key;    // key of section "Errors"
    std::string_view fixed;  // or a text of its own
};

// Beside the numbers a Windows program meets, those this program's own file
// services give on Linux (windows_errors.h) have texts of their own, so
// that no failure of ours reads "An unexpected error occurred."
constexpr std::array<ErrorEntry, 32> kErrors{{
    {2, "2", {}},
    {3, {}, "Path Not Found"},
    {5, "5", {}},
    {6, "6", {}},
    {8, "8", {}},
    {11, "11", {}},
    {13, "13", {}},
    {15, "15", {}},
    {17, "17", {}},
    {19, "19", {}},
    {21, "21", {}},
    {23, "23", {}},
    {29, "29", {}},
    {30, "30", {}},
    {31, "31", {}},
    {32, "5", {}},
    {34, "34", {}},
    {38, "38", {}},
    {64, "64", {}},
    {87, "87", {}},
    {108, "108", {}},
    {112, "112", {}},
    {123, "123", {}},
    {126, "126", {}},
    {145, {}, "Directory contains files"},
    {161, "161", {}},
    {183, "183", {}},
    {199, {}, "Low on memory"},
    {206, "206", {}},
    {1117, "1117", {}},
    {1223, "1223", {}},
    {1392, {}, "A file or directory is corrupt and non-readable"},
}};

std::string upperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

struct LanguageEntry {
    std::string_view abbreviations;  // Windows abbreviations, blank-separated
    std::string_view code;
};

constexpr std::array<LanguageEntry, 15> kLanguages{{
    {"AFK CAT EUQ ISL", "ENU"},
    {"DAN", "DAN"},
    {"DEA DEC DEL DES DEU", "DEU"},
    {"ENA ENB ENG ENI ENJ ENS ENU ENZ", "ENU"},
    {"ESA ESC ESD ESF ESG ESL ESM ESO ESP ESN ESR ESS ESV ESY ESZ", "ESP"},
    {"FIN", "FIN"},
    {"FRA FRB FRC FRL FRS", "FRA"},
    {"HRV", "HRV"},
    {"IND", "IND"},
    {"ITA ITS", "ITA"},
    {"NLB NLD", "NLD"},
    {"NON NOR", "NOR"},
    {"PTB PTG", "PTG"},
    {"SLV", "SLV"},
    {"SVE", "SVE"},
}};

std::string_view languageCodeFor(const std::string& abbreviation) {
    for (const auto& entry : kLanguages) {
        // Each abbreviation takes three letters and a blank, hence the step of 4: in "ITA ITS" the
        // second one starts at 4. A list with other spacing would break the match.
        for (std::size_t at = 0; at < entry.abbreviations.size(); at += 4) {
            if (entry.abbreviations.substr(at, 3) == abbreviation) return entry.code;
        }
    }
    return "ENU";
}

}  // namespace

QString GetText(const AppState& state, std::string_view section, std::string_view key) {
    const QString name =
        QStringLiteral("Text%1.Ini").arg(QString::fromStdString(state.LanguageCode));
    const std::string file = QFile::encodeName(languageFilePath(state, name)).toStdString();
    std::string text = readProfileString(file, section, key, kMissing, kTextBuffer);
    // A text of 1999 bytes has filled the buffer up to its terminator, so it is taken as cut; a
    // shorter one is left whole.
    if (text.size() == kTextBuffer - 1) dropPartialCharacter(text);
    if (text != kMissing && !text.empty()) replaceBackquotePairs(text);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ErrorText(const AppState& state, int number) {
    for (const auto& entry : kErrors) {
        if (entry.number != number) continue;
        if (!entry.key.empty()) return GetText(state, "Errors", entry.key) + QLatin1Char('\r');
        return QString::fromLatin1(entry.fixed.data(), static_cast<qsizetype>(entry.fixed.size())) +
               QLatin1Char('\r');
    }
    return GetText(state, "Errors", "Else") + QLatin1Char('\r');
}

void ChooseLanguageFromSystem(AppState& state) {
    const QString folder =
        state.WindowsFolder.isEmpty() ? windowsFolderFromEnvironment() : state.WindowsFolder;
    state.LanguageCode = std::string(languageCodeFor(upperCase(windowsLanguage(folder))));
}

}  // namespace tandrel
