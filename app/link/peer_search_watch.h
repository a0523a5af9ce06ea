#pragma once
// Whether the peer has gone back to its connection search while this side
// waits for it. A copy that was restarted (or gave up on us) runs the cable
// test: it writes the values 1 to 4 in turn on its data lines with bit 4
// low, which nothing else on the line ever does. In normal work a silent
// peer's lines hold one value (its last nibble or its acknowledge), and the
// settling second that ends a cable test writes 5 to 8 as well. Seeing the
// test's values tells this side to stop waiting: the peer will not answer
// before both have found each other again.

#include <cstdint>

namespace tandrel {

struct AppState;

// How long the lines are watched: long enough for a peer testing six ports
// to come back to ours, short against the 1.2 s of one failed try.
constexpr int PeerSearchWatchMs = 250;

// Watches the status lines of `port` for up to PeerSearchWatchMs; true when
// they showed the cable test's values and nothing else with bit 4 low.
bool peerIsSearching(AppState& state, int32_t port);

}  // namespace tandrel
