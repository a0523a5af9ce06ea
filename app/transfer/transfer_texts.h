#pragma once
// The texts of a transfer session that follow from numbers alone: the
// action for a file, the file count, the speed, the time left and the
// progress bar; and the sentences it shows around a count or a name.

#include <cstdint>

#include <QString>

#include "app/core/transfer_session_state.h"

namespace tandrel {

struct AppState;
struct NumberForm;

// What becomes of one file of a session; the log's ending follows it.
enum class FileActionCode : char { NewFile = 'T', Overwrite = 'O', Skip = 'S' };

// DecideFileAction: a new file, an overwrite or a skip, and the key of its
// text in section "Text" (empty: lblAction keeps its text).
struct FileAction {
    FileActionCode action = FileActionCode::Skip;
    const char* textKey = nullptr;
};
FileAction DecideFileAction(ReplaceAnswer answer, bool targetExists);

// "File 3 of 12" in the language of `state`.
QString fileOfNText(const AppState& state, int n, int m);

// The status line at a session's end, "Transferred: 2 files".
QString transferredText(const AppState& state, int moved);

// "Must first select a Remote destination folder" (Local when fetching).
QString selectDestinationText(const AppState& state, bool send);

// The title of a drive problem on this PC, "... (Drive C)".
QString driveProblemTitle(const AppState& state, QChar drive);

// The speed in KB per second with one decimal and no digit before the point
// below 1, in the marks of `form`, then two blanks and its "KB/Sec":
// "1,155.8  KB/Sec", ".5  KB/Sec"; "1.155,8  KB/s" in German.
QString speedText(const NumberForm& form, double bytesPerSecond);

// The time the bytes left take at `bytesPerSecond`, plus one second,
// "HH:NN:SS"; a day or more as "1d 02:03:04". Empty when the speed is not
// above 0.
QString timeLeftText(int64_t bytesLeft, double bytesPerSecond);

// The progress bar: `fit` is how many "l" the bar holds; the filled part is
// never quite full (fit - 1 when all is done), and empty when `total` is 0.
QString progressBarText(int fit, int64_t done, int64_t total);

// The answer's name as the log and the tests read it ("Yes To All").
const char* answerName(ReplaceAnswer answer);

}  // namespace tandrel
