// The fourteen language files delivered beside the program: each holds every
// text of the English file, in the same sections under the same keys, with
// its line breaks, its numbers and one accelerator per menu caption, unique
// within each menu; and the program's own reader reads each of them.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"

namespace tandrel {
namespace {

// DAN stands for the file TextDAN.Ini, and so on. Each code is also the parameter of one run of
// every LanguageFilesTest test; ENU is among them, so the English file has to pass the same
// checks.
const char* const LanguageCodes[] = {"DAN", "DEU", "ENU", "ESP", "FIN", "FRA", "HRV",
                                     "IND", "ITA", "NLD", "NOR", "PTG", "SLV", "SVE"};

struct Entry {
    QString section;
    QString key;
    QString value;
};

// The entries keep file order and repeated keys, which the key test compares; the map keeps the
// last value of a repeated key and serves lookups. The read flag stays false when the file cannot
// be opened.
struct LanguageFile {
    bool read = false;
    QByteArray bytes;
    std::vector<Entry> entries;         // in file order
    std::map<QString, QString> values;  // "Section/Key" -> value
};

QString folder() {
    return QStringLiteral(TANDREL_SOURCE_DIR "/lang");
}

LanguageFile readLanguageFile(const QString& code) {
    LanguageFile file;
    QFile in(folder() + QStringLiteral("/Text") + code + QStringLiteral(".Ini"));
    if (!in.open(QIODevice::ReadOnly)) return file;
    file.read = true;
    file.bytes = in.readAll();
    QString section;
    // The text is split at CR LF alone, so a lone LF stays inside a value. The empty piece after
    // the last line end is skipped below.
    for (const QString& line : QString::fromUtf8(file.bytes).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char('['))) {
            section = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
        } else if (!line.isEmpty() && !line.startsWith(QLatin1Char(';'))) {
            // The first "=" ends the key, so a value may contain more of them. Nothing is trimmed:
            // blanks remain part of the key or value.
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            const Entry entry{section, line.left(equals), line.mid(equals + 1)};
            file.entries.push_back(entry);
            file.values[entry.section + QLatin1Char('/') + entry.key] = entry.value;
        }
    }
    return file;
}

const LanguageFile& english() {
    // Read once, at the first call, and then shared by the tests of every language.
    static const LanguageFile file = readLanguageFile(QStringLiteral("ENU"));
    return file;
}

