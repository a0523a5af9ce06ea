/*
 * Maps error numbers to fixed texts, some shared by several numbers. Each RegError constant has a
 * text here.
 */
#include "registry/registry_errors.h"

namespace tandrel::registry {

std::string registryErrorText(int error) {
    switch (error) {
        case 1009:
        case 1015:
            return "The Registry Database is corrupt!";
        case 2:
        case 1010:
            return "Bad Key Name";
        case 1011:
            return "Can't Open Key";
        case 4:
        case 1012:
            return "Can't Read Key";
        case 5:
            return "Access to this key is denied";
        case 1013:
            return "Can't Write Key";
        case 8:
        case 14:
            return "Out of memory";
        case 87:
            return "Invalid Parameter";
        case 234:
            return "There is more data than the buffer has been allocated to hold.";
        // Other numbers are shown themselves: 6 follows the colon after three blanks, -6 after
        // two, so the digits line up.
        default:
            // A number is written with a blank where a minus sign would go.
            return "Undefined Error Code:  " + std::string(error < 0 ? "" : " ") +
                   std::to_string(error);
    }
}

}  // namespace tandrel::registry
