#include "app/transfer/listing_panes.h"

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/local_listing.h"
#include "app/transfer/remote_listings.h"

namespace tandrel {

bool ListingPanes::showFolder(Side side, const QString& folder, bool) {
    Pane& shown = pane(side);
    shown.folder = folder;
    shown.files.clear();
    m_error.clear();
    const std::string path = m_state.codePage.fromUnicode(folder);
    int error = 0;
    if (side == Side::Local) {
        std::vector<std::string> notShown;
        error = LocalFiles(m_state, path, shown.files, &notShown);
        m_notShown.clear();
        for (const std::string& name : notShown)
            m_notShown.push_back(QString::fromUtf8(name.data(), qsizetype(name.size())));
    } else {
        RemoteFileListing listing = RemoteFiles(m_state, path);
        if (listing.outcome.stopped()) {
            m_error = QStringLiteral("the exchange was stopped");
            return false;
        }
        if (!listing.outcome.ok()) error = listing.outcome.error;
        shown.files = std::move(listing.files);
    }
    if (error == 0) return true;
    m_error = folder + QStringLiteral(": ") + ErrorText(m_state, error).trimmed();
    return false;
}

std::vector<ListedFile> ListingPanes::files(Side side) const {
    return pane(side).files;
}

SessionResult ListingPanes::runSession(SessionRequest request, const std::vector<int>&,
                                       TransferLog& log) {
    // Nobody can be asked here: a request that wants confirmation leaves existing files alone.
    QuietDisplay display(request.confirmOverwrite ? ReplaceAnswer::NoToAll
                                                  : ReplaceAnswer::YesToAll);
    SessionLists lists;
    const Side destination = request.send ? Side::Remote : Side::Local;
    lists.refreshDestination = [this, destination, folder = request.destinationFolder] {
        showFolder(destination, folder, true);
    };
    return RunTransferSession(m_state, display, log, request, lists);
}

}  // namespace tandrel
