/*
 * Holds what the windows display as plain data and tells them of changes by signal. Each setter
 * stores first and emits afterwards, so a slot that reads back sees the new value. Drive states,
 * path labels and the link flag signal only when the value differs, while status texts and a new
 * drive list signal on every call.
 */
#include "app/core/view_state.h"

namespace tandrel {
namespace {

int indexOf(Side side) {
    return side == Side::Local ? 0 : 1;
}

}  // namespace

void ViewState::setDriveState(Side side, char letter, DriveNodeState state) {
    auto& drives = m_drives[indexOf(side)];
    const auto it = drives.find(letter);
    // Looked up before the write, because an unknown drive counts as Plain: setting Plain on it
    // stores an entry but emits nothing.
    const DriveNodeState old = it == drives.end() ? DriveNodeState::Plain : it->second;
    drives[letter] = state;
    if (old != state) emit driveNodeChanged(side, letter);
}

DriveNodeState ViewState::driveState(Side side, char letter) const {
    const auto& drives = m_drives[indexOf(side)];
    const auto it = drives.find(letter);
    return it == drives.end() ? DriveNodeState::Plain : it->second;
}

QString ViewState::driveText(Side side, char letter) const {
    QString bare = QStringLiteral("(%1)").arg(QLatin1Char(letter));
    switch (driveState(side, letter)) {
        case DriveNodeState::NotYetTried:
            return bare + QStringLiteral(" Not Yet Tried");
        case DriveNodeState::NotReady:
            return bare + QStringLiteral(" Not Ready");
        case DriveNodeState::Plain:
            break;
    }
    return bare;
}

void ViewState::setLocalDriveHasChildren(char letter, bool hasChildren) {
    m_localChildren[letter] = hasChildren;
}

std::optional<bool> ViewState::localDriveHasChildren(char letter) const {
    const auto it = m_localChildren.find(letter);
    if (it == m_localChildren.end()) return std::nullopt;
    return it->second;
}

void ViewState::setRemoteDrives(std::vector<RemoteDrive> drives) {
    // Emptied first, so that a drive absent from the new list doesn't keep its old state. The
    // views get one remoteDrivesChanged for the whole list instead of a driveNodeChanged for each
    // drive.
    m_drives[indexOf(Side::Remote)].clear();
    for (const RemoteDrive& drive : drives) {
        const bool untried = drive.kind == 4 || drive.kind == 6;
        m_drives[indexOf(Side::Remote)][drive.letter] =
            untried ? DriveNodeState::NotYetTried : DriveNodeState::Plain;
    }
    // Moved only after the loop, which still reads the list.
    m_remoteDrives = std::move(drives);
    emit remoteDrivesChanged();
}

void ViewState::setPathLabel(Side side, const QString& path) {
    QString& label = m_pathLabels[indexOf(side)];
    if (label == path) return;
    label = path;
    emit pathLabelChanged(side, path);
}

QString ViewState::pathLabel(Side side) const {
    return m_pathLabels[indexOf(side)];
}

void ViewState::setStatusText(int panel, const QString& text) {
    m_statusTexts[panel] = text;
    // Every call repaints: the same note shown again is news to the user.
    emit statusTextChanged(panel, text);
}

QString ViewState::statusText(int panel) const {
    const auto it = m_statusTexts.find(panel);
    return it == m_statusTexts.end() ? QString() : it->second;
}

void ViewState::clearRemoteSide() {
    // The label and link signals go out before remoteSideCleared, and only if those values change.
    // The stored remote drives and their states stay until the next setRemoteDrives.
    setPathLabel(Side::Remote, QString());
    setPeerLinked(false);
    emit remoteSideCleared();
}

void ViewState::setPeerLinked(bool linked) {
    if (m_peerLinked == linked) return;
    m_peerLinked = linked;
    emit peerLinkedChanged(linked);
}

void ViewState::resetPanes() {
    setPathLabel(Side::Local, QString());
    setPathLabel(Side::Remote, QString());
    // Emitted even when both labels were already empty, since the views have more to clear than
    // the labels.
    emit panesReset();
}

}  // namespace tandrel
