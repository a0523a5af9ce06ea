/*
 * Plays one end of a cable link between two PCs on a worker thread: it looks for the peer on a
 * list of ports, settles which side runs the handshake, then polls for orders and answers them.
 * start() attaches the cable and launches run(), which does the link traffic until stop() raises
 * m_quit and joins it. Traffic is layered: blocks form frames, frames are retried as messages, and
 * remoteRequest() pairs an order with its reply, whose code is the order's plus one.
 * m_stopRequested tells the upper layers that a wait was given up. Other threads reach the worker
 * through m_mutex and m_wake.
 */
#include "peer/plain_peer.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "block_exchange.h"
#include "ticks.h"

namespace tandrel::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The only base wired to the cable; readStatus, writeData, sendBlock and receiveBlock treat every
// other base as a port with no device.
constexpr int32_t CablePortBase = 0x378;

// Wait values of the documented link, in 64 ms ticks.
constexpr int SendWait = 18;
constexpr int ReplyWait = 18;
constexpr int OrderWait = 4;
constexpr int DrainWait = 9;
constexpr int NoticeWait = 1;
constexpr int NoticeTakenWait = 6;

// The two limits differ by one but so do the counters: postMessageToPeer gives up after its 120th
// failed send, receiveReplyPart after its 121st failed receive.
constexpr int SendTries = 120;
constexpr int ReceiveTries = 121;
constexpr int SearchingReceiveTries = 6;

constexpr int CodeCloseFile = 6;
constexpr int CodeTest = 10;
constexpr int CodeCorrupt = 21;
// Also the lower bound in listenerTick for answering a damaged order with Corrupt; orders numbered
// below it are not answered when damaged.
constexpr int CodeHello = 32;
constexpr int CodeConnected = 34;
constexpr int CodeTime = 72;
constexpr int CodeOpenForWrite = 58;
constexpr int CodeWriteBlock = 60;
constexpr int CodeOpenForRead = 64;
constexpr int CodeReadBlock = 66;
// File bytes in one read reply. With its header "1*67*" a full reply is 52005 bytes, which fits a
// single 52021-byte block of mode 32.
constexpr size_t DataBlock32 = 52000;

constexpr milliseconds ListenerInterval{50};
constexpr milliseconds NoticeInterval{1000};
constexpr milliseconds SettlingSecond{1000};
constexpr milliseconds AnnounceWait{1000};

// A port address with no device behind it: status reads 0xFF, writes do
// nothing. The read gives the processor away, as the cable's reads do when
// nothing changes, so that a wait on such a port does not spin a core.
struct NoDevice {
    uint8_t status() {
        sched_yield();
        // record() turns 0xFF into the value 15, outside its range of 1 to 8, so an empty port
        // cannot be taken for the one with the peer.
        return 0xFF;
    }
    void data(uint8_t) {}
};

// The numeric value of a text: its leading number after blanks, 0 when
// there is none.
long numericValue(const std::string& text) {
    // strtol stops at the first character that is no digit, so " 32" gives 32 and "12*x" gives 12;
    // a number too large for long is held at the limit instead of wrapping.
    return std::strtol(text.c_str(), nullptr, 10);
}

std::string hex(int32_t port) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(port));
    return text;
}

// The frame header of a message's first block: n "*" code "*" payload.
struct Header {
    bool valid = false;
    long blocks = 0;
    int code = 0;
    std::string payload;
};

// Splits at the first two stars only, so a payload may hold stars of its own: "2*58*C:\a*5*" gives
// 2 blocks, code 58 and payload "C:\a*5*". Without a second star the rest is the code and the
// payload stays empty; without a first the header is not valid.
Header readHeader(const std::string& block) {
    Header header;
    const size_t first = block.find('*');
    if (first == std::string::npos) return header;
    header.valid = true;
    header.blocks = numericValue(block.substr(0, first));
    const size_t second = block.find('*', first + 1);
    const size_t codeEnd = second == std::string::npos ? block.size() : second;
    header.code = static_cast<int>(numericValue(block.substr(first + 1, codeEnd - first - 1)));
    if (second != std::string::npos) header.payload = block.substr(second + 1);
    return header;
}

bool hasDrivePath(const std::string& text) {
    return text.size() >= 3 && text[1] == ':' && text[2] == '\\';
}

