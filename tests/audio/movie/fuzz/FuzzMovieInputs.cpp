#include "tests/audio/movie/fuzz/FuzzMovieInputs.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/movie/MoviePlayer.h"
#include "audio/movie/PlainTextFromAss.h"
#include "platform/MessageLog.h"

void FuzzMovieOpenInput(const uint8_t* data, size_t size) {
    // The player reads files: the input goes through one of this process's own.
    const std::string path = "/tmp/qel-fuzz-movie-" + std::to_string(getpid()) + ".mkv";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    {
        MoviePlayer player;
        MovieOpenRequest request;
        request.path = Utf8ToWxString(path);
        request.subtitleLanguage = u"eng";
        if (player.Init(false) && player.Open(request))
            for (int round = 0; round < 8 && player.Update(); ++round) {
            }
        player.Close();
    }
    SetLogLevel(level);
    std::remove(path.c_str());
}

void FuzzSubtitleTextInput(const uint8_t* data, size_t size) {
    const std::string event(reinterpret_cast<const char*>(data), size);
    // Every character of the text comes from one of the event's, or from an escape of two.
    if (PlainTextFromAss(event).size() > size) std::abort();
}
