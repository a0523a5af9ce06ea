#pragma once
// Payloads of a file transfer:
//
//   58 OpenForWrite   path*size*attribute-and-time text    C:\A.txt* 1200*32*...
//   59                status prefix only
//   60 WriteBlock     position*data                        0*<up to 52000 bytes>
//   61                status prefix only
//   64 OpenForRead    path
//   65                status prefix*size*attribute-and-time text
//   66 ReadBlock      position
//   67                the data, no prefix
//
// Sizes are written plain, positions trimmed. Positions count from 0 between
// two 32-mode programs; a 16-mode program counts from 1, so a side whose
// LinkMode is 16 adds 1 to every position it sends and takes 1 from every
// position it receives.

#include <cstdint>
#include <string>
#include <string_view>

namespace tandrel {

// The most bytes one data block carries: 52000 for a 32-mode peer, else
// 32000, so that every order and data reply fits one link block. Never 0:
// a transfer must move forward whatever mode a peer announced.
constexpr int dataBlockSize(int linkMode) {
    return linkMode == 32 ? 52000 : 32000;
}

// The position as the link writes it, and back. Reading fails for a
// position that would lie before the start of the file.
std::string positionText(int64_t position, int linkMode);
bool readPosition(std::string_view text, int linkMode, int64_t& position);

struct OpenForWriteOrder {
    std::string path;
    int64_t size = 0;
    std::string attributeText;
};
std::string openForWritePayload(std::string_view path, int64_t size,
                                std::string_view attributeText);
// False without the two "*".
bool readOpenForWrite(std::string_view payload, OpenForWriteOrder& order);

struct WriteBlockOrder {
    int64_t position = 0;
    std::string_view data;  // a view into the payload
};
std::string writeBlockPayload(int64_t position, std::string_view data, int linkMode);
// False without a "*" or with a position before the start of the file.
bool readWriteBlock(std::string_view payload, int linkMode, WriteBlockOrder& order);

std::string readBlockPayload(int64_t position, int linkMode);
bool readReadBlock(std::string_view payload, int linkMode, int64_t& position);

// Order 90: the destination path "*" the sender's digest of the file.
std::string expectDigestPayload(std::string_view path, std::string_view digest);

// The source's last-write time in an attribute text: the last two fields
// (the 32-mode halves, or the 16-mode DOS date and time); the last-access
// time, which reading changes, is left out.
std::string lastWriteStamp(std::string_view attributeText);

// Order 94: the destination path "*" its size "*" the source's last-write
// stamp; reply 95 carries the bytes the peer holds of it (0: none).
struct ResumePointOrder {
    std::string path;
    int64_t size = 0;
    std::string stamp;
};
std::string resumePointPayload(std::string_view path, int64_t size, std::string_view stamp);
bool readResumePoint(std::string_view payload, ResumePointOrder& order);

struct OpenForReadReply {
    int64_t size = 0;
    std::string attributeText;
};
std::string openForReadReply(std::string_view statusPrefix, int64_t size,
                             std::string_view attributeText);
// Takes the body; false without a "*".
bool readOpenForReadReply(std::string_view body, OpenForReadReply& reply);

}  // namespace tandrel