// A number as the plain conversion writes it: a leading blank when not negative.
std::string plain(long long value) {
    return (value >= 0 ? " " : "") + std::to_string(value);
}

// The 32-mode attribute-and-time text of a file: attributes, then creation,
// last-access and last-write file times as signed high and low halves.
std::string attributeText32(const struct stat& st) {
    // File times count 100 ns steps from 1601, so the 11644473600 seconds up to 1970 are added
    // first. Each half is printed as a signed number, so a low half with its top bit set comes out
    // negative: the start of 1970 gives "27111902*-717324288".
    const auto halves = [](const timespec& t) {
        const uint64_t time = (static_cast<uint64_t>(t.tv_sec) + 11644473600ULL) * 10000000ULL +
                              static_cast<uint64_t>(t.tv_nsec) / 100;
        return std::to_string(static_cast<int32_t>(time >> 32)) + "*" +
               std::to_string(static_cast<int32_t>(time & 0xFFFFFFFFu));
    };
    // 32 is the archive attribute; a file its owner may not write gets the read-only bit 1 on top,
    // making 33.
    const int attributes = (st.st_mode & S_IWUSR) ? 32 : 33;
    // The last-write time fills the creation place as well as its own.
    return std::to_string(attributes) + "*" + halves(st.st_mtim) + "*" + halves(st.st_atim) + "*" +
           halves(st.st_mtim);
}

// The documented rules for the orders and notices this peer knows; every
// other code is dropped, as an order that no rule names is.
bool isValidOrder(int code, const std::string& payload) {
    switch (code) {
        case CodeCloseFile:
            return payload == "Close File";
        case CodeTest:
            return payload == "Test";
        case CodeCorrupt:
            return payload == "Corrupt";
        case CodeHello: {
            const long mode = numericValue(payload);
            return mode == 16 || mode == 32;
        }
        case 33:
        case CodeConnected:
        case 35:
            return !payload.empty();
        case CodeTime:
            return payload == "SystemTimeInfo";
        case CodeTime + 1:
            return payload.size() <= 60 && payload.find('*') != std::string::npos;
        case CodeOpenForWrite: {
            const size_t star = payload.find('*');
            // The star's position is the length of the path: in "C:\a.txt*12*" it is 8. The test
            // against npos must come before star + 1 is used.
            return hasDrivePath(payload) && star != std::string::npos && star <= 255 &&
                   numericValue(payload.substr(star + 1)) >= 0 &&
                   payload.find('*', star + 1) != std::string::npos;
        }
        case CodeWriteBlock: {
            const size_t star = payload.find('*');
            // A star below index 11 leaves room for a position of at most ten characters.
            return payload.size() <= 52021 && star != std::string::npos && star < 11;
        }
        case CodeOpenForRead:
            return payload.size() <= 255 && hasDrivePath(payload);
        case CodeReadBlock:
            return payload.size() <= 10;
        default:
            return false;
    }
}

// Reply 73: this PC's local date and time, "*", its time zone's name.
std::string timeInfo() {
    // localtime_r need not set tzname, so tzset has to run before it is read. tzname[0] names the
    // standard zone, also while summer time is in force.
    tzset();
    const time_t now = time(nullptr);
    tm local;
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "%x %X", &local);
    return std::string(text) + "*" + tzname[0];
}

}  // namespace

PlainPeer::PlainPeer(Options options) : m_options(std::move(options)) {}

PlainPeer::~PlainPeer() {
    // The worker has to be joined before the transfer file is closed, because it uses the same
    // descriptor.
    stop();
    closeTransferFile();
}

std::string PlainPeer::peerInfo() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_peerInfo;
}

// Calling it while the worker runs changes nothing and returns true. When attaching fails no
// thread exists, so a later stop() has nothing to do.
bool PlainPeer::start(std::string& error) {
    if (m_thread.joinable()) return true;
    if (CableEnd::attach(m_options.cablePath, m_options.end, m_end, error) != 0) return false;
    m_cable =
        std::make_unique<CablePort>(m_end->dataRegister(), m_end->peerDataRegister(), nullptr);
    // Set before the first note(), which counts its time stamps from here. m_quit must be cleared
    // before the thread starts, or a restart after stop() would end at once.
    m_started = Clock::now();
    m_quit = false;
    note(std::string("attached end ") + m_end->endLetter() + " of the cable on port 378");
    m_thread = std::thread([this] { run(); });
    return true;
}

