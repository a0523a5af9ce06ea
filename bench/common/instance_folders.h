#pragma once
// The folders of one run, in a temporary folder that goes with the object:
// a program folder for every instance, each with its Tandrel.Ini and a drive
// C of its own.

#include <string>

#include <QTemporaryDir>

namespace tandrel::bench {

struct InstanceFolder {
    std::string program;  // the program folder, with its Tandrel.Ini
    std::string driveC;   // the native folder of its drive C
    bool made = false;

    // The native path of a path on drive C ("C:\Big\big.bin").
    std::string native(const std::string& windowsPath) const;
};

// Program folder `name` in `root` with drive C. A window instance opens
// `localPath` and, once connected, `remotePath` (Windows paths, empty:
// neither) and starts without the New Users window.
InstanceFolder makeInstanceFolder(const std::string& root, const std::string& name,
                                  const std::string& localPath = {},
                                  const std::string& remotePath = {});

class RunFolders {
  public:
    bool made() const { return m_dir.isValid(); }
    std::string root() const { return m_dir.path().toStdString(); }
    std::string path(const std::string& name) const { return root() + "/" + name; }

    InstanceFolder instanceFolder(const std::string& name, const std::string& localPath = {},
                                  const std::string& remotePath = {}) const {
        return makeInstanceFolder(root(), name, localPath, remotePath);
    }

  private:
    QTemporaryDir m_dir;
};

}  // namespace tandrel::bench
