/*
 * Turns names relative to one root folder into real files, folders and links on disk, and reads
 * them back. The root lies one level below a unique temporary folder, so a test can choose its
 * name. Every helper resolves its name through path(). Only the constructor and folder() make
 * parent folders, so call folder() before putting a file into a new subfolder.
 */
#pragma once
// A temporary folder tree for tests: files with given contents, sizes and
// times, made and removed with the test.

#include <cstdint>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace tandrel::test {

class TempTree {
  public:
    explicit TempTree(std::string rootName = "root") : m_rootName(std::move(rootName)) {
        QDir().mkpath(QString::fromStdString(root()));
    }
    std::string root() const { return m_dir.path().toStdString() + "/" + m_rootName; }
    std::string path(const std::string& relative) const { return root() + "/" + relative; }

    void folder(const std::string& relative) const {
        QDir().mkpath(QString::fromStdString(path(relative)));
    }
    // A fixture that cannot be made fails the test that asked for it.
    void file(const std::string& relative, const std::string& contents = {}) const {
        // An existing file is emptied first, so a second call replaces the old contents instead of
        // overlaying them.
        const int fd = ::open(path(relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            ADD_FAILURE() << "cannot create " << relative;
            return;
        }
        if (::write(fd, contents.data(), contents.size()) != ssize_t(contents.size()))
            ADD_FAILURE() << "cannot write " << relative;
        ::close(fd);
    }
    // A file of `size` bytes without data blocks.
    void sparse(const std::string& relative, uint64_t size) const {
        // Starting from length zero makes the whole file one hole: a size of 4096 reads back as
        // 4096 zero bytes.
        file(relative);
        if (::truncate(path(relative).c_str(), off_t(size)) != 0)
            ADD_FAILURE() << "cannot extend " << relative;
    }
    void times(const std::string& relative, time_t access, time_t write) const {
        const timespec t[2] = {{access, 0}, {write, 0}};
        ::utimensat(AT_FDCWD, path(relative).c_str(), t, 0);
    }
    void link(const std::string& target, const std::string& relative) const {
        if (::symlink(target.c_str(), path(relative).c_str()) != 0) {
        }
    }
    std::string contents(const std::string& relative) const {
        std::string data;
        const int fd = ::open(path(relative).c_str(), O_RDONLY);
        // Tells a missing file from an empty one, which gives an empty string.
        if (fd < 0) return "<missing>";
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            data.append(buffer, size_t(n));
        ::close(fd);
        return data;
    }
    bool exists(const std::string& relative) const {
        struct stat st {};
        // lstat looks at the link itself, so a link whose target is gone still exists here.
        return ::lstat(path(relative).c_str(), &st) == 0;
    }

  private:
    QTemporaryDir m_dir;
    std::string m_rootName;
};

}  // namespace tandrel::test
