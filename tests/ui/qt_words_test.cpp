// Qt's own words follow the language chosen from the menu: the standard
// buttons of the program's message box, and the menu of a text field. A
// language Qt has no words for goes back to English, not to the words of
// the one before.

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include "app/ui/kit/message_box.h"
#include "main_window_fixture.h"

namespace tandrel {
namespace {

QString plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

// The buttons of a Yes, No, Cancel box as it shows, in their order.
QStringList boxButtons(QWidget* parent) {
    QStringList texts;
    QTimer::singleShot(0, parent, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (const QMessageBox::StandardButton which :
             {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            texts << plain(box->button(which)->text());
        box->reject();
    });
    showMessageBox(parent, QStringLiteral("?"), QStringLiteral("Tandrel"), MsgButtons::YesNoCancel,
                   MsgIcon::Question);
    return texts;
}

QString selectAllItem() {
    QLineEdit field;
    field.setText(QStringLiteral("C:\\Data"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    const QList<QAction*> actions = menu->actions();
    // The item without its shortcut, which follows a tab.
    return actions.isEmpty() ? QString() : plain(actions.last()->text()).section('\t', 0, 0);
}

bool catalogueInstalled(const char* file) {
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).exists(QLatin1String(file));
}

}  // namespace

class QtWordsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        m_fixture = std::make_unique<test::MainWindowFixture>();
        QVERIFY(m_fixture->exposed);
    }
    void cleanup() {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        m_fixture.reset();
    }

    void theButtonsAndTheFieldMenuSpeakTheLanguageChosen_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("selectAll");
        QTest::newRow("German") << "zGerman"
                                << "qtbase_de.qm" << QStringList{"Ja", "Nein", "Abbrechen"}
                                << "Alles auswählen";
        QTest::newRow("French") << "zFrench"
                                << "qtbase_fr.qm" << QStringList{"Oui", "Non", "Annuler"}
                                << "Tout sélectionner";
        QTest::newRow("Croatian") << "zCroatian"
                                  << "qtbase_hr.qm" << QStringList{"Da", "Ne", "Odustani"}
                                  << "Odaberi sve";
        QTest::newRow("Portuguese")
            << "zPortuguese"
            << "qtbase_pt_BR.qm" << QStringList{"Sim", "Não", "Cancelar"} << "Selecionar tudo";
    }
    void theButtonsAndTheFieldMenuSpeakTheLanguageChosen() {
        QFETCH(QString, item);
        QFETCH(QString, catalogue);
        QFETCH(QStringList, buttons);
        QFETCH(QString, selectAll);
        if (!catalogueInstalled(qPrintable(catalogue)))
            QSKIP(qPrintable(catalogue + QStringLiteral(" is not installed (Debian package "
                                                        "qt6-translations-l10n)")));
        QCOMPARE(boxButtons(&window()), (QStringList{"Yes", "No", "Cancel"}));
        QVERIFY(test::chooseFromMenuBar(window(),
                                        {QStringLiteral("zFile"), QStringLiteral("zLang"), item}));
        QCOMPARE(boxButtons(&window()), buttons);
        QCOMPARE(selectAllItem(), selectAll);

        // Back in English, Qt's words are English again.
        QVERIFY(test::chooseFromMenuBar(window(), {QStringLiteral("zFile"), QStringLiteral("zLang"),
                                                   QStringLiteral("zEnglish")}));
        QCOMPARE(boxButtons(&window()), (QStringList{"Yes", "No", "Cancel"}));
        QCOMPARE(selectAllItem(), QStringLiteral("Select All"));
    }

    // Qt has no words for Indonesian: after German they are English, not
    // German left over.
    void aLanguageWithoutQtWordsGetsEnglishOnes() {
        if (!catalogueInstalled("qtbase_de.qm"))
            QSKIP("qtbase_de.qm is not installed (Debian package qt6-translations-l10n)");
        QVERIFY(test::chooseFromMenuBar(window(), {QStringLiteral("zFile"), QStringLiteral("zLang"),
                                                   QStringLiteral("zGerman")}));
        QCOMPARE(boxButtons(&window()).last(), QStringLiteral("Abbrechen"));
        QVERIFY(test::chooseFromMenuBar(window(), {QStringLiteral("zFile"), QStringLiteral("zLang"),
                                                   QStringLiteral("zIndonesian")}));
        QCOMPARE(boxButtons(&window()), (QStringList{"Yes", "No", "Cancel"}));
    }

  private:
    MainWindow& window() { return *m_fixture->window; }

    std::unique_ptr<test::MainWindowFixture> m_fixture;
};

}  // namespace tandrel

QTEST_MAIN(tandrel::QtWordsTest)
#include "qt_words_test.moc"
