// Switching the language from the File menu: the menu lists the languages
// whose text files are there, and choosing one changes the main window's
// texts at once. The test brings a small Danish file of its own.

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "app/core/language_texts.h"
#include "app/ui/kit/command_guard.h"
#include "app/ui/kit/slow_panel.h"
#include "app/ui/kit/window_prompts.h"
#include "app/ui/panes/list_items.h"
#include "app/ui/panes/pane_summary.h"
#include "main_window_fixture.h"
#include "support/screens.h"

namespace tandrel {
namespace {

// Enough Danish for the window's own texts; everything else stays missing.
constexpr const char* DanishTexts =
    "[Menus]\r\n"
    "zFile=&Filer\r\n"
    "zLang=&Sprog\r\n"
    "zAboutLang=&Om sprog\r\n"
    "zTools=&V\xc3\xa6rkt\xc3\xb8jer\r\n"
    "zSettings=&Indstillinger\r\n"
    "zHelp=&Hj\xc3\xa6lp\r\n"
    "zLocalFiles_Send1=&Send kopi af filen til den anden pc\r\n"
    "Cut=&Klip\r\n"
    "[Buttons]\r\n"
    "Close=&Luk\r\n"
    "Stop=&Stop\r\n"
    "Continue=&Forts\xc3\xa6t\r\n"
    "[Main]\r\n"
    "File Name=Filnavn\r\n"
    "Size=St\xc3\xb8rrelse\r\n"
    "Date=Dato\r\n"
    "[ConfirmReplaceXfer]\r\n"
    "lblLocal=Denne pc\r\n"
    "lblRemote=Den anden pc\r\n"
    "[Text]\r\n"
    "Stop Process=Klik p\xc3\xa5 Stop for at afbryde.\r\n"
    "Title Not Connected=Ikke forbundet\r\n";

// Opening with WriteOnly empties a file already there, so the bytes given are its whole content,
// and the file is closed when this returns. A failed QVERIFY leaves only this helper: the caller
// runs on, with the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Object names of the languages on offer, in menu order, so comparing the result with a list
// checks the order too. Separators and plain commands of the same menu are not checkable and drop
// out.
QStringList visibleLanguages(MainWindow& window) {
    QStringList names;
    for (QAction* action : window.menu(QStringLiteral("zLang"))->actions()) {
        if (action->isVisible() && action->isCheckable()) names << action->objectName();
    }
    return names;
}

// Gives a list rather than one name, so that no mark or two marks at once show up as a mismatch.
// Visibility is not asked: a mark on a hidden item counts as well.
QStringList checkedLanguages(MainWindow& window) {
    QStringList names;
    for (QAction* action : window.menu(QStringLiteral("zLang"))->actions()) {
        if (action->isCheckable() && action->isChecked()) names << action->objectName();
    }
    return names;
}

}  // namespace

// Each test, and each data row, works on a main window of its own that starts in English. The
// tests switch through the menu, or set the code and call applyLanguage(), then read the texts
// back from the widgets.
class LanguageSwitchTest : public QObject {
    Q_OBJECT

  private slots:
    // The Danish file is written once the window is up in English, so its texts can reach the
    // window only through a later switch. It takes the place of any TextDAN.Ini in the fixture's
    // folder, which is why the tests can count on texts missing from it.
    void init() {
        m_fixture = std::make_unique<test::MainWindowFixture>();
        QVERIFY(m_fixture->exposed);
        writeFile(QDir(m_fixture->folder).filePath(QStringLiteral("TextDAN.Ini")), DanishTexts);
    }
    // Runs after a failed test too, when a menu may still be open. The popup has to close before
    // the reset destroys the window it belongs to.
    void cleanup() {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        m_fixture.reset();
    }

