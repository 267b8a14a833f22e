// One fuzz input for the player's command line, read and its problems logged.
#include <string>
#include <vector>

#include "platform/MessageLog.h"
#include "player/startup/PlayerOptions.h"
#include "tests/player/fuzz/PlayerFuzzSteps.h"

void FuzzCommandLineInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"qelplayer"};
    // The first argument is opened before any byte is read, so no byte lands in the program's
    // name: the bytes a, 0, b give "a" and "b", and empty input gives one empty argument.
    words.emplace_back();
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back().push_back(char(data[i]));
    }
    // Filled only once words is complete, since a growing words could move the strings these
    // pointers lead into.
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    const PlayerOptions options = ParsePlayerOptions(int(argv.size()), argv.data());
    LogPlayerOptionProblems(options);
    SetLogLevel(level);
}
