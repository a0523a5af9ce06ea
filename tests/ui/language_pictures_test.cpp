// The main window in a delivered language with both panes filled: a window
// copy and a serving instance on one virtual cable, each with files whose names
// hold letters outside ASCII. After the switch the window's own texts are
// the language's, and the names of both PCs read as they were written: the
// peer's names come over the link in its code page (1252 for German, 1250
// for Croatian).

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/ui/main/main_window.h"
#include "main_window_fixture.h"
#include "support/screens.h"
#include "two_instance_fixture.h"

namespace tandrel {
namespace {

QStringList itemTexts(QTreeWidget* list) {
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i) names << list->topLevelItem(i)->text(0);
    return names;
}

bool treeHolds(QTreeWidgetItem* node, const QString& text) {
    if (node->text(0) == text) return true;
    for (int i = 0; i < node->childCount(); ++i)
        if (treeHolds(node->child(i), text)) return true;
    return false;
}

// Opens a node and says whether it then shows `text`. An opening that came
// while the link was busy is refused and leaves the node shut: try again.
bool expandedShows(QTreeWidgetItem* node, const QString& text) {
    if (!node->isExpanded() || !treeHolds(node, text)) {
        node->setExpanded(false);
        node->setExpanded(true);
    }
    return treeHolds(node, text);
}

}  // namespace

class LanguagePicturesTest : public TwoInstanceFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { makeCable(); }
    void init() { makePcs(); }
    void cleanup() { stopInstances(); }

    void theWindowSpeaksTheLanguageAndShowsBothPcsNames_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QString>("localFolder");
        QTest::addColumn<QStringList>("localFiles");
        QTest::addColumn<QString>("remoteFolder");
        QTest::addColumn<QStringList>("remoteFiles");
        QTest::addColumn<QString>("remoteSubfolder");
        QTest::addRow("german") << "zGerman"
                                << "1252"
                                << "Daten" << QStringList{"Übersicht.txt", "Größen.csv", "Maß.doc"}
                                << "Dokumente" << QStringList{"Bücher.xls", "Prüfung.txt"}
                                << "Entwürfe";
        QTest::addRow("croatian") << "zCroatian"
                                  << "1250"
                                  << "Podaci"
                                  << QStringList{"Čitaj me.txt", "Šifre.csv", "Žuta.doc"}
                                  << "Dokumenti" << QStringList{"Računi.xls", "Ćevapi.txt"}
                                  << "Đaci";
    }
    void theWindowSpeaksTheLanguageAndShowsBothPcsNames() {
        QFETCH(QString, item);
        QFETCH(QString, codePage);
        QFETCH(QString, localFolder);
        QFETCH(QStringList, localFiles);
        QFETCH(QString, remoteFolder);
        QFETCH(QStringList, remoteFiles);
        QFETCH(QString, remoteSubfolder);
        for (const QString& name : localFiles) put("window", localFolder + '/' + name);
        for (const QString& name : remoteFiles) put("server", remoteFolder + '/' + name);
        put("server", remoteFolder + '/' + remoteSubfolder + QStringLiteral("/a.txt"));
        const std::string pages = "CodePage=" + codePage.toStdString() + "\r\n";
        profile("server", pages);
        startServer();
        profile("window", pages + "LocalPath=C:\\" + localFolder.toStdString() +
                              "\r\nRemotePath=C:\\" + remoteFolder.toStdString() + "\r\n");
        startWindow();
        waitForConnection();
        if (QTest::currentTestFailed()) return;
        MainWindow& main = m_instance->window();
        QTRY_COMPARE_WITH_TIMEOUT(main.remoteList()->topLevelItemCount(), int(remoteFiles.size()),
                                  30000);

        QVERIFY(test::chooseFromMenuBar(main,
                                        {QStringLiteral("zFile"), QStringLiteral("zLang"), item}));
        const AppState& state = m_instance->state();
        QVERIFY(state.LanguageCode != "ENU");
        QCOMPARE(main.localList()->headerItem()->text(0), GetText(state, "Main", "File Name"));
        QCOMPARE(main.findChild<QLabel*>(QStringLiteral("lblRemote"))->text(),
                 GetText(state, "ConfirmReplaceXfer", "lblRemote") + ':');
        QCOMPARE(main.menu(QStringLiteral("zHelp"))->title(), GetText(state, "Menus", "zHelp"));

        for (const QString& name : localFiles)
            QVERIFY2(itemTexts(main.localList()).contains(name), qPrintable(name));
        QStringList remote = itemTexts(main.remoteList());
        for (const QString& name : remoteFiles) QVERIFY2(remote.contains(name), qPrintable(name));
        QCOMPARE(state.views.pathLabel(Side::Remote), QStringLiteral("C:\\") + remoteFolder);

        // The peer's subfolder shows once its node opens; a file selected
        // puts the language's summary in the status bar.
        QTreeWidgetItem* opened = main.remoteTree()->currentItem();
        QVERIFY(opened && opened->text(0) == remoteFolder);
        QTRY_VERIFY_WITH_TIMEOUT(expandedShows(opened, remoteSubfolder), 20000);
        QTreeWidget* list = main.localList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(0)).center());
        QTRY_VERIFY(state.views.statusText(ViewState::MessagePanel)
                        .contains(GetText(state, "Text", "Files selected:")));
        test::saveScreen(
            &main, QStringLiteral("language_main_") + QString::fromUtf8(QTest::currentDataTag()));
    }

  private:
    // A small file of a PC, by a path under its drive C; names in UTF-8.
    void put(const char* pc, const QString& relative) {
        const QString file = path(pc) + QStringLiteral("/C/") + relative;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(relative.toUtf8());
    }
};

}  // namespace tandrel

QTEST_MAIN(tandrel::LanguagePicturesTest)
#include "language_pictures_test.moc"