void PlainPeer::stop() {
    if (!m_thread.joinable()) return;
    {
        // Set under the mutex so that the change cannot fall between the test and the sleep inside
        // idle(), where the notification would be missed.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    // run() still writes to the registers after its loop, so the cable and its end may go only
    // once the thread has ended; m_cable is built on the registers of m_end and goes first.
    m_thread.join();
    m_cable.reset();
    m_end.reset();
    m_connected = false;
}

std::string PlainPeer::log() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    for (const std::string& line : m_log) text += line + "\n";
    return text;
}

// Takes m_mutex, which is not recursive, so it must not be called with that lock held; callers
// close their locked scope first.
void PlainPeer::note(const std::string& event) {
    const auto ms = std::chrono::duration_cast<milliseconds>(Clock::now() - m_started).count();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%7lld ms  ", static_cast<long long>(ms));
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_log.push_back(stamp + event);
}

// Called from another thread than the worker. The old answer is cleared and the request raised
// under one lock, so an earlier reply cannot pass for the new one. An empty result means either
// that the limit ran out or that the exchange failed.
std::optional<std::string> PlainPeer::askTime(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_timeAnswered = false;
    m_timeReply.reset();
    m_timeAsked = true;
    m_wake.notify_all();
    // The wait releases the mutex, which lets the worker wake in idle() and see m_timeAsked. Both
    // sides wait on the same condition variable, hence notify_all throughout.
    if (!m_wake.wait_for(lock, limit, [this] { return m_timeAnswered; })) return std::nullopt;
    return m_timeReply;
}

// The program's life on its one thread: the search at the start, then the
// order listener's ticks, and a search again whenever a Test asks for it.
void PlainPeer::run() {
    m_searchPending = true;
    while (!quitting()) {
        if (m_searchPending) {
            // Cleared before the search, not after, because connectionSearch may raise it again to
            // ask for another round.
            m_searchPending = false;
            connectionSearch();
            continue;
        }
        // The listener's timer ticks one interval after it is switched on,
        // and again one interval after each tick has ended.
        idle(ListenerInterval);
        if (quitting()) break;
        bool timeAsked;
        {
            // The lock covers just the copy: serveTimeRequest takes the same mutex itself.
            const std::lock_guard<std::mutex> lock(m_mutex);
            timeAsked = m_timeAsked;
        }
        // A user command takes the link between two ticks.
        if (timeAsked) {
            serveTimeRequest();
            continue;
        }
        listenerTick();
    }
    // ShutDown: the port is left quiet (24, then 0), every port of the list too.
    busyWait(milliseconds(50));
    writeData(m_portBase, 24);
    busyWait(milliseconds(50));
    if (m_portBase == CablePortBase)
        __atomic_store_n(m_end->controlRegister(), 1, __ATOMIC_RELEASE);
    busyWait(milliseconds(50));
    writeData(m_portBase, 0);
    for (const int32_t port : m_portList) writeData(port, 0);
    note("shut down: the line was left quiet");
}

// The listener's timer: the interval, cut short only by the end or by a
// user command.
void PlainPeer::idle(std::chrono::milliseconds span) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The condition is tested before sleeping too, so a request raised while the worker was busy
    // ends the wait at once.
    m_wake.wait_for(lock, span, [this] { return m_quit.load() || m_timeAsked; });
}

// --- Registers and blocks ---------------------------------------------------

uint8_t PlainPeer::readStatus(int32_t base) {
    if (base == CablePortBase) return m_cable->status();
    return NoDevice().status();
}

void PlainPeer::writeData(int32_t base, int value) {
    if (base == CablePortBase) m_cable->data(static_cast<uint8_t>(value));
}

int PlainPeer::sendBlock(int code, const std::string& text, int wait, int32_t base) {
    SteadyTicks ticks;
    const auto length = static_cast<int32_t>(text.size());
    int32_t status;
    if (base == CablePortBase) {
        status = tandrel::sendBlock(*m_cable, ticks, code, length, text.data(), wait);
    } else {
        NoDevice none;
        status = tandrel::sendBlock(none, ticks, code, length, text.data(), wait);
    }
    // Callers only ask whether the status is 0, so larger results may share the value 3.
    return std::min(status, 3);
}

