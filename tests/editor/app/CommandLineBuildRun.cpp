// The command-line build as a user runs it: qeleditor started as a process on the demo
// project, in a private X server, shows the build in its progress dialog and writes the packed
// game, which the player then runs like the project itself; failed builds, projects that do
// not load and a build cancelled in the dialog (clicked by xdotool) end with a non-zero
// status. Without a display the build reports to the log and an interrupt cancels it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "tests/editor/app/EditorProcess.h"
#include "tests/editor/build/DemoHallRun.h"
#include "tests/glcontext/TestXServer.h"
#include "tests/platform/TempFolder.h"

namespace {

// Where the dialogs' buttons are on a 1024 x 768 screen: the window fills it, the build
// dialog is centred, the cancel question centred over it.
constexpr int32_t kCancelX = 343, kCancelY = 558, kYesX = 341, kYesY = 404;

int RunCommand(const std::string& command) {
    return std::system(command.c_str());
}

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class CommandLineBuild : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(chdir(folder.Os().c_str()), 0);
        const std::string command =
            std::string(QEL_PYTHON) + " '" + QEL_DEMO_GENERATOR + "' '" + folder.Os("demo") + "' > /dev/null";
        ASSERT_EQ(RunCommand(command), 0) << command;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", folder.Os("data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.Os("config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.Os().c_str(), 1);
        // Not the usual debugger port: a player that another editor on this computer started
        // would reach this one and speak into the output these tests read.
        setenv("QEL_DEBUGGER_PORT", "0", 1);
        std::string error;
        ASSERT_TRUE(display.Start(error, "1024x768x24", false)) << error;
    }

    static EditorRun Editor(const std::vector<std::string>& arguments,
                            const std::function<void(const std::string&, pid_t)>& watch = nullptr) {
        return RunEditorProcess(arguments, watch);
    }

    TempFolder folder;
    TestXServer display;
};

TEST_F(CommandLineBuild, TheDemoBuildsInTheDialogAndPlaysLikeItsProject) {
    const EditorRun run = Editor({"demo/Demo.qed", "-b", "-p", "QelFiles", "-t", "OUT/Demo.qel"});
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* file :
         {"report.txt", "config.ini", "Demo.qel", "Scene000.qs", "Character000.qc", "Interfaces.qi"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.Os(std::string("OUT/") + file))) << file;
    EXPECT_NE(run.output.find(" Finished"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Missing"), std::string::npos) << run.output;
    // What a person reads of the run names paths as the system writes them: the report (which
    // names the containers it wrote), the editor's log and its settings.
    const std::string report = FileText(folder.Os("OUT/report.txt"));
    EXPECT_NE(report.find("Container '" + folder.Os("OUT/Demo.qel") + "'"), std::string::npos) << report;
    std::vector<std::string> written{folder.Os("OUT/report.txt")};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Os("data")))
        if (entry.path().filename() == "qeleditor.log" || entry.path().filename() == "qeleditor.ini")
            written.push_back(entry.path().string());
    ASSERT_EQ(written.size(), 3u);
    for (const std::string& file : written) {
        const std::string text = FileText(file);
        EXPECT_EQ(text.find('\\'), std::string::npos) << file << ":\n" << text;
    }

    {
        TQuelvarineGame project;
        ASSERT_EQ(LoadGame(project, folder.Engine("demo/Demo.qed"), u"", 2, false, nullptr, nullptr), 1);
        ASSERT_TRUE(project.Save(folder.Engine("demo/Demo.qeb"), nullptr));
    }
    ExpectSameHall(folder.Os("demo/Demo.qeb"), folder.Os("OUT/Demo.qel"), folder.Os());
}

