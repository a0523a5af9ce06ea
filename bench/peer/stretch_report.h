#pragma once
// The figures of one transfer: its speed end to end, its ratio to the bound
// over the stretches whose bound held, where a block's time goes, and the
// run over time in a few segments, so that a reader sees whether the bound
// moved or the work slowed, and on which side.

#include <cstdint>
#include <string>

#include "transfer_stretches.h"

namespace tandrel::bench {

void printTransfer(const std::string& title, uint64_t bytes, double seconds,
                   const StretchRecorder& recorder, int segments);

}  // namespace tandrel::bench
