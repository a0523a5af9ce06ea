#pragma once
// The ports the connection search tries: the three fixed printer-port
// addresses, then those of the port table "ParPorts.INI" that GetPorts
// writes (section "Installed Ports", keys LPT1 to LPT3).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

struct AppState;

// A port table value: decimal, or hexadecimal after "&H"; 0 when neither.
int32_t portTableNumber(std::string_view text);

// 0x378, 0x278, 0x3BC, then each table entry that is not 0 and not one of
// those, in the order LPT1 to LPT3. A missing table leaves the three.
std::vector<int32_t> readPortTable(const std::string& portTablePath);

// ReadPortList: state.PortList from the table in the program folder.
void ReadPortList(AppState& state);

}  // namespace tandrel