// The game unpacked from its Linux zip, started by its start script from another folder, in a
// window on the test's display: frames of the hall, a third of a second apart once it has been
// shown for two seconds, as RGB rows (the guard's idle animation plays meanwhile).
std::vector<std::string> HallFromStartScript(const TempFolder& user, const std::string& game, std::string& log) {
    const std::string logFile = user.Os("linux.log");
    const pid_t child = fork();
    if (child == 0) {
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        unsetenv("SDL_VIDEODRIVER");
        const std::string script = game + "/start.sh";
        execl(script.c_str(), script.c_str(), "-w", "-r", "Game", "-sc", "Hall", "-lf", logFile.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::vector<std::string> frames;
    for (int i = 0; i < 600 && waitpid(child, nullptr, WNOHANG) == 0; ++i) {
        if (ReadBytes(logFile).find("qelplayer: the game starts") == std::string::npos) {
            usleep(100000);
            continue;
        }
        // The window is found by the player's id; the pointer goes to its corner, where the player
        // run in this process has its cursor.
        const std::string window =
            "\"$(xdotool search --sync --onlyvisible --pid " + std::to_string(child) + " | head -n 1)\"";
        RunCommand("xdotool mousemove --window " + window + " 0 0");
        sleep(2);
        for (int frame = 0; frame < 6; ++frame) {
            const std::string shot = user.Os("linux-hall.rgb");
            if (RunCommand("import -window " + window + " -depth 8 'rgb:" + shot + "'") == 0)
                frames.push_back(ReadBytes(shot));
            usleep(330000);
        }
        break;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    log = ReadBytes(logFile);
    return frames;
}

TEST_F(CommandLineBuild, TheDemoBuiltForLinuxStartsFromItsUnpackedZip) {
    // The user's platform folder is empty: the build takes the package from beside the editor.
    const EditorRun run = Editor({"demo/Demo.qed", "-b", "-p", "Linux", "-t", "OUT/Demo.qel"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Creating zip"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("was copied to"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Missing"), std::string::npos) << run.output;
    ASSERT_TRUE(std::filesystem::is_regular_file(folder.Os("OUT/Demo_linux.zip")));

    // Unpacked as a player does it, into an empty folder that has no source tree beside it: the
    // game is one folder of its name.
    TempFolder unpacked;
    ASSERT_EQ(RunCommand("unzip -q '" + folder.Os("OUT/Demo_linux.zip") + "' -d '" + unpacked.Os("game") + "'"), 0);
    std::vector<std::string> top;
    for (const auto& entry : std::filesystem::directory_iterator(unpacked.Os("game")))
        top.push_back(entry.path().filename().string());
    EXPECT_EQ(top, std::vector<std::string>{"Demo"});
    for (const char* program : {"start.sh", "qelplayer"})
        EXPECT_EQ(access(unpacked.Os(std::string("game/Demo/") + program).c_str(), X_OK), 0) << program;
    for (const char* file : {"Demo.qel", "config.ini", "Scene000.qs", "debian-packages.txt"})
        EXPECT_TRUE(std::filesystem::is_regular_file(unpacked.Os(std::string("game/Demo/") + file))) << file;
    const std::string script = ReadBytes(unpacked.Os("game/Demo/start.sh"));
    EXPECT_NE(script.find("\nGAME_NAME=\"Demo\"\n"), std::string::npos) << script;

    {
        TQuelvarineGame project;
        ASSERT_EQ(LoadGame(project, folder.Engine("demo/Demo.qed"), u"", 2, false, nullptr, nullptr), 1);
        ASSERT_TRUE(project.Save(folder.Engine("demo/Demo.qeb"), nullptr));
    }
    int32_t width = 0, height = 0;
    const std::vector<uint8_t> expected =
        RunDemoHall(folder.Os("demo/Demo.qeb"), folder.Os("unpacked.log"), width, height);
    ASSERT_FALSE(expected.empty());
    std::string log;
    const std::vector<std::string> frames = HallFromStartScript(folder, unpacked.Os("game/Demo"), log);
    ASSERT_FALSE(frames.empty()) << log;
    // The frame closest to the one of the run in this process: at most one pixel in 200 differs.
    int32_t fewest = width * height;
    for (const std::string& frame : frames) {
        ASSERT_EQ(frame.size(), expected.size()) << log;
        int32_t wrong = 0;
        for (size_t i = 0; i < frame.size(); ++i)
            wrong += std::abs(int(uint8_t(frame[i])) - int(expected[i])) > 8;
        fewest = std::min(fewest, wrong);
    }
    EXPECT_LE(fewest, width * height / 200) << log;
    EXPECT_NE(log.find(unpacked.Os("game/Demo/Demo.qel")), std::string::npos) << log;
    for (const char* failure : {"could not be opened", "Could not open file", "Could not find container", "Failed to load"})
        EXPECT_EQ(log.find(failure), std::string::npos) << failure << "\n" << log;
}

TEST_F(CommandLineBuild, FailuresEndWithANonZeroStatusAndSayWhy) {
    struct Case {
        std::vector<std::string> arguments;
        const char* said;
        bool writesNothing;
    } cases[] = {
        {{"demo/Missing.qed", "-b", "-p", "QelFiles", "-t", "OUT/Demo.qel"},
         "Failed to load the project",
         true},
        // No player for the platform: the report and the status lines name what is missing.
        {{"demo/Demo.qed", "-b", "-p", "Windows", "-t", "OUT/Demo.qel"}, "qelplayer.exe is missing", false},
        {{"demo/Demo.qed", "-b", "-p", "mac", "-t", "OUT/Demo.qel"}, "qelplayer_macos.zip is missing", false},
        {{"demo/Demo.qed", "-b", "-p", "html5", "-t", "OUT/Demo.qel"}, "qelplayer_html5.zip is missing", false},
        {{"demo/Demo.qed", "-b", "-p", "Android Project", "-t", "OUT/Demo.qel"},
         "qelplayer_android_project.zip is missing",
         false},
        {{"demo/Demo.qed", "-b", "-p", "Amiga", "-t", "OUT/Demo.qel"}, "unknown build platform Amiga", true},
        {{"demo/Demo.qed", "-b", "-p", "QelFiles"}, "needs an output file", true},
        // A folder taken for the packed game's file left the zip without the game's files.
        {{"demo/Demo.qed", "-b", "-p", "Linux", "-t", "demo"}, "demo is a folder; no build started", true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder.Os("OUT"));
        const EditorRun run = Editor(c.arguments);
        EXPECT_NE(run.status, 0) << c.said;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        // A failed build says so once and reads nowhere as finished.
        EXPECT_EQ(run.output.find(" Finished"), std::string::npos) << run.output;
        const size_t failed = run.output.find("The build failed.");
        if (!c.writesNothing) {
            ASSERT_NE(failed, std::string::npos) << run.output;
            EXPECT_EQ(run.output.find("The build failed.", failed + 1), std::string::npos) << run.output;
        }
        if (c.writesNothing) { EXPECT_FALSE(std::filesystem::exists(folder.Os("OUT"))) << c.said; }
        if (std::string(c.said).find("missing") != std::string::npos) {
            EXPECT_NE(ReadBytes(folder.Os("OUT/report.txt")).find(c.said), std::string::npos) << c.said;
        }
    }
}

// A stranger's project holds a pipe under the title picture's name: the build shows that it is no
// file and ends, where it once waited for the pipe's other end for ever.
TEST_F(CommandLineBuild, APipeUnderAPicturesNameIsNamedAndTheBuildEnds) {
    const std::string title = folder.Os("demo/pictures/title.png");
    std::filesystem::remove(title);
    ASSERT_EQ(mkfifo(title.c_str(), 0600), 0);
    // Lets a build that waits on the pipe go after two minutes, so that the test fails rather
    // than hangs.
    std::atomic<bool> ended{false};
    std::thread guard([&] {
        for (int i = 0; i < 1200 && !ended; ++i)
            usleep(100000);
        if (ended) return;
        const int end = open(title.c_str(), O_WRONLY | O_NONBLOCK);
        if (end >= 0) close(end);
    });
    const EditorRun run = Editor({"demo/Demo.qed", "-b", "-p", "QelFiles", "-t", "OUT/Demo.qel"});
    ended = true;
    guard.join();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Not a file but a pipe, device or socket: pictures/title.png"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(" Finished"), std::string::npos) << run.output;
}

TEST_F(CommandLineBuild, CancelConfirmedInTheDialogStopsTheBuild) {
    // The build waits on the title picture while the test clicks: the test holds a lease on it,
    // so that the build's open waits until the test lets go (the system breaks the lease itself
    // after its break time, 45 seconds by default). The lease's break signal is not for the test.
    const std::string title = folder.Os("demo/pictures/title.png");
    const sighandler_t breakSignal = signal(SIGIO, SIG_IGN);
    const int held = open(title.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(fcntl(held, F_SETLEASE, F_WRLCK), 0) << strerror(errno);
    bool clicked = false;
    const EditorRun run = Editor({"demo/Demo.qed", "-b", "-p", "QelFiles", "-t", "OUT/Demo.qel"},
                                 [&](const std::string& output, pid_t) {
                                     if (clicked || output.find("Writing Scene000.qs") == std::string::npos)
                                         return;
                                     clicked = true;
                                     sleep(1);
                                     EXPECT_EQ(RunCommand("xdotool mousemove " + std::to_string(kCancelX) +
                                                          " " + std::to_string(kCancelY) + " click 1"),
                                               0);
                                     sleep(1);
                                     EXPECT_EQ(RunCommand("xdotool mousemove " + std::to_string(kYesX) + " " +
                                                          std::to_string(kYesY) + " click 1"),
                                               0);
                                     sleep(1);
                                     EXPECT_EQ(fcntl(held, F_SETLEASE, F_UNLCK), 0);
                                 });
    close(held);
    signal(SIGIO, breakSignal);
    ASSERT_TRUE(clicked) << run.output;
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Cancelled"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(" Finished"), std::string::npos) << run.output;
}

TEST_F(CommandLineBuild, WithoutAnXServerTheBuildRunsAndAnInterruptCancels) {
    // SDL then draws off screen where it can, else the build reports to the log alone.
    unsetenv("DISPLAY");
    EditorRun run = Editor({"demo/Demo.qed", "-b", "-p", "QelFiles", "-t", "OUT/Demo.qel"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(" Finished"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Os("OUT/Demo.qel")));

    bool interrupted = false;
    run = Editor({"demo/Demo.qed", "-b", "-p", "QelFiles", "-t", "OUT/Demo.qel"},
                 [&](const std::string& output, pid_t child) {
                     if (interrupted || output.find("Writing Scene000.qs") == std::string::npos) return;
                     kill(child, SIGINT);
                     interrupted = true;
                 });
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Cancelled"), std::string::npos) << run.output;
}

TEST_F(CommandLineBuild, WithoutABuildTheMainWindowOpensTheProjectAndItsCloseButtonEndsTheEditor) {
    bool clicked = false;
    const EditorRun run = Editor({"demo/Demo.qed"}, [&](const std::string& output, pid_t) {
        if (clicked || output.find("Opened ") == std::string::npos) return;
        clicked = true;
        sleep(1);
        // The close button ends the top row.
        EXPECT_EQ(RunCommand("xdotool mousemove 1010 18 click 1"), 0);
    });
    ASSERT_TRUE(clicked) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Demo.qed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no main window"), std::string::npos) << run.output;
}

// A project whose export settings the build dialog never stored: the command line builds with
// the dialog's defaults, and refuses what the dialog refuses, in its words, before building.
TEST_F(CommandLineBuild, SettingsNeverStoredBuildWithTheDialogsDefaultsAndAreCheckedAsThere) {
    const std::string platform = folder.Os("data/Quelvarine Editor/platform");
    std::filesystem::create_directories(platform);
    const std::string package = R"(
import sys, zipfile
plist = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
         '<key>CFBundleIdentifier</key><string>org.template.player</string>\n</dict>\n</plist>\n')
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("Quelvarine Player.app/Contents/Info.plist", plist)
    z.writestr("Quelvarine Player.app/Contents/MacOS/qelplayer", "program")
)";
    WriteBytes(folder.Os("package.py"), package);
    ASSERT_EQ(RunCommand(std::string(QEL_PYTHON) + " '" + folder.Os("package.py") + "' '" + platform +
                         "/qelplayer_macos.zip'"),
              0);
    ASSERT_EQ(FileText(folder.Os("demo/Demo.qed")).find("GameBuildOptions"), std::string::npos);
    EditorRun run = Editor({"demo/Demo.qed", "-b", "-p", "Mac", "-t", "OUT/Demo.qel"});
    ASSERT_EQ(run.status, 0) << run.output;
    std::string plist;
    ASSERT_EQ(RunCommand("unzip -p '" + folder.Os("OUT/Demo_macos.zip") + "' 'Demo.app/Contents/Info.plist' > '" +
                         folder.Os("Info.plist") + "'"),
              0);
    EXPECT_NE(FileText(folder.Os("Info.plist")).find("<string>com.quelvarine.player</string>"), std::string::npos);

    // A stored version code the dialog would refuse: nothing is built, and the dialog's sentence
    // is read.
    const std::string project = FileText(folder.Os("demo/Demo.qed"));
    std::string refused = project;
    const std::string options = "19;windows/versionCode;3;1.0;";
    refused.insert(refused.find("GameGameName="), "GameBuildOptions=\"" + options + "\" ");
    WriteBytes(folder.Os("demo/Demo.qed"), refused);
    std::filesystem::remove_all(folder.Os("OUT"));
    run = Editor({"demo/Demo.qed", "-b", "-p", "Windows", "-t", "OUT/Demo.qel"});
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Build settings: The version code must be four numbers joined by dots, such as "
                              "1.0.0.1. No build was started."),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder.Os("OUT")));
}

