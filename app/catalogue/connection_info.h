#pragma once
// The handshake payloads: Hello (32) carries the sender's mode; the
// connection info (reply 33, notice 34) describes the sender:
//
//   version*mode*drive list*   then per drive:  letter+kind*has-children*
//   5.04*32*C5D6*C5*-1*D6*0*
//
// Our own builds add fields after the last drive's, which a reader that
// takes the drives by the drive list's count never looks at:
//
//   5.04*32*C5D6*C5*-1*D6*0*SHA256*     offers file digests (orders 90, 92, 94)

#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

// Hello: the mode written plain (" 32").
std::string helloPayload(int localMode);
int readHello(std::string_view payload);

struct DriveInfo {
    char letter = 0;
    int kind = 0;  // 4 removable, 5 fixed, 6 CD-ROM, 7 network
    bool hasChildren = false;
};

struct ConnectionInfo {
    std::string version;
    int mode = 0;
    std::string driveList;  // two characters per drive: letter, kind digit
    std::vector<DriveInfo> drives;
    bool offersDigests = false;  // the field FileDigestOffer follows the drives
};

// `hasChildren` holds one flag per drive of `driveList`; a missing flag is 0.
std::string connectionInfoText(std::string_view version, int localMode, std::string_view driveList,
                               const std::vector<bool>& hasChildren, bool offerDigests = false);

// False when the version, mode or drive list field is missing. A drive whose
// flag fields are missing gets no children; a lone character at the end of
// the drive list is no drive.
bool readConnectionInfo(std::string_view text, ConnectionInfo& info);

}  // namespace tandrel
