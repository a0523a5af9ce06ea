#pragma once
// The drive map: which native folder each drive letter stands for, and of
// which kind the drive is. It is the only way from a Windows path to a native
// one, so a peer reaches nothing outside the folders it names.
//
// Section "Drives" of Tandrel.Ini holds one key per letter, value KIND,FOLDER
// (kind 4 removable, 5 fixed, 6 CD-ROM, 7 network), e.g. C=5,/home/ann.
// Without it: C is the home folder, and media mounted under /media/$USER and
// /run/media/$USER follow as D, E, ... (6 for iso9660 and udf, else 4).
//
// A symbolic link in a drive's folder leads a peer only to places inside that
// folder. Key WideLinks of the same section names the letters whose links may
// lead anywhere, e.g. WideLinks=CD (none unless given).

#include <string>
#include <vector>

namespace tandrel {

namespace DriveKinds {
constexpr int Removable = 4;
constexpr int Fixed = 5;
constexpr int CdRom = 6;
constexpr int Network = 7;
}  // namespace DriveKinds

struct DriveEntry {
    char letter = 'C';  // 'A'..'Z'
    int kind = DriveKinds::Fixed;
    std::string folder;      // native, absolute, without a trailing "/" (except "/")
    bool wideLinks = false;  // its symbolic links may lead outside the folder
};

class DriveMap {
  public:
    // Adds or replaces a drive (without wide links); false when the letter,
    // the kind or the folder is not acceptable (the folder must be absolute).
    bool set(char letter, int kind, const std::string& folder);
    // Lets the drive's symbolic links lead anywhere, or only into its folder;
    // false when the letter is not mapped.
    bool setWideLinks(char letter, bool allowed);
    void clear() { m_drives.clear(); }

    // The drive of `letter` (either case), or nullptr.
    const DriveEntry* find(char letter) const;
    const std::vector<DriveEntry>& drives() const { return m_drives; }

    // Two characters per drive in letter order, the letter and the kind digit
    // ("C5D6").
    std::string driveList() const;

    // The map of section "Drives" of `iniFile`; relative folders count from
    // `baseFolder`. Falls back to the defaults when the section names no
    // usable drive.
    static DriveMap fromProfile(const std::string& iniFile, const std::string& baseFolder);
    static DriveMap defaults();

  private:
    std::vector<DriveEntry> m_drives;  // sorted by letter
};

}  // namespace tandrel
