#pragma once
// What tdclient refuses without asking the peer: a command it does not
// understand, a path the link cannot carry, a local path outside this side's
// drives, an order the peer's rule would drop unanswered. All of it is
// refused before the connection search, which could take the whole time
// limit, and before the first command of a script runs. What depends on the
// files as they are (a folder that is not there) waits for the run: an
// earlier command may make it.
//
// Each check returns 0 when the command may go ahead, else the exit status
// (2 not understood, 1 refused) after saying why on standard error.

namespace tandrel {

struct AppState;
class Words;

int checkFolders(const AppState& state, const Words& w);
int checkFiles(const AppState& state, const Words& w);
int checkGet(const AppState& state, const Words& w);
int checkPut(const AppState& state, const Words& w);
int checkSync(const AppState& state, const Words& w);
int checkMakeFolder(const AppState& state, const Words& w);
int checkRemove(const AppState& state, const Words& w);
int checkMove(const AppState& state, const Words& w);
int checkSpace(const AppState& state, const Words& w);

// The usage text on standard error; 2.
int notUnderstood();

}  // namespace tandrel