    // Every language has its file beside the program, so the menu offers
    // all fourteen, by their own names, as one set of radio items, and
    // English is the one in use.
    void theMenuListsTheLanguagesWithAFile() {
        QVERIFY(test::openBarMenu(window(), QStringLiteral("zFile")));
        // The object names are English, but the order follows the languages' own names: Bahasa
        // Indonesia, Dansk, Deutsch, English, Español and so on. That is why zIndonesian leads and
        // zGerman comes before zEnglish.
        const QStringList byOwnName = {"zIndonesian", "zDanish",    "zGerman",     "zEnglish",
                                       "zSpanish",    "zFrench",    "zCroatian",   "zItalian",
                                       "zDutch",      "zNorwegian", "zPortuguese", "zSlovenian",
                                       "zFinnish",    "zSwedish"};
        QCOMPARE(visibleLanguages(window()), byOwnName);
        QCOMPARE(checkedLanguages(window()), QStringList{QStringLiteral("zEnglish")});
        const QActionGroup* group = window().menuItem(QStringLiteral("zEnglish"))->actionGroup();
        QVERIFY(group);
        QVERIFY(group->isExclusive());
        // With the loop below, the exact size shows that the group holds these fourteen and
        // nothing else; a further action in it would share the exclusive mark.
        QCOMPARE(group->actions().size(), 14);
        for (const QString& name : byOwnName)
            QCOMPARE(window().menuItem(name)->actionGroup(), group);
        test::clickItem(test::shownMenu(), window().menu(QStringLiteral("zLang"))->menuAction());
        test::saveScreen(window().menu(QStringLiteral("zLang")), QStringLiteral("language_menu"));
        window().menu(QStringLiteral("zFile"))->close();
    }

    void choosingALanguageChangesTheWindowAtOnce() {
        // The spy must be connected before the switch. The panel is fetched before it as well, so
        // the texts checked further down are those of a panel that already existed and had to be
        // changed in place.
        QSignalSpy applied(&window(), &MainWindow::languageApplied);
        SlowPanel& panel = window().prompts().slowPanel();
        QVERIFY(test::chooseFromMenuBar(window(), {QStringLiteral("zFile"), QStringLiteral("zLang"),
                                                   QStringLiteral("zDanish")}));
        QCOMPARE(state().LanguageCode, std::string("DAN"));
        QCOMPARE(applied.count(), 1);
        QCOMPARE(checkedLanguages(window()), QStringList{QStringLiteral("zDanish")});

        QCOMPARE(window().menu(QStringLiteral("zFile"))->title(), QStringLiteral("&Filer"));
        QCOMPARE(window().menu(QStringLiteral("zTools"))->title(),
                 QString::fromUtf8("&V\xc3\xa6rkt\xc3\xb8jer"));
        // Some items take their text from a key unlike their own name: zClose reads Close under
        // [Buttons], zLocalFiles_Send reads zLocalFiles_Send1, and the four Cut items share the
        // key Cut.
        QCOMPARE(window().menuItem(QStringLiteral("zClose"))->text(), QStringLiteral("&Luk"));
        QCOMPARE(window().menuItem(QStringLiteral("zLocalFiles_Send"))->text(),
                 QStringLiteral("&Send kopi af filen til den anden pc"));
        for (const char* cut :
             {"zLocalSubs_Cut", "zLocalFiles_Cut", "zRemoteSubs_Cut", "zRemoteFiles_Cut"})
            QCOMPARE(window().menuItem(QLatin1String(cut))->text(), QStringLiteral("&Klip"));
        // A text the file lacks says so rather than keep the English one.
        QCOMPARE(window().menuItem(QStringLiteral("zDriveSpace"))->text(),
                 QStringLiteral("translation missing"));

        for (QTreeWidget* list : {window().localList(), window().remoteList()}) {
            QCOMPARE(list->headerItem()->text(0), QStringLiteral("Filnavn"));
            QCOMPARE(list->headerItem()->text(1), QString::fromUtf8("St\xc3\xb8rrelse"));
            QCOMPARE(list->headerItem()->text(2), QStringLiteral("Dato"));
        }
        // The file holds "Denne pc" without a colon; the window adds it. The pointer is kept for
        // the check after the switch back to English.
        QLabel* local = label("lblLocal");
        QCOMPARE(local->text(), QStringLiteral("Denne pc:"));
        QCOMPARE(label("lblRemote")->text(), QStringLiteral("Den anden pc:"));
        // The path labels move with their longer pane labels.
        QCOMPARE(label("lblLocalPath")->x(), local->x() + local->width() + 4);
        // The path starts 4 pixels after the right edge of its pane label, so a label at x 10 with
        // a width of 60 puts it at 74. The sum holds only if the label is resized to its new text
        // before the path is placed.
        QCOMPARE(label("lblRemotePath")->x(),
                 label("lblRemote")->x() + label("lblRemote")->width() + 4);
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("lblStopProcess"))->text(),
                 QString::fromUtf8("Klik p\xc3\xa5 Stop for at afbryde."));
        QCOMPARE(panel.findChild<QPushButton*>(QStringLiteral("cmdContinue"))->text(),
                 QString::fromUtf8("&Forts\xc3\xa6t"));
        QCOMPARE(window().windowTitle(), QStringLiteral("Tandrel - pc1 (Ikke forbundet)"));
        // Serves only the saved picture; no check below reads this path.
        state().views.setPathLabel(Side::Local, QStringLiteral("C:\\Data"));
        test::saveScreen(&window(), QStringLiteral("language_danish"));

