/*
 * Runs blocks for an address without a device through the ordinary list workers, on a port whose
 * status never changes.
 */
#include "block_exchange.h"
#include "ports/port_device.h"
#include "ticks.h"

namespace tandrel {

void NullDevice::runSend(const TdLinkArgs& args) {
    NullPort port;
    SteadyTicks clock;
    runSendList(port, clock, args);
}

void NullDevice::runReceive(const TdLinkArgs& args) {
    NullPort port;
    SteadyTicks clock;
    runReceiveList(port, clock, args);
}

}  // namespace tandrel