// The letter after a single "&", lower case; empty when there is none.
QString accelerator(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        // A doubled "&" stands for the character itself, so both are passed over: "Cut && &Paste"
        // gives "p".
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

QStringList numbersIn(const QString& text) {
    QStringList numbers;
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    for (const QRegularExpressionMatch& m : digits.globalMatch(text)) numbers << m.captured();
    // Sorted as text, so "3.50 of 10" gives 10, 3, 50. A decimal number falls into two runs of
    // digits, which lets a translation use another decimal sign.
    numbers.sort();
    return numbers;
}

// The menus and the windows whose captions share accelerators. Keys are
// of section Menus unless named "Section/Key"; "a|b|c" are captions that
// stand in each other's place, one at a time.
const std::vector<QStringList>& menus() {
    static const std::vector<QStringList> groups = {
        {"zFile", "zTools", "zSettings", "zHelp"},
        {"zLang", "Buttons/Close"},
        {"zDriveSpace", "zLog"},
        {"zConfirmDelete", "zConfirmOW", "zDisableToolTips"},
        {"zMethod", "zTransferSpeed", "zTransSysFiles", "zTransApps", "zLFNs", "zCable", "zAsk",
         "zUpdate", "zAbout"},
        {"zAboutCable", "zGetCable", "zOrderCable"},
        {"zLocalSubs", "zLocalFiles"},
        {"zRemoteSubs", "zRemoteFiles"},
        {"zLocalSubs_Send", "Subs_Refresh1|Subs_Refresh2|Subs_Refresh3", "Cut", "Copy", "Paste",
         "Subs_Delete", "Subs_Rename", "Subs_New", "zLocalSubs_Properties"},
        {"zRemoteSubs_Send", "Subs_Refresh1|Subs_Refresh2|Subs_Refresh3", "Cut", "Copy", "Paste",
         "Subs_Delete", "Subs_Rename", "Subs_New"},
        {"zLocalFiles_Open", "zLocalFiles_Send1|zLocalFiles_Send2", "Files_Synchronize",
         "Files_Refresh", "Cut", "Copy", "Paste", "Files_Delete", "Files_Rename", "Files_SelectAll",
         "zLocalFiles_Properties"},
        {"zRemoteFiles_Send1|zRemoteFiles_Send2", "Files_Synchronize", "Files_Refresh", "Cut",
         "Copy", "Paste", "Files_Delete", "Files_Rename", "Files_SelectAll"},
        {"Buttons/Yes", "Buttons/Yes To All", "Buttons/No", "Buttons/No To All", "Buttons/Cancel"},
        {"Order/cmdCopy", "Order/cmdClose"},
    };
    return groups;
}

// "zFile" becomes "Menus/zFile" while "Buttons/Close" stays as it is; both then have the form of
// the keys in LanguageFile::values.
QString fullKey(const QString& key) {
    return key.contains(QLatin1Char('/')) ? key : QStringLiteral("Menus/") + key;
}

class LanguageFilesTest : public ::testing::TestWithParam<const char*> {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on both files
    // having been read.
    void SetUp() override {
        file = readLanguageFile(QString::fromLatin1(GetParam()));
        ASSERT_TRUE(english().read);
        ASSERT_TRUE(file.read) << "no file Text" << GetParam() << ".Ini";
    }
    LanguageFile file;
};

TEST_P(LanguageFilesTest, IsUtf8WithCrLfLineEndsAndNoByteOrderMark) {
    EXPECT_FALSE(file.bytes.startsWith("\xEF\xBB\xBF"));
    // An invalid byte decodes to the replacement character, which encodes to different bytes, so
    // the round trip no longer matches.
    EXPECT_TRUE(QString::fromUtf8(file.bytes).toUtf8() == file.bytes) << "not valid UTF-8";
    EXPECT_TRUE(file.bytes.endsWith("\r\n"));
    EXPECT_EQ(file.bytes.count('\n'), file.bytes.count("\r\n")) << "a line not ended by CR LF";
}

TEST_P(LanguageFilesTest, HoldsTheSectionsAndKeysOfTheEnglishFileInItsOrder) {
    // The lists are compared whole, so a missing, extra, repeated or moved key fails the test.
    std::vector<QString> englishKeys, keys;
    for (const Entry& e : english().entries) englishKeys.push_back(e.section + '/' + e.key);
    for (const Entry& e : file.entries) keys.push_back(e.section + '/' + e.key);
    EXPECT_EQ(keys, englishKeys);
}

TEST_P(LanguageFilesTest, EveryTextIsThereWithTheEnglishBreaksAndNumbers) {
    for (const Entry& e : english().entries) {
        const QString where = e.section + '/' + e.key;
        const auto found = file.values.find(where);
        if (found == file.values.end()) continue;  // reported by the key test
        const QString& text = found->second;
        SCOPED_TRACE(where.toStdString());
        if (!e.value.isEmpty()) {
            EXPECT_FALSE(text.trimmed().isEmpty());
        }
        // GetText returns these words for a key it does not find, so a stored text of the same
        // words could not be told from a gap.
        EXPECT_NE(text, QStringLiteral("translation missing"));
        EXPECT_EQ(text.count(QStringLiteral("``")), e.value.count(QStringLiteral("``")));
        // Either both captions have an accelerator or neither has; the letter itself may differ
        // from language to language.
        EXPECT_EQ(accelerator(text).isEmpty(), accelerator(e.value).isEmpty());
        QStringList missing = numbersIn(e.value);
        // Each number of the translation cancels one equal number of the English text. One that
        // occurs twice in English must therefore occur twice here, while extra numbers are
        // allowed.
        for (const QString& n : numbersIn(text)) missing.removeOne(n);
        EXPECT_TRUE(missing.isEmpty()) << "numbers left out: " << missing.join(' ').toStdString();
    }
}

TEST_P(LanguageFilesTest, AcceleratorsAreUniqueWithinEachMenu) {
    for (const QStringList& menu : menus()) {
        // One set of captions for each choice of the captions that stand in
        // each other's place.
        for (int choice = 0; choice < 3; ++choice) {
            std::map<QString, QString> letters;
            for (const QString& item : menu) {
                const QStringList alternatives = item.split('|');
                // The index is held to the last alternative: with choice 2, a pair gives its
                // second caption and a single caption gives itself, so three rounds cover the
                // longest group.
                const QString key = fullKey(
                    alternatives[std::min<int>(choice, static_cast<int>(alternatives.size()) - 1)]);
                // A key the file lacks is added here with an empty value, has no accelerator and
                // is passed over; the key test reports it.
                const QString letter = accelerator(file.values[key]);
                if (letter.isEmpty()) continue;
                // When the letter is taken, emplace changes nothing and returns the earlier entry,
                // so the message can name both captions.
                const auto [at, added] = letters.emplace(letter, key);
                EXPECT_TRUE(added) << "&" << letter.toStdString() << " in both "
                                   << at->second.toStdString() << " and " << key.toStdString();
            }
        }
    }
}

TEST_P(LanguageFilesTest, TheProgramsReaderReadsEveryText) {
    AppState state;
    state.programFolder = folder();
    state.LanguageCode = GetParam();
    for (const Entry& e : file.entries) {
        QString expected = e.value;
        // GetText turns each pair of backquotes into CR LF, so the raw value is converted the same
        // way. A text too long for the reader's buffer would come back cut and fail here.
        expected.replace(QStringLiteral("``"), QStringLiteral("\r\n"));
        EXPECT_EQ(GetText(state, e.section.toStdString(), e.key.toStdString()), expected)
            << e.section.toStdString() << "/" << e.key.toStdString();
    }
}

// Every error number the program's own services give (the constants of
// windows_errors.h) has a text of its own in every language: "An unexpected
// error occurred." says nothing about what went wrong.
TEST_P(LanguageFilesTest, EveryErrorTheProgramGivesHasATextOfItsOwn) {
    QFile header(QStringLiteral(TANDREL_SOURCE_DIR "/platform/windows_errors.h"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    // Matches the header's source text, so a constant is found only in exactly this form and
    // spacing.
    const QRegularExpression constant(QStringLiteral("constexpr int (\\w+) = (\\d+);"));
    AppState state;
    state.programFolder = folder();
    state.LanguageCode = GetParam();
    // No text belongs to -1, so this is the general one that an unlisted number also gets; an
    // equal result below means the number has no text of its own.
    const QString otherwise = ErrorText(state, -1);
    int numbers = 0;
    for (auto it = constant.globalMatch(QString::fromUtf8(header.readAll())); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int number = match.captured(2).toInt();
        // ErrorText gives 0 the general text, so it would fail the comparison below.
        if (number == 0) continue;
        ++numbers;
        const QString text = ErrorText(state, number);
        EXPECT_NE(text, otherwise) << match.captured(1).toStdString() << " " << number;
        EXPECT_FALSE(text.contains(QStringLiteral("translation missing")))
            << match.captured(1).toStdString() << " " << number;
    }
    // If the pattern matched nothing, the loop would check nothing and the test would pass; at
    // least 21 numbers other than 0 must turn up.
    EXPECT_GT(numbers, 20) << "the constants were not found";
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageFilesTest, ::testing::ValuesIn(LanguageCodes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Puts the code in the test's name, so a failure ends in /DEU rather
                             // than in an index.
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace tandrel
