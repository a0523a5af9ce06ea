/*
 * Prepares what a bench runs on: program folders inside one directory, each with its ini and its
 * drive C, and folders of many files with varied names and lengths.
 */
#include "bench_folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>

#include <QDir>

namespace tandrel::bench {
namespace {

const char* const Kinds[] = {".txt", ".jpg", ".png", ".pdf", ".doc", ".xls", ".zip",
                             ".exe", ".dll", ".cpp", ".h",   ".mp3", ".wav", ".html",
                             ".xml", ".ini", ".log", ".csv", ".bin", ""};

}  // namespace

std::string BenchFolders::path(const std::string& name) const {
    return QDir(m_dir.path()).filePath(QString::fromStdString(name)).toStdString();
}

CopyFolder BenchFolders::copyFolder(const std::string& name, const std::string& localPath,
                                    const std::string& remotePath) const {
    CopyFolder copy{path(name), path(name) + "/C"};
    QDir().mkpath(QString::fromStdString(copy.driveC));
    std::ofstream ini(copy.program + "/Tandrel.Ini", std::ios::binary);
    ini << "[Drives]\r\nC=5," << copy.driveC << "\r\n[Tandrel]\r\nNewUsers=0\r\n";
    // Both lines belong to the [Tandrel] section, so they have to stay after its heading; an empty
    // path leaves its line out.
    if (!localPath.empty()) ini << "LocalPath=" << localPath << "\r\n";
    if (!remotePath.empty()) ini << "RemotePath=" << remotePath << "\r\n";
    return copy;
}

bool makeManyFiles(const std::string& folder, int count) {
    QDir().mkpath(QString::fromStdString(folder));
    std::mt19937 random(11);
    char name[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "/Report %05d%s", i, Kinds[i % std::size(Kinds)]);
        const int fd = ::open((folder + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        // The shift favours small files: a draw of 3000000 shifted by 10 gives 2929 bytes, and no
        // size reaches 4 MiB.
        const off_t size = off_t(random() % (4u << 20)) >> (random() % 20);
        // Sets the length without writing any data, so even thousands of files are made quickly.
        const bool sized = ::ftruncate(fd, size) == 0;
        ::close(fd);
        if (!sized) return false;
    }
    return true;
}

}  // namespace tandrel::bench
