// Controller mapping files: read from each folder that has one, in order; folders without one
// are skipped.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <fstream>

#include "player/input/ControllerMappings.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

TEST(ControllerMappingsTest, EachFoldersFileAddsItsMappings) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    TempFolder program, game, empty;
    // Two pads unknown to SDL's own list; the game's file names a third.
    std::ofstream(program.Os("gamecontrollerdb.txt"))
        << "# comment\n"
           "03000000aaaa00000100000000000000,Quelvarine Test Pad A,a:b0,b:b1,x:b2,y:b3,platform:Linux,\n"
           "03000000aaaa00000200000000000000,Quelvarine Test Pad B,a:b0,b:b1,platform:Linux,\n";
    std::ofstream(game.Os("gamecontrollerdb.txt"))
        << "03000000aaaa00000300000000000000,Quelvarine Test Pad C,a:b0,platform:Linux,\n";
    const auto folder = [](const TempFolder& f) { return f.Engine() + u"\\"; };
    LogRecorder log(LOG_INFO);
    EXPECT_EQ(LoadControllerMappings({folder(program), folder(empty), folder(game)}), 3);
    EXPECT_EQ(log.Lines().size(), 2u);
    char* mapping =
        SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString("03000000aaaa00000300000000000000"));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Quelvarine Test Pad C"), std::string::npos);
    SDL_free(mapping);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace
