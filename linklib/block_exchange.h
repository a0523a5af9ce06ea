#pragma once
// One block on the wire, four bits at a time with a toggle handshake.
//
// A Port has `uint8_t status()` (reads the status register) and
// `void data(uint8_t)` (writes the data register); a Clock has
// `uint8_t tick()` (the 64 ms tick, low 8 bits). Both are template
// parameters so that the inner loop of a cable or a ppdev port makes no
// virtual calls and tests can script the line and the time.
//
// Block layout, every field lowest nibble first:
//   code (2 nibbles) | length (4) | text (2 per byte, low then high) | sum (4)
// where sum is the 16-bit wrapping sum of the text bytes.

#include <cstdint>

#include "block_status.h"
#include "handshake.h"
#include "tdlink32.h"

namespace tandrel {

struct ReceiveResult {
    int32_t code = 0;
    int32_t length = 0;
    int32_t status = StatusOk;
};

namespace detail {

template <class H>
bool sendField(H& handshake, uint32_t value, int nibbles) {
    for (int i = 0; i < nibbles; ++i) {
        if (!handshake.sendNibble(static_cast<uint8_t>((value >> (4 * i)) & 0x0F))) return false;
    }
    return true;
}

template <class H>
bool receiveField(H& handshake, uint32_t& value, int nibbles) {
    uint32_t v = 0;
    for (int i = 0; i < nibbles; ++i) {
        uint8_t nibble;
        if (!handshake.receiveNibble(nibble)) return false;
        v |= static_cast<uint32_t>(nibble) << (4 * i);
    }
    value = v;
    return true;
}

template <class H>
int32_t sendBody(H& h, uint8_t code, uint16_t length, const uint8_t* text) {
    if (!sendField(h, code, 2) || !sendField(h, length, 4)) return StatusTimeout;
    uint16_t sum = 0;
    for (uint16_t i = 0; i < length; ++i) {
        const uint8_t byte = text[i];
        sum = static_cast<uint16_t>(sum + byte);
        if (!h.sendNibble(byte & 0x0F) || !h.sendNibble(byte >> 4)) return StatusTimeout;
    }
    if (!sendField(h, sum, 3)) return StatusTimeout;
    return h.sendLastNibble(static_cast<uint8_t>(sum >> 12)) ? StatusOk : StatusTimeout;
}

template <class H>
int32_t receiveBody(H& h, uint8_t* text, ReceiveResult& result) {
    uint32_t code;
    if (!receiveField(h, code, 2)) return StatusTimeout;
    result.code = static_cast<int32_t>(code);
    uint32_t length;
    if (!receiveField(h, length, 4)) return StatusTimeout;
    result.length = static_cast<int32_t>(length);
    // A bad length stops the block before any text, so the area never overflows.
    if (length == 0 || length > MaxBlockLength) return StatusDamaged;
    uint16_t sum = 0;
    for (uint32_t i = 0; i < length; ++i) {
        uint8_t low, high;
        if (!h.receiveNibble(low) || !h.receiveNibble(high)) return StatusTimeout;
        const uint8_t byte = static_cast<uint8_t>(low | (high << 4));
        text[i] = byte;
        sum = static_cast<uint16_t>(sum + byte);
    }
    uint32_t checksum;
    if (!receiveField(h, checksum, 4)) return StatusTimeout;
    return checksum == sum ? StatusOk : StatusDamaged;
}

}  // namespace detail

// Sends one block; returns its status. Only the low 8 bits of the code and
// the low 16 bits of the length count, as on the wire.
template <class Port, class Clock>
int32_t sendBlock(Port& port, Clock& clock, int32_t code, int32_t length, const char* text,
                  int32_t timeout) {
    const auto n = static_cast<uint16_t>(length);
    if (n == 0 || n > MaxBlockLength) return StatusDamaged;
    Handshake<Port, Clock> handshake(port, clock, timeout);
    const int32_t status = detail::sendBody(handshake, static_cast<uint8_t>(code), n,
                                            reinterpret_cast<const uint8_t*>(text));
    return handshake.budgetExceeded() ? StatusBudget : status;
}

// Receives one block into `text` (room for MaxBlockLength bytes). A length
// that never arrived is reported as 0, like the code.
template <class Port, class Clock>
ReceiveResult receiveBlock(Port& port, Clock& clock, char* text, int32_t timeout) {
    ReceiveResult result;
    Handshake<Port, Clock> handshake(port, clock, timeout);
    result.status = detail::receiveBody(handshake, reinterpret_cast<uint8_t*>(text), result);
    if (handshake.budgetExceeded()) result.status = StatusBudget;
    return result;
}

// The workers as the exported routines hand them an argument list: the
// results go through the list's addresses (status 16 bits when sending,
// code, length and status 32 bits each when receiving).
template <class Port, class Clock>
void runSendList(Port& port, Clock& clock, const TdLinkArgs& args) {
    const int32_t status =
        sendBlock(port, clock, static_cast<int32_t>(args.code), static_cast<int32_t>(args.length),
                  reinterpret_cast<const char*>(args.text), args.timeout);
    *reinterpret_cast<int16_t*>(args.status) = static_cast<int16_t>(status);
}

template <class Port, class Clock>
void runReceiveList(Port& port, Clock& clock, const TdLinkArgs& args) {
    const ReceiveResult r =
        receiveBlock(port, clock, reinterpret_cast<char*>(args.text), args.timeout);
    *reinterpret_cast<int32_t*>(args.code) = r.code;
    *reinterpret_cast<int32_t*>(args.length) = r.length;
    *reinterpret_cast<int32_t*>(args.status) = r.status;
}

}  // namespace tandrel
