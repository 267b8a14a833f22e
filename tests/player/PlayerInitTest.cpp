// Start-up's choice of the game file and its debugger link.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "files/MoviePassword.h"
#include "platform/PathFunctions.h"
#include "platform/TDebuggerLink.h"
#include "player/PlayerInit.h"
#include "tests/platform/LogRecorder.h"

namespace {

PlayerOptions PlayerInitOptions(std::initializer_list<const char*> words) {
    std::vector<const char*> argv{"qelplayer"};
    argv.insert(argv.end(), words);
    return ParsePlayerOptions(int(argv.size()), argv.data());
}

} // namespace

TEST(PlayerInit, ChoosesTheGameFile) {
    PlayerConfig none, relative, absolute;
    relative.Parse("FILE = \"My Game.qel\"\n");
    absolute.Parse("FILE = /games/other.qel\n");
    const wxString folder = u"\\opt\\game\\";
    const struct {
        PlayerOptions options;
        const PlayerConfig& config;
        wxString expected;
    } cases[] = {
        {PlayerInitOptions({}), none, u"\\opt\\game\\Main.qel"},
        {PlayerInitOptions({}), relative, u"\\opt\\game\\My Game.qel"},
        {PlayerInitOptions({}), absolute, u"/games/other.qel"},
        // The command line's input file wins and comes in the system's form.
        {PlayerInitOptions({"/home/u/quest/game.qed"}), relative, u"\\home\\u\\quest\\game.qed"},
        // Network files: the editor serves its open project under this name.
        {PlayerInitOptions({"-net", "/home/u/quest/game.qed"}), relative, u"<qel>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseGameFile(c.options, c.config, folder), c.expected) << c.expected.ToUtf8();
    // A relative input file is taken from the working folder, which the game's load moves.
    EXPECT_EQ(ChooseGameFile(PlayerInitOptions({"quest/game.qed"}), none, folder),
              GetCurrentDirectory() + u"\\quest\\game.qed");
}

// Exported movies are read with config.ini's MOVIEPASSWORD; without one (or an empty one) with
// the password the build scrambles them with.
TEST(PlayerInit, TheMoviePasswordComesFromTheConfigOrTheBuildsDefault) {
    for (const auto& [text, expected] : {std::pair<const char*, wxString>{"", DefaultMoviePassword()},
                                         {"MOVIEPASSWORD =\n", DefaultMoviePassword()},
                                         {"moviepassword = Other Key1\n", u"Other Key1"}}) {
        PlayerConfig config;
        config.Parse(text);
        EXPECT_EQ(ChooseMoviePassword(config), expected) << text;
    }
}

TEST(PlayerInit, DebuggerLinkRetriesUntilTheEditorListens) {
    // A free port, listened on only after the player's first attempts failed.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    const int port = ntohs(address.sin_port);

    // The editor holds the link open until the log has been read, so that nothing is written
    // about a closed link before.
    std::atomic<bool> checked{false};
    std::thread editor([address, &checked] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        setsockopt(server, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        listen(server, 1);
        const int client = accept(server, nullptr, nullptr);
        while (!checked)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        close(client);
        close(server);
    });
    LogRecorder log(LOG_INFO);
    const std::string target = "127.0.0.1:" + std::to_string(port);
    ConnectDebugger(PlayerInitOptions({"-deb", target.c_str(), "game.qed"}));
    EXPECT_NE(TDebuggerLink::Get(), nullptr);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_GE(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("cannot connect") != std::string::npos; }),
              1);
    EXPECT_EQ(lines.back(), "qelplayer: debugger link connected");
    checked = true;
    TDebuggerLink::Disconnect();
    editor.join();
}
