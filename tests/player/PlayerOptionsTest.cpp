/*
 * Feeds command lines to the player's option parser and checks the PlayerOptions it returns.
 * Parsing itself neither logs nor stops at a bad word: it records problems in the result, and two
 * later steps act on them. ReportRefusedOptions prints unknown options and missing values and
 * tells the caller whether there were any, while LogPlayerOptionProblems logs bad values. The
 * tests go through one helper that supplies the program name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../platform/LogRecorder.h"
#include "player/startup/PlayerOptions.h"

namespace {

// The parser gets argv as main does, with the program's name first, so a test lists just the words
// after it. The vector is taken by value, which leaves the caller's list unchanged.
PlayerOptions PlayerOptionsParse(std::vector<const char*> words) {
    words.insert(words.begin(), "qelplayer");
    return ParsePlayerOptions(static_cast<int>(words.size()), words.data());
}

} // namespace

TEST(PlayerOptions, TheEditorsCommandLinesReadBack) {
    // Run: texture compression, windowed, no sound, videos off, log level, the project last.
    PlayerOptions run =
        PlayerOptionsParse({"-tc", "-w", "-ns", "-nv", "-ll", "warning", "D:\\games\\demo.qed"});
    EXPECT_TRUE(run.textureCompression);
    EXPECT_TRUE(run.windowed);
    EXPECT_TRUE(run.noSounds);
    EXPECT_TRUE(run.noVideos);
    EXPECT_TRUE(run.hasLogLevel);
    EXPECT_EQ(run.logLevel, 1);
    EXPECT_FALSE(run.badLogLevel);
    // The word "warning" belongs to -ll and is not mistaken for the input file, which is the one
    // word left without an option.
    EXPECT_EQ(run.inputFile, u"D:\\games\\demo.qed");
    EXPECT_EQ(run.resolution, TResolutionOption::None);
    EXPECT_TRUE(run.debugHost.empty());

    // Full screen, the scene after the project (a name with a blank is one argument), then F5's
    // debugger and the profiler stored as pending options.
    PlayerOptions scene =
        PlayerOptionsParse({"-r", "Desktop", "-deb", "127.0.0.1:40001", "-prof", "lua", "D:\\games\\demo.qed",
                            "-sc", "Dark Forest", "-deb", "127.0.0.1:40001"});
    EXPECT_EQ(scene.resolution, TResolutionOption::Desktop);
    EXPECT_FALSE(scene.windowed);
    EXPECT_EQ(scene.inputFile, u"D:\\games\\demo.qed");
    // Options are still read after the input file, and giving -deb twice with the same address
    // does no harm.
    EXPECT_EQ(scene.startScene, u"Dark Forest");
    EXPECT_EQ(scene.debugHost, u"127.0.0.1");
    EXPECT_EQ(scene.debugPort, 40001);
    EXPECT_EQ(scene.profile, TProfileOption::Lua);

    // The temporary copy and F5 with nothing else.
    PlayerOptions f5 = PlayerOptionsParse({"-w", "D:\\games\\_tmp_demo.qeb", "-deb", "127.0.0.1:40001"});
    EXPECT_EQ(f5.inputFile, u"D:\\games\\_tmp_demo.qeb");
    EXPECT_EQ(f5.debugPort, 40001);
    // None of them is refused.
    for (const PlayerOptions* options : {&run, &scene, &f5}) {
        EXPECT_TRUE(options->unknownOptions.empty());
        EXPECT_TRUE(options->optionsWithoutValue.empty());
    }
}

// Unknown options and an option without its value are refused before anything starts, as Linux
// programs refuse them; key=value words of a launcher and double-dash words are not.
TEST(PlayerOptions, UnknownOptionsAndMissingValuesAreRefused) {
    const PlayerOptions options =
        PlayerOptionsParse({"-zz", "-user=alice", "--steam", "-w", "game.qel", "-dec"});
    EXPECT_EQ(options.unknownOptions, std::vector<wxString>{u"-zz"});
    EXPECT_EQ(options.optionsWithoutValue, std::vector<wxString>{u"-dec"});
    // An option at the end of the line has no word to take, so it is listed as lacking its value
    // and its field stays empty.
    EXPECT_TRUE(options.decodeFile.empty());
    // The stream gets one byte less than the array, so the last zero stays and the text is
    // terminated even when the output fills the stream.
    char text[512] = {};
    FILE* out = fmemopen(text, sizeof text - 1, "w");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(ReportRefusedOptions(options, out));
    // The stream is buffered, so it has to be closed before the array is compared.
    std::fclose(out);
    // Unknown options come first, then missing values, then the usage text, of which just the
    // beginning is fixed here.
    EXPECT_TRUE(std::string(text).starts_with(
        "qelplayer: unknown option '-zz'\nqelplayer: option '-dec' needs a value\nusage: qelplayer"))
        << text;
    out = fmemopen(text, sizeof text - 1, "w");
    // False means that nothing was refused, and a key=value word does not count as an unknown
    // option.
    EXPECT_FALSE(ReportRefusedOptions(PlayerOptionsParse({"-w", "-user=alice", "game.qel"}), out));
    std::fclose(out);
}

TEST(PlayerOptions, ValuesAndTheirLimits) {
    struct Case {
        std::vector<const char*> words;
        TResolutionOption resolution;
        int32_t width, height;
        bool badResolution;
    };
    // Keywords and the x between the numbers are read in either case. A missing or zero side, as
    // in "640x" or "0x480", sets badResolution and leaves None with 0 by 0, not a half-filled
    // size.
    const Case cases[] = {
        {{"-r", "GAME"}, TResolutionOption::Game, 0, 0, false},
        {{"-r", "auto"}, TResolutionOption::Auto, 0, 0, false},
        {{"-r", "640x480"}, TResolutionOption::Size, 640, 480, false},
        {{"-r", "1280X720"}, TResolutionOption::Size, 1280, 720, false},
        {{"-r", "640x"}, TResolutionOption::None, 0, 0, true},
        {{"-r", "0x480"}, TResolutionOption::None, 0, 0, true},
        {{"-r", "huge"}, TResolutionOption::None, 0, 0, true},
    };
    for (const Case& c : cases) {
        const PlayerOptions options = PlayerOptionsParse(c.words);
        EXPECT_EQ(options.resolution, c.resolution) << c.words[1];
        EXPECT_EQ(options.resolutionWidth, c.width) << c.words[1];
        EXPECT_EQ(options.resolutionHeight, c.height) << c.words[1];
        EXPECT_EQ(options.badResolution, c.badResolution) << c.words[1];
    }

    // No ':' leaves the debugger off, and the profiler needs the debugger.
    const PlayerOptions noDebugger = PlayerOptionsParse({"-deb", "localhost", "-prof", "frame"});
    // "localhost" has no port and is dropped, and the profile option goes with it, although
    // "frame" was given properly.
    EXPECT_TRUE(noDebugger.debugHost.empty());
    EXPECT_EQ(noDebugger.profile, TProfileOption::None);

    const PlayerOptions rest = PlayerOptionsParse({"-sg", "3", "-uld", "False", "-sp", "/tmp/saves", "-net",
                                                   "-cdiag", "-user=alice", "-lang", "de", "game.qel"});
    EXPECT_TRUE(rest.hasStartSavegame);
    EXPECT_EQ(rest.startSavegame, 3);
    EXPECT_FALSE(rest.userLogDir);
    EXPECT_EQ(rest.savePath, u"/tmp/saves");
    EXPECT_TRUE(rest.network);
    EXPECT_TRUE(rest.controllerDiagnostics);
    EXPECT_EQ(rest.keyValues.at("user"), "alice");
    EXPECT_EQ(rest.language, u"de");
    EXPECT_EQ(rest.inputFile, u"game.qel");
    // A savegame number that cannot be read leaves the option unset, so it is not taken as
    // savegame 0.
    EXPECT_FALSE(PlayerOptionsParse({"-sg", "x"}).hasStartSavegame);
    EXPECT_TRUE(PlayerOptionsParse({}).inputFile.empty());
}

TEST(PlayerOptions, BadLogLevelAndResolutionAreLoggedAfterParsing) {
    LogRecorder log;
    const PlayerOptions options = PlayerOptionsParse({"-ll", "verbose", "-r", "big"});
    EXPECT_TRUE(log.Lines().empty()); // parsing is silent
    EXPECT_TRUE(options.hasLogLevel);
    // A bad level still counts as given and falls back to 2, between "warning" at 1 and "MAX" at
    // 3.
    EXPECT_EQ(options.logLevel, 2);
    // The messages come from what parsing stored, the log level's before the resolution's.
    LogPlayerOptionProblems(options);
    const std::vector<std::string> expected = {"Invalid value for command line parameter 'loglevel'.",
                                               "Invalid value for command line parameter 'resolution'."};
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_EQ(PlayerOptionsParse({"-ll", "MAX"}).logLevel, 3);
}
