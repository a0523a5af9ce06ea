/*
 * Links stop flags from inner work to outer, so a stop travels outward only.
 */
#include "app/core/stop_token.h"

#include <utility>

namespace tandrel {

StopToken::StopToken() : m_shared(std::make_shared<Shared>()) {}

StopToken::StopToken(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

bool StopToken::StopRequested() const {
    return m_shared->stopped;
}

void StopToken::requestStop() const {
    for (Shared* work = m_shared.get(); work; work = work->outer.get()) work->stopped = true;
}

StopToken StopToken::inner() const {
    auto shared = std::make_shared<Shared>();
    // Holding the outer state keeps requestStop's walk valid after the outer token is gone.
    shared->outer = m_shared;
    return StopToken(std::move(shared));
}

}  // namespace tandrel
