#pragma once
// A plain peer for the two-copy tests: the other party on a virtual cable,
// doing exactly what the documented protocol describes and nothing more.
// None of this program's own refinements are in it: no pause before a
// send, no quiet line after a failed block, no check of the line before a
// receive, no longer stay on a port where something shows, no early end of
// the one-second announcement, no second decision after two announcements
// at once, no waiting side that asks by itself. A test that connects our
// program with it shows that ours works with any peer that follows the
// documentation.
//
// It runs on a thread of its own, holding one end of the cable file on port
// 378; ports 278 and 3BC have no device (status reads 0xFF, writes are
// ignored). Its blocks go through the port library's own send and receive
// workers, so the nibble handshake is the library's. What it does:
// - the connection search: a Test notice on every port at the start and
//   every second; the cable test (0, then 1 to 4 on each port in turn, the
//   status read after each value) until the peer's values 1 to 4 have all
//   shown on one port; the settling second (1 to 8 in turn); the decision
//   (bit 4 raised and a busy second when the peer's bit 4 is still low);
//   then, on the deciding side, the handshake 32 / 33 / 34, and on the
//   other side the order listener, which waits for the peer's 34;
// - the order listener: every 50 ms one receive with wait 4; Test starts
//   the search again, Hello is answered with the connection info, Connected
//   ends the handshake, Time is answered, a damaged order from code 32 up
//   gets Corrupt, anything else is ignored; with a drive C given, the
//   transfer orders 58, 60, 64, 66 and 6 are served on it as well (32-mode
//   only: 0-based positions, blocks of 52000 bytes);
// - stop(): the closing line (24, then 0) and the end let go.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ports/cable_end.h"
#include "ports/cable_port.h"

namespace tandrel::test {

class PlainPeer {
  public:
    struct Options {
        std::string cablePath;  // the cable file
        cable::End end = cable::End::Any;
        // Sent in reply 33 and in message 34: version, mode, drives.
        std::string connectionInfo = "5.04*32*C5*C5*0*";
        // How long the window system takes each time the cable test lets
        // it run: nothing on an idle fast PC, milliseconds on a busy or
        // slow one. The documented test reads the status right after.
        std::chrono::microseconds eventsTake{0};
        // The folder of its drive C for the transfer orders; none: they are
        // ignored like any other order it does not know.
        std::string driveC;
        // A ReadBlock at or past this position goes unanswered, as if the
        // cable were pulled there.
        uint64_t silentFrom = UINT64_MAX;
    };

    explicit PlainPeer(Options options);
    // Stops as stop() does when still running.
    ~PlainPeer();
    PlainPeer(const PlainPeer&) = delete;
    PlainPeer& operator=(const PlainPeer&) = delete;

    // Attaches the cable end and starts the search on the peer's thread;
    // false, with the reason in `error`, when the end cannot be had.
    bool start(std::string& error);
    // The documented shutdown on the peer's thread, which then ends; the
    // cable end is let go.
    void stop();

    // Normal work with a peer: the handshake of the last search is done.
    bool connected() const { return m_connected; }
    // This side decided to run the handshake in its last search.
    bool asked() const { return m_asked; }
    // Handshakes completed since start(): as the asking side (34 sent) or
    // as the asked side (34 received).
    int handshakes() const { return m_handshakes; }
    // What happened, one event a line, with the milliseconds since start().
    std::string log() const;
    // The connection info the peer sent last (reply 33 or message 34).
    std::string peerInfo() const;

    // Asks the peer for its time (order 72) as a user command would, between
    // two ticks of the listener; the reply's text, or nothing when the
    // request failed or took longer than `limit`.
    std::optional<std::string> askTime(std::chrono::milliseconds limit);

  private:
    struct Reply {
        int code = 0;
        std::string text;
        bool damaged = false;
        bool stopped = false;
    };
    struct Order {
        int code = 0;
        std::string text;
        bool damaged = false;
        bool valid = false;
    };
    enum class Outcome { Connected, Failed, SearchAgain };

    void run();
    void note(const std::string& event);
    bool quitting() const { return m_quit; }

    // Registers and blocks on a port address of the port list.
    uint8_t readStatus(int32_t base);
    void writeData(int32_t base, int value);
    int sendBlock(int code, const std::string& text, int wait, int32_t base);
    struct Block {
        int code = 0;
        int status = 0;
        std::string text;
    };
    Block receiveBlock(int wait, int32_t base);

    // The message link.
    int sendFrame(int code, const std::string& payload, int wait, int32_t base);
    bool postMessageToPeer(int code, const std::string& payload);
    Reply receiveReplyPart(int code, int part);
    Reply receiveMessage(int code);
    Reply remoteRequest(int code, const std::string& payload);

    // The connection search.
    void connectionSearch();
    void letEventsRun();
    void notifySearching();
    void record(size_t port, uint8_t status);
    bool portFound(size_t port) const;
    void busyWait(std::chrono::milliseconds span);
    Outcome runHandshake();
    void takeConnectionInfo(const std::string& info);

    // Normal work.
    void listenerTick();
    Order receiveOrder();
    void dispatch(const Order& order);
    void serveTimeRequest();
    // The transfer orders, on drive C.
    void serveTransfer(const Order& order);
    std::string nativeOf(const std::string& path) const;
    void closeTransferFile();
    void idle(std::chrono::milliseconds span);

    Options m_options;
    std::unique_ptr<CableEnd> m_end;
    std::unique_ptr<CablePort> m_cable;
    std::thread m_thread;
    std::chrono::steady_clock::time_point m_started;

    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_asked{false};
    std::atomic<int> m_handshakes{0};

    // The peer thread's own state, as the documented program keeps it.
    std::vector<int32_t> m_portList{0x378, 0x278, 0x3BC};
    int32_t m_portBase = 0x378;
    int m_linkMode = 0;
    bool m_searching = false;      // SearchingForPeer
    bool m_stopRequested = false;  // StopRequested
    bool m_searchPending = false;  // a Test asked for a new search
    std::vector<uint32_t> m_seen;  // per port: bit v for each value v seen
    std::chrono::steady_clock::time_point m_nextNotice;
    bool m_noticesOn = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::string> m_log;
    bool m_timeAsked = false;
    bool m_timeAnswered = false;  // the request is over, with a reply or without
    std::optional<std::string> m_timeReply;
    std::string m_peerInfo;

    // The transfer file, as the documented program keeps one.
    int m_transferFd = -1;
    uint64_t m_transferSize = 0;
};

}  // namespace tandrel::test
