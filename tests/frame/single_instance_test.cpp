#include "app/frame/single_instance.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "core/gone_process.h"

namespace tandrel {
namespace {

// Another copy, in a process of its own, holding `folder` until told to end.
class OtherInstance {
  public:
    explicit OtherInstance(const QString& folder) {
        if (::pipe(m_ready) != 0 || ::pipe(m_end) != 0) ADD_FAILURE() << "no pipe";
        m_child = ::fork();
        if (m_child == 0) {
            SingleInstance instance(folder);
            const char claimed = instance.claim() ? 'y' : 'n';
            (void)::write(m_ready[1], &claimed, 1);
            char end;
            (void)::read(m_end[0], &end, 1);
            instance.release();
            ::_exit(0);
        }
        char claimed = 0;
        if (::read(m_ready[0], &claimed, 1) != 1 || claimed != 'y') ADD_FAILURE() << "no claim";
    }
    // Ends the other instance, which gives the folder up.
    void end() {
        if (m_child <= 0) return;
        (void)::write(m_end[1], "x", 1);
        ::waitpid(m_child, nullptr, 0);
        m_child = 0;
    }
    ~OtherInstance() {
        end();
        for (int fd : {m_ready[0], m_ready[1], m_end[0], m_end[1]}) ::close(fd);
    }

  private:
    int m_ready[2] = {-1, -1};
    int m_end[2] = {-1, -1};
    pid_t m_child = 0;
};

TEST(SingleInstanceTest, ASecondInstanceInTheSameFolderIsRefused) {
    QTemporaryDir folder;
    OtherInstance first(folder.path());
    SingleInstance second(folder.path());
    EXPECT_FALSE(second.claim());
    first.end();
    EXPECT_TRUE(second.claim());
    EXPECT_TRUE(second.claim());  // asking again while holding it
}

TEST(SingleInstanceTest, InstancesInTwoFoldersAreTwoPCs) {
    QTemporaryDir one;
    QTemporaryDir two;
    OtherInstance first(one.path());
    SingleInstance second(two.path());
    EXPECT_TRUE(second.claim());
}

TEST(SingleInstanceTest, AKilledInstanceDoesNotKeepTheFolder) {
    QTemporaryDir folder;
    test::killedProcess([&] {
        // Left to the kill: a killed instance does not give the folder up.
        auto* instance = new SingleInstance(folder.path());
        if (!instance->claim()) ::_exit(1);
    });
    SingleInstance next(folder.path());
    EXPECT_TRUE(next.claim());
}

TEST(SingleInstanceTest, TheFolderIsFreeAgainAfterRelease) {
    QTemporaryDir folder;
    {
        SingleInstance first(folder.path());
        ASSERT_TRUE(first.claim());
        first.release();
        OtherInstance other(folder.path());  // fails the test unless it could claim
    }
    SingleInstance last(folder.path());
    EXPECT_TRUE(last.claim());
}

}  // namespace
}  // namespace tandrel
