#pragma once
// The window `Properties` of one local file or folder: its name, type,
// location, size, the three times and its attributes. For a folder its
// size and the number of files and folders inside are gathered in a worker
// thread and shown as they grow; symbolic links inside are counted as
// entries, never followed; closing the window stops the count.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include <QDialog>

#include "app/files/number_form.h"

class QLabel;
class QTimer;

namespace tandrel {

struct AppState;

// Counts what a folder holds, below it, in a thread of its own.
class FolderCount {
  public:
    explicit FolderCount(std::string nativeFolder);
    ~FolderCount();
    FolderCount(const FolderCount&) = delete;
    FolderCount& operator=(const FolderCount&) = delete;

    uint64_t files() const { return m_files; }
    uint64_t folders() const { return m_folders; }
    uint64_t bytes() const { return m_bytes; }
    bool done() const { return m_done; }

  private:
    void count(const std::string& root);

    std::atomic<uint64_t> m_files{0};
    std::atomic<uint64_t> m_folders{0};
    std::atomic<uint64_t> m_bytes{0};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

class PropertiesWindow : public QDialog {
    Q_OBJECT
  public:
    // `nativePath` is the item on disk, `windowsPath` the one the panes show.
    // The window deletes itself when it closes.
    PropertiesWindow(AppState& state, const QString& nativePath, const QString& windowsPath,
                     QWidget* main);
    ~PropertiesWindow() override;

    // Whether the folder count has finished (true for a file).
    bool countDone() const;

  private:
    void showCount();

    AppState& m_state;
    NumberForm m_numbers;  // read once: the count shows many times a second
    QLabel* m_size = nullptr;
    QLabel* m_contains = nullptr;
    QTimer* m_tick = nullptr;
    FolderCount* m_count = nullptr;
};

}  // namespace tandrel
