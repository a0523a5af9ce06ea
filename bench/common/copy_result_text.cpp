/*
 * Turns a failed copy's result into text; a stop takes precedence over both sides' error numbers.
 */
#include "copy_result_text.h"

#include "app/transfer/file_copy.h"

namespace tandrel::bench {

std::string failureText(const CopyResult& result) {
    if (result.stopped) return "stopped";
    return "error " + std::to_string(result.error) +
           " (the peer's: " + std::to_string(result.peer.error) + ")";
}

}  // namespace tandrel::bench
