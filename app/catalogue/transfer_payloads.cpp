/*
 * Builds and reads the payloads that move a file block by block or resume it. Fields are joined by
 * "*", and the last one is taken whole, so attribute texts and file data may contain stars
 * themselves. Every position passes through positionText and readPosition, which apply the offset
 * of the link mode. The readers that split fields return false when a star they need is missing.
 */
#include "app/catalogue/transfer_payloads.h"

#include "app/catalogue/listing_payloads.h"
#include "app/catalogue/payload_cursor.h"
#include "app/catalogue/payload_text.h"

namespace tandrel {

std::string positionText(int64_t position, int linkMode) {
    // Position 32000 goes out as "32001" in mode 16 and as "32000" otherwise.
    return trimmedNumber(linkMode == 16 ? position + 1 : position);
}

bool readPosition(std::string_view text, int linkMode, int64_t& position) {
    const int64_t value = numericValue(text);
    const int64_t first = linkMode == 16 ? 1 : 0;
    // A text without digits reads as 0: mode 16 refuses it, while mode 32 takes it as the start of
    // the file. On failure `position` is left alone.
    if (value < first) return false;
    position = value - first;
    return true;
}

std::string openForWritePayload(std::string_view path, int64_t size,
                                std::string_view attributeText) {
    std::string payload(path);
    payload += '*';
    payload += plainNumber(size);
    payload += '*';
    payload += attributeText;
    return payload;
}

bool readOpenForWrite(std::string_view payload, OpenForWriteOrder& order) {
    PayloadCursor cursor(payload);
    std::string_view path, size;
    // Both stars are checked before `order` is touched, so a refused payload leaves it unchanged.
    if (!cursor.terminated('*', path) || !cursor.terminated('*', size)) return false;
    order.path.assign(path);
    order.size = numericValue(size);
    order.attributeText.assign(cursor.rest());
    return true;
}

std::string writeBlockPayload(int64_t position, std::string_view data, int linkMode) {
    std::string payload = positionText(position, linkMode);
    payload += '*';
    payload += data;
    return payload;
}

bool readWriteBlock(std::string_view payload, int linkMode, WriteBlockOrder& order) {
    PayloadCursor cursor(payload);
    std::string_view position;
    if (!cursor.terminated('*', position)) return false;
    if (!readPosition(position, linkMode, order.position)) return false;
    // Nothing is copied, so the payload's memory must outlive `order.data`.
    order.data = cursor.rest();
    return true;
}

std::string expectDigestPayload(std::string_view path, std::string_view digest) {
    std::string payload(path);
    payload += '*';
    payload += digest;
    return payload;
}

std::string lastWriteStamp(std::string_view attributeText) {
    const size_t last = attributeText.rfind('*');
    // A star at index 0 must stop here too, since last - 1 would then wrap round to npos and
    // search the whole text again.
    if (last == std::string_view::npos || last == 0) return std::string(attributeText);
    // From "32*1*2*3*4*5*6" this keeps "5*6". The 16-mode "32*100*200" gives "100*200".
    const size_t before = attributeText.rfind('*', last - 1);
    return std::string(attributeText.substr(before == std::string_view::npos ? 0 : before + 1));
}

std::string resumePointPayload(std::string_view path, int64_t size, std::string_view stamp) {
    std::string payload(path);
    payload += '*';
    payload += trimmedNumber(size);
    payload += '*';
    payload += stamp;
    return payload;
}

bool readResumePoint(std::string_view payload, ResumePointOrder& order) {
    const size_t first = payload.find('*');
    if (first == std::string_view::npos) return false;
    const std::string_view rest = payload.substr(first + 1);
    // Only the first two stars divide the payload, because the stamp holds a star of its own, as
    // in "5*6".
    const size_t second = rest.find('*');
    if (second == std::string_view::npos) return false;
    order.path.assign(payload.substr(0, first));
    order.size = numericValue(rest.substr(0, second));
    order.stamp.assign(rest.substr(second + 1));
    return true;
}

std::string readBlockPayload(int64_t position, int linkMode) {
    return positionText(position, linkMode);
}

bool readReadBlock(std::string_view payload, int linkMode, int64_t& position) {
    return readPosition(payload, linkMode, position);
}

std::string openForReadReply(std::string_view statusPrefix, int64_t size,
                             std::string_view attributeText) {
    std::string body = plainNumber(size);
    body += '*';
    body += attributeText;
    return replyWithBody(statusPrefix, body);
}

bool readOpenForReadReply(std::string_view body, OpenForReadReply& reply) {
    PayloadCursor cursor(body);
    std::string_view size;
    if (!cursor.terminated('*', size)) return false;
    // The size reads the same with or without its leading blank, which IsValidOrder strips from
    // the body.
    reply.size = numericValue(size);
    reply.attributeText.assign(cursor.rest());
    return true;
}

}  // namespace tandrel
