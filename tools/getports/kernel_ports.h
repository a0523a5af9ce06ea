#pragma once
// The printer ports the kernel knows, and the port table that the
// connection search reads: ParPorts.INI, section "Installed Ports", keys
// LPT1 to LPT3, each a decimal port address (0 for none).

#include <cstdint>
#include <string>
#include <vector>

namespace tandrel {

// The base address of each port under <procRoot>/sys/dev/parport/parportN
// (the first number of its file base-addr), in the order of N; ports whose
// address cannot be read are left out. Empty without parport support.
std::vector<int64_t> kernelPorts(const std::string& procRoot);

// LPT1 to LPT3 from the first three of `ports`, 0 for those missing; other
// keys and sections of the file are kept. True when the file was written.
bool writePortTable(const std::string& file, const std::vector<int64_t>& ports);

}  // namespace tandrel
