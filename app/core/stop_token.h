#pragma once
// The Stop of one piece of work: a transfer session, a folder sync, one
// exchange with the peer. Copies of a token share its state. Work that runs
// inside other work gets a token of its own whose Stop ends the outer work
// too (the outer work could not go on without the piece that was stopped),
// while a Stop of the outer work that came earlier does not end the piece
// that starts after it: that piece may be the one that winds the outer work
// down, such as telling the peer to close its file.

#include <memory>

namespace tandrel {

class StopToken {
  public:
    StopToken();
    bool StopRequested() const;
    // Ends this work and every piece of work it runs within.
    void requestStop() const;
    // A fresh token for a piece of work that runs inside this one.
    StopToken inner() const;

  private:
    struct Shared {
        bool stopped = false;
        std::shared_ptr<Shared> outer;
    };
    explicit StopToken(std::shared_ptr<Shared> shared);
    std::shared_ptr<Shared> m_shared;
};

}  // namespace tandrel
