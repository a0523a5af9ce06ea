// The order form, built from the real language files: the wiring table row
// by row, every text from the file and none cut off, Copy's plain text on
// the clipboard, the ways to close it, and the choice of its language.

#include <fstream>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/core/app_state.h"
#include "order_language.h"
#include "order_window.h"
#include "support/screens.h"

namespace tandrel {
namespace {

// A shown text equal to this counts as not translated.
const QString Missing = QStringLiteral("translation missing");

const char* const EveryLanguage[] = {"DAN", "DEU", "ENU", "ESP", "FIN", "FRA", "HRV",
                                     "IND", "ITA", "NLD", "NOR", "PTG", "SLV", "SVE"};

// Plug 1 pin, its signal, plug 2 pin, its signal: the cable as sold.
const QStringList Wiring[] = {
    {"2", "D0", "15", "ERROR"},  {"3", "D1", "13", "SELECT"},    {"4", "D2", "12", "PAPER END"},
    {"5", "D3", "10", "ACK"},    {"6", "D4", "11", "BUSY"},      {"15", "ERROR", "2", "D0"},
    {"13", "SELECT", "3", "D1"}, {"12", "PAPER END", "4", "D2"}, {"10", "ACK", "5", "D3"},
    {"11", "BUSY", "6", "D4"},   {"25", "GND", "25", "GND"},
};

// Gives null when the window has no child of this type and object name.
template <typename T>
T* child(QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

// Qt Test runs each private slot as a test, once for every row its _data slot adds, with init()
// before each of these runs.
class OrderWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // A new state for every row, so a language set by one row cannot reach the next.
        m_state = std::make_unique<AppState>();
        m_state->programFolder = QStringLiteral(TANDREL_SOURCE_DIR "/lang");
    }

