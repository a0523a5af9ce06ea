#pragma once
// This process as a window instance whose lists fill: the program's own
// window instance, started without the search on port 278 of a cable, and
// the listings its lists show taken alone. Every use of the engine's and the
// windows' interfaces is in fill_instance.cpp, so that a change of them is
// met in one place.

#include <memory>
#include <string>

namespace tandrel {
class WindowInstance;
}

namespace tandrel::bench {

class FillInstance {
  public:
    FillInstance();
    ~FillInstance();
    FillInstance(const FillInstance&) = delete;
    FillInstance& operator=(const FillInstance&) = delete;

    // Starts the instance of `programFolder` with port 278 on `cable` and
    // shows its main window; false with `error`.
    bool start(const std::string& programFolder, const std::string& cable, std::string& error);

    // The local directory search the local list shows: the files found, or -1.
    long listLocalFiles(const std::string& folder);
    // The message 38 exchange alone: the length of the reply, or -1.
    long exchangeFileListing(const std::string& folder);

    // The lists filled for `folder`, forced, as a click on its node fills
    // them: the rows they hold then, or -1 when the fill failed.
    long fillLocalList(const std::string& folder);
    long fillRemoteList(const std::string& folder);

  private:
    std::unique_ptr<tandrel::WindowInstance> m_window;
};

}  // namespace tandrel::bench