PlainPeer::Block PlainPeer::receiveBlock(int wait, int32_t base) {
    // The length is known only after the block has arrived, so the buffer has room for the longest
    // one and is cut afterwards.
    std::string buffer(MaxBlockLength, ' ');
    SteadyTicks ticks;
    ReceiveResult result;
    if (base == CablePortBase) {
        result = tandrel::receiveBlock(*m_cable, ticks, buffer.data(), wait);
    } else {
        NoDevice none;
        result = tandrel::receiveBlock(none, ticks, buffer.data(), wait);
    }
    Block block;
    block.code = std::clamp(result.code, 0, 255);
    block.status = std::clamp(result.status, 0, 3);
    // Keeps the cut inside the buffer; a negative length would otherwise become a huge size_t.
    const int length = std::clamp(result.length, 0, static_cast<int>(MaxBlockLength));
    block.text = buffer.substr(0, static_cast<size_t>(length));
    return block;
}

// --- The message link -------------------------------------------------------

// The frame "n*code*payload" in pieces of the block capacity; the first
// piece that fails ends the send with its status.
int PlainPeer::sendFrame(int code, const std::string& payload, int wait, int32_t base) {
    // Capacity follows m_linkMode, which the handshake sets, so both sides cut messages alike only
    // once the mode is agreed.
    const size_t capacity = m_linkMode == 32 ? 52021 : 32021;
    const auto header = [code](size_t n) {
        return std::to_string(n) + "*" + std::to_string(code) + "*";
    };
    // The header counts towards the space and itself holds n, so n starts from the payload alone
    // and grows until both fit. In mode 32 a payload of 52020 bytes with code 61 starts at 1, but
    // 5 + 52020 exceeds 52021, so n becomes 2 and the blocks hold 52021 and 4 bytes.
    size_t n = payload.size() / capacity + 1;
    while (header(n).size() + payload.size() > n * capacity) ++n;
    const std::string frame = header(n) + payload;
    // In mode 16 at most one block goes out; what lies past 32021 bytes of the frame is not sent.
    const size_t end = m_linkMode == 16 ? std::min(frame.size(), capacity) : frame.size();
    int status = 0;
    // The frame holds at least its header, so one block is sent even for an empty payload and a
    // status of 0 means that something was taken.
    for (size_t at = 0; at < end; at += capacity) {
        status = sendBlock(code, frame.substr(at, std::min(end - at, capacity)), wait, base);
        if (status != 0) break;
    }
    return status;
}

// Sends until the peer takes the message, at most 120 times.
bool PlainPeer::postMessageToPeer(int code, const std::string& payload) {
    m_stopRequested = false;
    for (int tries = 1;;) {
        if (quitting()) {
            m_stopRequested = true;
            break;
        }
        // A retry starts over with the frame's first block, even when only a later one failed.
        if (sendFrame(code, payload, SendWait, m_portBase) == 0) break;
        if (++tries > SendTries) {
            note("timed out: Code: Send " + std::to_string(code));
            m_stopRequested = true;
            break;
        }
    }
    return !m_stopRequested;
}

// Waits for one block of a reply. The first part is handed on as "n*payload" so that
// receiveMessage can read the count; later parts are plain text. A damaged block returns at once,
// without counting as a failure and without setting m_stopRequested.
PlainPeer::Reply PlainPeer::receiveReplyPart(int code, int part) {
    Reply reply;
    m_stopRequested = false;
    for (int failures = 0;;) {
        if (quitting()) {
            m_stopRequested = true;
            break;
        }
        const Block block = receiveBlock(ReplyWait, m_portBase);
        if (block.status == 2) {
            reply.damaged = true;
            return reply;
        }
        // Test and Corrupt are let through besides the expected code: the first shows that the
        // peer went back to searching, the second that our order reached it damaged.
        const bool accepted =
            block.status == 0 &&
            (block.code == CodeTest || block.code == CodeCorrupt || block.code == code);
        if (!accepted) {
            // No window here, so there is no slow panel and nobody to stop
            // or continue; the counts are those of the documented wait.
            ++failures;
            if (failures >= ReceiveTries) {
                note("timed out: Code: response " + std::to_string(code));
                m_stopRequested = true;
                break;
            }
            // While searching, the wait is cut after six failures so that remoteRequest can send
            // the order again instead of sitting through 121 tries.
            if (failures >= SearchingReceiveTries && m_searching) {
                m_stopRequested = true;
                break;
            }
            continue;
        }
        reply.code = block.code;
        std::string payload = block.text;
        if (part == 1) {
            const Header header = readHeader(block.text);
            if (header.valid) {
                reply.code = header.code;
                payload = header.payload;
                reply.text = std::to_string(header.blocks) + "*" + payload;
            } else {
                // A block without a header counts as a complete message, so receiveMessage does
                // not wait for more parts.
                reply.text = "1*" + payload;
            }
        } else {
            reply.text = block.text;
        }
        // Corrupt from the peer is treated like a damaged reply, since both call for sending the
        // order again.
        if (reply.code == CodeCorrupt && payload == "Corrupt") reply.damaged = true;
        break;
    }
    reply.stopped = m_stopRequested;
    return reply;
}

