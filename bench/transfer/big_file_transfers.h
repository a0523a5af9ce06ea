#pragma once
// One large file each way, through the windows (the file chosen in its
// list, the Send item, the Transfer window showing the progress) and bare
// (the send or fetch alone, as the command-line client makes it), each in
// stretches of a few data blocks between measurements of the bound: the
// full blocks of a files listing the serving instance sends back to back. The
// figure is the ratio of the two transfers' ratios to their bound.

#include "transfer_run.h"

namespace tandrel::bench {

// Prints the figures and the peak memory meanwhile; false when a transfer
// failed or a stop came.
bool bigFileTransfers(Run& run);

}  // namespace tandrel::bench
