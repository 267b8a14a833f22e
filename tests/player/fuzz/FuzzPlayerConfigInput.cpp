// One fuzz input for config.ini: loaded from a file, the player's keys read as the player reads
// them, a key set and the file written over and read again.
#include <cstdio>
#include <string>

#include "platform/LogStartupOptions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "player/startup/PlayerConfig.h"
#include "player/startup/PlayerOptions.h"
#include "tests/platform/fuzz/FuzzInputFile.h"
#include "tests/player/fuzz/PlayerFuzzSteps.h"

namespace {

// The values read are thrown away; only the reading and converting matter. It runs on the loaded
// file and again on the rewritten one.
void ReadPlayerKeys(const PlayerConfig& config) {
    wxString value;
    int32_t number = 0;
    bool flag = false;
    for (const char16_t* key : {u"FILE", u"LANGUAGE", u"CRASHPROGRAM"})
        config.Get(key, value);
    // The text is converted only if the key was found, because value is shared by all the keys and
    // may hold something else.
    if (config.Get(u"LOGLEVEL", value)) LogLevelFromName(value, number);
    TResolutionOption mode = TResolutionOption::None;
    int32_t width = 0, height = 0;
    if (config.Get(u"RESOLUTION", value)) ParseResolution(value, mode, width, height);
    for (const char16_t* key : {u"FULLSCREEN", u"TEXTURECOMPRESSION"})
        config.GetBool(key, flag);
    for (const char16_t* key :
         {u"MUSICVOLUME", u"SOUNDVOLUME", u"SPEECHVOLUME", u"MOVIEVOLUME", u"GLOBALVOLUME"})
        if (config.Get(key, value)) value.ToInt(number, 10);
}

} // namespace

void FuzzPlayerConfigInput(const uint8_t* data, size_t size) {
    // Built once and used for every input, so each call must remove its file at the end.
    static const std::string path = FuzzInputPath("config.ini");
    if (!WriteFuzzInput(path, data, size)) return;
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    const wxString enginePath = FromOsPath(path);
    PlayerConfig config;
    if (config.Load(enginePath)) {
        ReadPlayerKeys(config);
        // Gives Write a key to store even if the input held none.
        config.Set(u"RESOLUTION", u"640x480");
        if (config.Write(enginePath)) {
            PlayerConfig again;
            again.Load(enginePath);
            ReadPlayerKeys(again);
        }
    }
    SetLogLevel(level);
    std::remove(path.c_str());
    // The backup name is removed whether or not one was made; std::remove just fails on a missing
    // file, and its result is ignored.
    std::remove((path + ".bak").c_str());
}
