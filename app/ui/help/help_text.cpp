/*
 * Builds the help window, measures its text, places it on the pointer's screen and runs it until
 * it closes. Both public calls go through one helper and differ by a window flag that keeps the
 * second above other windows.
 */
#include "app/ui/help/help_text.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/ui/help/help_window.h"
#include "app/ui/help/help_window_size.h"

namespace tandrel {
namespace {

// A pointer on no screen falls back to the primary one; with no screen at all, a one-pixel area at
// the pointer keeps the size rule working.
QRect screenAt(const QPoint& pointer) {
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(pointer, QSize(1, 1));
}

void showHelp(AppState& state, std::string_view section, std::string_view key, QWidget* over,
              Qt::WindowFlags extraFlags) {
    QString text = section.empty() ? QString::fromUtf8(key.data(), qsizetype(key.size()))
                                   : GetText(state, section, key);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The ampersand marks a button's shortcut key and would show as a plain character in the
    // strip.
    const QString close =
        QLatin1Char(' ') + GetText(state, "Buttons", "Close").remove(u'&') + QLatin1Char(' ');
    // Built before it is placed, because the place depends on the text measured in the window's
    // own font.
    HelpWindow window(text, close, over, extraFlags);
    const QPoint pointer = QCursor::pos();
    window.applyPlace(helpWindowPlace(window.metrics(), screenAt(pointer), pointer));
    window.exec();
}

}  // namespace

void ShowHelpText(AppState& state, std::string_view section, std::string_view key, QWidget* over) {
    showHelp(state, section, key, over, {});
}

void showTopmostHelpText(AppState& state, std::string_view section, std::string_view key,
                         QWidget* over) {
    showHelp(state, section, key, over, Qt::WindowStaysOnTopHint);
}

}  // namespace tandrel