PlainPeer::Reply PlainPeer::receiveMessage(int code) {
    Reply reply = receiveReplyPart(code, 1);
    if (reply.stopped || reply.damaged) return reply;
    // The star is sure to be there: a first part that was neither stopped nor damaged starts with
    // "n*". With n = 3 the loop fetches parts 2 and 3; with n = 1 it does not run.
    const size_t star = reply.text.find('*');
    const long n = numericValue(reply.text.substr(0, star));
    reply.text = reply.text.substr(star + 1);
    for (long part = 2; part <= n; ++part) {
        const Reply next = receiveReplyPart(code, static_cast<int>(part));
        reply.text += next.text;
        reply.stopped = next.stopped;
        reply.damaged = next.damaged;
        if (next.stopped || next.damaged) break;
    }
    return reply;
}

// An order and its reply: sent again when it was damaged on either side,
// and, while the search runs, when the reply wait gave up early.
PlainPeer::Reply PlainPeer::remoteRequest(int code, const std::string& payload) {
    for (;;) {
        Reply reply;
        // Preset so that leaving before any reply was awaited reports a stop.
        reply.stopped = true;
        if (quitting() || !postMessageToPeer(code, payload)) return reply;
        reply = receiveMessage(code + 1);
        if (quitting()) return reply;
        // During the search a missing reply only means another send. The loop then ends with a
        // reply, on quitting, or when postMessageToPeer gives up.
        if (m_searching && m_stopRequested) continue;
        if (m_stopRequested) return reply;
        if (reply.damaged) {
            // Takes one more block off the line and drops it, so that leftovers are not read as
            // the reply to the order sent next.
            receiveBlock(DrainWait, m_portBase);
            note("Corrupt packet - Resending " + std::to_string(code));
            continue;
        }
        return reply;
    }
}

// --- The connection search --------------------------------------------------

void PlainPeer::connectionSearch() {
    m_connected = false;
    m_asked = false;
    // Shortens the reply waits. On the asking side it ends after the handshake, on the listening
    // side only when order 34 arrives.
    m_searching = true;
    // One bit mask per port, emptied so that values seen in an earlier search do not count.
    m_seen.assign(m_portList.size(), 0);
    note("search: looking on ports 378, 278, 3BC");

    // The notices go out once at once, then every second until the port is found.
    notifySearching();
    // The list's size stands for "none found" and keeps the loop going round the ports. Seen
    // values add up over the passes, so a port need not show all four in one.
    size_t found = m_portList.size();
    for (size_t index = 0; found == m_portList.size(); index = (index + 1) % m_portList.size()) {
        const int32_t port = m_portList[index];
        writeData(port, 0);
        for (int value = 1; value <= 4; ++value) {
            writeData(port, value);
            letEventsRun();
            if (quitting()) return;
            record(index, readStatus(port));
            if (portFound(index)) {
                found = index;
                break;
            }
        }
    }
    m_noticesOn = false;
    m_portBase = m_portList[found];
    note("cable test: the peer's values 1 to 4 showed on port " + hex(m_portBase));

    // The settling second: 1 to 8 in turn, so that a peer still testing sees its values.
    const Clock::time_point settling = Clock::now();
    // value % 8 + 1 steps from 8 back to 1.
    for (int value = 1; Clock::now() - settling < SettlingSecond; value = value % 8 + 1) {
        if (quitting()) return;
        writeData(m_portBase, value);
        record(found, readStatus(m_portBase));
    }

    // The side whose peer has not raised its bit 4 yet runs the handshake.
    const bool first = (readStatus(m_portBase) & 0x80) != 0;
    if (first) {
        writeData(m_portBase, 16);
        m_asked = true;
        note("decided: this side asks (bit 4 raised for a second)");
        // Held for a second because the other side may reach its own decision later and must still
        // find the bit raised.
        busyWait(AnnounceWait);
    } else {
        note("decided: the other side asks (its bit 4 is up); listening");
    }
    if (quitting()) return;

    // FinishSearch: control bit 5 cleared, so that the data lines drive.
    if (m_portBase == CablePortBase) {
        uint8_t* control = m_end->controlRegister();
        __atomic_store_n(control,
                         static_cast<uint8_t>(__atomic_load_n(control, __ATOMIC_ACQUIRE) & ~32),
                         __ATOMIC_RELEASE);
    }
    if (first) {
        const Outcome outcome = runHandshake();
        // Only a Test in place of the reply leads to a new search. After a failed handshake this
        // side goes on listening, so the peer can still connect with orders of its own.
        if (outcome == Outcome::SearchAgain) {
            m_searchPending = true;
            return;
        }
        // The search window closes whatever the handshake brought.
        m_searching = false;
    }
    note("listening for orders");
}

