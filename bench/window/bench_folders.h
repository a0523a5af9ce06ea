#pragma once
// The folders of one run, in a temporary folder that goes with the object:
// a program folder for every copy with a drive C of its own, and folders of
// many files of many kinds.

#include <string>

#include <QTemporaryDir>

namespace tandrel::bench {

struct CopyFolder {
    std::string program;  // the program folder, with its Tandrel.Ini
    std::string driveC;   // the native folder of its drive C
};

class BenchFolders {
  public:
    bool made() const { return m_dir.isValid(); }
    std::string path(const std::string& name) const;

    // Program folder `name` with drive C. A window copy opens `localPath`
    // and, once connected, `remotePath` (Windows paths, empty: neither) and
    // starts without the New Users window.
    CopyFolder copyFolder(const std::string& name, const std::string& localPath = {},
                          const std::string& remotePath = {}) const;

  private:
    QTemporaryDir m_dir;
};

// Makes `count` empty-looking files in `folder`: names of twenty kinds (a
// file type each, one without), sizes from none to a few megabytes without
// data blocks. False when one could not be made.
bool makeManyFiles(const std::string& folder, int count);

}  // namespace tandrel::bench
