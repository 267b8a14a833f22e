// One fuzz input for the controller mapping file, read through SDL into a game-controller
// subsystem started for it (stopping it drops the mappings again).
#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "player/input/ControllerMappings.h"
#include "tests/platform/fuzz/FuzzInputFile.h"
#include "tests/player/fuzz/PlayerFuzzSteps.h"

void FuzzControllerMappingsInput(const uint8_t* data, size_t size) {
    static const std::string folder = FuzzInputPath("pads");
    const std::string path = folder + "/gamecontrollerdb.txt";
    mkdir(folder.c_str(), 0700);
    if (!WriteFuzzInput(path, data, size)) return;
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        LoadControllerMappings({FromOsPath(folder) + u"\\"});
        for (int i = 0, count = SDL_GameControllerNumMappings(); i < count && i < 64; ++i)
            SDL_free(SDL_GameControllerMappingForIndex(i));
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    SetLogLevel(level);
    std::remove(path.c_str());
    std::remove(folder.c_str());
}