    // The ampersand in a button text marks the shortcut letter and is part of the text compared,
    // so C&lose must keep it before the l.
    void showsTheWiringAndTheTextsOfTheFile_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("pinColumn");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("picture");
        QTest::newRow("English") << "ENU"
                                 << "Order Form for a LapLink Cable"
                                 << "Pin, plug 1"
                                 << "C&lose"
                                 << "order";
        QTest::newRow("German") << "DEU"
                                << "Bestellformular für ein LapLink-Kabel"
                                << "Pin, Stecker 1"
                                << "&Schließen"
                                << "order_german";
    }
    void showsTheWiringAndTheTextsOfTheFile() {
        QFETCH(QString, code);
        QFETCH(QString, caption);
        QFETCH(QString, pinColumn);
        QFETCH(QString, close);
        QFETCH(QString, picture);
        // The language has to be set before the window is built from the state.
        m_state->LanguageCode = code.toStdString();
        OrderWindow window(*m_state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::saveScreen(&window, picture);

        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(child<QPushButton>(window, "cmdClose")->text(), close);
        auto* grid = child<QTableWidget>(window, "grdPins");
        // A failed check returns from the test, so the null pointer is not used below.
        QVERIFY(grid);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), pinColumn);
        // The two counts also keep the loop in range: Wiring[row] and the four items of a row
        // exist only if they match.
        QCOMPARE(grid->rowCount(), static_cast<int>(std::size(Wiring)));
        QCOMPARE(grid->columnCount(), 4);
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList shown;
            for (int column = 0; column < 4; ++column) shown << grid->item(row, column)->text();
            QCOMPARE(shown, Wiring[row]);
        }
    }

    // Every language: each text is there, none is cut off, the table shows
    // every row and every heading whole, and the signal names are kept.
    void everyLanguageFitsAndKeepsTheSignalNames_data() {
        QTest::addColumn<QString>("code");
        // Rows are named by language code, so a failure says which language it was.
        for (const char* code : EveryLanguage) QTest::newRow(code) << QString::fromLatin1(code);
    }
    void everyLanguageFitsAndKeepsTheSignalNames() {
        QFETCH(QString, code);
        m_state->LanguageCode = code.toStdString();
        OrderWindow window(*m_state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(window.windowTitle() != Missing);
        // After Copy, so that the note it shows is measured too.
        QTest::mouseClick(child<QPushButton>(window, "cmdCopy"), Qt::LeftButton);
        for (QLabel* label : window.findChildren<QLabel*>()) {
            QVERIFY2(!label->text().isEmpty() && label->text() != Missing,
                     qPrintable(label->objectName()));
            // Asks how tall the text would be at the label's present width; a longer translation
            // that wraps to one more line needs more than the label has and fails.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(label->objectName() + QStringLiteral(" is cut off")));
        }
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            QVERIFY(button->text() != Missing);
            // The button's own wish for its text and style must fit into the width the layout gave
            // it.
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        }
        auto* grid = child<QTableWidget>(window, "grdPins");
        for (int column = 0; column < grid->columnCount(); ++column) {
            QVERIFY(grid->horizontalHeaderItem(column)->text() != Missing);
            // The width the heading asks for, against the one its column has.
            QVERIFY(grid->horizontalHeader()->sectionSizeHint(column) <= grid->columnWidth(column));
        }
        // Item rectangles are in viewport coordinates, so a cell wholly inside this one can be
        // seen without scrolling. The check covers every cell, because a partly hidden last row
        // would fail only there.
        const QRect view = grid->viewport()->rect();
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                QVERIFY2(view.contains(grid->visualItemRect(grid->item(row, column))),
                         qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
            }
        }
        // Signal names are printed on testers and plugs alike in one form, so these must appear
        // unchanged in every translation.
        const QString signalNames = child<QLabel>(window, "lblSignals")->text();
        for (const char* name :
             {"D0", "D4", "ERROR", "SELECT", "PAPER END", "ACK", "BUSY", "GND"}) {
            QVERIFY2(signalNames.contains(QLatin1String(name)), name);
        }
    }

    void copyPutsTheWholeFormOnTheClipboard_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("heading");
        QTest::newRow("English") << "ENU"
                                 << "CHECKING A CABLE WITH A CONTINUITY TESTER";
        QTest::newRow("German") << "DEU"
                                << "EIN KABEL MIT EINEM DURCHGANGSPRÜFER PRÜFEN";
    }
    void copyPutsTheWholeFormOnTheClipboard() {
        QFETCH(QString, code);
        QFETCH(QString, heading);
        m_state->LanguageCode = code.toStdString();
        OrderWindow window(*m_state);
        window.show();
        // A known text replaces whatever the clipboard held, so a Copy that does nothing cannot
        // pass on leftovers.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        auto* copied = child<QLabel>(window, "lblCopied");
        QVERIFY(!copied->isVisible());

        QTest::mouseClick(child<QPushButton>(window, "cmdCopy"), Qt::LeftButton);
        const QString text = QApplication::clipboard()->text();
        QVERIFY(copied->isVisible());
        test::saveScreen(&window, QStringLiteral("order_copied_") + code);
        // Lines end in a plain line feed. A carriage return would stay at the end of each piece
        // after the split and break the whole-line comparisons below.
        QVERIFY(!text.contains(QLatin1Char('\r')));
        QVERIFY(!text.contains(Missing));
        const QStringList lines = text.split(QLatin1Char('\n'));
        QVERIFY(lines.contains(heading));
        QVERIFY(lines.contains(child<QLabel>(window, "lblAskTitle")->text()));
        // Looked for in the whole text rather than among the lines, so it may run over several of
        // them.
        QVERIFY(text.contains(child<QLabel>(window, "lblNot")->text()));
        // The numbered steps, each on its own line.
        for (const char* step : {"1. ", "2. ", "3. ", "4. ", "5. ", "6. "}) {
            // The space after the full stop belongs to the match, so the number alone is not
            // enough.
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [step](const QString& line) { return line.startsWith(step); }),
                     step);
        }
        // The wires one line each, in the order of the table.
        qsizetype previous = -1;
        for (const QStringList& wire : Wiring) {
            // The first wire reads 2 (D0) - 15 (ERROR).
            const QString line =
                QStringLiteral("%1 (%2) - %3 (%4)").arg(wire[0], wire[1], wire[2], wire[3]);
            const qsizetype at = lines.indexOf(line);
            QVERIFY2(at > previous, qPrintable(line));
            previous = at;
        }
    }

    void escapeAndCloseCloseTheWindow_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Close") << false;
    }
    void escapeAndCloseCloseTheWindow() {
        QFETCH(bool, byEscape);
        OrderWindow window(*m_state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (byEscape) {
            QTest::keyClick(&window, Qt::Key_Escape);
        } else {
            QTest::mouseClick(child<QPushButton>(window, "cmdClose"), Qt::LeftButton);
        }
        // Keeps running the event loop until the window is gone or the time is up, so a close
        // handled a little later still counts.
        QTRY_VERIFY(!window.isVisible());
    }

    // The language the main program passes, when there is a file for it;
    // else the system's (here the one Win.Ini names).
    void choosesTheLanguage_data() {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("passed") << "HRV"
                                << "HRV";
        QTest::newRow("lower case") << "deu"
                                    << "DEU";
        QTest::newRow("no such file") << "XYZ"
                                      << "SVE";
        QTest::newRow("none passed") << ""
                                     << "SVE";
        // Holds a valid code, but as part of a path; it must be turned down as a whole and not
        // searched for a language.
        QTest::newRow("not a code") << "../TextENU"
                                    << "SVE";
    }
    void choosesTheLanguage() {
        QFETCH(QString, requested);
        QFETCH(QString, chosen);
        QTemporaryDir windows;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the language is chosen.
        std::ofstream(windows.filePath(QStringLiteral("Win.Ini")).toStdString(), std::ios::binary)
            << "[Intl]\r\nsLanguage=SVE\r\n";
        m_state->WindowsFolder = windows.path();
        // No row asks for or expects DAN, so a call that leaves the code untouched fails in all of
        // them.
        m_state->LanguageCode = "DAN";
        chooseOrderLanguage(*m_state, requested.toStdString());
        QCOMPARE(QString::fromStdString(m_state->LanguageCode), chosen);
    }

  private:
    std::unique_ptr<AppState> m_state;
};

}  // namespace tandrel

// Supplies main() with the application object that widgets need. The moc file is included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tandrel::OrderWindowTest)
#include "order_window_test.moc"
