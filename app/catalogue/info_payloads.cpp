/*
 * Builds and reads the payloads for free space, names, file details, folder checks and the clock.
 * Replies with a status prefix go through replyWithBody, and their readers expect the body with
 * that prefix already split off. The folder-exists and time replies have no prefix and are read
 * whole.
 */
#include "app/catalogue/info_payloads.h"

#include "app/catalogue/listing_payloads.h"
#include "app/catalogue/payload_cursor.h"
#include "app/catalogue/payload_text.h"

namespace tandrel {

std::string freeSpacePayload(char driveLetter) {
    return std::string(1, driveLetter);
}

std::string freeSpaceReply(std::string_view statusPrefix, int64_t freeBytes) {
    return replyWithBody(statusPrefix, plainNumber(freeBytes));
}

int64_t readFreeSpaceReply(std::string_view body) {
    return numericValue(body);
}

std::string nameReply(std::string_view statusPrefix, std::string_view path) {
    return replyWithBody(statusPrefix, path);
}

std::string fileInfoBody(const FileInfoReply& info) {
    std::string body(info.exists ? YesText : NoText);
    for (std::string_view text :
         {std::string_view(info.sizeText), std::string_view(info.dateText)}) {
        body += '*';
        body += text;
    }
    // The high half goes first; readFileInfoReply relies on this order.
    for (int64_t half : {info.lastWriteHigh, info.lastWriteLow}) {
        body += '*';
        body += plainNumber(half);
    }
    return body;
}

std::string fileInfoReply(std::string_view statusPrefix, const FileInfoReply& info) {
    return replyWithBody(statusPrefix, fileInfoBody(info));
}

bool readFileInfoReply(std::string_view body, FileInfoReply& info) {
    info = {};
    PayloadCursor cursor(body);
    std::string_view answer, size, date, high, low;
    // The chain stops at the first missing field and the later views stay empty, so Yes*12 gives
    // exists and the size text but returns false.
    const bool complete = cursor.field(answer) && cursor.field(size) && cursor.field(date) &&
                          cursor.field(high) && cursor.field(low);
    info.exists = answer == YesText;
    info.sizeText.assign(size);
    info.dateText.assign(date);
    info.lastWriteHigh = numericValue(high);
    info.lastWriteLow = numericValue(low);
    return complete;
}

std::string folderExistsReply(bool exists) {
    // The rule for this reply accepts exactly -1 or 0, so a leading blank would fail it.
    return trimmedNumber(linkBool(exists));
}

bool readFolderExistsReply(std::string_view payload) {
    return numericValue(payload) != 0;
}

std::string timeInfoReply(const TimeInfo& info) {
    return info.dateTime + "*" + info.zoneName;
}

bool readTimeInfoReply(std::string_view payload, TimeInfo& info) {
    PayloadCursor cursor(payload);
    std::string_view dateTime;
    // The first star splits the text, so a later one stays in the zone name. Without a star info
    // is left unchanged.
    if (!cursor.terminated('*', dateTime)) return false;
    info.dateTime.assign(dateTime);
    info.zoneName.assign(cursor.rest());
    return true;
}

std::string hasSubfoldersReply(std::string_view statusPrefix, bool hasSubfolders) {
    return replyWithBody(statusPrefix, plainNumber(linkBool(hasSubfolders)));
}

bool readHasSubfoldersReply(std::string_view body) {
    return numericValue(body) != 0;
}

}  // namespace tandrel
