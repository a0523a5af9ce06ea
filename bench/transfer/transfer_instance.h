#pragma once
// This process as a window instance that transfers: the program's own window
// instance on port 278 of a cable, without the search, its lists filled and
// selected and its Send items chosen as a person chooses them; beside it
// the same exchanges made bare, as the command-line client makes them, and
// a session whose display shows nothing; the port library has a clock on
// its block calls for the bound. Every use of the engine's and the
// windows' interfaces is in transfer_instance.cpp, so that a change of them is
// met in one place. Paths are Windows paths of the instance's drives.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reply_timing.h"
#include "shown_window.h"

namespace tandrel {
class WindowInstance;
}

namespace tandrel::bench {

class TimedLink;

class TransferInstance {
  public:
    TransferInstance();
    ~TransferInstance();
    TransferInstance(const TransferInstance&) = delete;
    TransferInstance& operator=(const TransferInstance&) = delete;

    // Starts the instance of `programFolder` with port 278 on `cable` and shows
    // its main window; false with `error`.
    bool start(const std::string& programFolder, const std::string& cable, std::string& error);
    // Pictures of the Transfer window go to `folder` (empty: none).
    void setPictureFolder(const std::string& folder) { m_pictures = folder; }

    // The pane's list filled for `folder`, forced, as a click on its node
    // fills it: the rows it holds then, or -1.
    long fillList(Pane pane, const std::string& folder);
    // Selects only the row named `name`, or every row: the rows selected.
    int selectFile(Pane pane, const std::string& name);
    int selectAll(Pane pane);

    // The Send item of the pane's list chosen: the Transfer window runs the
    // session on the selected files into the folder the other pane shows.
    // `between` runs on every pass of the window's events meanwhile (the
    // session lets them run after every block and every file). False with
    // `error` when the Transfer window never showed or another window came
    // up (a question, a message box), which is closed. With a picture
    // folder, the Transfer window is saved as `picture` once it has run for
    // a second.
    bool sendSelected(Pane pane, const std::string& picture, const std::function<void()>& between,
                      std::string& error);

    // A session that sends the files `names` (each of `size` bytes) of the
    // local `sourceFolder` into the remote `destinationFolder`, with a
    // display that shows nothing; `handled` after each file. False with
    // `error` when a file did not go or anything asked the person.
    bool sendQuietly(const std::string& sourceFolder, const std::string& destinationFolder,
                     const std::vector<std::string>& names, uint64_t size,
                     const std::function<void()>& handled, std::string& error);
    // How far the session running (either kind) has come.
    int filesHandled() const;
    int64_t bytesDone() const;
    // The session running ends after its present file.
    void requestStop();

    // The bare exchanges; `progress`, when given, after every block with
    // the bytes moved so far.
    using Progress = std::function<void(int64_t done)>;
    bool sendFile(const std::string& localPath, const std::string& remotePath,
                  const Progress& progress, std::string& error);
    bool fetchFile(const std::string& remotePath, const std::string& localPath,
                   const Progress& progress, std::string& error);
    // Order 54, whether the peer has `remotePath`: false when it was not answered.
    bool askFileInfo(const std::string& remotePath);

    // The peer's files listing of `folder`, whose full blocks after the
    // first it sends back to back once the folder is listed.
    ReplyTiming timeListing(const std::string& folder);

  private:
    std::unique_ptr<tandrel::WindowInstance> m_window;
    std::unique_ptr<TimedLink> m_link;
    std::string m_pictures;
};

}  // namespace tandrel::bench
