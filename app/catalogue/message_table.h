#pragma once
// One table gives every code of the link its properties: its name, who
// serves it when it arrives as an order, whether its reply begins with a
// status prefix, and how patiently its reply is awaited. Everything else
// reads them from here.

#include <string_view>

#include "app/catalogue/message_codes.h"

namespace tandrel {

// The family of handlers that serves a code arriving as an order; None for
// replies and for codes without an action.
enum class OrderWork { None, Connection, File, Transfer };

// What a long reply wait tells the user the peer is reading.
enum class ListingNote { None, Folders, Files };

struct MessageProperties {
    MessageCode code{};
    std::string_view name;  // as the enum spells it ("ListFiles")
    OrderWork work = OrderWork::None;
    bool prefixReply = false;  // the reply begins with a drive letter and an error number
    // Failed receives before the slow panel comes up while this reply is
    // awaited; 0: 20 for a request about a floppy drive, else 4.
    int replyTries = 0;
    ListingNote note = ListingNote::None;
};

// The properties of `code`; nullptr for a code the link does not use.
const MessageProperties* messageProperties(int code);

// Shorthands over the table.
std::string_view messageName(int code);  // empty for an unknown code
bool isPrefixReply(int code);
OrderWork orderWorkOf(int code);

}  // namespace tandrel
