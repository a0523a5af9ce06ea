#pragma once
// The wiring of a LapLink cable: five data lines of each plug cross over to
// five status lines of the other, and ground joins ground. The signal names
// are those of the printer port and read the same in every language.

#include <array>

namespace tandrel {

struct CableWire {
    int pin1;             // pin of plug 1
    const char* signal1;  // its printer-port signal
    int pin2;             // pin of plug 2 it is joined to
    const char* signal2;
};

inline constexpr std::array<CableWire, 11> CableWires{{
    {2, "D0", 15, "ERROR"},
    {3, "D1", 13, "SELECT"},
    {4, "D2", 12, "PAPER END"},
    {5, "D3", 10, "ACK"},
    {6, "D4", 11, "BUSY"},
    {15, "ERROR", 2, "D0"},
    {13, "SELECT", 3, "D1"},
    {12, "PAPER END", 4, "D2"},
    {10, "ACK", 5, "D3"},
    {11, "BUSY", 6, "D4"},
    {25, "GND", 25, "GND"},
}};

}  // namespace tandrel
