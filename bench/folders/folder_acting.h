#pragma once
// This process as the acting instance of the folder benchmark: the engine's state
// for one program instance without windows, its port plugged into the serving
// copy's cable, and the engine calls the benchmark makes. Every use of the
// engine's interface is in folder_acting.cpp, so that a change of that
// interface is met in one place. Paths are Windows paths ("C:\Tree").

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tandrel::bench {

// Called before each folder of a copy with its number (from 1) and its
// source folder; false stops the copy.
using BeforeFolder = std::function<bool(int number, const std::string& source)>;

struct TreeCopy {
    bool complete = false;   // every folder made, every file copied
    int folders = 0;         // in the plan
    int files = 0;           // the plan's files
    int copied = 0;          // transferred or overwritten
    double walkSeconds = 0;  // the checks and the walk, before the first folder
    std::string error;       // why it did not start or is not complete
};

// The waits at the ends of the sessions so far: each from the status text a
// session shows last to its return, which is the pause that lets a window
// show its last state.
struct SessionWaits {
    int sessions = 0;
    double seconds = 0;
};

struct SyncRun {
    bool ran = false;  // both lists were read
    int toRemote = 0;  // files each pass chose
    int toLocal = 0;
    double seconds = 0;        // the whole synchronization
    double localListing = 0;   // its listing of this PC's folder
    double remoteListing = 0;  // and of the peer's (order 38)
    size_t localFiles = 0;
    size_t remoteFiles = 0;
    // The matching and the choice of rows of both passes on the same two
    // lists, timed on their own after the synchronization, and the files
    // it chose (the synchronization's own choice when the lists are read
    // alike).
    double decision = 0;
    size_t decided = 0;
};

class FolderActing {
  public:
    FolderActing();
    ~FolderActing();
    FolderActing(const FolderActing&) = delete;
    FolderActing& operator=(const FolderActing&) = delete;

    // The start-up of an instance without windows in `programFolder` (its
    // Tandrel.Ini names the drives), the port plugged into `cable`, the peer
    // taken as there.
    bool start(const std::string& programFolder, const std::string& cable, std::string& error);

    // The folder `source` with everything in it copied into `destination`
    // on the other side: sent when `send`, else fetched.
    TreeCopy copyTree(bool send, const std::string& source, const std::string& destination,
                      const BeforeFolder& before);
    SessionWaits waits() const;

    // The exchanges a copy makes for one folder, bare: the remote folder
    // made (order 74), then for each file the question whether it exists
    // there (54) and the file sent.
    bool bareSend(const std::string& localFolder, const std::vector<std::string>& names,
                  const std::string& remoteFolder, std::string& error);
    // The same for a fetch: the local folder made, then for each file the
    // local question whether it exists and the file fetched.
    bool bareFetch(const std::string& remoteFolder, const std::vector<std::string>& names,
                   const std::string& localFolder, std::string& error);

    // The Synchronize button on the two folders.
    SyncRun synchronize(const std::string& localFolder, const std::string& remoteFolder);

  private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
};

}  // namespace tandrel::bench
