/*
 * Builds the main window around one shared application state and converts its layout to and from
 * saved settings. Construction makes the panes, menus, status bar and prompts, then wires their
 * signals and applies the language last. From then on, changes in the view state arrive as signals
 * and end in the pane labels, the status text or the title. Saved sizes are in twips and include
 * the window frame, while Qt resizes the client area, so a layout requested before the frame is
 * known is finished from a later move or resize event.
 */
#include "app/ui/main/main_window.h"

#include <algorithm>
#include <array>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/files/display_texts.h"
#include "app/files/number_form.h"
#include "app/ui/help/tool_tips.h"
#include "app/ui/kit/window_prompts.h"
#include "app/ui/kit/window_title.h"
#include "app/ui/main/main_menus.h"
#include "app/ui/panes/pane_area.h"
#include "platform/local_time_text.h"

namespace tandrel {
namespace {

// Index 0 is the name, 1 the size and 2 the date; firstRunColumns() and twipColumns() rely on this
// order.
std::array<int, 3> pixelColumns(const ColumnWidths& twips) {
    return {pixelsFromTwips(twips.name), pixelsFromTwips(twips.size), pixelsFromTwips(twips.date)};
}

// The width of the widest date the locale writes, each digit drawn as the
// font's widest digit: today's date may be far narrower than the 28th of
// the month with the longest name.
int widestDateAdvance(const QFontMetrics& metrics) {
    QChar widestDigit = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QChar(digit);
    }
    int widest = 0;
    // Each sample is copied because its digits are overwritten before measuring. With 8 as the
    // widest digit, "28.09.2024" is measured as "88.88.8888"; letters and separators keep their
    // own widths.
    for (QString text : localDateTimeSamples()) {
        for (QChar& c : text) {
            if (c.isDigit()) c = widestDigit;
        }
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    return widest;
}

// The first run's widths were made for older fonts: there they cut a size
// such as "123.4 KB" and a date with its seconds. Widths a person set stay.
// In some languages the word for 999 bytes is wider than "999.9 KB".
std::array<int, 3> firstRunColumns(const QTreeWidget* list, const NumberForm& numbers,
                                   std::array<int, 3> pixels) {
    const QFontMetrics metrics(list->font());
    const int margins = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    for (const uint64_t widest : {uint64_t(999), uint64_t(999'900)})
        pixels[1] =
            std::max(pixels[1], metrics.horizontalAdvance(sizeText(numbers, widest)) + margins);
    pixels[2] = std::max(pixels[2], widestDateAdvance(metrics) + margins);
    return pixels;
}

ColumnWidths twipColumns(const std::array<int, 3>& pixels) {
    return {twipsFromPixels(pixels[0]), twipsFromPixels(pixels[1]), twipsFromPixels(pixels[2])};
}

}  // namespace

// The order of the steps matters: the panes take the tooltips, applyWindowSettings() sets check
// marks on menu items and widths on the panes, and applyLanguage() reaches into menus, panes and
// prompts.
MainWindow::MainWindow(AppState& state, QWidget* parent)
    : QMainWindow(parent),
      m_state(state),
      m_guard(state),
      m_toolTips(std::make_unique<ToolTips>(state)) {
    setObjectName(QStringLiteral("Main"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("network-wired"),
                                   style()->standardIcon(QStyle::SP_DriveNetIcon)));
    m_panes = new PaneArea(state, *m_toolTips, this);
    setCentralWidget(m_panes);
    m_menus = std::make_unique<MainMenus>(this, menuBar());
    groupLanguageItems();
    buildStatusBar();
    m_prompts = std::make_unique<WindowPrompts>(state, this);
    m_state.setPrompts(m_prompts.get());

    // The designed window until the settings give another.
    applyWindowSettings(MainWindowSettings{});

    connectViewState();
    connectMenus();
    connectViews();
    connectKeys();
    ToolTips& tips = *m_toolTips;
    tips.setDisableSwitch(m_menus->item(MenuCommand::DisableToolTips));
    connect(this, &MainWindow::helpKeyPressed, &tips, [this, &tips] { tips.helpKeyPressed(this); });
    m_closeWhenIdle = new QTimer(this);
    m_closeWhenIdle->setObjectName(QStringLiteral("tmrCloseWhenIdle"));
    // closeEvent() starts this repeating timer when a command is still running. Each tick asks the
    // command to stop again or, once the guard is idle, closes the window.
    m_closeWhenIdle->setInterval(50);
    connect(m_closeWhenIdle, &QTimer::timeout, this, &MainWindow::closeWhenIdle);
    applyLanguage();
}

MainWindow::~MainWindow() {
    // The state holds a bare pointer to the prompts, which die with this window, so it is cleared
    // first. If another window has put its own prompts there since, those stay.
    if (&m_state.prompts() == m_prompts.get()) m_state.setPrompts(nullptr);
    m_state.MenuOpen = false;
}

QTreeWidget* MainWindow::localTree() const {
    return m_panes->tree(Side::Local);
}
QTreeWidget* MainWindow::localList() const {
    return m_panes->list(Side::Local);
}
QTreeWidget* MainWindow::remoteTree() const {
    return m_panes->tree(Side::Remote);
}
QTreeWidget* MainWindow::remoteList() const {
    return m_panes->list(Side::Remote);
}
QTreeWidget* MainWindow::tree(Side side) const {
    return m_panes->tree(side);
}
QTreeWidget* MainWindow::list(Side side) const {
    return m_panes->list(side);
}

void MainWindow::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    m_panel2 = new QLabel(statusBar());
    m_panel2->setObjectName(QStringLiteral("StatusPanel2"));
    statusBar()->addWidget(m_panel2, 1);
}

// The signals report only later changes, so the current paths and message are fetched once by
// hand. This needs m_panel2, which buildStatusBar() makes.
void MainWindow::connectViewState() {
    ViewState& views = m_state.views;
    connect(&views, &ViewState::pathLabelChanged, this,
            [this](Side side, const QString& path) { m_panes->showPath(side, path); });
    connect(&views, &ViewState::statusTextChanged, this, &MainWindow::showStatus);
    connect(&views, &ViewState::peerLinkedChanged, this, &MainWindow::updateTitle);
    m_panes->showPath(Side::Local, views.pathLabel(Side::Local));
    m_panes->showPath(Side::Remote, views.pathLabel(Side::Remote));
    showStatus(ViewState::MessagePanel, views.statusText(ViewState::MessagePanel));
}

// Status texts are news while the engine works: shown at once.
void MainWindow::showStatus(int panel, const QString& text) {
    if (panel != ViewState::MessagePanel) return;
    m_panel2->setText(text);
    // setText() alone only schedules painting, so a command that does not return to the event loop
    // would leave the old text on screen.
    m_panel2->repaint();
}

void MainWindow::updateTitle() {
    setWindowTitle(mainWindowTitle(m_state, m_state.views.peerLinked()));
}

MainWindowSettings MainWindow::windowSettings() const {
    MainWindowSettings settings;
    const QRect frame = frameGeometry();
    // The differences between frame and client edges give the frame's thickness. With a frame left
    // edge at 92 and a client left edge at 100, the normal geometry's left edge moves by -8,
    // making it a frame rectangle too.
    const QRect client = geometry();
    // A maximized or minimized window keeps its normal place for next time.
    const QRect normal = isMaximized() || isMinimized()
                             ? normalGeometry().adjusted(
                                   frame.left() - client.left(), frame.top() - client.top(),
                                   frame.right() - client.right(), frame.bottom() - client.bottom())
                             : frame;
    settings.left = twipsFromPixels(normal.x());
    settings.top = twipsFromPixels(normal.y());
    settings.width = twipsFromPixels(normal.width());
    settings.height = twipsFromPixels(normal.height());
    // The fraction is of the window as it stands now, even when maximized: a bar at 300 in a frame
    // 1200 wide gives 0.25. A zero width leaves the default fraction.
    if (frame.width() > 0) settings.verticalSep = double(m_panes->barLeft()) / frame.width();
    if (frame.height() > 0) settings.horizontalSep = double(m_panes->barTop()) / frame.height();
    settings.localColumns = twipColumns(m_panes->columnWidths(Side::Local));
    settings.remoteColumns = twipColumns(m_panes->columnWidths(Side::Remote));
    settings.confirmDelete = confirmDelete();
    settings.confirmOverwrite = confirmOverwrite();
    settings.disableToolTips = toolTipsDisabled();
    return settings;
}

void MainWindow::applyWindowSettings(const MainWindowSettings& settings) {
    // Null while the window has no frame yet. With a frame adding 16 by 39, a stored 800 by 600
    // becomes a client area of 784 by 561.
    const QSize frameExtra = frameGeometry().size() - size();
    const int width = pixelsFromTwips(settings.width);
    const int height = pixelsFromTwips(settings.height);
    move(pixelsFromTwips(settings.left), pixelsFromTwips(settings.top));
    resize(width - frameExtra.width(), height - frameExtra.height());
    m_frameSizeWanted.reset();
    if (frameExtra.isNull()) m_frameSizeWanted = QSize(width, height);
    // windowSettings() divided by the frame's width, so the full width is used here too: 0.25 of
    // 1200 puts the bar at 300.
    m_panes->setBarLeft(qRound(settings.verticalSep * width));
    m_panes->setBarTop(qRound(settings.horizontalSep * height));
    const MainWindowSettings firstRun;
    for (const Side side : {Side::Local, Side::Remote}) {
        const ColumnWidths& twips =
            side == Side::Local ? settings.localColumns : settings.remoteColumns;
        const ColumnWidths& fallback =
            side == Side::Local ? firstRun.localColumns : firstRun.remoteColumns;
        std::array<int, 3> pixels = pixelColumns(twips);
        // Compared per pane and as a whole: if one column was changed, the other two also stay as
        // stored.
        if (twips == fallback)
            pixels = firstRunColumns(m_panes->list(side), NumberFormOf(m_state), pixels);
        m_panes->setColumnWidths(side, pixels);
    }
    // setChecked() does not emit triggered(), so restoring the switches does not pass through
    // itemChosen() or the command guard.
    setConfirmDelete(settings.confirmDelete);
    setConfirmOverwrite(settings.confirmOverwrite);
    setToolTipsDisabled(settings.disableToolTips);
    m_panes->arrange();
}

bool MainWindow::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (m_frameSizeWanted && (type == QEvent::Move || type == QEvent::Resize)) fitFrame();
    return QMainWindow::event(event);
}

// The settings keep the window's size with its frame, as the window
// system draws it.
void MainWindow::fitFrame() {
    const QSize frameExtra = frameGeometry().size() - size();
    // Still no frame: the wanted size stays pending for the next move or resize.
    if (frameExtra.isNull()) return;
    const QSize wanted = *m_frameSizeWanted;
    // Cleared before resize(), whose own event comes back through event() and would otherwise
    // start a second fit. For a maximized window the request is dropped.
    m_frameSizeWanted.reset();
    if (!isMaximized()) resize(wanted - frameExtra);
}

// The window keeps no field for this switch: the menu item's check mark is the value, here and in
// the accessors below.
bool MainWindow::confirmDelete() const {
    return m_menus->item(MenuCommand::ConfirmDelete)->isChecked();
}
bool MainWindow::confirmOverwrite() const {
    return m_menus->item(MenuCommand::ConfirmOverwrite)->isChecked();
}
bool MainWindow::toolTipsDisabled() const {
    return m_menus->item(MenuCommand::DisableToolTips)->isChecked();
}
void MainWindow::setConfirmDelete(bool on) {
    m_menus->item(MenuCommand::ConfirmDelete)->setChecked(on);
}
void MainWindow::setConfirmOverwrite(bool on) {
    m_menus->item(MenuCommand::ConfirmOverwrite)->setChecked(on);
}
void MainWindow::setToolTipsDisabled(bool on) {
    m_menus->item(MenuCommand::DisableToolTips)->setChecked(on);
}

QAction* MainWindow::menuItem(const QString& name) const {
    return m_menus->item(name);
}

QAction* MainWindow::menuItem(MenuCommand command) const {
    return m_menus->item(command);
}

QMenu* MainWindow::menu(const QString& name) const {
    return m_menus->menu(name);
}

}  // namespace tandrel
