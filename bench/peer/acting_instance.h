#pragma once
// This process as the acting instance: the engine's state for one program
// instance, its port library with a clock on the block calls, and the few
// engine calls the benchmark makes. Every use of the engine's interface is in
// acting_instance.cpp, so that a change of that interface is met in one place.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "reply_timing.h"
#include "timed_link.h"

namespace tandrel::bench {

class ActingInstance {
  public:
    ActingInstance();
    ~ActingInstance();
    ActingInstance(const ActingInstance&) = delete;
    ActingInstance& operator=(const ActingInstance&) = delete;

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

// The files listing of `folder` as an instance whose program folder is
// `programFolder` makes it for its peer, read here in this process: the
// length of the listing, or -1.
long listLocally(const std::string& programFolder, const std::string& folder);

}  // namespace tandrel::bench
