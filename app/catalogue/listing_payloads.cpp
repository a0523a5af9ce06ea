/*
 * Writes and reads the folder, file and subtree listings. Folder and file bodies start with a
 * count and a bar, then one entry per item; subtree bodies start with three totals, then the
 * paths. The builders join the body first and put the status prefix in front last. The readers
 * take the body without its prefix and clear their output; the two counted listings share
 * readListing, which hands each entry to a lambda as its own cursor.
 */
#include "app/catalogue/listing_payloads.h"

#include "app/catalogue/payload_cursor.h"
#include "app/catalogue/payload_text.h"

namespace tandrel {

std::string listingBody(int64_t count, std::string_view entries) {
    std::string body = trimmedNumber(count);
    body += '|';
    body += entries;
    return body;
}

std::string replyWithBody(std::string_view statusPrefix, std::string_view body) {
    std::string reply(statusPrefix);
    // The star is written even when body is empty, so C 0 becomes C 0*.
    reply += '*';
    reply += body;
    return reply;
}

std::string folderListingReply(std::string_view statusPrefix,
                               const std::vector<FolderItem>& items) {
    std::string entries;
    for (const FolderItem& item : items) entries += folderEntry(item.name, item.hasSubfolders);
    return replyWithBody(statusPrefix, listingBody(int64_t(items.size()), entries));
}

std::string fileListingReply(std::string_view statusPrefix, const std::vector<FileItem>& items) {
    std::string entries;
    for (const FileItem& item : items)
        entries += fileEntry(item.name, uint64_t(item.size), item.t1, item.t2);
    return replyWithBody(statusPrefix, listingBody(int64_t(items.size()), entries));
}

std::string subtreeReply(std::string_view statusPrefix, const SubtreeListing& listing) {
    std::string body;
    // Each total ends in a star, the last one too, because readSubtreeListing requires all three
    // to be terminated.
    for (int64_t number : {listing.folders, listing.files, listing.bytes}) {
        body += trimmedNumber(number);
        body += '*';
    }
    for (const std::string& path : listing.paths) {
        body += path;
        body += '|';
    }
    return replyWithBody(statusPrefix, body);
}

namespace {

// Calls `readEntry` for each of at most `count` entries after "count|".
template <typename ReadEntry>
bool readListing(std::string_view body, ReadEntry readEntry) {
    if (body.empty()) return true;
    PayloadCursor cursor(body);
    std::string_view text;
    cursor.entry(text);
    const int64_t count = numericValue(text);
    int64_t read = 0;
    // The count is tested first, so entries beyond it are not read. With 3 announced and two
    // there, two are delivered and the result is false; a negative count delivers nothing and also
    // gives false.
    while (read < count && cursor.entry(text)) {
        readEntry(PayloadCursor(text));
        ++read;
    }
    return read == count;
}

}  // namespace

bool readFolderListing(std::string_view body, std::vector<FolderItem>& items) {
    items.clear();
    return readListing(body, [&items](PayloadCursor entry) {
        FolderItem item;
        std::string_view name, flag;
        entry.field(name);
        entry.field(flag);
        item.name.assign(name);
        item.hasSubfolders = numericValue(flag) != 0;
        items.push_back(std::move(item));
    });
}

bool readFileListing(std::string_view body, std::vector<FileItem>& items) {
    items.clear();
    return readListing(body, [&items](PayloadCursor entry) {
        FileItem item;
        std::string_view name;
        entry.field(name);
        item.name.assign(name);
        entry.number(item.size);
        entry.number(item.t1);
        entry.number(item.t2);
        items.push_back(std::move(item));
    });
}

bool readSubtreeListing(std::string_view body, SubtreeListing& listing) {
    listing = {};
    PayloadCursor cursor(body);
    std::string_view numbers[3];
    for (std::string_view& number : numbers) {
        // Nothing is stored until all three totals are found, so a failure leaves listing empty.
        if (!cursor.terminated('*', number)) return false;
    }
    listing.folders = numericValue(numbers[0]);
    listing.files = numericValue(numbers[1]);
    listing.bytes = numericValue(numbers[2]);
    // The number of paths is not compared with the folder total.
    std::string_view path;
    while (cursor.entry(path)) listing.paths.emplace_back(path);
    return true;
}

}  // namespace tandrel
