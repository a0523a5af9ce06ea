#pragma once
// The two "panes" of a copy without windows: each side's folder is listed
// straight from the disk or from the peer (order 38), and sessions run
// with a quiet display. Scripts get the folder copy and the
// synchronization of the windows through these.

#include <array>

#include "app/transfer/quiet_display.h"
#include "app/transfer/transfer_panes.h"

namespace tandrel {

class ListingPanes : public TransferPanes {
  public:
    explicit ListingPanes(AppState& state) : m_state(state) {}

    bool showFolder(Side side, const QString& folder, bool force) override;
    std::vector<ListedFile> files(Side side) const override;
    std::vector<QString> localNamesNotShown() const override { return m_notShown; }
    void folderExisted(Side, const QString&) override {}
    SessionResult runSession(SessionRequest request, const std::vector<int>& rows,
                             TransferLog& log) override;

    // Why the last listing failed ("" when it did not).
    QString lastError() const { return m_error; }

  private:
    struct Pane {
        QString folder;
        std::vector<ListedFile> files;
    };
    Pane& pane(Side side) { return m_panes[side == Side::Local ? 0 : 1]; }
    const Pane& pane(Side side) const { return m_panes[side == Side::Local ? 0 : 1]; }

    AppState& m_state;
    std::array<Pane, 2> m_panes;
    QString m_error;
    std::vector<QString> m_notShown;
};

}  // namespace tandrel
