#pragma once
// This process as the acting copy: the engine's state for one program copy,
// its port library with a clock on the block calls, and the few engine calls
// the benchmark makes. Every use of the engine's interface is in
// acting_copy.cpp, so that a change of that interface is met in one place.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tandrel::bench {

// Time spent inside the port library's block calls so far.
struct LinkTimes {
    double sendSeconds = 0;
    double receiveSeconds = 0;
};

// The blocks of one reply as this side received them.
struct ReplyTiming {
    bool ok = false;       // the order succeeded and every block came through at once
    size_t textBytes = 0;  // the reply's text
    int blocks = 0;        // blocks received for it
    // Over the full blocks after the first, which the peer sends back to
    // back once its work for the order is done: bytes per second on the
    // line, or 0 when there was no such block.
    double fullBlockRate = 0;
};

class ActingCopy {
  public:
    ActingCopy();
    ~ActingCopy();
    ActingCopy(const ActingCopy&) = delete;
    ActingCopy& operator=(const ActingCopy&) = delete;

    // Loads the port library from `libraryFolder` and the drives of
    // `programFolder`'s Tandrel.Ini; the port (278) must already be mapped.
    bool start(const std::string& libraryFolder, const std::string& programFolder,
               std::string& error);

    // Called after every block with the bytes moved so far; false stops the
    // transfer.
    using BlockDone = std::function<bool(int64_t done)>;
    // Both give false with `error` telling why.
    bool sendFile(const std::string& localPath, const std::string& remotePath,
                  const BlockDone& done, std::string& error);
    bool fetchFile(const std::string& remotePath, const std::string& localPath,
                   const BlockDone& done, std::string& error);

    // One order and its reply, with the blocks of the reply timed.
    ReplyTiming request(int code, const std::string& payload);

    LinkTimes linkTimes() const;

  private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
};

// The files listing of `folder` as a copy whose program folder is
// `programFolder` makes it for its peer, read here in this process: the
// length of the listing, or -1.
long listLocally(const std::string& programFolder, const std::string& folder);

}  // namespace tandrel::bench
