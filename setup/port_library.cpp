/*
 * Loads the link library on demand, looks up two entry points by name and writes registry values
 * through one of them. The other receives showLibraryBox during a successful load, so that the
 * library's messages appear as Qt boxes. The handle belongs to the object and is closed with it.
 */
#include "setup/port_library.h"

#include <dlfcn.h>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "linklib/tdlink32.h"

namespace tandrel::setup {
namespace {

constexpr const char* LibraryName = "libTDLink32.so";
using WriteRegValue = decltype(&WRITEREGVALUE);
using SetBoxHandler = decltype(&TDLINK_SETBOXHANDLER);

QMessageBox::Icon iconOf(int icon) {
    return icon == TDLINK_BOX_EXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon;
}

// The library's boxes, over the setup's window.
void showLibraryBox(const char* title, const char* text, int icon) {
    QMessageBox box(iconOf(icon), QString::fromUtf8(title), QString::fromUtf8(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    // Blocks until the box is closed, so the library's call waits too.
    box.exec();
}

}  // namespace

PortLibrary::PortLibrary(QString programFolder) : m_folder(std::move(programFolder)) {}

PortLibrary::~PortLibrary() {
    if (m_handle) dlclose(m_handle);
}

bool PortLibrary::load() {
    if (m_handle) return true;
    const QString path = m_folder + QLatin1Char('/') + QLatin1String(LibraryName);
    if (!QFileInfo::exists(path)) {
        m_error = QStringLiteral("%1 is missing from %2.").arg(LibraryName, m_folder);
        return false;
    }
    // RTLD_NOW makes an unresolved function fail here, where dlerror can explain it, not at a
    // later call; RTLD_NODELETE keeps the code mapped after dlclose.
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m_handle) {
        m_error = QString::fromLocal8Bit(dlerror());
        return false;
    }
    m_write = dlsym(m_handle, "WRITEREGVALUE");
    auto* setHandler = reinterpret_cast<SetBoxHandler>(dlsym(m_handle, "TDLINK_SETBOXHANDLER"));
    if (!m_write || !setHandler) {
        m_error = QStringLiteral("%1 has no registry writer.").arg(path);
        return false;
    }
    setHandler(&showLibraryBox);
    return true;
}

bool PortLibrary::writeRegistryValue(const QString& keyPath, const QString& valueName,
                                     std::int32_t value) {
    if (!load()) return false;
    // Named copies keep the bytes alive while the library reads them through constData().
    const QByteArray key = keyPath.toLatin1();
    const QByteArray name = valueName.toLatin1();
    // The writer takes the value by address, and only a result of -1 counts as written.
    return reinterpret_cast<WriteRegValue>(m_write)(key.constData(), name.constData(), &value) ==
           -1;
}

}  // namespace tandrel::setup
