#pragma once
// The message catalogue: the codes, the check every received message must
// pass, and the builders and readers of every payload. Nothing outside these
// headers knows a payload's grammar.
//
// Readers of prefix replies take the body as the check below leaves it
// (prefix, "*" and leading blanks removed), which is the reply text that
// RemoteRequest hands back.

#include <string>
#include <string_view>

#include "app/catalogue/command_payloads.h"
#include "app/catalogue/connection_info.h"
#include "app/catalogue/info_payloads.h"
#include "app/catalogue/listing_payloads.h"
#include "app/catalogue/message_codes.h"
#include "app/catalogue/message_table.h"
#include "app/catalogue/order_pieces.h"
#include "app/catalogue/payload_text.h"
#include "app/catalogue/transfer_payloads.h"

namespace tandrel {

struct OrderCheck {
    bool valid = false;
    // Empty when the peer reported success or the code has no status
    // prefix; otherwise the prefix as received ("C 5").
    std::string status;
    // The body when a prefix and "*" were split off (leading blanks
    // removed), else the payload unchanged.
    std::string payload;
};

// The rule of the code applied to a received message; for the prefix
// replies it first splits the status prefix. The order listener dispatches
// only valid messages; the reply wait uses the split and ignores `valid`.
OrderCheck IsValidOrder(int code, std::string_view payload);

// Whether an order this side is about to send would pass the peer's rule for
// its code. An order that fails it is dropped by the peer unanswered.
bool passesOrderRule(int code, std::string_view payload);

}  // namespace tandrel
