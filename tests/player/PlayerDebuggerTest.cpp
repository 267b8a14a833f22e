// qelplayer as a child process with "-deb" against the test peer: its first scene waits for
// STRT, EXIT ends it with status 0, a lost link with status 1 through the normal shutdown, and
// "-prof lua" sends the Lua call profile so far while the game runs and the whole at shutdown.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "PlayerRunSupport.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "platform/DebugPayloadFields.h"
#include "tests/devtools/DebuggerTestPeer.h"
#include "tests/platform/TempFolder.h"

namespace {

constexpr int32_t kExecuteScript = 138, kQuitGame = 55;

// A game whose start action logs a line from Lua, and quits when quits is set.
void WriteDebugGame(const wxString& path, bool quits) {
    TQuelvarineGame game;
    MakeHallGame(game, "DebugTest");
    std::vector<Part> parts{{kExecuteScript,
                             {},
                             0,
                             0,
                             u"local function twice(n) return n * 2 end<br/>print('started ' .. twice(21))"}};
    if (quits) parts.push_back({kQuitGame, {}});
    game.GetGameObject().StoreLink(XmlId::GameStartAction, Action(game, "Start", parts), false, false);
    ASSERT_TRUE(game.Save(path, nullptr));
}

// A game of ten frames a second whose start action has every drawn frame call a function that
// works 20 ms (reading the clock) through one that does nothing else.
void WriteBusyDrawingGame(const wxString& path) {
    TQuelvarineGame game;
    MakeHallGame(game, "ProfileTest");
    game.GetGameObject().SetInt(XmlId::GameLimitFramerate, 10, 0);
    const std::vector<Part> parts{
        {kExecuteScript,
         {},
         0,
         0,
         u"function busy() local t = os.clock() while os.clock() - t < 0.02 do end end<br/>"
         u"function frame() busy() end<br/>graphics.addDrawFunc('frame()', 1)"}};
    game.GetGameObject().StoreLink(XmlId::GameStartAction, Action(game, "Start", parts), false, false);
    ASSERT_TRUE(game.Save(path, nullptr));
}

// Total (0) or own (1) times of a Lua profile's entries whose names end so, summed.
double ProfileTimes(const std::string& report, const std::string& nameEnd, int own) {
    double sum = 0;
    size_t position = 0;
    int64_t entries = 0;
    ReadIntField(report, position, entries);
    // Entries follow depth first, each with its child count last: their number is counted up.
    for (; entries > 0; --entries) {
        double times[2] = {};
        std::string name;
        int64_t children = 0;
        if (!ReadRealField(report, position, times[0]) || !ReadRealField(report, position, times[1]) ||
            !ReadStringField(report, position, name) || !ReadIntField(report, position, children))
            break;
        entries += children;
        if (name.size() >= nameEnd.size() && name.compare(name.size() - nameEnd.size(), nameEnd.size(), nameEnd) == 0)
            sum += times[own];
    }
    return sum;
}

// Reads until the player has logged the text or the time is up.
bool WaitForLogLine(DebuggerTestPeer& peer, const char* text, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs && !peer.HasLogLine(text); waited += 50)
        peer.Read(50);
    return peer.HasLogLine(text);
}

class PlayerDebuggerTest : public ::testing::Test {
protected:
    std::future<int> StartPlayer(bool quits, std::vector<std::string> words = {}) {
        WriteDebugGame(folder.Engine("game.qed"), quits);
        words.insert(words.end(),
                     {"-w", "-deb", "127.0.0.1:" + std::to_string(peer.Port()), folder.Os("game.qed")});
        return std::async(std::launch::async, [this, words] { return RunPlayer(folder, words); });
    }

    TempFolder folder;
    DebuggerTestPeer peer;
};

