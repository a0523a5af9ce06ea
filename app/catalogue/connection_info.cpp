#include "app/catalogue/connection_info.h"

#include "app/catalogue/message_codes.h"
#include "app/catalogue/payload_cursor.h"
#include "app/catalogue/payload_text.h"

namespace tandrel {

std::string helloPayload(int localMode) {
    return plainNumber(localMode);
}

int readHello(std::string_view payload) {
    return numericInt(payload);
}

std::string connectionInfoText(std::string_view version, int localMode, std::string_view driveList,
                               const std::vector<bool>& hasChildren, bool offerDigests) {
    std::string text(version);
    text += '*';
    text += trimmedNumber(localMode);
    text += '*';
    text += driveList;
    for (size_t i = 0; i + 1 < driveList.size(); i += 2) {
        text += '*';
        text += driveList.substr(i, 2);
        text += '*';
        text += trimmedNumber(linkBool(i / 2 < hasChildren.size() && hasChildren[i / 2]));
    }
    text += '*';
    if (offerDigests) {
        text += FileDigestOffer;
        text += '*';
    }
    return text;
}

bool readConnectionInfo(std::string_view text, ConnectionInfo& info) {
    PayloadCursor cursor(text);
    std::string_view version, mode, drives;
    if (!cursor.field(version) || !cursor.field(mode) || !cursor.field(drives)) return false;
    info.version.assign(version);
    info.mode = numericInt(mode);
    info.driveList.assign(drives);
    info.drives.clear();
    for (size_t i = 0; i + 1 < drives.size(); i += 2) {
        std::string_view entry, flag;
        cursor.field(entry);
        cursor.field(flag);
        const char kind = drives[i + 1];
        info.drives.push_back(
            {drives[i], kind >= '0' && kind <= '9' ? kind - '0' : 0, numericValue(flag) != 0});
    }
    info.offersDigests = false;
    for (std::string_view extra; cursor.field(extra);)
        if (extra == FileDigestOffer) info.offersDigests = true;
    return true;
}

}  // namespace tandrel