// What runs while the cable test lets the window system work: the notice
// timer when it is due.
void PlainPeer::letEventsRun() {
    if (m_noticesOn && Clock::now() >= m_nextNotice) notifySearching();
    if (m_options.eventsTake.count() > 0) {
        std::this_thread::sleep_for(m_options.eventsTake);
    } else {
        std::this_thread::yield();
    }
}

void PlainPeer::notifySearching() {
    // Switched off while a round runs and back on at its end. The next round is counted from that
    // end, so slow sends do not make rounds follow each other without a pause.
    m_noticesOn = false;
    for (const int32_t port : m_portList) {
        if (quitting()) return;
        // The short wait only probes each port. Where the notice is taken, a second one follows
        // with a longer wait, and its result does not matter.
        if (sendFrame(CodeTest, "Test", NoticeWait, port) == 0) {
            note("Test notice taken on port " + hex(port));
            sendFrame(CodeTest, "Test", NoticeTakenWait, port);
        }
    }
    m_nextNotice = Clock::now() + NoticeInterval;
    m_noticesOn = true;
}

void PlainPeer::record(size_t port, uint8_t status) {
    // Status bits 3 to 6 carry the peer's data bits 0 to 3. A peer showing 5 gives 0xA8; shifted
    // by 3 and masked that is 5 again, and bit 5 of the port's mask is set.
    const int value = (status >> 3) & 0x0F;
    if (value >= 1 && value <= 8) m_seen[port] |= 1u << value;
}

bool PlainPeer::portFound(size_t port) const {
    // Bits 1 to 4 of the mask, one for each value the peer shows while it tests.
    constexpr uint32_t oneToFour = 0x1E;
    return (m_seen[port] & oneToFour) == oneToFour;
}

// Wait: the clock read in a loop, nothing else runs.
void PlainPeer::busyWait(std::chrono::milliseconds span) {
    const Clock::time_point end = Clock::now() + span;
    while (Clock::now() < end && !quitting()) std::this_thread::yield();
}

// Hello is answered with the peer's info, then Connected carries ours. m_connected is set only
// after the peer took that last message.
PlainPeer::Outcome PlainPeer::runHandshake() {
    note("handshake: Hello");
    const Reply reply = remoteRequest(CodeHello, " 32");
    if (reply.stopped) {
        note("handshake: Hello got no reply");
        return Outcome::Failed;
    }
    if (reply.code == CodeTest) {
        note("handshake: a Test came instead of the reply: the peer still searches");
        return Outcome::SearchAgain;
    }
    // Has to come before Connected is sent, because it may change m_linkMode and with it the block
    // size.
    takeConnectionInfo(reply.text);
    if (!postMessageToPeer(CodeConnected, m_options.connectionInfo)) {
        note("handshake: Connected was not taken");
        return Outcome::Failed;
    }
    ++m_handshakes;
    m_connected = true;
    note("connected: this side asked");
    return Outcome::Connected;
}

