#include "app/frame/single_instance.h"

#include <QDir>
#include <QLockFile>

namespace tandrel {

SingleInstance::SingleInstance(const QString& programFolder)
    : m_lock(std::make_unique<QLockFile>(
          QDir(programFolder).filePath(QStringLiteral("Tandrel.lock")))) {
    // Never stale by age: only a lock whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
    return m_lock->isLocked() || m_lock->tryLock();
}

void SingleInstance::release() {
    m_lock->unlock();
}

}  // namespace tandrel
