#pragma once
// What a transfer session shows while it runs and asks of the person: the
// `Transfer` window implements it, a copy without windows has a quiet one,
// and tests script one. The session makes every text; the display puts it
// where it belongs.

#include <cstdint>

#include <QString>

#include "app/core/transfer_session_state.h"

namespace tandrel {

// The overwrite question for one existing file (ConfirmReplaceXfer).
struct ReplaceQuestion {
    bool send = true;                          // local to remote; false for a fetch
    QString name;                              // the file's name, without quotes
    QString sourceSize, sourceDate;            // the new file's, from the source list
    QString destinationSize, destinationDate;  // the existing file's
    QString dosName;          // shown for a send to a 16-mode peer when it differs; else empty
    QString localNativePath;  // the local file (the source of a send, the existing
                              // destination of a fetch), for its icon
};

class TransferDisplay {
  public:
    virtual ~TransferDisplay() = default;

    // lblFName and lblFileOfNFiles ("File 3 of 12").
    virtual void showFile(const QString& name, const QString& fileOfN) = 0;
    // lblAction.
    virtual void showAction(const QString& text) = 0;
    // lblBytesLeft (a size text) and the progress bar (progressBarText with
    // the bar's own fit).
    virtual void showBytes(const QString& bytesLeft, int64_t done, int64_t total) = 0;
    // lblSpeed ("12.3  KB/Sec", or empty) and lblTimeLeft.
    virtual void showSpeed(const QString& text) = 0;
    virtual void showTimeLeft(const QString& text) = 0;
    // The three counters.
    virtual void showCounters(int transfers, int overwrites, int skips) = 0;
    virtual void setStopEnabled(bool enabled) = 0;
    // Shows the question modally; a window closed by its frame or by Esc
    // answers Cancel.
    virtual ReplaceAnswer askReplace(const ReplaceQuestion& question) = 0;
};

}  // namespace tandrel