void PlainPeer::takeConnectionInfo(const std::string& info) {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_peerInfo = info;
    }
    std::vector<std::string> fields;
    for (size_t at = 0;;) {
        const size_t star = info.find('*', at);
        fields.push_back(
            info.substr(at, star == std::string::npos ? std::string::npos : star - at));
        if (star == std::string::npos) break;
        at = star + 1;
    }
    // Pads short info with empty fields, so that reading the second and third is valid even for an
    // empty text. A mode other than 16 or 32 leaves m_linkMode as it was.
    fields.resize(std::max<size_t>(fields.size(), 3));
    const long mode = numericValue(fields[1]);
    if (mode == 16 || mode == 32) m_linkMode = static_cast<int>(mode);
    note("the peer's info: version " + fields[0] + ", mode " + fields[1] + ", drives " + fields[2]);
}

// --- Normal work ------------------------------------------------------------

void PlainPeer::listenerTick() {
    m_stopRequested = false;
    const Order order = receiveOrder();
    if (order.damaged) {
        note("damaged order, code " + std::to_string(order.code));
        // Corrupt makes the sender repeat its order.
        if (order.code >= CodeHello) postMessageToPeer(CodeCorrupt, "Corrupt");
        return;
    }
    if (order.valid) dispatch(order);
}

PlainPeer::Order PlainPeer::receiveOrder() {
    Order order;
    for (long remaining = 0, first = 1;; first = 0) {
        const Block block = receiveBlock(OrderWait, m_portBase);
        if (block.status == 2) {
            // A damaged first block has no usable header, so the code of the block itself is
            // reported; later blocks keep the code from the header.
            if (first) order.code = block.code;
            order.damaged = true;
            return order;
        }
        // The usual outcome of a quiet tick: the order is neither valid nor damaged, and
        // listenerTick does nothing with it.
        if (block.status != 0 || block.code == 0) return order;
        std::string text = block.text;
        if (first) {
            const Header header = readHeader(text);
            if (!header.valid) return order;
            order.code = header.code;
            remaining = header.blocks;
            text = header.payload;
        }
        if (!isValidOrder(order.code, text)) {
            note("order " + std::to_string(order.code) + " dropped");
            return order;
        }
        order.text += text;
        // The count includes the current block: with 2 in the header the first block lowers it to
        // 1 and the second completes the order.
        if (remaining == 1) {
            order.valid = true;
            return order;
        }
        --remaining;
    }
}

void PlainPeer::dispatch(const Order& order) {
    switch (order.code) {
        case CodeTest:
            note("order 10 Test: the peer searches; searching again");
            // Only marks the search; run() starts it on its next round, once this tick has
            // returned.
            m_searchPending = true;
            break;
        case CodeHello:
            // isValidOrder let only 16 or 32 through. The mode is set before replying, so the
            // reply already uses its block size.
            m_linkMode = static_cast<int>(numericValue(order.text));
            note("order 32 Hello: replying with this side's info");
            postMessageToPeer(CodeHello + 1, m_options.connectionInfo);
            break;
        case CodeConnected:
            takeConnectionInfo(order.text);
            m_searching = false;
            ++m_handshakes;
            m_connected = true;
            note("order 34 Connected: connected, the other side asked");
            break;
        case CodeTime:
            postMessageToPeer(CodeTime + 1, timeInfo());
            break;
        case CodeCloseFile:
        case CodeOpenForWrite:
        case CodeWriteBlock:
        case CodeOpenForRead:
        case CodeReadBlock:
            // Without a directory for drive C the transfer orders are logged as ignored and the
            // peer gets no reply.
            if (!m_options.driveC.empty()) {
                serveTransfer(order);
                break;
            }
            [[fallthrough]];
        default:
            note("order " + std::to_string(order.code) + " ignored");
            break;
    }
}

// --- The transfer orders ----------------------------------------------------

std::string PlainPeer::nativeOf(const std::string& path) const {
    std::string native = m_options.driveC;
    // Starts after the letter and colon: with driveC "/tmp/c", "C:\dir\a.txt" becomes
    // "/tmp/c/dir/a.txt".
    for (size_t i = 2; i < path.size(); ++i) native += path[i] == '\\' ? '/' : path[i];
    return native;
}

void PlainPeer::closeTransferFile() {
    if (m_transferFd >= 0) ::close(m_transferFd);
    // The -1 marks "no file", so closing twice does no harm. One file is open at a time, which is
    // why both open orders call this first.
    m_transferFd = -1;
}

