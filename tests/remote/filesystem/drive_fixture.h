/*
 * Ties an AppState to a real folder on disk and gives tests helpers that make and read files there
 * with direct system and Qt calls, apart from the program's own file code. Relative names go
 * through native(), which puts them below root(). ZoneScope changes the time zone of the whole
 * process and puts the old one back.
 */
#pragma once
// A program copy whose drive C is a temporary folder, with a scripted user.

#include <cstdlib>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "app/frame/app_state.h"
#include "scripted_user.h"

namespace tandrel::test {

class DriveFixture : public ::testing::Test {
  protected:
    DriveFixture() {
        // QTemporaryDir makes only its own folder, so the C below it must be created before the
        // drive is used.
        QDir().mkpath(QString::fromStdString(root()));
        state.driveMap.set('C', 5, root());
        state.LocalDriveList = "C5";
        state.programFolder = QStringLiteral(TANDREL_SOURCE_DIR "/lang");
        state.ui = &user;
    }
    // This body runs before the members are destroyed, so the transfer file is closed before m_dir
    // removes the folder.
    ~DriveFixture() override { state.TransferFileHandle.close(); }

    std::string root() const { return m_dir.path().toStdString() + "/C"; }
    std::string native(const std::string& relative) const { return root() + "/" + relative; }

    void folder(const std::string& relative) const {
        QDir().mkpath(QString::fromStdString(native(relative)));
    }
    // The parent folder must exist already; an existing file is emptied first.
    void file(const std::string& relative, const std::string& contents = {}) const {
        const int fd = ::open(native(relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << relative;
        ASSERT_EQ(::write(fd, contents.data(), contents.size()), ssize_t(contents.size()));
        ::close(fd);
    }
    void sparse(const std::string& relative, uint64_t size) const {
        file(relative);
        ASSERT_EQ(::truncate(native(relative).c_str(), off_t(size)), 0);
    }
    void times(const std::string& relative, time_t access, time_t write) const {
        const timespec t[2] = {{access, 0}, {write, 0}};
        ::utimensat(AT_FDCWD, native(relative).c_str(), t, 0);
    }
    // A file that cannot be opened gives "<missing>", which keeps it apart from an empty one.
    std::string contents(const std::string& relative) const {
        std::string data;
        const int fd = ::open(native(relative).c_str(), O_RDONLY);
        if (fd < 0) return "<missing>";
        char buffer[65536];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            data.append(buffer, size_t(n));
        ::close(fd);
        return data;
    }
    // lstat looks at the link itself, so a link with a missing target still counts as existing.
    bool exists(const std::string& relative) const {
        struct stat st {};
        return ::lstat(native(relative).c_str(), &st) == 0;
    }
    // The names in a native folder, as the disk has them.
    QStringList namesIn(const std::string& relative) const {
        return QDir(QString::fromStdString(native(relative)))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    // Declared before state, which holds a pointer to it, so that it is destroyed later.
    ScriptedUser user;
    AppState state;

  private:
    QTemporaryDir m_dir;
};

// Sets TZ for the lifetime of the object.
class ZoneScope {
  public:
    explicit ZoneScope(const char* zone) {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old) m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        if (m_had)
            ::setenv("TZ", m_old.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    bool m_had = false;
    std::string m_old;
};

// POSIX counts offsets westward, so CET-1 is one hour ahead of UTC. Summer time runs from the last
// Sunday in March to the last in October.
inline constexpr const char* BerlinZone = "CET-1CEST,M3.5.0,M10.5.0/3";

}  // namespace tandrel::test
