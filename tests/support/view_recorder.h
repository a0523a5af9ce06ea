/*
 * Listens to the signals of one ViewState and turns them into lists and counters that a test reads
 * afterwards. The connections last as long as the views and hold the recorder's address, so the
 * recorder must stay in place while the views can still emit.
 */
#pragma once
// Records what the views of a copy were told, as a window would have shown it.

#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "app/core/view_state.h"

namespace tandrel::test {

class ViewRecorder {
  public:
    explicit ViewRecorder(ViewState& views) {
        QObject::connect(&views, &ViewState::statusTextChanged, &views,
                         [this](int, const QString& text) {
                             if (!text.isEmpty()) statusTexts.push_back(text);
                         });
        // The signal carries only the side and the letter, so the text is read at once; later
        // changes add entries and leave this one as it was. Local drives are not recorded.
        QObject::connect(
            &views, &ViewState::driveNodeChanged, &views, [this, &views](Side side, char letter) {
                if (side == Side::Remote)
                    remoteDriveTexts.emplace_back(letter, views.driveText(side, letter));
            });
        QObject::connect(&views, &ViewState::panesReset, &views, [this] { ++panesReset; });
        QObject::connect(&views, &ViewState::peerAtWork, &views, [this] { ++busyWindowShown; });
        QObject::connect(&views, &ViewState::connectionSearchRequested, &views,
                         [this] { ++searchRequests; });
        QObject::connect(&views, &ViewState::peerConnected, &views, [this] { ++connections; });
    }

    std::vector<QString> statusTexts;                        // every non-empty text, in order
    std::vector<std::pair<char, QString>> remoteDriveTexts;  // in order
    int panesReset = 0;
    int busyWindowShown = 0;
    int searchRequests = 0;
    int connections = 0;

    bool sawStatus(const QString& text) const {
        for (const QString& s : statusTexts)
            if (s == text) return true;
        return false;
    }
};

}  // namespace tandrel::test
