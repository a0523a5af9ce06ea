#pragma once
// Listing replies. Each is a status prefix, "*" and a body:
//
//   37 ListFolders   count|name*has-subfolders|...        C 0*2|Data*-1|Mail*0|
//   39 ListFiles     count|name*size*t1*t2|...             C 0*0|
//   41 ListSubtree   folders*files*bytes*path|path|...     C 0*2*5*1200*C:\A|C:\A\B|
//
// t1 and t2 are the DOS date and time of the last write for a 16-mode peer,
// the low and high halves of the last-write file time for a 32-mode peer.
// A drive root without any entry gives an empty body (no count).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

struct FolderItem {
    std::string name;
    bool hasSubfolders = false;
};

struct FileItem {
    std::string name;
    int64_t size = 0;
    int64_t t1 = 0;
    int64_t t2 = 0;
};

struct SubtreeListing {
    int64_t folders = 0;  // including the requested folder
    int64_t files = 0;
    int64_t bytes = 0;
    std::vector<std::string> paths;  // breadth-first, the requested folder first
};

// "count|" followed by the entries (built with folderEntry or fileEntry).
std::string listingBody(int64_t count, std::string_view entries);
// status prefix "*" body; for every reply that carries a body.
std::string replyWithBody(std::string_view statusPrefix, std::string_view body);

std::string folderListingReply(std::string_view statusPrefix, const std::vector<FolderItem>& items);
std::string fileListingReply(std::string_view statusPrefix, const std::vector<FileItem>& items);
std::string subtreeReply(std::string_view statusPrefix, const SubtreeListing& listing);

// The readers take at most `count` entries and return false when fewer are
// there than the count announces (what is there is still read). An empty
// body is an empty listing.
bool readFolderListing(std::string_view body, std::vector<FolderItem>& items);
bool readFileListing(std::string_view body, std::vector<FileItem>& items);
// False when one of the three numbers is missing.
bool readSubtreeListing(std::string_view body, SubtreeListing& listing);

}  // namespace tandrel
