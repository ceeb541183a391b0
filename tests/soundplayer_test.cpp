// The game's sounds through SDL's disk audio driver, which writes what is
// played to a file: a sound played is heard, nothing is opened while the
// sounds are off, and no device or no file means silence, never a stop.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "enginetesting.h"
#include "sound/soundplayer.h"

namespace {

// The bytes of the file that are not zero: 16-bit silence is all zeros.
size_t loud(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    size_t n = 0;
    for (std::istreambuf_iterator<char> c(in), end; c != end; ++c) n += *c != 0;
    return n;
}

struct Driver {
    explicit Driver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~Driver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SoundPlayerTest, EachSoundIsHeardAndOffIsSilent) {
    TempDir dir;
    const Driver disk("disk");
    for (int s = 0; s < SoundPlayer::SOUNDS; ++s) {
        const std::string out = dir.path + "/" + SoundPlayer::fileName(SoundPlayer::Sound(s)) + ".raw";
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        SoundPlayer player(VOREL_BUILD_DIR "/sounds");
        player.play(SoundPlayer::Sound(s));  // off: nothing opened
        EXPECT_FALSE(player.deviceOpen());
        testing::internal::CaptureStderr();
        player.setOn(true);
        ASSERT_TRUE(player.deviceOpen());
        player.play(SoundPlayer::Sound(s));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        player.setOn(false);
        testing::internal::GetCapturedStderr();  // the disk driver's own note
        EXPECT_GT(loud(out), 1000u) << SoundPlayer::fileName(SoundPlayer::Sound(s));
    }
    unsetenv("SDL_DISKAUDIOFILE");
}

TEST(SoundPlayerTest, NoDeviceOrNoFilesIsSilence) {
    TempDir dir;
    {
        const Driver none("no-such-driver");
        SoundPlayer player(VOREL_BUILD_DIR "/sounds");
        testing::internal::CaptureStderr();
        player.setOn(true);
        player.play(SoundPlayer::STONE);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no device is no fault of the user's";
        EXPECT_FALSE(player.deviceOpen());
    }
    const Driver disk("disk");
    const std::string out = dir.path + "/none.raw";
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    SoundPlayer player(dir.path + "/nowhere");
    testing::internal::CaptureStderr();
    player.setOn(true);
    player.play(SoundPlayer::STONE);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    player.setOn(false);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("vorel: cannot read the sound \"" + dir.path + "/nowhere/stone.wav\": "), std::string::npos) << said;
    EXPECT_NE(said.find("; it stays silent\n"), std::string::npos) << said;
    EXPECT_EQ(loud(out), 0u);
    unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