TEST_F(PlayerDebuggerTest, TheGameStartsAfterStartAndExitEndsThePlayerWithZero) {
    std::future<int> player = StartPlayer(false);
    ASSERT_TRUE(peer.Accept(30000));
    const std::optional<DebuggerMessage> init = peer.Read(30000);
    ASSERT_TRUE(init);
    EXPECT_EQ(init->code, "INIT");
    EXPECT_EQ(init->payload, "");
    // Nothing of the game runs while the editor has not answered.
    peer.Read(300);
    EXPECT_FALSE(peer.HasLogLine("started"));
    peer.Send("LSET", "nothing;1");
    peer.Send("STRT");
    EXPECT_TRUE(WaitForLogLine(peer, "started 42", 30000));
    peer.Send("EXIT");
    EXPECT_EQ(player.get(), 0);
}

// Through the normal shutdown, in its order: an exit from inside the read would run the static
// destructors under the audio thread.
TEST_F(PlayerDebuggerTest, ALostLinkEndsThePlayerWithOne) {
    const std::string log = folder.Os("run.log");
    std::future<int> player = StartPlayer(false, {"-lf", log});
    ASSERT_TRUE(peer.Accept(30000));
    ASSERT_TRUE(peer.Read(30000));
    peer.Send("STRT");
    EXPECT_TRUE(WaitForLogLine(peer, "started 42", 30000));
    // The one reconnect finds nobody listening.
    peer.CloseListener();
    peer.CloseConnection();
    EXPECT_EQ(player.get(), 1);
    const std::string text = ReadTextFile(log);
    EXPECT_TRUE(ContainsInOrder(text, {"TDebuggerLink: connection lost", "qelplayer: the game ended"}))
        << text;
}

TEST_F(PlayerDebuggerTest, LuaProfilingSendsTheCallProfileAtShutdown) {
    std::future<int> player = StartPlayer(true, {"-prof", "lua"});
    ASSERT_TRUE(peer.Accept(30000));
    ASSERT_TRUE(peer.Read(30000));
    peer.Send("STRT");
    std::optional<DebuggerMessage> profile;
    while ((profile = peer.Read(30000)) && profile->code != "PFLU") {
    }
    ASSERT_TRUE(profile);
    EXPECT_NE(profile->payload.find(":twice;"), std::string::npos) << profile->payload;
    EXPECT_EQ(player.get(), 0);
}

// While the game runs, the profile so far comes about once a second: the busy function and the
// clock it reads hold most of its time, the function calling it and the drawing hook next to
// nothing, and the four fifths of each frame spent outside Lua go to no function.
TEST_F(PlayerDebuggerTest, LuaProfilingSendsTheProfileSoFarWhileTheGameRuns) {
    WriteBusyDrawingGame(folder.Engine("game.qed"));
    const std::vector<std::string> words{"-w", "-prof", "lua", "-deb", "127.0.0.1:" + std::to_string(peer.Port()),
                                         folder.Os("game.qed")};
    std::future<int> player = std::async(std::launch::async, [this, words] { return RunPlayer(folder, words); });
    ASSERT_TRUE(peer.Accept(30000));
    ASSERT_TRUE(peer.Read(30000));
    peer.Send("STRT");
    const auto start = std::chrono::steady_clock::now();
    std::optional<DebuggerMessage> profile;
    for (int received = 0; received < 3;) {
        profile = peer.Read(30000);
        ASSERT_TRUE(profile) << "no profile while the game runs";
        received += profile->code == "PFLU";
    }
    const double runMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(player.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "the game ended first";
    peer.Send("EXIT");
    EXPECT_EQ(player.get(), 0);

    const std::string& report = profile->payload;
    const double busy = ProfileTimes(report, ":busy", 0);
    EXPECT_GT(busy, 100.0) << report;
    EXPECT_LT(ProfileTimes(report, "frame():0", 0), 0.6 * runMs) << report;
    EXPECT_GT(busy, 0.7 * ProfileTimes(report, "frame():0", 0)) << report;
    EXPECT_LT(ProfileTimes(report, ":frame", 1), 0.2 * busy) << report;
    EXPECT_LT(ProfileTimes(report, "frame():0", 1), 0.2 * busy) << report;
}

} // namespace
