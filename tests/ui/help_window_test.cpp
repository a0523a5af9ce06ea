// The help window: its size and place as a table of texts, screens and
// pointers; the real window closing at a key, a press on its strip or in its
// text; ShowHelpText with the language file; the Help menu's items; and the
// order form when its program is missing or starts.

#include <cmath>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/ui/help/help_commands.h"
#include "app/ui/help/help_text.h"
#include "app/ui/help/help_window.h"
#include "app/ui/help/help_window_size.h"
#include "app/ui/help/order_form.h"
#include "app/ui/kit/menu_command_table.h"
#include "main_window_fixture.h"
#include "support/screens.h"

namespace tandrel {
namespace {

// What the modal help window showed, read once it was up.
struct ShownHelp {
    // These defaults are what a test sees when no window named Details came up, so a check on
    // shown has to come before the other fields mean anything.
    bool shown = false;
    bool keptOpen = false;  // a key did not close it
    QString text;
    QString close;
    QRect geometry;
    // Stays -1 when the window has no text box, so that a comparison with 0 fails for a missing
    // box as well as for one that needs scrolling.
    int scrollMaximum = -1;
    bool topmost = false;
    // Only compared with the expected parent. The pointer is read while the help window is still
    // up and is not owned here.
    QWidget* parent = nullptr;
};

// Runs `open`, which shows the help window modally; reads the window, saves
// its picture when `picture` is given, and closes it with a key.
ShownHelp readHelpWindow(const std::function<void()>& open, const QString& picture = {}) {
    // Calling `open` blocks inside the modal window's own event loop, so the reading has to happen
    // from a timer that this loop serves. The timer must be running before `open` is called. If
    // `open` returns without showing a window, the defaults come back unchanged.
    ShownHelp seen;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Ticks go on every 10 ms, so this passes over moments with no modal window, other modal
        // windows, and every tick after the first reading. Setting shown straight away keeps one
        // window from being read twice.
        if (!modal || modal->objectName() != QLatin1String("Details") || seen.shown) return;
        seen.shown = true;
        auto* text = modal->findChild<QPlainTextEdit*>(QStringLiteral("txt"));
        auto* close = modal->findChild<QLabel*>(QStringLiteral("lblClose"));
        // The plain text has a newline only where a paragraph ends, not where the box wraps a
        // line, so firstLine gives the whole first paragraph at any box width.
        seen.text = text ? text->toPlainText() : QString();
        seen.close = close ? close->text() : QString();
        seen.geometry = modal->geometry();
        seen.scrollMaximum = text ? text->verticalScrollBar()->maximum() : -1;
        seen.topmost = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.parent = modal->parentWidget();
        if (!picture.isEmpty()) test::saveScreen(modal, picture);
        // The key goes to the text box when there is one, since a key typed by a user would arrive
        // there. The fallback to the window itself lets the reading go on without the box.
        QTest::keyClick(text ? static_cast<QWidget*>(text) : modal, Qt::Key_Space);
        // Without this way out, a window that ignores the key would keep `open` from ever
        // returning and the test would hang. Rejecting the dialog ends its loop, and keptOpen lets
        // the caller report the failure.
        if (modal->isVisible()) {
            seen.keptOpen = true;
            static_cast<QDialog*>(modal)->reject();
        }
    });
    watch.start();
    open();
    watch.stop();
    return seen;
}

// Section 0 to 0 is everything before the first newline. A text without one is returned whole, and
// an empty text gives an empty string.
QString firstLine(const QString& text) {
    return text.section(QLatin1Char('\n'), 0, 0);
}

// Twelve numbered paragraphs, each ending in a newline: enough to overfill a box on a screen 150
// pixels high, as the scroll bar test needs.
QString longText() {
    QString text;
    for (int n = 1; n <= 12; ++n)
        text += QStringLiteral(
                    "Paragraph %1: the cable carries four bits at a time in each "
                    "direction, and every block carries a checksum.\n")
                    .arg(n);
    return text;
}

// The available geometry leaves out panels and docks. Its top left need not be 0,0, which is why
// the tests derive their points from this rectangle.
QRect primaryScreen() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Returns nothing because QVERIFY leaves its function with a bare return on failure, which would
// not compile in a function with a result.
void writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Permissions are set after the content is written and replace the old set as a whole. A file
    // written with Readable thus has no execute bit for its owner.
    QVERIFY(file.setPermissions(permissions));
}

