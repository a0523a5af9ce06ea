/*
 * Turns the port table's text values into numbers and appends the usable ones to the fixed
 * addresses, with 0 as the mark of an entry to skip; ReadPortList replaces the shared list with
 * the result.
 */
#include "app/connect/port_list.h"

#include <algorithm>
#include <cctype>

#include "app/catalogue/payload_text.h"
#include "app/core/app_state.h"
#include "app/core/program_files.h"
#include "platform/ini_file.h"

namespace tandrel {
namespace {

constexpr int32_t FixedPorts[] = {0x378, 0x278, 0x3BC};

// Stops at the first character that is not a hex digit, so "378h" gives 3, 55, then 888 (0x378);
// no digits give 0.
int32_t hexValue(std::string_view digits) {
    int64_t value = 0;
    for (const char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : std::isxdigit(static_cast<unsigned char>(c))
                              ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                              : -1;
        if (digit < 0) break;
        value = value * 16 + digit;
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > INT32_MAX) return 0;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t portTableNumber(std::string_view text) {
    // For blank or empty text find_first_not_of returns npos, which substr would reject with an
    // exception; min makes it the text's end.
    const size_t at = std::min(text.find_first_not_of(' '), text.size());
    const std::string_view rest = text.substr(at);
    if (rest.size() >= 2 && rest[0] == '&' && (rest[1] == 'H' || rest[1] == 'h'))
        return hexValue(rest.substr(2));
    return numericInt(rest);
}

std::vector<int32_t> readPortTable(const std::string& portTablePath) {
    std::vector<int32_t> ports(std::begin(FixedPorts), std::end(FixedPorts));
    for (const char* key : {"LPT1", "LPT2", "LPT3"}) {
        const int32_t port =
            portTableNumber(readProfileString(portTablePath, "Installed Ports", key, "0"));
        // Searches the entries already added too, so an address repeated under two keys is listed
        // once.
        if (port != 0 && std::find(ports.begin(), ports.end(), port) == ports.end())
            ports.push_back(port);
    }
    return ports;
}

void ReadPortList(AppState& state) {
    state.PortList =
        readPortTable(programFilePath(state, QStringLiteral("ParPorts.INI")).toStdString());
}

}  // namespace tandrel
