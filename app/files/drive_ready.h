#pragma once
// Whether a local removable or CD-ROM drive has a medium, asking the user to
// retry when it has none.

#include <string_view>

namespace tandrel {

struct AppState;

// Drives of kinds other than 4 and 6 are always ready. Otherwise the drive's
// root is searched: a drive that cannot be read gets the node text
// "(X) Not Ready" and, unless `quiet`, a Retry/Cancel box titled
// "Local Drive X" with the error's text. A drive that turns out ready while
// its node reads "Not Ready" or "Not Yet Tried" gets its bare text back, and
// the local path label shows LastLocalListPath again.
bool DriveReady(AppState& state, std::string_view path, bool quiet);

}  // namespace tandrel
