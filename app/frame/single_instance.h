#pragma once
// One copy of the program per program folder: two instances in one folder would
// be one PC twice, sharing one settings file. Copies with folders of their
// own are two PCs.

#include <memory>

#include <QString>

class QLockFile;

namespace tandrel {

class SingleInstance {
  public:
    explicit SingleInstance(const QString& programFolder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the folder for this instance; false when another running instance holds
    // it. The lock of a copy that was killed is taken over.
    bool claim();
    // Gives the folder up (the destructor does too).
    void release();

  private:
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace tandrel
