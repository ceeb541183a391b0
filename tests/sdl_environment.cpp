// Every test process starts as the program does: SDL's video subsystem (with
// SDL_VIDEODRIVER=dummy, set by CTest and here as a fallback, it needs no
// display) and broken pipes ignored for the engines. Game records that a
// test does not direct elsewhere go to a private directory, never into the
// user's home.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/duplexpipe.h"

namespace {

class SdlEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ignoreBrokenPipes();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        std::string pattern = (std::filesystem::temp_directory_path() / "vorel-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataHome = pattern;
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_Quit();
        std::filesystem::remove_all(dataHome);
    }

private:
    std::string dataHome;
};

const testing::Environment* const sdl = testing::AddGlobalTestEnvironment(new SdlEnvironment);

}  // namespace
