// Where a tip stands: the table of controls with their shifts, and the
// placement above the control inside its form.

#include <QTest>

#include "app/ui/help/tip_table.h"
#include "app/ui/kit/tip_placement.h"

namespace tandrel {

// Checks two pure steps behind a tooltip without opening any window: looking up a control's entry
// by form and control name, and computing the tip's top-left corner from plain rectangles. Each
// test slot is paired with a `_data` slot of the same name, which Qt Test runs first to fill the
// table; the test then runs once per row. The placement test feeds the looked-up entry through
// `tipShift` into a `TipPlace`, so a wrong shift in the table fails there as well as wrong
// arithmetic. No state passes between rows.
class TipPlacementTest : public QObject {
    Q_OBJECT

  private slots:
    // Pixels throughout; the shifts are 1200 twips = 80, 1800 = 120,
    // 225 = 15, 195 = 13, and the right edge keeps 120 twips = 8.
    void aTipStandsAboveItsControlInsideTheForm_data() {
        // Column names and types must match the QFETCH calls in the test, which find the values by
        // name at run time.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QPoint>("container");
        QTest::addColumn<int>("widthOf");
        QTest::addColumn<QSize>("tip");
        QTest::addColumn<int>("formWidth");
        QTest::addColumn<QPoint>("expected");
        const QSize tip(120, 20);
        // Centre 10 + 200/2 = 110, less half the tip's 120, gives x 50; the tip's bottom meets the
        // control's top, so y is 30 - 20 = 10.
        QTest::newRow("centred above a list") << "Main"
                                              << "lvLocal" << QRect(10, 30, 200, 100) << QPoint()
                                              << 0 << tip << 800 << QPoint(50, 10);
        // Centring gives 20 - 100 = -80, which becomes 0.
        QTest::newRow("clamped at the form's left")
            << "Main"
            << "lvRemote" << QRect(0, 40, 40, 100) << QPoint() << 0 << QSize(200, 20) << 800
            << QPoint(0, 20);
        // Centring gives x 650 and a right end of 850, past 800, so x becomes 800 - 200 - 8 = 592.
        QTest::newRow("moved to end inside at the right edge")
            << "Main"
            << "lvLocal" << QRect(700, 40, 100, 100) << QPoint() << 0 << QSize(200, 20) << 800
            << QPoint(592, 20);
        // The right end is 600 + 200 = 800, equal to the form's width. Only going beyond it moves
        // the tip, so the 8 pixel margin is not applied here.
        QTest::newRow("exactly reaching the right edge stays")
            << "Main"
            << "lvLocal" << QRect(650, 40, 100, 100) << QPoint() << 0 << QSize(200, 20) << 800
            << QPoint(600, 20);
        QTest::newRow("a tree's tip right of its centre")
            << "Main"
            << "tvLocal" << QRect(5, 30, 150, 200) << QPoint() << 0 << tip << 800
            << QPoint(100, 10);
        QTest::newRow("the peer's tree the same")
            << "Main"
            << "tvRemote" << QRect(5, 300, 150, 200) << QPoint() << 0 << tip << 800
            << QPoint(100, 280);
        // The label's width is added to the shift: 35 + 60 + 80 - 60 = 115. The tip is also
        // lowered by 15: 10 - 20 + 15 = 5.
        QTest::newRow("a pane label beside itself and lower")
            << "Main"
            << "lblLocal" << QRect(5, 10, 60, 17) << QPoint() << 60 << tip << 800 << QPoint(115, 5);
        // The width added is the pane label's 60, not this control's own 150: 165 + 60 + 120 - 60
        // = 285.
        QTest::newRow("a path label beside its pane label")
            << "Main"
            << "lblLocalPath" << QRect(90, 10, 150, 17) << QPoint() << 60 << tip << 800
            << QPoint(285, 3);
        QTest::newRow("the peer's path label") << "Main"
                                               << "lblRemotePath" << QRect(100, 300, 100, 17)
                                               << QPoint() << 70 << tip << 800 << QPoint(280, 293);
        // Even lowered by 15, y would be 2 - 20 + 15 = -3, so it stops at 0.
        QTest::newRow("a label's tip kept on the form's top")
            << "Main"
            << "lblRemote" << QRect(5, 2, 60, 17) << QPoint() << 60 << tip << 800 << QPoint(115, 0);
        QTest::newRow("a button in a container")
            << "Transfer"
            << "cmdStop" << QRect(10, 10, 80, 24) << QPoint(300, 200) << 0 << tip << 600
            << QPoint(290, 190);
        // The offset counts before the right edge is checked: 50 + 500 - 60 = 490 would end at
        // 610, past 600, hence 600 - 120 - 8 = 472.
        QTest::newRow("a container pushing it to the right edge")
            << "ConfirmReplaceXfer"
            << "cmd(4)" << QRect(10, 10, 80, 24) << QPoint(500, 100) << 0 << tip << 600
            << QPoint(472, 90);
    }
    void aTipStandsAboveItsControlInsideTheForm() {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QRect, rect);
        QFETCH(QPoint, container);
        QFETCH(int, widthOf);
        QFETCH(QSize, tip);
        QFETCH(int, formWidth);
        QFETCH(QPoint, expected);
        const std::optional<TipEntry> entry = tipEntry(form, control);
        // QVERIFY leaves the function on failure, so the dereference below never meets an empty
        // optional.
        QVERIFY(entry);
        TipPlace place;
        place.control = rect;
        place.containerOffset = container;
        place.shift = tipShift(*entry, widthOf);
        place.tip = tip;
        place.formWidth = formWidth;
        QCOMPARE(tipPosition(place), expected);
    }

