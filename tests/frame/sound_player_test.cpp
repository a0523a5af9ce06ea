/*
 * Checks that a sound goes to the first command-line player found and that nothing starts without
 * a player or a sound. Small shell scripts stand in for the players and record their argument in a
 * file, which the tests wait for because the player runs as a separate process. The fixture
 * replaces PATH, so players installed on the machine cannot be picked.
 */
#include "app/frame/sound_player.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QThread>

#include "app/core/app_state.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

// Players that write down what they were asked to play, alone on PATH.
class SoundPlayerTest : public ::testing::Test, protected test::TempTree {
  protected:
    SoundPlayerTest() : m_path(qgetenv("PATH")) {
        folder("bin");
        qputenv("PATH", path("bin").c_str());
        file("Tandrel.Wav", "RIFF");
    }
    ~SoundPlayerTest() override { qputenv("PATH", m_path); }

    // PATH holds nothing but the players, so mv is named in full.
    void player(const std::string& name) const {
        // The record is written under another name and then renamed, so a waiting test never sees
        // it half written.
        file("bin/" + name,
             "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.new\" && /bin/mv \"$0.new\" \"$0.played\"\n");
        ::chmod(path("bin/" + name).c_str(), 0755);
    }
    // What `name` played, once it has.
    std::string played(const std::string& name) const {
        // The deadline ends the wait if the player never runs; the comparison in the test then
        // fails.
        QDeadlineTimer deadline(30000);
        while (!exists("bin/" + name + ".played") && !deadline.hasExpired()) QThread::msleep(10);
        return contents("bin/" + name + ".played");
    }
    QString sound() const { return QString::fromStdString(path("Tandrel.Wav")); }

  private:
    QByteArray m_path;
};

TEST_F(SoundPlayerTest, TheFirstPlayerFoundPlaysTheSound) {
    const struct {
        std::vector<std::string> installed;
        std::string expected;
    } cases[] = {
        {{"paplay", "pw-play", "aplay"}, "paplay"},
        {{"pw-play", "aplay"}, "pw-play"},
        {{"aplay"}, "aplay"},
    };
    for (const auto& c : cases) {
        // Clears the players and records of the previous row, which could otherwise be found in
        // place of the new ones.
        QDir(QString::fromStdString(path("bin"))).removeRecursively();
        folder("bin");
        for (const auto& name : c.installed) player(name);
        ASSERT_TRUE(playSoundFile(sound())) << c.expected;
        EXPECT_EQ(played(c.expected), path("Tandrel.Wav")) << c.expected;
    }
}

TEST_F(SoundPlayerTest, WithoutAPlayerOrASoundNothingIsPlayed) {
    EXPECT_FALSE(playSoundFile(sound()));
    // With a player present, the next two refusals can only come from the sound itself.
    player("aplay");
    EXPECT_FALSE(playSoundFile(QString::fromStdString(path("Missing.Wav"))));
    EXPECT_FALSE(playSoundFile(QString()));
}

TEST_F(SoundPlayerTest, TheProgramSoundIsFoundInTheProgramFolder) {
    AppState state;
    state.programFolder = QString::fromStdString(root());
    // Once the fixture's Tandrel.Wav is removed, only the upper-case name is left, so the lookup
    // has to ignore case and return the name as it is on disk.
    file("TANDREL.WAV", "RIFF");
    ::unlink(path("Tandrel.Wav").c_str());
    EXPECT_EQ(programSoundPath(state, QStringLiteral("Tandrel.Wav")),
              QString::fromStdString(path("TANDREL.WAV")));
}

}  // namespace
}  // namespace tandrel
