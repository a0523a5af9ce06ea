// The panes of the main window: the splitter bars dragged and dropped with
// the mouse and clamped, the trees and lists placed around them with the
// 60-twip gap, the bars' fractions as the settings keep them, and the
// grey bar that shows only over the gap.

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include "app/ui/kit/splitter_bar.h"
#include "app/ui/panes/pane_area.h"
#include "app/ui/panes/pane_layout.h"
#include "main_window_fixture.h"
#include "platform/local_time_text.h"
#include "support/screens.h"

namespace tandrel {
namespace {

// A pointer move with no button held, as the window system sends it.
void hover(QWidget* widget, const QPoint& at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// The same over the panes, delivered to the widget under the pointer.
void hoverPanes(QWidget* panes, const QPoint& at) {
    QWidget* under = panes->childAt(at);
    if (!under) {
        hover(panes, at);
        return;
    }
    hover(under, under->mapFrom(panes, at));
}

// Drags a bar with the left button so that its edge ends at `to` (in the
// panes' coordinates) and drops it there.
void dragBar(SplitterBar* bar, Qt::Orientation orientation, int to) {
    const QPoint grip(1, 1);
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    const QPoint offset =
        orientation == Qt::Horizontal ? QPoint(1, to - bar->y()) : QPoint(to - bar->x(), 1);
    QTest::mouseMove(bar, offset);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip);
}

}  // namespace

class PaneLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        m_fixture = std::make_unique<test::MainWindowFixture>();
        QVERIFY(m_fixture->exposed);
    }
    void cleanup() { m_fixture.reset(); }

    // Where a dropped bar ends up, in pixels of the panes (15 twips each);
    // "room" counts from the window's bottom or right edge.
    void aDroppedBarIsClamped_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("dropAt");    // from the top or left, or negative: before the end
        QTest::addColumn<int>("expectAt");  // the same way
        QTest::newRow("horizontal, 500 twips below the top")
            << int(Qt::Horizontal) << pixelsFromTwips(500) << pixelsFromTwips(1800);
        QTest::newRow("horizontal, into the status bar") << int(Qt::Horizontal) << -5 << -140;
        QTest::newRow("horizontal, in the middle") << int(Qt::Horizontal) << 250 << 250;
        QTest::newRow("horizontal, just below the least") << int(Qt::Horizontal) << 121 << 121;
        QTest::newRow("vertical, at the far left") << int(Qt::Vertical) << 3 << 120;
        QTest::newRow("vertical, at the far right") << int(Qt::Vertical) << -1 << -93;
        QTest::newRow("vertical, in the middle") << int(Qt::Vertical) << 300 << 300;
    }
    void aDroppedBarIsClamped() {
        QFETCH(int, orientation);
        QFETCH(int, dropAt);
        QFETCH(int, expectAt);
        const auto along = Qt::Orientation(orientation);
        const QSize frame = window().frameGeometry().size();
        const int length = along == Qt::Horizontal ? frame.height() : frame.width();
        const auto place = [length](int at) { return at < 0 ? length + at : at; };

        SplitterBar* bar =
            along == Qt::Horizontal ? panes().horizontalBar() : panes().verticalBar();
        if (along == Qt::Vertical) {
            // The grey bar must first show over the gap.
            hoverPanes(&panes(), QPoint(bar->x() + 2, panes().height() / 2));
            QVERIFY(bar->isVisible());
        }
        dragBar(bar, along, place(dropAt));
        QCOMPARE(along == Qt::Horizontal ? bar->y() : bar->x(), place(expectAt));
        QVERIFY(!state().LinkBusy);
        checkTheRowsAndColumns();
        test::saveScreen(&window(),
                         QStringLiteral("pane_layout_dropped_") + QTest::currentDataTag());
    }

    // The settings keep the bars as fractions of the window; applied to a
    // window of any size they put the bars at those fractions, and the
    // layout reads back what was applied.
    void theFractionsPlaceTheBarsAndReadBack_data() {
        QTest::addColumn<int>("width");  // twips
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("vertical");
        QTest::addColumn<double>("horizontal");
        QTest::newRow("first run") << 9120 << 6840 << 0.43 << 0.47;
        QTest::newRow("large window") << 15000 << 12000 << 0.43 << 0.47;
        QTest::newRow("bars moved") << 12000 << 9000 << 0.25 << 0.6;
    }
    void theFractionsPlaceTheBarsAndReadBack() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, vertical);
        QFETCH(double, horizontal);
        MainWindowSettings layout;
        layout.left = 1500;
        layout.top = 900;
        layout.width = width;
        layout.height = height;
        layout.verticalSep = vertical;
        layout.horizontalSep = horizontal;
        layout.localColumns = {3000, 900, 1800};
        layout.remoteColumns = {2400, 1050, 2250};
        layout.confirmOverwrite = false;
        layout.disableToolTips = true;
        window().applyWindowSettings(layout);
        QTRY_COMPARE(window().frameGeometry().size(),
                     QSize(pixelsFromTwips(width), pixelsFromTwips(height)));
        QCOMPARE(panes().verticalBar()->x(), qRound(vertical * pixelsFromTwips(width)));
        QCOMPARE(panes().horizontalBar()->y(), qRound(horizontal * pixelsFromTwips(height)));
        checkTheRowsAndColumns();
        test::saveScreen(&window(), QStringLiteral("pane_layout_") + QTest::currentDataTag());

        const MainWindowSettings back = window().windowSettings();
        QCOMPARE(back.left, layout.left);
        QCOMPARE(back.top, layout.top);
        QCOMPARE(back.width, width);
        QCOMPARE(back.height, height);
        // Within a pixel of what was applied.
        QVERIFY(qAbs(back.verticalSep - vertical) * pixelsFromTwips(width) <= 0.5);
        QVERIFY(qAbs(back.horizontalSep - horizontal) * pixelsFromTwips(height) <= 0.5);
        QCOMPARE(back.localColumns, layout.localColumns);
        QCOMPARE(back.remoteColumns, layout.remoteColumns);
        QVERIFY(back.confirmDelete);
        QVERIFY(!back.confirmOverwrite);
        QVERIFY(back.disableToolTips);
        QVERIFY(!window().menuItem(QStringLiteral("zConfirmOW"))->isChecked());
        QVERIFY(window().menuItem(QStringLiteral("zDisableToolTips"))->isChecked());
    }

    // The first run's column widths show a size such as "999.9 KB" and a
    // date whole in the list's font; widths a person set are kept as set.
    // The Date column fits every date the locale writes, whatever today is:
    // a day of the first nine of a month is narrower than the 28th.
    void theFirstRunsColumnsShowTheirTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en_GB") << QStringLiteral("en_GB");
        QTest::newRow("en_US") << QStringLiteral("en_US");
        QTest::newRow("de_DE") << QStringLiteral("de_DE");
        QTest::newRow("fi_FI") << QStringLiteral("fi_FI");
    }
    void theFirstRunsColumnsShowTheirTexts() {
        QFETCH(QString, locale);
        const QLocale was;
        QLocale::setDefault(QLocale(locale));
        window().applyWindowSettings(MainWindowSettings{});
        QLocale::setDefault(was);
        const QLocale chosen(locale);
        for (const Side side : {Side::Local, Side::Remote}) {
            const QTreeWidget* list = panes().list(side);
            const QFontMetrics metrics(list->font());
            // An item's text keeps this margin on each side.
            const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
            QVERIFY(list->columnWidth(1) >=
                    metrics.horizontalAdvance(QStringLiteral("999.9 KB")) + margins);
            for (QDate day(2027, 1, 1); day.year() == 2027; day = day.addDays(1)) {
                for (const QTime time : {QTime(9, 8, 7), QTime(23, 58, 59)}) {
                    const QString text = chosen.toString(day, QLocale::ShortFormat) + u' ' +
                                         chosen.toString(time, windowsTimeFormat(chosen));
                    QVERIFY2(list->columnWidth(2) >= metrics.horizontalAdvance(text) + margins,
                             qPrintable(text));
                }
            }
        }
        MainWindowSettings narrow;
        narrow.localColumns = {2100, 600, 1890};
        window().applyWindowSettings(narrow);
        QCOMPARE(window().windowSettings().localColumns, narrow.localColumns);
    }

    // A bigger window keeps the bars where they stand and gives the room
    // to the lists and the remote pane.
    void resizingKeepsTheBarsAndFillsTheWindow() {
        const int barTop = panes().horizontalBar()->y();
        const int barLeft = panes().verticalBar()->x();
        window().resize(window().width() + 200, window().height() + 150);
        QTRY_COMPARE(panes().width(), window().width());
        QCOMPARE(panes().horizontalBar()->y(), barTop);
        QCOMPARE(panes().verticalBar()->x(), barLeft);
        checkTheRowsAndColumns();
        QCOMPARE(window().remoteList()->geometry().bottom(), panes().height() - 1);
        QCOMPARE(window().localList()->geometry().right(), panes().width() - 1);
    }

    // The header runs to each list's right edge as the window grows, the
    // Date column taking the room; the settings keep the widths the columns
    // were given, and a narrower window gives the Date column its own back.
    void theHeadersReachTheListsEdgesAndTheChosenWidthsAreKept() {
        MainWindowSettings chosen;
        // Wider together than the lists of the window as it opens.
        chosen.localColumns = {4500, 900, 1500};
        chosen.remoteColumns = {4800, 750, 1650};
        window().applyWindowSettings(chosen);
        const auto given = [&](Side side) {
            return side == Side::Local ? chosen.localColumns : chosen.remoteColumns;
        };
        const auto check = [&](bool filled) {
            for (const Side side : {Side::Local, Side::Remote}) {
                const QTreeWidget* list = panes().list(side);
                const QHeaderView* header = list->header();
                const auto twips = given(side);
                QCOMPARE(header->sectionSize(0), pixelsFromTwips(twips.name));
                QCOMPARE(header->sectionSize(1), pixelsFromTwips(twips.size));
                if (filled) {
                    QCOMPARE(header->length(), list->viewport()->width());
                    QVERIFY(header->sectionSize(2) > pixelsFromTwips(twips.date));
                    // Nothing beyond the edge to scroll to.
                    QTRY_VERIFY(!list->horizontalScrollBar()->isVisible());
                } else {
                    QCOMPARE(header->sectionSize(2), pixelsFromTwips(twips.date));
                }
            }
            const MainWindowSettings saved = window().windowSettings();
            QCOMPARE(saved.localColumns, chosen.localColumns);
            QCOMPARE(saved.remoteColumns, chosen.remoteColumns);
        };
        const QSize was = window().size();
        check(false);
        window().resize(was.width() + 600, was.height());
        QTRY_COMPARE(panes().width(), window().width());
        check(true);
        test::saveScreen(&window(), QStringLiteral("pane_headers_filled"));

        // A wider Name column by the user's drag: the Date column gives way.
        QHeaderView* header = panes().list(Side::Local)->header();
        const int date = header->sectionSize(2);
        header->resizeSection(0, header->sectionSize(0) + 30);
        QCOMPARE(header->sectionSize(2), date - 30);
        QCOMPARE(header->length(), panes().list(Side::Local)->viewport()->width());
        header->resizeSection(0, pixelsFromTwips(chosen.localColumns.name));

        window().resize(was);
        QTRY_COMPARE(panes().width(), window().width());
        check(false);
    }

    // The grey bar shows over the 45-twip strip of the gap and hides as
    // soon as the pointer is over a tree, a list or a label.
    void theGreyBarShowsOverTheGapOnly() {
        SplitterBar* bar = panes().verticalBar();
        QVERIFY(!bar->isVisible());
        const int left = bar->x();
        const int y = window().localTree()->geometry().center().y();
        hoverPanes(&panes(), QPoint(left + 1, y));
        QVERIFY(bar->isVisible());
        test::saveScreen(&window(), QStringLiteral("pane_layout_grey_bar"));
        hoverPanes(&panes(), QPoint(left + 5, y));  // the list
        QVERIFY(!bar->isVisible());
        hoverPanes(&panes(), QPoint(left + 2, y));
        QVERIFY(bar->isVisible());
        hoverPanes(&panes(), QPoint(left, y));  // the bar itself keeps showing
        QVERIFY(bar->isVisible());
        hoverPanes(&panes(), QPoint(left - 1, y));  // the tree
        QVERIFY(!bar->isVisible());
        hoverPanes(&panes(), QPoint(left, y));  // the strip's edges are not over the gap
        QVERIFY(!bar->isVisible());
        hoverPanes(&panes(), QPoint(left + 3, y));
        QVERIFY(!bar->isVisible());
        hoverPanes(&panes(), QPoint(left + 2, y));
        QVERIFY(bar->isVisible());
        QWidget* label = window().findChild<QWidget*>(QStringLiteral("lblRemote"));
        hoverPanes(&panes(), label->geometry().center());
        QVERIFY(!bar->isVisible());
        hoverPanes(&panes(), QPoint(left + 1, y));
        hoverPanes(&panes(), QPoint(panes().width() - 3, 3));  // the surface, away from the gap
        QVERIFY(!bar->isVisible());
    }

    // A step whose size would come out negative is left as it was; the
    // others still run.
    void aWindowTooSmallSkipsOnlyTheSizesThatCannotBe() {
        PaneMeasures m;
        m.area = QSize(400, 300);
        m.window = QSize(400, 340);
        m.localLabelTop = 2;
        m.localLabelHeight = 16;
        m.remoteLabelHeight = 16;
        m.barTop = 10;  // above the local tree's top
        m.barLeft = 150;
        PaneGeometry g;
        g.tvLocal = QRect(2, 18, 148, 77);
        g.lvLocal = QRect(154, 18, 246, 77);
        arrangeRows(m, g);
        QCOMPARE(g.tvLocal, QRect(2, 18, 148, 77));
        QCOMPARE(g.lvLocal, QRect(154, 18, 246, 77));
        QCOMPARE(g.lblRemoteTop, 13);
        QCOMPARE(g.tvRemote.top(), 29);
        QCOMPARE(g.tvRemote.height(), 300 - 29);

        m.barLeft = 500;  // beyond the area: the lists' width cannot be
        g.lvLocal.setWidth(100);
        arrangeColumns(m, g);
        QCOMPARE(g.lvLocal.left(), 504);
        QCOMPARE(g.lvLocal.width(), 100);
        QCOMPARE(g.tvLocal.width(), 498);
    }

  private:
    MainWindow& window() { return *m_fixture->window; }
    AppState& state() { return *m_fixture->state; }
    PaneArea& panes() { return *qobject_cast<PaneArea*>(window().centralWidget()); }

    // Trees and lists meet at the bars: the grey bar's strip is the gap,
    // the cyan bar divides the panes, each pane's label sits above it.
    void checkTheRowsAndColumns() {
        const int barLeft = panes().verticalBar()->x();
        const int barTop = panes().horizontalBar()->y();
        for (const Side side : {Side::Local, Side::Remote}) {
            const QRect tree = window().tree(side)->geometry();
            const QRect list = window().list(side)->geometry();
            QCOMPARE(tree.left(), pane::Margin);
            QCOMPARE(tree.right() + 1, barLeft);
            QCOMPARE(list.left() - (tree.right() + 1), pixelsFromTwips(60));
            QCOMPARE(list.top(), tree.top());
            QCOMPARE(list.height(), tree.height());
        }
        const QRect localTree = window().localTree()->geometry();
        QCOMPARE(localTree.bottom() + 1, barTop);
        QWidget* remoteLabel = window().findChild<QWidget*>(QStringLiteral("lblRemote"));
        QCOMPARE(remoteLabel->y(), barTop + pixelsFromTwips(45));
        QCOMPARE(window().remoteTree()->geometry().top(), remoteLabel->geometry().bottom() + 1);
        QCOMPARE(panes().horizontalBar()->height(), pixelsFromTwips(45));
        QCOMPARE(panes().verticalBar()->width(), pixelsFromTwips(60));
    }

    std::unique_ptr<test::MainWindowFixture> m_fixture;
};

}  // namespace tandrel

QTEST_MAIN(tandrel::PaneLayoutTest)
#include "pane_layout_test.moc"
