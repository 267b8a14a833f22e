// qelplayer as a child process with "-deb" against the test peer: its first scene waits for
// STRT, EXIT ends it with status 0, a lost link with status 1 through the normal shutdown, and
// "-prof lua" sends the Lua call profile when it shuts down.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "PlayerRunSupport.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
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

} // namespace