constexpr QFile::Permissions Readable = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions Runnable = Readable | QFile::ExeOwner;

// An order form that writes down the arguments it was started with.
const QByteArray RecordingOrder =
    "#!/bin/sh\nprintf '%s\\n' \"$@\" > arguments.tmp && mv arguments.tmp arguments.txt\n";

}  // namespace

// Qt Test runs each private slot as a test, apart from the helpers it knows by name: a slot ending
// in _data fills the table for the slot of the same name, and init and cleanup run round every
// row. The tests go from the bare size rule, fed with made-up metrics, through a real window
// placed by that rule, up to the calls and menu items that open it modally, which are read through
// readHelpWindow. All of them share one fixture, which holds the main window, the state and the
// program folder.
class HelpWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before every row, not once per test. The order form rows put different things named
    // Order into the fixture's folder, and each counts on not finding the one from the row before.
    void init() { m_fixture = std::make_unique<test::MainWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // The expected numbers follow from one line being 16 high, the box adding 4 to its lines, and
    // the strip adding 20 below. One line gives a box of 20 and a window of 40.
    void sizeAndPlace_data() {
        QTest::addColumn<int>("textWidth");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<int>("boxHeight");
        const QRect screen(0, 0, 1000, 800);
        // Lines of 16 pixels, a strip of 20; the box's text wraps at its
        // width less the room the rule adds.
        QTest::newRow("a short text gets a tenth of the screen")
            << 40 << screen << QPoint(300, 200) << QRect(300, 200, 100, 40) << 20;
        // The width is the text's 300 plus 23, which lies between a tenth and half of the screen,
        // so the text stays on one line.
        QTest::newRow("in the middle the top left is at the pointer")
            << 300 << screen << QPoint(500, 400) << QRect(500, 400, 323, 40) << 20;
        // Half the screen is 500, which leaves 477 for the text. 3000 / 477 is 6.3, so 7 lines: 7
        // * 16 + 4 = 116 for the box, and 136 with the strip.
        QTest::newRow("a long text is half the screen wide and wraps")
            << 3000 << screen << QPoint(100, 100) << QRect(100, 100, 500, 136) << 116;
        // 210 lines would need 3364 pixels. The window is cut to the screen's 800, of which the
        // strip keeps 20 and the box gets 780, and the top moves from 100 up to 0.
        QTest::newRow("a very long text is no higher than the screen")
            << 100000 << screen << QPoint(100, 100) << QRect(100, 0, 500, 800) << 780;
        // The size is that of the wrapped text above. Only the corner moves: 1000 - 500 = 500
        // across and 800 - 136 = 664 down.
        QTest::newRow("near the bottom right corner it moves onto the screen")
            << 3000 << screen << QPoint(990, 790) << QRect(500, 664, 500, 136) << 116;
        // The screen starts at x = 1000, so its right edge is 2280 and the window's left is 2280 -
        // 128 = 2152. A rule that forgot the screen's own origin would fail here.
        QTest::newRow("on a second screen it stays on that screen")
            << 40 << QRect(1000, 0, 1280, 1024) << QPoint(2270, 1000) << QRect(2152, 984, 128, 40)
            << 20;
        // A text of width 0 counts as 0 lines, which leaves the box its extra 4 pixels and the
        // window 24.
        QTest::newRow("no line at all still gets the least height")
            << 0 << screen << QPoint(300, 200) << QRect(300, 200, 100, 24) << 4;
    }
    void sizeAndPlace() {
        QFETCH(int, textWidth);
        QFETCH(QRect, screen);
        QFETCH(QPoint, pointer);
        HelpTextMetrics metrics;
        metrics.textWidth = textWidth;
        metrics.lineHeight = 16;
        metrics.stripHeight = 20;
        // Stands in for real text layout: the width left after the 23 of room is divided into the
        // text's width and rounded up. At a box of 323, a text of 300 gives exactly 1 line.
        metrics.linesAt = [textWidth](int boxWidth) {
            return int(std::ceil(double(textWidth) / double(boxWidth - 23)));
        };
        const HelpWindowPlace place = helpWindowPlace(metrics, screen, pointer);
        // QTEST fetches the expected value from the named column itself, so these two columns need
        // no QFETCH.
        QTEST(place.window, "window");
        QTEST(place.boxHeight, "boxHeight");
    }

    void theWindowClosesAtOnce_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("a letter in the text") << QStringLiteral("letter");
        QTest::newRow("Escape in the text") << QStringLiteral("escape");
        QTest::newRow("a key on the window") << QStringLiteral("window key");
        QTest::newRow("a press on the Close strip") << QStringLiteral("strip");
    }
    // The check at the end does not wait, so the window has to close while the event is being
    // handled. A close put off to a timer would fail here, unlike in the next test.
    void theWindowClosesAtOnce() {
        QFETCH(QString, action);
        HelpWindow window(longText(), QStringLiteral(" Close "));
        showPlaced(window);
        QWidget* text = window.findChild<QPlainTextEdit*>(QStringLiteral("txt"));
        if (action == QLatin1String("letter")) QTest::keyClick(text, Qt::Key_A);
        if (action == QLatin1String("escape")) QTest::keyClick(text, Qt::Key_Escape);
        // Sent to the window and not to its text box, which covers a key that arrives while the
        // box does not have the focus.
        if (action == QLatin1String("window key")) QTest::keyClick(&window, Qt::Key_F5);
        if (action == QLatin1String("strip"))
            QTest::mouseClick(window.findChild<QLabel*>(QStringLiteral("lblClose")),
                              Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    void aPressInTheTextClosesAMomentLater() {
        HelpWindow window(longText(), QStringLiteral(" Close "));
        showPlaced(window);
        auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("txt"));
        auto* blink = window.findChild<QTimer*>(QStringLiteral("tmrBlink"));
        // The blink timer is shared: it normally turns the strip's colour every 2000 ms, and a
        // press in the text shortens it to 100 ms, after which the window closes. The test follows
        // that change of interval.
        QVERIFY(blink && blink->isActive());
        QCOMPARE(blink->interval(), 2000);
        // A text edit is a scroll area, whose mouse events arrive at its viewport. A click sent to
        // the edit itself would not take the path of a real one.
        QTest::mouseClick(text->viewport(), Qt::LeftButton);
        QVERIFY(window.isVisible());
        QCOMPARE(blink->interval(), 100);
        QTRY_VERIFY(!window.isVisible());
    }

    void theScrollBarScrollsWithoutClosing() {
        HelpWindow window(longText(), QStringLiteral(" Close "));
        // A screen too low for the whole text: the box must scroll.
        const QRect low(primaryScreen().topLeft(), QSize(primaryScreen().width(), 150));
        // Placed by hand because showPlaced always uses the full screen, where the text could fit
        // and leave nothing to scroll.
        window.applyPlace(helpWindowPlace(window.metrics(), low, low.topLeft()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar* bar =
            window.findChild<QPlainTextEdit*>(QStringLiteral("txt"))->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // The click lands 20 pixels above the bar's lower end, away from the slider, which rests
        // at the top while the value is 0.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
        QTRY_VERIFY(bar->value() > 0);
        QVERIFY(window.isVisible());
        // Visibility alone would not prove much, as a press in the text also leaves the window up
        // for a moment. The interval still being 2000 shows that no closing was set going.
        QCOMPARE(window.findChild<QTimer*>(QStringLiteral("tmrBlink"))->interval(), 2000);
        test::saveScreen(&window, QStringLiteral("help_window_scrolled"));
    }

    void theStripBlinksAndNoCaretShows() {
        HelpWindow window(QStringLiteral("A short help text."), QStringLiteral(" Close "));
        showPlaced(window);
        auto* strip = window.findChild<QLabel*>(QStringLiteral("lblClose"));
        auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("txt"));
        // Reads the palette anew at each call, so the waiting checks below see the current colour
        // and not one copied at the start.
        const auto colour = [strip] { return strip->palette().color(QPalette::WindowText); };
        QCOMPARE(colour(), QColor(Qt::black));
        // The caret is hidden by a timer of its own some time after the window shows, so its width
        // is compared only once that timer has stopped.
        QTRY_VERIFY(!window.findChild<QTimer*>(QStringLiteral("tmrHideCaret"))->isActive());
        QCOMPARE(text->cursorWidth(), 0);
        // A colour lasts 2000 ms, so 5000 leaves room for a slow machine. Waiting for both changes
        // proves that the strip turns back and not just once.
        QTRY_COMPARE_WITH_TIMEOUT(colour(), QColor(Qt::darkGray), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(colour(), QColor(Qt::black), 5000);
        QVERIFY(window.isVisible());
    }

    // The room the text keeps round it comes on top of the rule's, on each
    // side, and the lines wrap at the same width within it.
    void theTextsRoomWidensAndHeightensTheBox() {
        const QRect screen(0, 0, 1000, 800);
        HelpTextMetrics metrics;
        metrics.textWidth = 300;
        metrics.lineHeight = 16;
        metrics.stripHeight = 20;
        // One line fits from 323 on, which is the text's 300 plus 23. The bare window is therefore
        // 323 wide with a box of 20.
        metrics.linesAt = [](int boxWidth) { return boxWidth >= 323 ? 1 : 2; };
        const HelpWindowPlace bare = helpWindowPlace(metrics, screen, QPoint(500, 400));
        metrics.margin = 6;
        // With 6 on each side the same text needs 12 more, so the limit moves to 335. If the rule
        // left the margin out of the width, the text would wrap to 2 lines and the height checks
        // would fail too.
        metrics.linesAt = [](int boxWidth) { return boxWidth >= 335 ? 1 : 2; };
        const HelpWindowPlace roomy = helpWindowPlace(metrics, screen, QPoint(500, 400));
        QCOMPARE(roomy.window.width(), bare.window.width() + 12);
        QCOMPARE(roomy.boxHeight, bare.boxHeight + 12);
        QCOMPARE(roomy.window.height(), bare.window.height() + 12);
    }

    // The severalLines column is about newlines in the text, not wrapping: the long Updates
    // paragraph is wrapped on screen and still counts as one line.
    void showHelpTextShowsItsText_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("topmost");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<bool>("severalLines");
        QTest::newRow("a text of the language file")
            << QStringLiteral("Text") << QStringLiteral("Updates") << false
            << QStringLiteral(
                   "Updates of Tandrel are available from the place where you "
                   "obtained it. Install the same version on both PCs: each copy "
                   "checks the other's version when they connect.")
            << false;
        QTest::newRow("two backquotes break the line")
            << QStringLiteral("Text") << QStringLiteral("No Order Form") << false
            << QStringLiteral("The order form program could not be started.") << true;
        QTest::newRow("with no section the key is the text")
            << QString() << QStringLiteral("Just these words.") << false
            << QStringLiteral("Just these words.") << false;
        QTest::newRow("kept on top for a caller on top")
            << QStringLiteral("Text") << QStringLiteral("lblSyncDefined") << true
            << QStringLiteral("SYNCHRONIZE") << true;
    }
    void showHelpTextShowsItsText() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, topmost);
        // The byte arrays are named locals because the views below only point into them. A view on
        // a temporary would dangle by the time the window is opened.
        const QByteArray sectionBytes = section.toUtf8();
        const QByteArray keyBytes = key.toUtf8();
        const std::string_view sectionView(sectionBytes.constData(), sectionBytes.size());
        const std::string_view keyView(keyBytes.constData(), keyBytes.size());
        const ShownHelp seen = readHelpWindow([&] {
            if (topmost)
                showTopmostHelpText(state(), sectionView, keyView, m_fixture->window.get());
            else
                ShowHelpText(state(), sectionView, keyView, m_fixture->window.get());
        });
        QVERIFY(seen.shown);
        QVERIFY(!seen.keptOpen);
        QTEST(firstLine(seen.text), "firstLine");
        QTEST(seen.text.contains(QLatin1Char('\n')), "severalLines");
        QCOMPARE(seen.close, QStringLiteral(" Close "));
        // Compared for both calls, so the plain one also has to leave the flag off.
        QCOMPARE(seen.topmost, topmost);
    }

    void theWindowSitsAtThePointer_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QPoint>("fromCorner");  // from the screen's bottom right
        QTest::addColumn<bool>("atPointer");
        QTest::addColumn<QString>("picture");
        const QRect screen = primaryScreen();
        // A window is at most half the screen wide, so one that starts in the middle still fits to
        // the right and may keep its corner at the pointer.
        QTest::newRow("a text that fits, in the middle")
            << QStringLiteral("Updates") << QPoint(screen.width() / 2, screen.height() / 2) << true
            << QString();
        // Only 3 pixels from the corner nothing fits, so the window has to move and its corner
        // cannot be at the pointer.
        QTest::newRow("a text that fits, at the bottom right")
            << QStringLiteral("Updates") << QPoint(3, 3) << false << QString();
        // The offset counts back from the last pixel, so screen.width() - 20 puts the pointer 19
        // pixels in from the left: on a screen 1000 wide, 999 - 980 = 19.
        QTest::newRow("a long text, near the top left")
            << QStringLiteral("zTransApps") << QPoint(screen.width() - 20, screen.height() - 20)
            << true << QStringLiteral("help_window");
        QTest::newRow("the order form is missing")
            << QStringLiteral("No Order Form") << QPoint(screen.width() - 40, screen.height() - 40)
            << true << QStringLiteral("order_form_missing");
    }
    void theWindowSitsAtThePointer() {
        QFETCH(QString, key);
        QFETCH(QPoint, fromCorner);
        QFETCH(QString, picture);
        const QRect screen = primaryScreen();
        const QPoint pointer = screen.bottomRight() - fromCorner;
        QCursor::setPos(pointer);
        // Makes sure the platform really moved the pointer. Where it cannot, the test stops here
        // and not with a puzzling difference in the window's place.
        QCOMPARE(QCursor::pos(), pointer);
        const QByteArray keyBytes = key.toUtf8();
        const ShownHelp seen = readHelpWindow(
            [&] {
                ShowHelpText(state(), "Text", {keyBytes.constData(), size_t(keyBytes.size())},
                             m_fixture->window.get());
            },
            picture);
        QVERIFY(seen.shown);
        // The message spells out the geometry, as a bare failed condition would not tell on which
        // side the window left the screen.
        QVERIFY2(screen.contains(seen.geometry), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(seen.geometry.x())
                                                                .arg(seen.geometry.y())
                                                                .arg(seen.geometry.width())
                                                                .arg(seen.geometry.height())));
        QVERIFY(seen.geometry.width() <= screen.width() / 2);
        QVERIFY(seen.geometry.width() >= screen.width() / 10);
        QTEST(seen.geometry.topLeft() == pointer, "atPointer");
        // Sized to its text: every line in sight, nothing to scroll.
        QCOMPARE(seen.scrollMaximum, 0);
    }

    // Each row gives a menu item's name and the first paragraph of the text that it has to open.
    void helpMenuItemsShowTheirTexts_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("firstLine");
        const auto row = [](const char* item, const char* line) {
            QTest::newRow(item) << QString::fromLatin1(item) << QString::fromLatin1(line);
        };
        row("zMethod", "TRANSFER METHOD");
        row("zTransferSpeed", "WHAT TRANSFER SPEED CAN I EXPECT?");
        row("zTransSysFiles", "PRECAUTIONS - TRANSFERRING SYSTEM FILES");
        row("zTransApps", "PRECAUTIONS - TRANSFERRING APPLICATIONS");
        row("zLFNs", "LONG FILE NAMES");
        row("zAboutCable", "THE CABLE");
        row("zGetCable", "WHERE TO GET THE CABLE");
        row("zAsk", "ASK US A QUESTION");
        row("zUpdate",
            "Updates of Tandrel are available from the place where you obtained it. Install the "
            "same version on both PCs: each copy checks the other's version when they connect.");
        row("zAboutLang", "LANGUAGE SUPPORT");
    }
    void helpMenuItemsShowTheirTexts() {
        QFETCH(QString, item);
        MainWindow* main = m_fixture->window.get();
        MenuDispatch commands;
        bindHelpCommands(commands, state(), main);
        // Joins the main window's signal to the command table as a program would. The lambda
        // refers to the local table, so the item must be triggered before this function returns.
        QObject::connect(main, &MainWindow::commandRequested, main,
                         [&commands](MenuCommand command) { commands.run(command); });
        QAction* action = main->menuItem(item);
        QVERIFY(action);
        // The whole chain runs inside trigger(): the action, the signal, the table, then the modal
        // window. The call returns once readHelpWindow has closed it.
        const ShownHelp seen = readHelpWindow([action] { action->trigger(); });
        QVERIFY(seen.shown);
        QTEST(firstLine(seen.text), "firstLine");
        QCOMPARE(seen.parent, main);
    }

    void otherItemsAreLeftToTheirOwners() {
        MenuDispatch commands;
        bindHelpCommands(commands, state(), m_fixture->window.get());
        for (const MenuCommand other :
             {MenuCommand::About, MenuCommand::DriveSpace, MenuCommand::Log, MenuCommand::Close,
              MenuCommand::NewUsers})
            QVERIFY2(!commands.bound(other), qPrintable(menuItemName(other)));
        // Shows that bound() can also answer yes. Without it, the loop above would pass on a table
        // into which nothing was bound.
        QVERIFY(commands.bound(MenuCommand::OrderCable));
    }

    void withoutItsProgramTheOrderFormSaysSo_data() {
        QTest::addColumn<QString>("found");
        // An empty value matches none of the branches in the test, so no Order is created.
        QTest::newRow("no Order in the folder") << QString();
        QTest::newRow("Order cannot be run") << QStringLiteral("not executable");
        QTest::newRow("Order is a folder") << QStringLiteral("folder");
        QTest::newRow("Order is no program") << QStringLiteral("no program");
    }
    void withoutItsProgramTheOrderFormSaysSo() {
        QFETCH(QString, found);
        const QString order = QDir(m_fixture->folder).filePath(QStringLiteral("Order"));
        if (found == QLatin1String("not executable")) writeFile(order, RecordingOrder, Readable);
        if (found == QLatin1String("folder")) QVERIFY(QDir().mkdir(order));
        // The file may be executed, so a look at its permissions finds nothing wrong and the
        // failure has to be noticed when it is started. The literal is in two pieces because E is
        // a hexadecimal digit and would otherwise be taken into the \x escape.
        if (found == QLatin1String("no program"))
            writeFile(order,
                      "\x7f"
                      "ELF?",
                      Runnable);
        // Starts as the opposite of what is expected, so the check fails if the result is never
        // assigned.
        bool started = true;
        const ShownHelp seen = readHelpWindow([&] {
            started = openOrderForm(state(), {m_fixture->folder}, m_fixture->window.get());
        });
        QVERIFY(!started);
        QVERIFY(seen.shown);
        QCOMPARE(firstLine(seen.text),
                 QStringLiteral("The order form program could not be started."));
        // The script leaves this file when it runs, so its absence shows that no row got as far as
        // running it.
        QVERIFY(!QFile::exists(QDir(m_fixture->folder).filePath(QStringLiteral("arguments.txt"))));
    }

    void theOrderFormStartsInTheLanguageInUse_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("inSecondFolder");
        QTest::newRow("in the program folder") << QStringLiteral("Order") << false;
        // The program then lies in the second folder while its note is still looked for in the
        // first, which tells the folder it was found in from the folder it runs in.
        QTest::newRow("in the second folder") << QStringLiteral("Order") << true;
        QTest::newRow("named in small letters") << QStringLiteral("order") << false;
    }
    void theOrderFormStartsInTheLanguageInUse() {
        QFETCH(QString, fileName);
        QFETCH(bool, inSecondFolder);
        QTemporaryDir other;
        const QString folder = inSecondFolder ? other.path() : m_fixture->folder;
        writeFile(QDir(folder).filePath(fileName), RecordingOrder, Runnable);
        state().LanguageCode = "DEU";
        bool started = false;
        const ShownHelp seen = readHelpWindow([&] {
            started =
                openOrderForm(state(), {m_fixture->folder, other.path()}, m_fixture->window.get());
        });
        QVERIFY(started);
        // A successful start returns without opening a help window, so readHelpWindow hands back
        // its defaults.
        QVERIFY(!seen.shown);
        // It runs in the program folder, where it leaves its note.
        QFile arguments(QDir(m_fixture->folder).filePath(QStringLiteral("arguments.txt")));
        // The program runs on its own beside the test, so the note has to be waited for. The
        // script writes to arguments.tmp and renames it at the end, so arguments.txt never exists
        // half written.
        QTRY_VERIFY(arguments.exists());
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        // The script prints one argument to a line, so this compares both the number of arguments
        // and their order.
        QCOMPARE(arguments.readAll(), QByteArray("--language\nDEU\n"));
    }

  private:
    // Valid only between init and cleanup. The reference belongs to the current row's fixture and
    // must not be kept beyond it.
    AppState& state() { return *m_fixture->state; }

    // At the primary screen's top left, sized by the real rule.
    static void showPlaced(HelpWindow& window) {
        const QRect screen = primaryScreen();
        window.applyPlace(helpWindowPlace(window.metrics(), screen, screen.topLeft()));
        window.show();
        // Waits until the window is really on screen, so that the clicks, keys and colour checks
        // that follow meet a window that is up.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Held by pointer so that init can build it anew and cleanup can destroy it for each row,
    // while the test object itself lives through the whole run.
    std::unique_ptr<test::MainWindowFixture> m_fixture;
};

}  // namespace tandrel

// Creates the QApplication before the test object, which the widgets depend on. The moc output is
// included below it because the Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_MAIN(tandrel::HelpWindowTest)
#include "help_window_test.moc"
