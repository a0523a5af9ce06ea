// The sentences and titles built around a name or a count read, in each of
// the fourteen languages, as that language's file writes them; a file that
// has only the older pieces still gives the sentence glued from them.

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/sentence_texts.h"
#include "app/transfer/transfer_texts.h"

namespace tandrel {
namespace {

// The code picks the language file, as DEU does TextDEU.Ini, and also names the test instance.
struct Language {
    const char* code;
    int pluralForms;  // one, two, few, other: those the language has
};

// A language added here runs through every test of the suite. Its number must agree with the forms
// its file writes: one for IND, three for HRV, four for SLV.
const Language Languages[] = {{"DAN", 2}, {"DEU", 2}, {"ENU", 2}, {"ESP", 2}, {"FIN", 2},
                              {"FRA", 2}, {"HRV", 3}, {"IND", 1}, {"ITA", 2}, {"NLD", 2},
                              {"NOR", 2}, {"PTG", 2}, {"SLV", 4}, {"SVE", 2}};

struct Template {
    const char* section;
    const char* key;
    int placeholders;  // %1 .. %n, each once
};

// The number of placeholders holds for all languages: a translation may move them about in the
// sentence, but not drop or add one.
const Template Templates[] = {
    {"Text", "Replace File Named", 1},
    {"Text", "Trash Item Named", 1},
    {"Text", "Delete Item Named", 1},
    {"Text", "Select Destination In Pane", 1},
    {"Text", "Drive Problem TPC On Drive", 1},
    {"Text", "Folder Exists Named", 1},
    {"Text", "Remove Folder Outright Named", 1},
    {"Text", "Remove Folder To Trash Named", 1},
    {"Text", "Main Window Title", 2},
    {"FindConnection", "Found On Port", 1},
    {"Transfer", "File Of Count", 2},
    {"Properties", "Title", 1},
};

// These texts hold their plural forms parted by '|' and mark the count with %n instead of %1, so
// they are checked apart from the templates.
const char* const PluralKeys[] = {"Trash Items Count", "Delete Items Count",
                                  "Transferred Files Count"};

class SentenceTemplatesTest : public ::testing::TestWithParam<Language> {
  protected:
    // Reads the language files of the source tree, whose path the build must pass in as
    // TANDREL_SOURCE_DIR. Both fields must be set before the first text is asked for.
    void SetUp() override {
        state.programFolder = QStringLiteral(TANDREL_SOURCE_DIR "/lang");
        state.LanguageCode = GetParam().code;
    }
    QString text(const char* section, const char* key) const {
        return GetText(state, section, key);
    }
    // The file's template with its placeholders filled in by hand.
    QString filled(const char* section, const char* key, const QStringList& values) const {
        // Fills in the values without the program's own sentence functions, so that a test can
        // compare the two.
        QString pattern = text(section, key);
        // Runs from the highest number down, so that %1 could not eat the start of a %10. In "%%1"
        // the first percent sign stays and arg replaces the %1 behind it: i = 2 gives "%2".
        for (qsizetype i = values.size(); i > 0; --i)
            pattern.replace(QStringLiteral("%%1").arg(i), values[i - 1]);
        return pattern;
    }
    AppState state;
};

TEST_P(SentenceTemplatesTest, EveryTemplateHoldsEachOfItsPlaceholdersOnce) {
    for (const Template& t : Templates) {
        const QString pattern = text(t.section, t.key);
        SCOPED_TRACE(std::string(t.section) + "/" + t.key + ": " + pattern.toStdString());
        for (int i = 1; i <= t.placeholders; ++i)
            EXPECT_EQ(pattern.count(QStringLiteral("%%1").arg(i)), 1);
        // The next number must be missing too: a template for one value that held %2 would show it
        // to the user unfilled.
        EXPECT_FALSE(pattern.contains(QStringLiteral("%%1").arg(t.placeholders + 1)));
    }
}

TEST_P(SentenceTemplatesTest, EveryPluralTextHasOneFormForEachFormOfTheLanguage) {
    for (const char* key : PluralKeys) {
        // A text without a bar splits into one form, which is right for IND alone. A bar too many
        // gives an extra empty form, which the size check catches.
        const QStringList forms = text("Text", key).split(u'|');
        SCOPED_TRACE(key);
        EXPECT_EQ(forms.size(), GetParam().pluralForms);
        for (const QString& form : forms) {
            EXPECT_EQ(form.count(QStringLiteral("%n")), 1) << form.toStdString();
            EXPECT_FALSE(form.trimmed().isEmpty());
        }
    }
}

// The expected sentences come from the language file itself, so no translation is repeated here. A
// function that read the wrong key or swapped its values would differ from the template filled by
// hand.
TEST_P(SentenceTemplatesTest, TheSentencesTheProgramBuildsReadAsTheFileSays) {
    const QString name = QStringLiteral("Fotos 2024");
    // The panes' names are labels of another section, and the sentence about the destination takes
    // them over word for word.
    const QString remote = text("ConfirmReplaceXfer", "lblRemote");
    const QString local = text("ConfirmReplaceXfer", "lblLocal");
    EXPECT_EQ(selectDestinationText(state, true),
              filled("Text", "Select Destination In Pane", {remote}));
    EXPECT_EQ(selectDestinationText(state, false),
              filled("Text", "Select Destination In Pane", {local}));
    EXPECT_EQ(driveProblemTitle(state, u'D'),
              filled("Text", "Drive Problem TPC On Drive", {QStringLiteral("D")}));
    EXPECT_EQ(fileOfNText(state, 3, 12),
              filled("Transfer", "File Of Count", {QStringLiteral("3"), QStringLiteral("12")}));
    EXPECT_EQ(folderExistsText(state, name), filled("Text", "Folder Exists Named", {name}));
    EXPECT_EQ(removeFolderText(state, name, true),
              filled("Text", "Remove Folder Outright Named", {name}));
    EXPECT_EQ(removeFolderText(state, name, false),
              filled("Text", "Remove Folder To Trash Named", {name}));
    EXPECT_EQ(propertiesTitle(state, name), filled("Properties", "Title", {name}));
    EXPECT_EQ(portFoundTitle(state, QStringLiteral("3BC")),
              filled("FindConnection", "Found On Port", {QStringLiteral("3BC")}));
    // The second value is itself a text of the file, so this title needs two entries of the same
    // language.
    EXPECT_EQ(mainTitle(state, QStringLiteral("pc1"), true),
              filled("Text", "Main Window Title", {"pc1", text("Text", "Title Connected")}));
    EXPECT_EQ(busyTitle(state), text("Busy", "Title"));
}

TEST_P(SentenceTemplatesTest, TheStatusLineCountsInTheFormTheCountTakes) {
    const QStringList forms = text("Text", "Transferred Files Count").split(u'|');
    // These counts reach every form of the fourteen languages.
    const int counts[] = {1, 2, 3, 5, 11, 21};
    for (int count : counts) {
        const QString line = transferredText(state, count);
        SCOPED_TRACE(line.toStdString());
        // Putting %n back in place of the number must give one of the file's forms exactly. The
        // line is copied first because replace changes the string it is called on, and the next
        // check still needs the original.
        EXPECT_TRUE(forms.contains(QString(line).replace(QString::number(count), "%n")));
        EXPECT_FALSE(line.contains(u'|'));
    }
}

// Names each instance by its language code, so that a failure shows DEU rather than an index.
// GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, SentenceTemplatesTest, ::testing::ValuesIn(Languages),
                         [](const auto& info) { return std::string(info.param.code); });

// A language file from before the templates: the sentences are glued from
// its pieces as they always were.
TEST(OlderLanguageFileTest, SentencesFallBackToTheirPieces) {
    // The folder deletes itself and the file when the test ends, so it must live as long as the
    // texts are read.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("TextDEU.Ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // None of the keys in Templates is written here, which forces the fallback. The bytes are
    // UTF-8. The literal is broken after \x9C because a hex escape runs on as long as hex digits
    // follow, and the b and e of the next word would count as such.
    file.write(
        "[Text]\r\nMust first select a=W\xC3\xA4hlen Sie zuerst im Bereich\r\n"
        "destination folder=einen Zielordner aus.\r\nTransferred:=\xC3\x9C"
        "bertragen:\r\n"
        "files=Dateien\r\nFolder Exists=Der Zielordner enth\xC3\xA4lt bereits einen Ordner"
        " namens\r\n\r\n[ConfirmReplaceXfer]\r\nlblRemote=Remote\r\n\r\n[Transfer]\r\n"
        "File=Datei\r\nof=von\r\n\r\n[Properties]\r\nProperties=Eigenschaften\r\n");
    // Closing writes out what QFile still holds in its buffer; before that a reader might find the
    // file empty.
    file.close();
    AppState state;
    state.programFolder = folder.path();
    state.LanguageCode = "DEU";
    // The pane's label goes between the two pieces, and the spaces come from the program, since
    // the pieces have none at their ends.
    EXPECT_EQ(selectDestinationText(state, true),
              QStringLiteral("Wählen Sie zuerst im Bereich Remote einen Zielordner aus."));
    EXPECT_EQ(transferredText(state, 2), QStringLiteral("Übertragen: 2 Dateien"));
    EXPECT_EQ(fileOfNText(state, 3, 12), QStringLiteral("Datei 3 von 12"));
    // The quotes around the name and the full stop are not in the file's piece; the program adds
    // them.
    EXPECT_EQ(folderExistsText(state, QStringLiteral("x")),
              QStringLiteral("Der Zielordner enthält bereits einen Ordner namens 'x'."));
    // Here the name stands before the piece, not after it.
    EXPECT_EQ(propertiesTitle(state, QStringLiteral("x")), QStringLiteral("x Eigenschaften"));
}

}  // namespace
}  // namespace tandrel
