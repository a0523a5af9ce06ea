#pragma once
// What a folder copy or a synchronization says of the end-to-end checks of
// its files: how many came over unchecked, and how many were sent again.

#include "app/core/transfer_session_state.h"

namespace tandrel {

void reportChecks(const TransferSessionState& session);

}  // namespace tandrel
