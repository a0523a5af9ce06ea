#pragma once
// A folder of the run's own in the default cable folder, for the cable files
// a benchmark makes; it goes with everything in it when the object goes, so
// that no exit the benchmark takes leaves cable files behind.

#include <string>

namespace tandrel::bench {

class CableFolder {
  public:
    // Makes `prefix`-XXXXXX; made() tells whether that worked.
    explicit CableFolder(const std::string& prefix);
    ~CableFolder();
    CableFolder(const CableFolder&) = delete;
    CableFolder& operator=(const CableFolder&) = delete;

    bool made() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    // The path of a cable file in the folder.
    std::string cable(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

}  // namespace tandrel::bench
