#include "acting_copy.h"

#include <chrono>
#include <vector>

#include <QString>

#include "app/core/app_state.h"
#include "app/files/folder_listing.h"
#include "app/frame/startup.h"
#include "app/link/port_link.h"
#include "app/link/request_reply.h"
#include "app/transfer/file_copy.h"

namespace tandrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A received block enters the rate only at exactly this length, so the shorter tail of a reply
// does not distort it.
constexpr int32_t FullBlock = 52021;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct ReceivedBlockTime {
    int32_t length;
    int32_t status;
    double seconds;
};

// The port library with a clock on its block calls. Single receives are
// kept only while a reply is being timed, so that a long transfer does not
// grow this process's memory.
class TimedLink : public PortLink {
  public:
    explicit TimedLink(PortLink& library) : m_library(library) {}

    int32_t inp32(int32_t port, int32_t driverFlag) override {
        return m_library.inp32(port, driverFlag);
    }
    void out32(int32_t port, int32_t value, int32_t driverFlag) override {
        m_library.out32(port, value, driverFlag);
    }
    int16_t sendBlock32(int32_t code, int32_t length, const char* text, int32_t driverFlag,
                        int32_t timeout, int32_t port) override {
        const Clock::time_point start = Clock::now();
        const int16_t status = m_library.sendBlock32(code, length, text, driverFlag, timeout, port);
        // The time counts whatever the status says, so the total holds failed sends as well.
        m_times.sendSeconds += since(start);
        return status;
    }
    void receiveBlock32(int32_t& code, int32_t& length, char* text, int32_t driverFlag,
                        int32_t timeout, int32_t port, int32_t& status) override {
        const Clock::time_point start = Clock::now();
        m_library.receiveBlock32(code, length, text, driverFlag, timeout, port, status);
        const double seconds = since(start);
        m_times.receiveSeconds += seconds;
        // The library gets length and status by reference and may change them, so the record is
        // taken after the call.
        if (m_recording) m_received.push_back({length, status, seconds});
    }
    int openPort(int32_t port, int32_t driverFlag, std::string& message) override {
        return m_library.openPort(port, driverFlag, message);
    }

    const LinkTimes& times() const { return m_times; }
    void record() {
        // recorded() moves the vector out, which leaves its contents unspecified; clearing gives
        // the next reply a known empty start.
        m_received.clear();
        m_recording = true;
    }
    std::vector<ReceivedBlockTime> recorded() {
        m_recording = false;
        return std::move(m_received);
    }

  private:
    PortLink& m_library;
    LinkTimes m_times;
    bool m_recording = false;
    std::vector<ReceivedBlockTime> m_received;
};

// A reply whose blocks all came at the first try: the first waited for the
// peer's work, the others followed it on the line.
ReplyTiming timingOf(const RemoteReply& reply, const std::vector<ReceivedBlockTime>& blocks) {
    ReplyTiming timing;
    timing.textBytes = reply.text.size();
    timing.blocks = static_cast<int>(blocks.size());
    timing.ok = reply.ok() && !blocks.empty();
    double bytes = 0, seconds = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].status != 0) timing.ok = false;
        // The first block is left out even when full, because its time includes the peer's work.
        // With blocks of 52021, 52021 and 3000 bytes taking 0.5, 0.02 and 0.001 s, only the second
        // counts: 52021 / 0.02, about 2.6 million bytes per second.
        if (i == 0 || blocks[i].length != FullBlock) continue;
        bytes += blocks[i].length;
        seconds += blocks[i].seconds;
    }
    if (timing.ok && seconds > 0) timing.fullBlockRate = bytes / seconds;
    return timing;
}

CopyProgress progressOf(AppState& state, const ActingCopy::BlockDone& done) {
    return [&state, &done](int64_t moved, int64_t) {
        if (!done(moved)) state.work.requestStop();
    };
}

std::string failure(const CopyResult& result) {
    // A stop is told apart first, so that it is not reported as an error number.
    if (result.stopped) return "stopped";
    return "error " + std::to_string(result.error) +
           " (the peer's: " + std::to_string(result.peer.error) + ")";
}

}  // namespace

// The order of the members matters: the link refers to the library and the state points to the
// link, so each is built after, and destroyed before, what it depends on.
struct ActingCopy::Engine {
    explicit Engine(const std::string& libraryFolder) : library(libraryFolder), link(library) {}

    TdLink32Library library;
    TimedLink link;
    AppState state;
};

// Defined here, where Engine is complete, because the unique_ptr must be able to delete it.
ActingCopy::ActingCopy() = default;
ActingCopy::~ActingCopy() = default;

bool ActingCopy::start(const std::string& libraryFolder, const std::string& programFolder,
                       std::string& error) {
    m_engine = std::make_unique<Engine>(libraryFolder);
    AppState& state = m_engine->state;
    state.programFolder = QString::fromStdString(programFolder);
    // The engine gets the timed link, not the library itself; otherwise no block would be counted.
    state.link = &m_engine->link;
    state.PortBase = 0x278;
    if (!m_engine->library.load()) {
        error = m_engine->library.error();
        return false;
    }
    // The settings call receives only the state, so the program folder has to be in it by now.
    return loadProgramSettings(state, error);
}

bool ActingCopy::sendFile(const std::string& localPath, const std::string& remotePath,
                          const BlockDone& done, std::string& error) {
    AppState& state = m_engine->state;
    // The qualification is needed: inside this member a bare sendFile would find the member
    // itself.
    const CopyResult result =
        tandrel::sendFile(state, localPath, remotePath, progressOf(state, done));
    if (result.error != 0) error = failure(result);
    return result.error == 0;
}

bool ActingCopy::fetchFile(const std::string& remotePath, const std::string& localPath,
                           const BlockDone& done, std::string& error) {
    AppState& state = m_engine->state;
    const CopyResult result =
        tandrel::fetchFile(state, remotePath, localPath, progressOf(state, done));
    if (result.error != 0) error = failure(result);
    return result.error == 0;
}

ReplyTiming ActingCopy::request(int code, const std::string& payload) {
    // Recording is on just for this request; taking the record below switches it off again.
    m_engine->link.record();
    const RemoteReply reply = RemoteRequest(m_engine->state, code, payload);
    return timingOf(reply, m_engine->link.recorded());
}

LinkTimes ActingCopy::linkTimes() const {
    // These totals run on from start() and include the blocks of request(), so a single transfer's
    // share is a difference of two readings.
    return m_engine->link.times();
}

long listLocally(const std::string& programFolder, const std::string& folder) {
    AppState state;
    state.programFolder = QString::fromStdString(programFolder);
    std::string error, list;
    if (!loadProgramSettings(state, error)) return -1;
    // An empty listing gives 0, which stays distinct from the -1 of a failure.
    return ListFiles(state, folder, list) == 0 ? static_cast<long>(list.size()) : -1;
}

}  // namespace tandrel::bench
