#include "app/ui/kit/busy_scope.h"

#include <QApplication>
#include <QVariant>

#include "app/core/app_state.h"
#include "app/link/request_reply.h"

namespace tandrel {
namespace {

// The depth lives with the copy's views, so that two instances in one process
// keep theirs apart.
constexpr const char* DepthProperty = "tandrelBusyDepth";

int depth(const AppState& state) {
    return state.views.property(DepthProperty).toInt();
}

void setDepth(AppState& state, int value) {
    state.views.setProperty(DepthProperty, value);
}

}  // namespace

BusyScope::BusyScope(AppState& state) : m_state(state) {
    if (depth(state) == 0) {
        m_focus = QApplication::focusWidget();
        setMainReadyFlag(state, 0);
    }
    setDepth(state, depth(state) + 1);
}

BusyScope::~BusyScope() {
    setDepth(m_state, depth(m_state) - 1);
    if (depth(m_state) > 0) return;
    setMainReadyFlag(m_state, -1);
    if (m_focus && !QApplication::focusWidget() && m_focus->isEnabled()) m_focus->setFocus();
}

}  // namespace tandrel
