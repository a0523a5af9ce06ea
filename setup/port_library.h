#pragma once
// The port link library, loaded from the program folder at run time as the
// main program loads it, for its registry writer. Its own failure boxes are
// shown as the setup's message boxes.

#include <cstdint>

#include <QString>

namespace tandrel::setup {

class PortLibrary {
  public:
    explicit PortLibrary(QString programFolder);
    ~PortLibrary();
    PortLibrary(const PortLibrary&) = delete;
    PortLibrary& operator=(const PortLibrary&) = delete;

    // Loads the library and hands it the box handler; false with error().
    bool load();
    QString error() const { return m_error; }

    // Writes a double-word value; true when the library reports it written.
    bool writeRegistryValue(const QString& keyPath, const QString& valueName, std::int32_t value);

  private:
    QString m_folder;
    QString m_error;
    void* m_handle = nullptr;
    void* m_write = nullptr;
};

}  // namespace tandrel::setup
