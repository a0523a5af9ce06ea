// Sizes and counts as a person reads them in each language: the
// language's decimal and group marks, its units, and its word for one and
// for many, read from the delivered language files. The locale of the
// machine has no say (the test programs run in the C locale).

#include <gtest/gtest.h>
#include <QString>

#include "app/core/app_state.h"
#include "app/core/language_locale.h"
#include "app/files/display_texts.h"
#include "app/files/number_form.h"

namespace tandrel {
namespace {

NumberForm formOf(const char* languageCode) {
    AppState state;
    state.programFolder = QStringLiteral(TANDREL_SOURCE_DIR "/lang");
    state.LanguageCode = languageCode;
    return NumberFormOf(state);
}

struct SizeCase {
    const char* language;
    uint64_t bytes;
    const char* size;   // sizeText
    const char* count;  // countText of the bytes
};

// The French and Finnish group mark is the locale's no-break space.
const SizeCase SizeCases[] = {
    {"ENU", 0, "0 bytes", "0 bytes"},
    {"ENU", 1, "1 byte", "1 byte"},
    {"ENU", 2, "2 bytes", "2 bytes"},
    {"ENU", 1503, "1.503 KB", "1,503 bytes"},
    {"ENU", 36'620'000, "36.62 MB", "36,620,000 bytes"},
    {"DEU", 1, "1 Byte", "1 Byte"},
    {"DEU", 999, "999 Bytes", "999 Bytes"},
    {"DEU", 1503, "1,503 KB", "1.503 Bytes"},
    {"DEU", 36'620'000, "36,62 MB", "36.620.000 Bytes"},
    {"DEU", 1'234'567'890'123'456ULL, "1.234 TB", "1.234.567.890.123.456 Bytes"},
    {"FRA", 0, "0 octet", "0 octet"},
    {"FRA", 1, "1 octet", "1 octet"},
    {"FRA", 2, "2 octets", "2 octets"},
    {"FRA", 1'500'000, "1,5 Mo", "1\u202f500\u202f000 octets"},
    {"FIN", 1, "1 tavu", "1 tavu"},
    {"FIN", 2500, "2,5 kt", "2\u00a0500 tavua"},
    {"ESP", 1503, "1,503 KB", "1503 bytes"},
    {"ESP", 15'030, "15,03 KB", "15.030 bytes"},
    {"PTG", 1, "1 byte", "1 byte"},
    {"PTG", 1'234'567, "1,234 MB", "1\u00a0234\u00a0567 bytes"},
    {"SVE", 2, "2 byte", "2 byte"},
    {"HRV", 1, "1 bajt", "1 bajt"},
    {"HRV", 3, "3 bajta", "3 bajta"},
    {"HRV", 5, "5 bajtova", "5 bajtova"},
    {"HRV", 11, "11 bajtova", "11 bajtova"},
    {"HRV", 12, "12 bajtova", "12 bajtova"},
    {"HRV", 21, "21 bajt", "21 bajt"},
    {"HRV", 22, "22 bajta", "22 bajta"},
    {"SLV", 1, "1 bajt", "1 bajt"},
    {"SLV", 2, "2 bajta", "2 bajta"},
    {"SLV", 4, "4 bajti", "4 bajti"},
    {"SLV", 5, "5 bajtov", "5 bajtov"},
    {"SLV", 101, "101 bajt", "101 bajt"},
    {"SLV", 102, "102 bajta", "102 bajta"},
    {"SLV", 111, "111 bajtov", "111 bajtov"},
};

TEST(NumberFormTest, SizesAndByteCountsInTheLanguagesForm) {
    for (const SizeCase& c : SizeCases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.bytes));
        const NumberForm form = formOf(c.language);
        EXPECT_EQ(sizeText(form, c.bytes), QString::fromUtf8(c.size));
        EXPECT_EQ(countText(form, c.bytes, Noun::Byte), QString::fromUtf8(c.count));
    }
}

// The peer, and this PC in its replies, write sizes in the fixed form; the
// question that shows them reads them in the user's.
TEST(NumberFormTest, AFixedSizeTextIsShownInTheLanguagesForm) {
    const NumberForm german = formOf("DEU");
    const std::pair<const char*, const char*> cases[] = {
        {"1.5 KB", "1,5 KB"},
        {"1 bytes", "1 Byte"},
        {"999 bytes", "999 Bytes"},
        {"1234. TB", "1.234 TB"},
        {"5.368 GB", "5,368 GB"},
        // Not a size text of ours: as it came.
        {"12 parsecs", "12 parsecs"},
        {"1.2.3 KB", "1.2.3 KB"},
        {"KB", "KB"},
        {"", ""},
    };
    for (const auto& [fixed, shown] : cases) {
        SCOPED_TRACE(fixed);
        EXPECT_EQ(shownSizeText(german, QString::fromUtf8(fixed)), QString::fromUtf8(shown));
    }
    // Whatever the language shows, the fixed form that goes to the peer stays.
    EXPECT_EQ(SizeText(1), QStringLiteral("1 bytes"));
    EXPECT_EQ(SizeText(1500), QStringLiteral("1.5 KB"));
}

TEST(NumberFormTest, FilesAndFoldersCountedInTheirPluralForms) {
    const struct {
        const char* language;
        uint64_t n;
        const char* files;
        const char* folders;
    } cases[] = {
        {"ENU", 1, "1 file", "1 folder"},        {"ENU", 0, "0 files", "0 folders"},
        {"DEU", 1, "1 Datei", "1 Ordner"},       {"DEU", 2000, "2.000 Dateien", "2.000 Ordner"},
        {"HRV", 4, "4 datoteke", "4 mape"},      {"HRV", 7, "7 datoteka", "7 mapa"},
        {"SLV", 2, "2 datoteki", "2 mapi"},      {"SLV", 5, "5 datotek", "5 map"},
        {"FIN", 3, "3 tiedostoa", "3 kansiota"}, {"NLD", 1, "1 bestand", "1 map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.n));
        const NumberForm form = formOf(c.language);
        EXPECT_EQ(countText(form, c.n, Noun::File), QString::fromUtf8(c.files));
        EXPECT_EQ(countText(form, c.n, Noun::Folder), QString::fromUtf8(c.folders));
    }
}

// Every language names its own country: a German locale chosen for a
// Norwegian user would write the wrong marks.
TEST(NumberFormTest, EachLanguageCodeTakesItsCountrysLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"DAN", "da_DK"}, {"DEU", "de_DE"}, {"ENU", "en_US"}, {"ESP", "es_ES"}, {"FIN", "fi_FI"},
        {"FRA", "fr_FR"}, {"HRV", "hr_HR"}, {"IND", "id_ID"}, {"ITA", "it_IT"}, {"NLD", "nl_NL"},
        {"NOR", "nb_NO"}, {"PTG", "pt_PT"}, {"SLV", "sl_SI"}, {"SVE", "sv_SE"}, {"XYZ", "en_US"},
    };
    for (const auto& [code, locale] : cases)
        EXPECT_EQ(LanguageLocale(code).name(), QString::fromLatin1(locale)) << code;
}

}  // namespace
}  // namespace tandrel
