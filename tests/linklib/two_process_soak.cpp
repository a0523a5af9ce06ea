// Two processes on one cable file exchange blocks of random sizes in both
// directions through the exported routines' path. After a failed block both
// quiet their line and meet on a pipe, as the layers above would resynchronise.

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "block_status.h"
#include "fake_line.h"
#include "port_paths.h"

namespace tandrel::test {
namespace {

struct PlannedBlock {
    bool parentSends;
    int32_t code;
    std::string text;
};

// Both processes derive the same blocks from the seed: the shortest and the
// longest first, then sizes spread evenly over orders of magnitude.
PlannedBlock plannedBlock(uint64_t seed, int index) {
    std::mt19937_64 random(seed * 1000003u + static_cast<uint64_t>(index));
    PlannedBlock block;
    block.parentSends = random() % 2 == 0;
    block.code = static_cast<int32_t>(1 + random() % 255);
    size_t length = index == 0 ? 1 : index == 1 ? MaxBlockLength : 0;
    if (length == 0) {
        const double exponent =
            std::uniform_real_distribution<double>(0, std::log(52021.0))(random);
        length =
            std::min<size_t>(MaxBlockLength, std::max<size_t>(1, std::lround(std::exp(exponent))));
    }
    block.text.resize(length);
    for (char& c : block.text) c = static_cast<char>(random());
    return block;
}

struct Tally {
    int blocks = 0;
    int received[4] = {};
    int sent[4] = {};
    int passedDamaged = 0;  // status 0 with other code, length or bytes than sent
    int other = 0;          // a status outside 0 to 3
    bool peerLost = false;
};

struct Side {
    bool parent;
    int32_t port;
    int toPeer;
    int fromPeer;
};

bool trade(const Side& side, const char (&mine)[2], char (&theirs)[2]) {
    return write(side.toPeer, mine, 2) == 2 && read(side.fromPeer, theirs, 2) == 2;
}

void runSide(const Side& side, uint64_t seed, int blocks, int32_t timeout, Tally& tally) {
    const PortPaths paths = systemPaths();
    std::string area(MaxBlockLength, '\0');
    for (int i = 0; i < blocks; ++i) {
        const PlannedBlock block = plannedBlock(seed, i);
        const bool sending = block.parentSends == side.parent;
        const auto length = static_cast<int32_t>(block.text.size());
        char mine[2] = {0, 0};
        if (sending) {
            int16_t status = -1;
            sendBlock32(paths, block.code, length, block.text.data(), -1, timeout, side.port,
                        &status);
            mine[0] = static_cast<char>(status);
        } else {
            int32_t code = -1, got = -1, status = -1;
            receiveBlock32(paths, &code, &got, area.data(), -1, timeout, side.port, &status);
            mine[0] = static_cast<char>(status);
            mine[1] =
                static_cast<char>(status == StatusOk && (code != block.code || got != length ||
                                                         std::memcmp(area.data(), block.text.data(),
                                                                     block.text.size()) != 0));
        }
        char theirs[2];
        if (!trade(side, mine, theirs)) {
            tally.peerLost = true;
            return;
        }
        const char* senderSays = sending ? mine : theirs;
        const char* receiverSays = sending ? theirs : mine;
        ++tally.blocks;
        for (const char s : {senderSays[0], receiverSays[0]}) {
            if (s < 0 || s > 3) ++tally.other;
        }
        if (senderSays[0] >= 0 && senderSays[0] <= 3)
            ++tally.sent[static_cast<unsigned char>(senderSays[0])];
        if (receiverSays[0] >= 0 && receiverSays[0] <= 3)
            ++tally.received[static_cast<unsigned char>(receiverSays[0])];
        tally.passedDamaged += receiverSays[1];
        if (mine[0] != StatusOk || theirs[0] != StatusOk) {
            out32(paths, side.port, 0, -1);
            const char quiet[2] = {'q', 'q'};
            if (!trade(side, quiet, theirs)) {
                tally.peerLost = true;
                return;
            }
        }
    }
}

// Runs the exchange in this process (end A, at `ours`) and a child (end B,
// at `theirs`). Ends stay attached for the life of a process, so every
// soak in one process needs addresses of its own.
Tally soak(const std::string& faults, uint64_t seed, int blocks, int32_t timeout, int32_t ours,
           int32_t theirs) {
    TemporaryFolder folder;
    const std::string cable = folder.file("cable");
    char map[512];
    std::snprintf(map, sizeof map, "%X=cable:%s#A,%X=cable:%s#B", static_cast<unsigned>(ours),
                  cable.c_str(), static_cast<unsigned>(theirs), cable.c_str());
    setenv("TDLINK_PORTS", map, 1);
    if (faults.empty()) {
        unsetenv("TDLINK_FAULTS");
    } else {
        setenv("TDLINK_FAULTS", faults.c_str(), 1);
    }
    int down[2], up[2];
    Tally tally;
    if (pipe(down) != 0 || pipe(up) != 0) {
        tally.peerLost = true;
        return tally;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(down[1]);
        close(up[0]);
        Tally ignored;
        runSide({false, theirs, up[1], down[0]}, seed, blocks, timeout, ignored);
        _exit(ignored.peerLost ? 1 : 0);
    }
    close(down[0]);
    close(up[1]);
    runSide({true, ours, down[1], up[0]}, seed, blocks, timeout, tally);
    close(down[1]);
    close(up[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) tally.peerLost = true;
    unsetenv("TDLINK_FAULTS");
    return tally;
}

void print(const char* title, const Tally& t) {
    std::printf(
        "%s: %d blocks; receiver status 0/1/2/3: %d/%d/%d/%d; sender status 0/1/2/3: "
        "%d/%d/%d/%d; damaged blocks that passed their checksum: %d\n",
        title, t.blocks, t.received[0], t.received[1], t.received[2], t.received[3], t.sent[0],
        t.sent[1], t.sent[2], t.sent[3], t.passedDamaged);
}

TEST(Soak, ThousandsOfBlocksBothWaysArriveIntact) {
    const int blocks = 2000;
    const Tally t = soak("", 11, blocks, 18, 0x378, 0x278);
    print("clean cable", t);
    ASSERT_FALSE(t.peerLost);
    EXPECT_EQ(t.blocks, blocks);
    EXPECT_EQ(t.received[StatusOk], blocks);
    EXPECT_EQ(t.sent[StatusOk], blocks);
    EXPECT_EQ(t.passedDamaged, 0);
}

// Flipped bits and stalled lines must come back as failed blocks; the only
// way through is a damage the 16-bit sum cannot see (or the unprotected
// code field), which is counted, not ruled out.
TEST(Soak, FaultyCableFailsBlocksAndRecovers) {
    const int blocks = 600;
    const Tally t =
        soak("flip=0.00002,stall=0.000002,hold=250,seed=7", 23, blocks, 1, 0x3BC, 0x2BC);
    print("faulty cable", t);
    ASSERT_FALSE(t.peerLost);
    EXPECT_EQ(t.blocks, blocks);
    EXPECT_EQ(t.other, 0);
    EXPECT_GT(t.received[StatusOk], blocks / 2);
    EXPECT_GT(blocks - t.received[StatusOk], 0) << "no fault was injected";
}

}  // namespace
}  // namespace tandrel::test
