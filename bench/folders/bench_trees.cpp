/*
 * Writes the test files of a run with contents computed from a seed, so that the same arguments
 * give the same data each time. One function builds a tree breadth first, one a flat folder with
 * spaced write times, and one copies such a folder with its times. They report failure by
 * returning false at the first error and leave what was written so far on disk.
 */
#include "bench_trees.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tandrel::bench {
namespace {

namespace fs = std::filesystem;

constexpr int Branching = 10;

// A file that cannot be opened leaves the stream failed, so the write does nothing and the result
// is false.
bool writeFile(const fs::path& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return bool(out);
}

// Data that differs from file to file, so that no layer can pass one file
// for another.
std::string contents(size_t bytes, size_t seed) {
    std::string data(bytes, '\0');
    uint32_t value = uint32_t(seed) * 2654435761u + 1;
    for (char& c : data) {
        value = value * 1664525u + 1013904223u;
        // The letter comes from the top byte, since the low bits of such a generator repeat after
        // short periods.
        c = char('a' + (value >> 24) % 26);
    }
    return data;
}

}  // namespace

std::vector<std::string> fileNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char name[32];
        // Two digits are a minimum: number 7 gives "file07.txt" and 100 gives "file100.txt".
        std::snprintf(name, sizeof name, "file%02d.txt", i);
        names.emplace_back(name);
    }
    return names;
}

bool makeTree(const std::string& root, int folders, const std::vector<std::string>& names,
              size_t bytes) {
    // Folder k's parent is folder (k - 1) / Branching, so the tree fills
    // level by level.
    std::vector<fs::path> paths{fs::path(root)};
    // Folders 1 to 10 land in the root and 11 to 20 in Folder1. A parent has a lower number than
    // its child, so its path is already in the list.
    for (int k = 1; k < folders; ++k) {
        const fs::path& parent = paths[size_t(k - 1) / Branching];
        paths.push_back(parent / ("Folder" + std::to_string(k)));
    }
    // Runs on through the whole tree, so files of the same name in two folders get different
    // seeds.
    size_t seed = 0;
    for (const fs::path& folder : paths) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) return false;
        for (const std::string& name : names)
            if (!writeFile(folder / name, contents(bytes, ++seed))) return false;
    }
    return true;
}

bool makeTimedFiles(const std::string& folder, int count, size_t bytes) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return false;
    const fs::file_time_type base =
        std::chrono::time_point_cast<std::chrono::seconds>(fs::file_time_type::clock::now());
    for (int i = 0; i < count; ++i) {
        const fs::path path = fs::path(folder) / ("item" + std::to_string(i) + ".dat");
        if (!writeFile(path, contents(bytes, size_t(i)))) return false;
        // Times step back seven seconds a file from a base cut to whole seconds: item3 is 21 s
        // older than item0.
        fs::last_write_time(path, base - std::chrono::seconds(7 * i), error);
        if (error) return false;
    }
    return true;
}

bool copyWithTimes(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::create_directories(to, error);
    if (error) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const fs::path target = fs::path(to) / entry.path().filename();
        // Works for plain files only; a subfolder in the source makes the copy fail.
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error);
        if (error) return false;
        // Set after the copy, because copying the contents gives the target a new write time.
        fs::last_write_time(target, entry.last_write_time(), error);
        if (error) return false;
    }
    // Catches a source folder that could not be opened, for which the loop above runs zero times.
    return !error;
}

}  // namespace tandrel::bench
