#include "app/ui/help/tool_tips.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/ui/help/help_text.h"
#include "app/ui/help/tip_table.h"
#include "app/ui/kit/tip_box.h"
#include "app/ui/kit/tip_placement.h"

namespace tandrel {
namespace {

// The surface a control's tip is drawn on: the main window's work area
// below its menu bar, or the dialog itself.
QWidget* formOf(QWidget* control) {
    QWidget* window = control->window();
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        QWidget* work = main->centralWidget();
        if (work && work->isAncestorOf(control)) return work;
    }
    return window;
}

QRect rectOnForm(QWidget* control, QWidget* form) {
    return {control->mapTo(form, QPoint(0, 0)), control->size()};
}

// A list's or tree's viewport stands for the view.
QWidget* controlOf(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return nullptr;
    auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget ? area : widget;
}

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QTimer* makeTimer(QObject* owner, const char* name, int interval) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    return timer;
}

}  // namespace

ToolTips::ToolTips(AppState& state) : m_state(state) {
    setObjectName(QStringLiteral("ToolTips"));
    m_tipOn = makeTimer(this, "tmrTipOn", 1000);
    m_tipOff = makeTimer(this, "tmrTipOff", 100);
    connect(m_tipOn, &QTimer::timeout, this, &ToolTips::showTip);
    connect(m_tipOff, &QTimer::timeout, this, &ToolTips::watchPointer);
}

void ToolTips::watch(QWidget* control) {
    m_watched.removeIf([](const QPointer<QWidget>& seen) { return seen.isNull(); });
    m_watched.append(control);
    QList<QWidget*> surfaces{control};
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) surfaces.append(area->viewport());
    for (QWidget* surface : surfaces) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }
}

void ToolTips::setDisableSwitch(QAction* item) {
    m_disableSwitch = item;
}

bool ToolTips::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
            if (movedThePointer(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()))
                start(controlOf(watched));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (qobject_cast<QAbstractItemView*>(controlOf(watched))) hide();
            break;
        case QEvent::ToolTip:
            return true;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

// A move counts when it leaves the pointer where it is now and somewhere
// else than the last move did. A window system reports a warp of the
// pointer late, and an X server reports one place twice (the warp and the
// crossing): such a report must neither restart the check nor clear an F1
// that came after the pointer stopped.
bool ToolTips::movedThePointer(QPoint global) {
    if (global != QCursor::pos() || global == m_lastMove) return false;
    m_lastMove = global;
    return true;
}

void ToolTips::start(QWidget* control) {
    if (!control || !control->isEnabled()) return;
    m_pendingHelpKey = 0;
    if (control == m_tipControl && m_tipForm && shownTipBox(m_tipForm)) return;
    // The last control's tip goes while the new one waits for its second.
    if (m_tipForm) hideTipBox(m_tipForm);
    m_tipControl = control;
    m_tipOn->start();
    m_tipOff->start();
}

void ToolTips::hide() {
    m_tipOn->stop();
    m_tipOff->stop();
    if (m_tipForm) hideTipBox(m_tipForm);
    m_tipForm = nullptr;
    m_tipControl = nullptr;
}

// tmrTipOn: while tips are switched off the timer keeps running, so that
// the tip shows once they are switched on again.
void ToolTips::showTip() {
    if (m_disableSwitch && m_disableSwitch->isChecked()) return;
    m_tipOn->stop();
    QWidget* control = m_tipControl;
    if (!control) return;
    QWidget* window = control->window();
    const QString text = toolTipText(m_state, control);
    // A control with an empty tip shows no empty box.
    if (text.isEmpty()) return;
    const std::optional<TipEntry> entry = tipEntry(window->objectName(), control->objectName());
    if (entry->notWhileSearching && m_state.SearchingForPeer) return;

    QWidget* form = formOf(control);
    const QWidget* container = control->parentWidget();
    const QWidget* widthOf =
        entry->widthOf.empty() ? nullptr : window->findChild<QWidget*>(fromView(entry->widthOf));
    TipPlace place;
    place.control = control->geometry();
    if (container != form) place.containerOffset = container->mapTo(form, QPoint(0, 0));
    place.shift = tipShift(*entry, widthOf ? widthOf->width() : 0);
    place.formWidth = form->width();
    showTipBox(form, text, [&place](QSize tip) {
        place.tip = tip;
        return tipPosition(place);
    });
    m_tipForm = form;
    if (!m_tipOff->isActive()) m_tipOff->start();
}

// tmrTipOff: the control's rectangle holds its left and top edges, not its
// right and bottom ones.
void ToolTips::watchPointer() {
    QWidget* control = m_tipControl;
    if (!control || !control->isVisible()) {
        hide();
        m_pendingHelpKey = 0;
        return;
    }
    QWidget* form = formOf(control);
    const bool inside = rectOnForm(control, form).contains(form->mapFromGlobal(QCursor::pos()));
    if (!inside) hide();
    const bool help = inside && m_pendingHelpKey == HelpKey;
    // Cleared first: the help window is modal and this timer ticks on.
    m_pendingHelpKey = 0;
    if (help) contextHelp(control);
}

void ToolTips::contextHelp(QWidget* control) {
    QWidget* window = control->window();
    if (window->objectName() != QLatin1String("Main")) return;
    const QString name = control->objectName();
    if (name == QLatin1String("tvLocal") ||
        (name == QLatin1String("tvRemote") && !m_state.SearchingForPeer))
        ShowHelpText(m_state, "Text", "TV", window);
}

// F1 counts at the next look at the pointer. A pointer that came to rest on
// a control before the last tip was hidden (by a click) starts no check of
// its own: the look starts again for the control under it, without a tip.
void ToolTips::helpKeyPressed(QWidget* window) {
    if (!m_tipOff->isActive()) {
        if (QWidget* control = watchedUnderPointer(window)) {
            m_tipControl = control;
            m_tipOff->start();
        }
    }
    m_pendingHelpKey = HelpKey;
}

QWidget* ToolTips::watchedUnderPointer(const QWidget* window) const {
    for (const QPointer<QWidget>& control : m_watched) {
        if (!control || control->window() != window || !control->isVisible() ||
            !control->isEnabled())
            continue;
        QWidget* form = formOf(control);
        if (rectOnForm(control, form).contains(form->mapFromGlobal(QCursor::pos()))) return control;
    }
    return nullptr;
}

QString toolTipText(const AppState& state, const QWidget* control) {
    const std::optional<TipEntry> entry =
        tipEntry(control->window()->objectName(), control->objectName());
    if (!entry || entry->section.empty()) return {};
    return GetText(state, entry->section, entry->key);
}

}  // namespace tandrel