// A build that is killed, at any moment of its export, leaves the last whole game: the zip,
// the report and config.ini each old or new and whole, and the next build clears what the
// killed one left beside them.
TEST_F(CommandLineBuild, AKilledLinuxExportLeavesTheOldOrTheNewGameWhole) {
    const std::vector<std::string> arguments{"demo/Demo.qed", "-b", "-p", "Linux", "-t", "OUT/Demo.qel"};
    ASSERT_EQ(Editor(arguments).status, 0);
    std::mt19937 random(146);
    for (int run = 0; run < 4; ++run) {
        const int delay = std::uniform_int_distribution<int>(0, 600)(random);
        bool killed = false;
        Editor(arguments, [&](const std::string& output, pid_t child) {
            if (killed || output.find("Platform Export") == std::string::npos) return;
            usleep(useconds_t(delay) * 1000);
            kill(child, SIGKILL);
            killed = true;
        });
        EXPECT_EQ(RunCommand("unzip -tq '" + folder.Os("OUT/Demo_linux.zip") + "' > /dev/null"), 0)
            << "after a kill " << delay << " ms into the export";
        const std::string report = FileText(folder.Os("OUT/report.txt"));
        EXPECT_NE(report.find("\nContainers:\n\n\r\n"), std::string::npos) << delay << " ms:\n" << report;
        EXPECT_EQ(FileText(folder.Os("OUT/config.ini")).rfind("FILE = Demo.qel\r\n", 0), 0u) << delay;
    }
    ASSERT_EQ(Editor(arguments).status, 0);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Os("OUT"))) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(std::regex_match(name, std::regex(R"([A-Za-z0-9_]+\.(qel|qs|qc|qi|qv|qt|ini|ini\.bak|txt|zip))")))
            << name;
    }
    // Nothing the build made for itself stays in the project's folder.
    EXPECT_FALSE(std::filesystem::exists(folder.Os("demo/tmp/game.qxx")));
}

TEST_F(CommandLineBuild, HelpPrintsTheOptionsAndNeedsNoDisplay) {
    unsetenv("DISPLAY");
    for (const char* option : {"--help", "-h"}) {
        const EditorRun run = Editor({option});
        EXPECT_EQ(run.status, 0) << option;
        EXPECT_EQ(run.output.rfind("Usage: qeleditor", 0), 0u) << run.output;
        for (const char* part : {"-b ", "-p PLATFORM", "-t OUTPUT", "\"Android Project\"", "QelFiles", "--help"})
            EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
    }
}

TEST_F(CommandLineBuild, TheVersionNeedsNoDisplay) {
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const EditorRun run = Editor({"-v"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(
        std::regex_match(run.output, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+ [0-9]+\n"
                                                "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\n"
                                                "Standard")))
        << run.output;
}

} // namespace
