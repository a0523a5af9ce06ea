/*
 * Keeps the drives in a vector sorted by letter and fills it from the settings or, failing that,
 * from the home folder and mounted media. Both ways add drives through set(), which checks and
 * normalises them. Wide links are applied last, because set() replaces a whole entry with the
 * permission off and setWideLinks() finds only letters already mapped.
 */
#include "platform/drive_map.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <QDir>

#include "platform/ini_file.h"
#include "platform/mount_points.h"

namespace tandrel {
namespace {

// Stops at one character, so that the root "/" survives.
std::string withoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool parseEntry(const std::string& value, const std::string& baseFolder, int& kind,
                std::string& folder) {
    const auto comma = value.find(',');
    // A comma at index 1 means exactly one character before it, so an empty value, a missing comma
    // and "15,/x" all fail here before value[0] is read.
    if (comma != 1 || value[0] < '4' || value[0] > '7') return false;
    kind = value[0] - '0';
    folder = value.substr(comma + 1);
    const auto first = folder.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    folder.erase(0, first);
    if (folder[0] != '/') {
        if (baseFolder.empty()) return false;
        folder = baseFolder + "/" + folder;
    }
    // Resolves "." and ".." as text, without looking at the disk: base "/srv" with "6,../cd"
    // becomes "/srv/../cd" and then "/cd".
    folder = QDir::cleanPath(QString::fromStdString(folder)).toStdString();
    return true;
}

// Falls back to the last component of the home folder's path when the environment does not name
// the user.
std::string userName() {
    const char* user = std::getenv("USER");
    if (user && *user) return user;
    return QDir::home().dirName().toStdString();
}

}  // namespace

bool DriveMap::set(char letter, int kind, const std::string& folder) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (letter < 'A' || letter > 'Z') return false;
    if (kind < DriveKinds::Removable || kind > DriveKinds::Network) return false;
    if (folder.empty() || folder[0] != '/') return false;
    DriveEntry entry{letter, kind, withoutTrailingSlash(folder)};
    // Finds the drive of this letter or else the place where it belongs, so replacing and
    // inserting both keep the order that driveList() relies on.
    auto at = std::lower_bound(m_drives.begin(), m_drives.end(), letter,
                               [](const DriveEntry& d, char l) { return d.letter < l; });
    if (at != m_drives.end() && at->letter == letter)
        *at = entry;
    else
        m_drives.insert(at, entry);
    return true;
}

bool DriveMap::setWideLinks(char letter, bool allowed) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (DriveEntry& d : m_drives) {
        if (d.letter == letter) {
            d.wideLinks = allowed;
            return true;
        }
    }
    return false;
}

const DriveEntry* DriveMap::find(char letter) const {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const DriveEntry& d : m_drives)
        if (d.letter == letter) return &d;
    return nullptr;
}

std::string DriveMap::driveList() const {
    std::string list;
    for (const DriveEntry& d : m_drives) {
        list += d.letter;
        list += static_cast<char>('0' + d.kind);
    }
    return list;
}

DriveMap DriveMap::fromProfile(const std::string& iniFile, const std::string& baseFolder) {
    DriveMap map;
    for (const std::string& key : profileKeys(iniFile, "Drives")) {
        // Passes over longer keys, among them WideLinks, which shares the section.
        if (key.size() != 1) continue;
        int kind = 0;
        std::string folder;
        if (parseEntry(readProfileString(iniFile, "Drives", key, ""), baseFolder, kind, folder))
            map.set(key[0], kind, folder);
    }
    // Comes before the wide links, so a section that holds only WideLinks still applies to the
    // default drives.
    if (map.m_drives.empty()) map = defaults();
    // Characters other than letters are skipped, so "C, D" works like "CD"; letters without a
    // drive have no effect.
    for (char letter : readProfileString(iniFile, "Drives", "WideLinks", ""))
        if (std::isalpha(static_cast<unsigned char>(letter))) map.setWideLinks(letter, true);
    return map;
}

DriveMap DriveMap::defaults() {
    DriveMap map;
    map.set('C', DriveKinds::Fixed, QDir::homePath().toStdString());
    const std::string user = userName();
    const std::string parents[] = {"/media/" + user, "/run/media/" + user};
    std::vector<MountPoint> media;
    for (const MountPoint& mount : mountPoints()) {
        for (const std::string& parent : parents) {
            // Accepts direct children only. With parent "/media/ann", "/media/ann/USB" passes,
            // "/media/ann/USB/x" has a further slash, and "/media/ann2/USB" fails the comparison
            // because the slash is part of it.
            const bool below = mount.folder.size() > parent.size() + 1 &&
                               mount.folder.compare(0, parent.size() + 1, parent + "/") == 0 &&
                               mount.folder.find('/', parent.size() + 1) == std::string::npos;
            if (below) media.push_back(mount);
        }
    }
    // Letters follow the folder names, not the order in which the media were mounted.
    std::sort(media.begin(), media.end(),
              [](const MountPoint& a, const MountPoint& b) { return a.folder < b.folder; });
    char letter = 'D';
    for (const MountPoint& mount : media) {
        // D to Z gives room for 23 media; those sorted after them get no letter.
        if (letter > 'Z') break;
        const bool disc = mount.fileSystemType == "iso9660" || mount.fileSystemType == "udf";
        map.set(letter++, disc ? DriveKinds::CdRom : DriveKinds::Removable, mount.folder);
    }
    return map;
}

}  // namespace tandrel