    // The same text for buttons that mean the same, and none for controls
    // of forms that show no tips.
    void eachControlNamesItsText_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");  // section|key, "-" for no entry
        QTest::newRow("Yes To All, transfer") << "ConfirmReplaceXfer"
                                              << "cmd(1)"
                                              << "Tips-ConfirmReplace|cmd(1)";
        QTest::newRow("Yes To All, remote") << "ConfirmReplaceRemote"
                                            << "cmd(1)"
                                            << "Tips-ConfirmReplace|cmd(1)";
        QTest::newRow("No To All") << "ConfirmReplaceXfer"
                                   << "cmd(3)"
                                   << "Tips-ConfirmReplace|cmd(3)";
        // The key need not equal the control's name: `cmd(4)` here uses the text of `cmd(3)`.
        QTest::newRow("Cancel, transfer") << "ConfirmReplaceXfer"
                                          << "cmd(4)"
                                          << "Tips-ConfirmReplace|cmd(3)";
        QTest::newRow("Cancel, remote") << "ConfirmReplaceRemote"
                                        << "cmd(3)"
                                        << "Tips-ConfirmReplace|cmd(3)";
        // A lone "|" means an entry was found with empty section and key, unlike "-", where there
        // is none.
        QTest::newRow("the speed") << "Transfer"
                                   << "lblSpeed"
                                   << "|";
        QTest::newRow("a tree") << "Main"
                                << "tvRemote"
                                << "Tips-Common|F1";
        // The placement rows find `lvLocal` on `Main`, so this row proves that the form's name
        // takes part in the lookup.
        QTest::newRow("same name, other form") << "Synchronize"
                                               << "lvLocal"
                                               << "-";
        QTest::newRow("a control without a tip") << "Main"
                                                 << "picHorizontal"
                                                 << "-";
    }
    void eachControlNamesItsText() {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QString, text);
        const std::optional<TipEntry> entry = tipEntry(form, control);
        // A missing entry turns into "-" instead of failing early, so rows expecting none share
        // the same comparison.
        const QString found =
            entry ? QString::fromUtf8(entry->section.data(), qsizetype(entry->section.size())) +
                        QLatin1Char('|') +
                        QString::fromUtf8(entry->key.data(), qsizetype(entry->key.size()))
                  : QStringLiteral("-");
        QCOMPARE(found, text);
    }
};

}  // namespace tandrel

QTEST_MAIN(tandrel::TipPlacementTest)
#include "tip_placement_test.moc"