        // And back.
        QVERIFY(test::chooseFromMenuBar(window(), {QStringLiteral("zFile"), QStringLiteral("zLang"),
                                                   QStringLiteral("zEnglish")}));
        QCOMPARE(state().LanguageCode, std::string("ENU"));
        QCOMPARE(checkedLanguages(window()), QStringList{QStringLiteral("zEnglish")});
        QCOMPARE(window().menu(QStringLiteral("zFile"))->title(), QStringLiteral("&File"));
        // This is still the label found before the first switch. A change of language has to set
        // texts on the existing widgets; rebuilding them would leave this pointer dangling.
        QCOMPARE(local->text(), QStringLiteral("Local:"));
        QCOMPARE(window().localList()->headerItem()->text(0), QStringLiteral("File Name"));
        QCOMPARE(window().windowTitle(), QStringLiteral("Tandrel - pc1 (Not Connected)"));
    }

    // Every caption of the menus changes at once to the delivered file's
    // text (the items and keys the window applies), letters outside ASCII
    // and all.
    void aSwitchToADeliveredLanguageChangesEveryMenuCaption_data() {
        // "item" is the object name of a menu or menu item. "code" is not a language code but the
        // key of its text, looked up under [Menus] unless a section stands before a slash, as in
        // "Buttons/Close".
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("code");
        // These captions have a key equal to their object name, so one string fills both columns.
        const QStringList captions = {"zFile",
                                      "zLang",
                                      "zAboutLang",
                                      "zEditLocal",
                                      "zLocalSubs",
                                      "zLocalSubs_Send",
                                      "zLocalSubs_Properties",
                                      "zLocalFiles",
                                      "zLocalFiles_Open",
                                      "zEditRemote",
                                      "zRemoteSubs",
                                      "zRemoteSubs_Send",
                                      "zRemoteFiles",
                                      "zTools",
                                      "zDriveSpace",
                                      "zLog",
                                      "zSettings",
                                      "zConfirmDelete",
                                      "zConfirmOW",
                                      "zDisableToolTips",
                                      "zHelp",
                                      "zMethod",
                                      "zTransferSpeed",
                                      "zTransSysFiles",
                                      "zTransApps",
                                      "zLFNs",
                                      "zCable",
                                      "zAboutCable",
                                      "zGetCable",
                                      "zOrderCable",
                                      "zAsk",
                                      "zUpdate",
                                      "zAbout",
                                      "zLocalFiles_Properties"};
        // Each language gets 34 rows from the first list and 16 from the second, 100 in all. The
        // language has no column: the test reads it from the row's tag, so it must stay the first
        // word there.
        for (const char* language : {"zGerman", "zCroatian"}) {
            for (const QString& name : captions)
                QTest::addRow("%s %s", language, qPrintable(name)) << name << name;
            // Here the key differs from the object name, often because the local and remote menus
            // share one text. One side's item stands for such a pair in most of these rows.
            const std::pair<const char*, const char*> shared[] = {
                {"zClose", "Buttons/Close"},
                {"zLocalSubs_Refresh", "Subs_Refresh1"},
                {"zRemoteSubs_Refresh", "Subs_Refresh1"},
                {"zLocalSubs_Cut", "Cut"},
                {"zRemoteFiles_Copy", "Copy"},
                {"zLocalFiles_Paste", "Paste"},
                {"zRemoteSubs_Delete", "Subs_Delete"},
                {"zLocalSubs_Rename", "Subs_Rename"},
                {"zRemoteSubs_New", "Subs_New"},
                {"zLocalFiles_Send", "zLocalFiles_Send1"},
                {"zRemoteFiles_Send", "zRemoteFiles_Send1"},
                {"zRemoteFiles_Synchronize", "Files_Synchronize"},
                {"zLocalFiles_Refresh", "Files_Refresh"},
                {"zRemoteFiles_Delete", "Files_Delete"},
                {"zLocalFiles_Rename", "Files_Rename"},
                {"zRemoteFiles_SelectAll", "Files_SelectAll"},
            };
            for (const auto& [name, key] : shared)
                QTest::addRow("%s %s", language, name)
                    << QString::fromLatin1(name) << QString::fromLatin1(key);
        }
    }
    void aSwitchToADeliveredLanguageChangesEveryMenuCaption() {
        QFETCH(QString, item);
        QFETCH(QString, code);
        // The tag "zGerman zClose" gives "zGerman", the object name of the language's menu item.
        const QString language = QString::fromUtf8(QTest::currentDataTag()).section(' ', 0, 0);
        QVERIFY(test::chooseFromMenuBar(
            window(), {QStringLiteral("zFile"), QStringLiteral("zLang"), language}));
        // "Buttons/Close" splits into section Buttons and key Close. "Cut" has no slash, so the
        // section is Menus, and the last part is the whole string.
        const QString section = code.contains('/') ? code.section('/', 0, 0) : "Menus";
        const QString key = code.section('/', -1);
        // Read after the switch, so state() already carries the new language.
        const QString expected = GetText(state(), section.toStdString(), key.toStdString());
        // These two checks give the comparison its force. A text missing everywhere would equal
        // itself, and one spelled as in English would pass even if the caption had never changed.
        // A row therefore fits here only if its translation differs from the English.
        QVERIFY(expected != QStringLiteral("translation missing"));
        QVERIFY(expected != GetText(english(), section.toStdString(), key.toStdString()));
        QAction* action = window().menuItem(item);
        // Null for an item that opens no submenu; the action is read only in that case.
        QMenu* menu = window().menu(item);
        QCOMPARE(menu ? menu->title() : action->text(), expected);
        // One row per language has this item, so one picture is saved for each; mid(1) drops the
        // z, giving "language_german".
        if (item == QStringLiteral("zFile")) {
            state().views.setPathLabel(Side::Local, QStringLiteral("C:\\Daten"));
            test::saveScreen(&window(), QStringLiteral("language_") + language.mid(1).toLower());
        }
    }

    // While a command runs the menu refuses a language: the mark stays on
    // the language in use, and nothing changes.
    void aRefusedLanguageKeepsTheMarkOnTheOneInUse() {
        // The scope holds the guard until the test ends, and the QVERIFY makes sure it was really
        // taken. On an enabled checkable action trigger() moves the mark before its signal goes
        // out, so a refusal that merely returned would leave Danish checked.
        CommandGuard::Scope running(window().commandGuard());
        QVERIFY(running);
        window().menuItem(QStringLiteral("zDanish"))->trigger();
        QCOMPARE(state().LanguageCode, std::string("ENU"));
        QCOMPARE(checkedLanguages(window()), QStringList{QStringLiteral("zEnglish")});
        QCOMPARE(window().menu(QStringLiteral("zFile"))->title(), QStringLiteral("&File"));
    }

    // The status bar says again in the new language what it said in the
    // old: the summary of the selection, once the language changes.
    void theStatusBarSpeaksTheNewLanguageAtOnce() {
        // The list owns the item once it is added. The figures passed to selectionSummary, 1 and
        // 2048, match this one selected row.
        auto* file = new FileListItem(QStringLiteral("report.txt"), 2048, 0);
        window().localList()->addTopLevelItem(file);
        state().views.setPathLabel(Side::Local, QStringLiteral("C:\\Data"));
        file->setSelected(true);
        window().localList()->setFocus();
        state().views.setStatusText(ViewState::MessagePanel,
                                    selectionSummary(state(), Side::Local, 1, 2048));
        QVERIFY(test::chooseFromMenuBar(window(), {QStringLiteral("zFile"), QStringLiteral("zLang"),
                                                   QStringLiteral("zDanish")}));
        auto* panel = window().findChild<QLabel*>(QStringLiteral("StatusPanel2"));
        // Both sides could agree on a wrong language, so the next line pins the text to the Danish
        // file's own words.
        QCOMPARE(panel->text(), selectionSummary(state(), Side::Local, 1, 2048));
        QVERIFY(panel->text().startsWith(QStringLiteral("Denne pc")));
        // Nothing said stays nothing.
        state().views.setStatusText(ViewState::MessagePanel, QString());
        // The row is still selected here, so an empty panel shows that a switch does not make up a
        // summary where none was showing.
        QVERIFY(test::chooseFromMenuBar(window(), {QStringLiteral("zFile"), QStringLiteral("zLang"),
                                                   QStringLiteral("zEnglish")}));
        QCOMPARE(panel->text(), QString());
    }

    // A code no item stands for checks nothing; the texts are applied all
    // the same (here: there is no file for it).
    void aCodeOfNoItemChecksNothing() {
        // Set directly, past the menu, as no item could choose it. Without a file every text
        // checked here reads "translation missing"; English does not step in.
        state().LanguageCode = "XYZ";
        window().applyLanguage();
        QVERIFY(checkedLanguages(window()).isEmpty());
        QCOMPARE(window().menu(QStringLiteral("zFile"))->title(),
                 QStringLiteral("translation missing"));
        QCOMPARE(window().localList()->headerItem()->text(0),
                 QStringLiteral("translation missing"));
    }

  private:
    MainWindow& window() { return *m_fixture->window; }
    // The same program folder read in English.
    const AppState& english() {
        // A separate state, so that looking up English leaves the window's language alone. The
        // folder is copied at each call because init() builds a new fixture for every test and
        // row.
        m_english.programFolder = state().programFolder;
        m_english.LanguageCode = "ENU";
        return m_english;
    }
    AppState& state() { return *m_fixture->state; }
    // Null if the window has no label of that name; the callers use the result unchecked.
    QLabel* label(const char* name) {
        return window().findChild<QLabel*>(QString::fromLatin1(name));
    }

    // Made in init() and released in cleanup(); window() and state() dereference it, so they are
    // valid only between the two.
    std::unique_ptr<test::MainWindowFixture> m_fixture;
    AppState m_english;
};

}  // namespace tandrel

// The .moc include below is needed because the Q_OBJECT class is defined in a source file rather
// than a header.
QTEST_MAIN(tandrel::LanguageSwitchTest)
#include "language_switch_test.moc"
