/*
 * Forwards the calls that the list measurements time to the window instance set up by start. The
 * two listing calls fetch the data alone, while the two fill calls go through the pane's list.
 * start has to come first, since the others use m_window without a check.
 */
#include "fill_instance.h"

#include "app/core/app_state.h"
#include "app/files/local_listing.h"
#include "app/link/request_reply.h"
#include "app/ui/program/window_instance.h"
#include "shown_window.h"

namespace tandrel::bench {

FillInstance::FillInstance() = default;
FillInstance::~FillInstance() = default;

bool FillInstance::start(const std::string& programFolder, const std::string& cable,
                         std::string& error) {
    return startShownWindow(m_window, programFolder, cable, error);
}

long FillInstance::listLocalFiles(const std::string& folder) {
    std::vector<ListedFile> files;
    if (LocalFiles(m_window->state(), folder, files) != 0) return -1;
    return long(files.size());
}

long FillInstance::exchangeFileListing(const std::string& folder) {
    const RemoteReply reply = RemoteRequest(m_window->state(), MessageCode::ListFiles, folder);
    // This is the length of the reply text, not a number of files.
    return reply.ok() ? long(reply.text.size()) : -1;
}

long FillInstance::fillLocalList(const std::string& folder) {
    return fillPaneList(*m_window, Pane::Local, folder);
}

long FillInstance::fillRemoteList(const std::string& folder) {
    return fillPaneList(*m_window, Pane::Remote, folder);
}

}  // namespace tandrel::bench
