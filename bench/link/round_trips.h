#pragma once
// Bare round trips on the data bytes of one cable: one side changes its data
// bit 4, the other answers with the same change, as every nibble of a block
// is acknowledged. Both sides poll through CablePort, the port type the
// cable's block workers run on.
//
// Two loops: the handshake of the block workers themselves, nibble after
// nibble with no block around them, or a plain loop on bit 4 alone. On this
// machine the plain loop takes 10-50% longer per trip than the handshake's
// (tighter polling of the shared line costs more than it saves), so only the
// handshake's loop bounds what blocks can reach.
//
// An even count leaves both bits 4 low again, as a block does.

#include "ports/cable_port.h"

namespace tandrel::bench {

enum class TripLoop { Handshake, Plain };

// Seconds per round trip, leading `count` of them; a negative value when
// the peer fell silent for a second or a stop was asked for.
double timeRoundTrips(CablePort& port, long count, TripLoop loop);

// The peer's half: answers `count` round trips; false as above.
bool answerRoundTrips(CablePort& port, long count, TripLoop loop);

}  // namespace tandrel::bench
