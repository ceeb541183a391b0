// Every test process starts as the program does: SDL's video subsystem (with
// SDL_VIDEODRIVER=dummy, set by CTest and here as a fallback, it needs no
// display) and broken pipes ignored for the engines.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/duplexpipe.h"

namespace {

class SdlEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ignoreBrokenPipes();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};

const testing::Environment* const sdl = testing::AddGlobalTestEnvironment(new SdlEnvironment);

}  // namespace
