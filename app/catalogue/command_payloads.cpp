/*
 * Builds and reads the texts of orders that change files on the peer. Each builder has a reader
 * that must agree with it on the field order and the separators. "*" can end a path because
 * Windows allows it in no file name. The readers check the required separators before they assign,
 * so a malformed payload returns false and leaves the caller's order unchanged.
 */
#include "app/catalogue/command_payloads.h"

#include "app/catalogue/payload_cursor.h"
#include "app/catalogue/payload_text.h"

namespace tandrel {

// "C 0" gives the letter C and the number 0. For a single letter substr(1) is still in range and
// yields an empty text.
bool readLetterNumber(std::string_view text, LetterNumber& reply) {
    if (text.empty()) return false;
    reply.letter = text[0];
    reply.number = numericValue(text.substr(1));
    return true;
}

std::string pasteOnPeerPayload(std::string_view destination, int mode,
                               const std::vector<std::string>& clipboard) {
    std::string payload(destination);
    payload += '*';
    payload += plainNumber(mode);
    // The star goes before each entry, so the payload has no trailing one and an empty clipboard
    // ends right after the mode.
    for (const std::string& entry : clipboard) {
        payload += '*';
        payload += entry;
    }
    return payload;
}

bool readPasteOnPeer(std::string_view payload, PasteOrder& order) {
    PayloadCursor cursor(payload);
    std::string_view destination, mode, entry;
    if (!cursor.terminated('*', destination) || !cursor.terminated('*', mode)) return false;
    order.destination.assign(destination);
    order.mode = numericInt(mode);
    // Emptied first, so that an order used again does not keep its old entries.
    order.clipboard.clear();
    while (cursor.field(entry)) order.clipboard.emplace_back(entry);
    return true;
}

std::string makeFolderPayload(std::string_view path, bool renameToCase) {
    std::string payload(path);
    payload += '*';
    payload += plainNumber(linkBool(renameToCase));
    return payload;
}

bool readMakeFolder(std::string_view payload, MakeFolderOrder& order) {
    PayloadCursor cursor(payload);
    std::string_view path;
    if (!cursor.terminated('*', path)) return false;
    order.path.assign(path);
    // Any number but zero counts as true, not just the -1 that the builder sends.
    order.renameToCase = numericValue(cursor.rest()) != 0;
    return true;
}

std::string deletePayload(int outrightFlag, const std::vector<std::string>& paths) {
    std::string payload = trimmedNumber(outrightFlag);
    payload += '*';
    // Each path gets its own NUL, the last one too: two paths give "flag*C:\a", NUL, "C:\b", NUL.
    for (const std::string& path : paths) {
        payload += path;
        payload += '\0';
    }
    return payload;
}

std::string deleteFolderPayload(int outrightFlag, std::string_view folder) {
    std::string payload = trimmedNumber(outrightFlag);
    payload += '*';
    payload += folder;
    return payload;
}

bool readDelete(std::string_view payload, DeleteOrder& order) {
    PayloadCursor cursor(payload);
    std::string_view flag, item;
    if (!cursor.terminated('*', flag)) return false;
    order.outrightFlag = numericInt(flag);
    order.items.clear();
    while (cursor.next('\0', item) && !item.empty()) order.items.emplace_back(item);
    return true;
}

std::string renamePayload(std::string_view oldPath, std::string_view newPath) {
    std::string payload(oldPath);
    payload += '*';
    payload += newPath;
    return payload;
}

bool readRename(std::string_view payload, RenameOrder& order) {
    PayloadCursor cursor(payload);
    std::string_view oldPath;
    if (!cursor.terminated('*', oldPath)) return false;
    order.oldPath.assign(oldPath);
    // Everything after the first star is the new path; it has no terminator of its own.
    order.newPath.assign(cursor.rest());
    return true;
}

}  // namespace tandrel
