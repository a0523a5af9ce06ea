// The rules that a received message must pass before it is acted on. Lengths
// count characters; "*" positions are written 1-based below, as the rules
// are stated.

#include <algorithm>
#include <cstdint>

#include "app/catalogue/message_catalogue.h"
#include "app/catalogue/payload_text.h"

namespace tandrel {
namespace {

using Text = std::string_view;
constexpr size_t npos = Text::npos;

// The 1-based position of the first "*", 0 when there is none.
size_t starAt(Text t) {
    // The result is one more than the index, so 0 stays free to mean "none". With "12*A" it gives
    // 3, which is also the index of the first character after the star; splitStatusPrefix counts
    // on that.
    const size_t at = t.find('*');
    return at == npos ? 0 : at + 1;
}
bool hasStar(Text t) {
    return t.find('*') != npos;
}
bool lengthIn(Text t, size_t low, size_t high) {
    return t.size() >= low && t.size() <= high;
}
bool isUpperLetter(char c) {
    return c >= 'A' && c <= 'Z';
}
// Characters 2 and 3 are ":\".
bool hasDrivePath(Text t) {
    return t.size() >= 3 && t[1] == ':' && t[2] == '\\';
}
// Without a star, find gives npos and the whole text comes back, so a rule that needs the star
// must also test hasStar.
Text beforeStar(Text t) {
    return t.substr(0, t.find('*'));
}
// An empty result means either no star or a star at the very end; hasStar tells the two apart.
Text afterStar(Text t) {
    const size_t at = t.find('*');
    return at == npos ? Text() : t.substr(at + 1);
}
// With `first` at 1 or more, a missing star fails as well, because its position counts as 0.
bool starIn(Text t, size_t first, size_t last) {
    const size_t p = starAt(t);
    return p >= first && p <= last;
}
bool isPath(Text t, size_t low, size_t high) {
    return lengthIn(t, low, high) && hasDrivePath(t);
}
bool isFolderToList(Text t, size_t high) {
    return isPath(t, 3, high) && !hasStar(t);
}

// 64 lower-case hex digits: a SHA-256.
bool isHexDigest(Text t) {
    return t.size() == 64 && std::all_of(t.begin(), t.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// "C:\A.txt* 1200*32" passes: the path has 8 characters, a second star follows, and " 1200" reads
// as 1200. A size field without digits reads as 0 and passes too; only a negative size is refused.
bool openForWriteRule(Text t) {
    if (!hasDrivePath(t) || !hasStar(t) || beforeStar(t).size() > 255) return false;
    const Text rest = afterStar(t);
    return hasStar(rest) && numericValue(beforeStar(rest)) >= 0;
}

// Orders, notices and the replies without a prefix: the whole payload.
bool wholePayloadRule(int code, Text t) {
    // A code that has no case here ends at the default and is refused, so a new code without a
    // prefix needs its own rule before it gets through.
    switch (static_cast<MessageCode>(code)) {
        case MessageCode::CloseFile:
            return t == CloseFileText;
        case MessageCode::Test:
            return t == TestText;
        case MessageCode::Corrupt:
            return t == CorruptText;
        case MessageCode::Hello:
            // numericValue skips leading blanks and stops at the first non-digit, so " 32" passes
            // just as "32" does.
            return numericValue(t) == 16 || numericValue(t) == 32;
        case MessageCode::HelloReply:
        case MessageCode::Connected:
        case MessageCode::ConnectedReply:
            return !t.empty();
        case MessageCode::ListFolders:
            return isFolderToList(t, 255);
        case MessageCode::ListFiles:
            return isFolderToList(t, 275);
        case MessageCode::ListSubtree:
            return isFolderToList(t, 270);
        case MessageCode::GetFreeSpace:
            return t.size() == 1 && isUpperLetter(t[0]);
        case MessageCode::GetLongName:
        case MessageCode::GetShortName:
        case MessageCode::FolderExists:
            return isPath(t, 3, 255);
        case MessageCode::PasteOnPeer:
            return hasStar(t) && hasDrivePath(beforeStar(t)) && hasStar(afterStar(t));
        case MessageCode::PasteOnPeerReply:
            return !t.empty() && isUpperLetter(t[0]);
        case MessageCode::GetFileInfo:
            return isPath(t, 4, 255);
        case MessageCode::FolderExistsReply:
            // Only the trimmed forms match; a plain " 0" is refused.
            return t == "-1" || t == "0";
        case MessageCode::OpenForWrite:
            return openForWriteRule(t);
        case MessageCode::WriteBlock:
            // A star at 11 at the latest leaves up to 10 characters for the position. A full block
            // of 52000 bytes then takes at most 52011 characters, within the limit.
            return t.size() <= 52021 && starIn(t, 1, 11);
        case MessageCode::OpenForRead:
            // The lower bound of 0 admits nothing extra, since hasDrivePath already needs three
            // characters.
            return isPath(t, 0, 255);
        case MessageCode::ReadBlock:
            return t.size() <= 10;
        case MessageCode::ReadBlockReply:
            return true;
        case MessageCode::GetTimeInfo:
            return t == SystemTimeInfoText;
        case MessageCode::GetTimeInfoReply:
            return t.size() <= 60 && hasStar(t);
        case MessageCode::MakeFolder:
            // The length limit is a path of 255, the star and the two-character flag: 258. The
            // flag must be a Boolean in the plain form, blank included.
            return lengthIn(t, 4, 258) && hasStar(t) && hasDrivePath(beforeStar(t)) &&
                   (afterStar(t) == " 0" || afterStar(t) == "-1");
        case MessageCode::HasSubfolders:
            return isPath(t, 0, 256);
        case MessageCode::Delete:
            return t.size() <= 52021 && hasStar(t) && hasDrivePath(afterStar(t));
        case MessageCode::Rename:
            return t.size() <= 513 && hasStar(t) && hasDrivePath(beforeStar(t)) &&
                   hasDrivePath(afterStar(t));
        case MessageCode::ExpectDigest:
            // afterStar takes everything behind the first star, so a second star or any further
            // field spoils the digest's length of 64 and fails.
            return isPath(beforeStar(t), 3, 255) && hasStar(t) && isHexDigest(afterStar(t));
        case MessageCode::SourceDigest:
            return isPath(t, 3, 255);
        case MessageCode::ResumePoint:
            return t.size() <= 300 && isPath(beforeStar(t), 3, 255) && hasStar(afterStar(t));
        default:
            return false;
    }
}

// The body of a prefix reply whose error number was 0.
bool bodyRule(int code, Text b) {
    // The body arrives here with its leading blanks already removed by splitStatusPrefix, so a
    // plain " 1200" is seen as "1200".
    switch (static_cast<MessageCode>(code)) {
        case MessageCode::ListFoldersReply:
            // A star at 2 to 7 leaves 1 to 6 characters before it, as in "12*". Without a star,
            // only "0" or an empty body passes.
            return starIn(b, 2, 7) || b == "0" || b.empty();
        case MessageCode::ListFilesReply:
            return b.empty() || starIn(b, 2, 7);
        case MessageCode::ListSubtreeReply:
            return lengthIn(b, 6, 52021) && hasStar(b) && numericValue(beforeStar(b)) > 0;
        case MessageCode::GetFreeSpaceReply:
            return !hasStar(b) && lengthIn(b, 1, 13);
        case MessageCode::GetLongNameReply:
        case MessageCode::GetShortNameReply:
            return isPath(b, 3, 255);
        case MessageCode::GetFileInfoReply:
            return b.size() <= 70 && hasStar(b) &&
                   (beforeStar(b) == "Yes" || beforeStar(b) == "No") && hasStar(afterStar(b));
        case MessageCode::OpenForReadReply:
            // The attribute text behind the second field is not looked at; the rule asks only for
            // a size of 0 or more and two stars.
            return lengthIn(b, 1, 80) && hasStar(b) && numericValue(beforeStar(b)) >= 0 &&
                   hasStar(afterStar(b));
        case MessageCode::SourceDigestReply:
            return isHexDigest(b);
        case MessageCode::ResumePointReply:
            return lengthIn(b, 1, 20) && !hasStar(b) && numericValue(b) >= 0;
        case MessageCode::HasSubfoldersReply:
        case MessageCode::DeleteReply:
        case MessageCode::RenameReply:
            return true;
        default:
            return false;  // 59, 61, 75 and 91 carry no body
    }
}

// The error number of a status prefix is a 16-bit integer. A value beyond
// that range keeps its sign instead of wrapping, so that an error number
// such as 65536 can never read as success.
int prefixNumber(Text status) {
    // The first character is the drive letter, so "C 5" is read from " 5" and gives 5. The min
    // keeps substr from throwing on an empty text.
    const int64_t value = numericValue(status.substr(std::min<size_t>(1, status.size())));
    return static_cast<int>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// Valid means that no body is left to judge; CheckBody leaves the verdict to bodyRule.
enum class Split { Invalid, Valid, CheckBody };

// Leaves in `check` what the split found by the time it stopped.
Split splitStatusPrefix(Text payload, OrderCheck& check) {
    const size_t p = starAt(payload);
    // A star in first place leaves no room for a drive letter.
    if (p == 1) return Split::Invalid;
    if (p > 1) {
        check.status.assign(payload.substr(0, p - 1));
        // For "C 0*12*A" p is 4: the status is "C 0" and the body starts at index 4, "12*A". Later
        // stars stay in the body.
        const Text body = payload.substr(p);
        // An empty or all-blank body makes the search return npos, which substr would throw on;
        // the min turns that into an empty payload.
        check.payload.assign(body.substr(std::min(body.find_first_not_of(' '), body.size())));
    } else {
        // Without a star the whole text is the status, and check.payload keeps the full text that
        // IsValidOrder put there.
        check.status.assign(payload);
    }
    if (check.status.empty() || !isUpperLetter(check.status[0])) return Split::Invalid;
    const int number = prefixNumber(check.status);
    if (number < 0) return Split::Invalid;
    // A reply that reports an error is accepted whatever its body holds, and its status stays in
    // `check` for the caller.
    if (number > 0) return Split::Valid;
    // Success clears the status, so in a valid prefix reply a non-empty status means that the peer
    // reported an error.
    check.status.clear();
    return p == 0 ? Split::Valid : Split::CheckBody;
}

}  // namespace

// The payload is copied first because only a prefix reply with a star replaces it, by its body.
// When `valid` is false, status and payload may hold whatever the split had found so far.
OrderCheck IsValidOrder(int code, std::string_view payload) {
    OrderCheck check;
    check.payload.assign(payload);
    if (!isPrefixReply(code)) {
        check.valid = wholePayloadRule(code, payload);
        return check;
    }
    switch (splitStatusPrefix(payload, check)) {
        case Split::Invalid:
            check.valid = false;
            break;
        case Split::Valid:
            check.valid = true;
            break;
        case Split::CheckBody:
            check.valid = bodyRule(code, check.payload);
            break;
    }
    return check;
}

bool passesOrderRule(int code, std::string_view payload) {
    // Prefix replies are refused outright here, whereas replies without a prefix, such as
    // HelloReply, are still judged by their rule.
    return !isPrefixReply(code) && wholePayloadRule(code, payload);
}

}  // namespace tandrel