// Drive C only; the error numbers are those of the calls that failed, as
// the documented program's are (2 not found, 5 access denied, 30 read fault).
void PlainPeer::serveTransfer(const Order& order) {
    const std::string& text = order.text;
    const size_t star = text.find('*');
    // For a write block only the position is logged, since the rest is file data.
    note("order " + std::to_string(order.code) + " " +
         (order.code == CodeWriteBlock ? text.substr(0, star) : text.substr(0, 80)));
    switch (order.code) {
        case CodeCloseFile:
            closeTransferFile();
            break;
        case CodeOpenForWrite: {
            closeTransferFile();
            const std::string path = text.substr(0, star);
            m_transferSize = static_cast<uint64_t>(numericValue(text.substr(star + 1)));
            m_transferFd = ::open(nativeOf(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // The reply is the path's drive letter and the error number, "C 0" or "C 5"; any
            // failure to open counts as 5.
            postMessageToPeer(CodeOpenForWrite + 1,
                              std::string(1, path[0]) + plain(m_transferFd < 0 ? 5 : 0));
            break;
        }
        case CodeWriteBlock: {
            const auto position = static_cast<off_t>(numericValue(text.substr(0, star)));
            const std::string data = text.substr(star + 1);
            int error = 6;  // no open file
            if (m_transferFd >= 0) {
                const bool written = ::pwrite(m_transferFd, data.data(), data.size(), position) ==
                                     static_cast<ssize_t>(data.size());
                error = written ? 0 : 29;
                // The file closes itself at the size announced on opening: with 60000 bytes, the
                // block at 52000 holding 8000 reaches the end. A short write counts as failed and
                // closes it too.
                if (!written || static_cast<uint64_t>(position) + data.size() >= m_transferSize)
                    closeTransferFile();
            }
            postMessageToPeer(CodeWriteBlock + 1, "C" + plain(error));
            break;
        }
        case CodeOpenForRead: {
            closeTransferFile();
            m_transferFd = ::open(nativeOf(text).c_str(), O_RDONLY);
            struct stat st {};
            if (m_transferFd < 0 || ::fstat(m_transferFd, &st) != 0) {
                closeTransferFile();
                postMessageToPeer(CodeOpenForRead + 1, std::string(1, text[0]) + plain(2));
                break;
            }
            m_transferSize = static_cast<uint64_t>(st.st_size);
            // A file of 1234 bytes is answered with "C 0* 1234*32*" and its times; the blanks come
            // from plain().
            postMessageToPeer(CodeOpenForRead + 1, std::string(1, text[0]) + plain(0) + "*" +
                                                       plain(st.st_size) + "*" +
                                                       attributeText32(st));
            break;
        }
        case CodeReadBlock: {
            const auto position = static_cast<uint64_t>(numericValue(text));
            // From this position on, read orders get no reply at all, which leaves the other side
            // waiting.
            if (position >= m_options.silentFrom) break;
            std::string data;
            // The test against the size keeps the unsigned subtraction below from wrapping.
            // Without an open file, or past its end, the reply goes out empty.
            if (m_transferFd >= 0 && position <= m_transferSize) {
                data.resize(std::min<uint64_t>(DataBlock32, m_transferSize - position));
                const ssize_t n =
                    ::pread(m_transferFd, data.data(), data.size(), static_cast<off_t>(position));
                // pread may deliver less than asked, so the text shrinks to what was read.
                data.resize(n < 0 ? 0 : static_cast<size_t>(n));
                if (n < 0 || position + data.size() >= m_transferSize) closeTransferFile();
            }
            postMessageToPeer(CodeReadBlock + 1, data);
            break;
        }
        default:
            break;
    }
}

void PlainPeer::serveTimeRequest() {
    note("asking the peer for its time (72)");
    const Reply reply = remoteRequest(CodeTime, "SystemTimeInfo");
    // The code is compared because a Test may come in place of the answer and must not pass for a
    // time.
    const bool answered = !reply.stopped && !reply.damaged && reply.code == CodeTime + 1;
    note(answered ? "reply 73: " + reply.text : "no reply to 72");
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Cleared, or run() would ask again on its next round. m_timeAnswered is set after a
        // failure as well, so that askTime returns without using up its limit.
        m_timeAsked = false;
        m_timeAnswered = true;
        if (answered) m_timeReply = reply.text;
    }
    m_wake.notify_all();
}

}  // namespace tandrel::test
