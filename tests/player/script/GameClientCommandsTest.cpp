// The game-client commands over every mix of present and absent services: how their answers
// combine, and which service each operation reaches.
#include "player/script/ScriptGameClients.h"
#include "tests/player/script/PlayerTestGame.h"

namespace {

// A game client that answers from its public fields and notes each operation as "name: operation
// arguments". The comma operator logs first and then yields the answer. TakesPart and IsReady are
// not logged, so being asked for its state does not change the call counts.
class RecordingGameClient final : public TScriptGameClient {
public:
    explicit RecordingGameClient(std::string name) : name(std::move(name)) {}
    bool TakesPart() override { return present; }
    // With complete false, being present is enough; with true, the ready flag is needed as well.
    // The tests see the two cases as the _initialized and _ready properties.
    bool IsReady(bool complete) override { return present && (!complete || ready); }
    bool GetAchievement(const wxString& api) override { return Log("get " + api.ToUtf8()), achieved; }
    bool SetAchievement(const wxString& api) override { return Log("set " + api.ToUtf8()), answer; }
    bool ClearAchievement(const wxString& api) override { return Log("clear " + api.ToUtf8()), answer; }
    int32_t GetStat(const wxString& api) override { return Log("stat " + api.ToUtf8()), stat; }
    bool SetStat(const wxString& api, int32_t value) override {
        return Log("setstat " + api.ToUtf8() + " " + std::to_string(value)), answer;
    }
    bool ResetStats(bool achievementsToo) override {
        return Log(achievementsToo ? "reset all" : "reset stats"), answer;
    }
    bool Init(const TGameClientLogin& login) override {
        // The brackets make an empty product id visible, as in "init id secret []".
        return Log("init " + login.clientId.ToUtf8() + " " + login.clientSecret.ToUtf8() + " [" +
                   login.productId.ToUtf8() + "]"),
               answer;
    }
    bool OpenWebPage(const wxString& address) override { return Log("web " + address.ToUtf8()), overlay; }

    void Log(const std::string& call) { calls.push_back(name + ": " + call); }
    std::string name;
    bool present = false, ready = false, achieved = false, answer = false, overlay = false;
    // The default -1 differs from the 0 that scripts get when no service takes part, so the two
    // cannot be confused.
    int32_t stat = -1;
    std::vector<std::string> calls;
};

class GameClientCommandsTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        // The commands work on these members by address, and TearDown takes the pointers out again
        // before the fixture and its clients are destroyed.
        SetScriptGameClients(&steam, &galaxy, &eos);
    }
    void TearDown() override {
        SetScriptGameClients(nullptr, nullptr, nullptr);
        PlayerGameTest::TearDown();
    }
    void Present(bool withSteam, bool withGalaxy, bool withEos) {
        steam.present = withSteam;
        galaxy.present = withGalaxy;
        eos.present = withEos;
    }
    // Joins the logs service by service, not in the order of time, and empties them, so each use
    // shows only the calls since the one before.
    std::vector<std::string> Calls() {
        std::vector<std::string> all;
        for (RecordingGameClient* client : {&steam, &galaxy, &eos}) {
            all.insert(all.end(), client->calls.begin(), client->calls.end());
            client->calls.clear();
        }
        return all;
    }
    RecordingGameClient steam{"steam"}, galaxy{"galaxy"}, eos{"eos"};
};

TEST_F(GameClientCommandsTest, EveryMixOfServicesCombinesByTheRules) {
    steam.stat = 7;
    galaxy.stat = 8;
    eos.stat = 9;
    galaxy.achieved = true;
    steam.answer = true; // only Steam's writes succeed
    // The three bits of mask stand for Steam, Galaxy and EOS, so 0 to 7 covers each mix once,
    // including none at all.
    for (int mask = 0; mask < 8; ++mask) {
        const bool s = mask & 1, g = mask & 2, e = mask & 4;
        SCOPED_TRACE("steam " + std::to_string(s) + " galaxy " + std::to_string(g) + " eos " +
                     std::to_string(e));
        Present(s, g, e);
        EXPECT_EQ(Eval("getGameClientAchievement('WON')"), g ? "true" : "false"); // or over all
        // The last present service decides: 9 when EOS takes part, otherwise 8 from Galaxy, then 7
        // from Steam, and 0 without a service.
        EXPECT_EQ(Eval("getGameClientStat('kills')"), e ? "9" : g ? "8" : s ? "7" : "0");
        // Writes return the answer of the last present service. Mask 1 gives true, but mask 3
        // gives false, because Galaxy is asked after Steam and refuses.
        const std::string lastDecides = s && !g && !e ? "true" : "false";
        EXPECT_EQ(Eval("setGameClientAchievement('WON')"), lastDecides);
        EXPECT_EQ(Eval("setGameClientStat('kills', 3)"), lastDecides);
        EXPECT_EQ(Eval("resetGameClientStats()"), lastDecides);
        const size_t asked = size_t(s) + size_t(g) + size_t(e);
        // Two reads and three writes reach each present service, even after an earlier one has
        // answered true, and absent ones get nothing. Mask 5 thus makes 2 * 5 = 10 calls.
        EXPECT_EQ(Calls().size(), asked * 5);
    }
}

TEST_F(GameClientCommandsTest, ArgumentsAndFlagsReachTheServicesInOrder) {
    Present(true, true, true);
    // Both spellings, clear and clr, turn setting into clearing. The result is false because EOS,
    // the last service asked, answers false.
    EXPECT_EQ(Eval("setGameClientAchievement('WON', {flags = 1, clear = true})"), "false");
    EXPECT_EQ(Eval("setGameClientAchievement('WON', {flags = 1, clr = true})"), "false");
    EXPECT_EQ(Eval("resetGameClientStats(true)"), "false");
    EXPECT_EQ(Eval("setGameClientStat('kills', -4)"), "false");
    // Four calls per service, grouped by service because Calls() joins the logs that way.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"steam: clear WON", "steam: clear WON", "steam: reset all",
                                        "steam: setstat kills -4", "galaxy: clear WON", "galaxy: clear WON",
                                        "galaxy: reset all", "galaxy: setstat kills -4", "eos: clear WON",
                                        "eos: clear WON", "eos: reset all", "eos: setstat kills -4"}));
    eos.answer = true;
    EXPECT_EQ(Eval("initGameClient('id', 'secret')"), "true");
    // Steam is present too but gets no init call; the result is true because EOS answers last.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"galaxy: init id secret []", "eos: init id secret []"}));
    Present(true, false, false);
    EXPECT_EQ(Eval("initGameClient('id', 'secret', 'product', 'sandbox', 'deployment')"), "false");
    EXPECT_TRUE(Calls().empty()); // Steam is never started by a script
}

TEST_F(GameClientCommandsTest, WithoutInstalledServicesNothingIsAnError) {
    // Takes out the clients that SetUp installed, so the commands must cope with null services and
    // answer 0 or false.
    SetScriptGameClients(nullptr, nullptr, nullptr);
    EXPECT_EQ(Eval("getGameClientStat('kills')"), "0");
    EXPECT_EQ(Eval("getGameClientAchievement('WON')"), "false");
    EXPECT_EQ(Eval("initGameClient('id', 'secret')"), "false");
    EXPECT_EQ(Eval("getProperty('galaxy_ready')"), "false");
}

TEST_F(GameClientCommandsTest, WrongArgumentsFailWithTheCommandsName) {
    // The rows have missing arguments, wrong types or too many arguments. For initGameClient one
    // argument and six fail, while other tests pass two and five.
    const struct {
        const char* call;
        const char* error;
    } cases[] = {
        {"getGameClientAchievement()", "Invalid syntax for command getGameClientAchievement"},
        {"setGameClientAchievement({})", "Invalid syntax for command setGameClientAchievement"},
        {"getGameClientStat()", "Invalid syntax for command getGameClientStat"},
        {"setGameClientStat('kills')", "Invalid syntax for command setGameClientStat"},
        {"resetGameClientStats('yes')", "Invalid syntax for command resetGameClientStats"},
        {"initGameClient('id')", "Invalid syntax for command initGameClient"},
        {"initGameClient('a', 'b', 'c', 'd', 'e', 'f')", "Invalid syntax for command initGameClient"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.call), c.error) << c.call;
    EXPECT_TRUE(Calls().empty());
}

TEST_F(GameClientCommandsTest, ServiceStatesAnswerTheirProperties) {
    Present(true, true, false);
    // Galaxy is present but not ready, so only its first property is true until the flag changes.
    // EOS is absent, so both of its properties are false.
    galaxy.ready = false;
    EXPECT_EQ(Eval("getProperty('steam_initialized')"), "true");
    EXPECT_EQ(Eval("getProperty('galaxy_initialized')"), "true");
    EXPECT_EQ(Eval("getProperty('galaxy_ready')"), "false");
    galaxy.ready = true;
    EXPECT_EQ(Eval("getProperty('galaxy_ready')"), "true");
    EXPECT_EQ(Eval("getProperty('eos_initialized')"), "false");
    EXPECT_EQ(Eval("getProperty('eos_ready')"), "false");
}

TEST_F(GameClientCommandsTest, TheFirstOverlayThatOpensTheAddressEndsTheSearch) {
    Present(true, true, true);
    steam.overlay = true;
    EXPECT_EQ(Eval("startDefaultBrowser('https://example.com/a?b=c')"), "true");
    // Steam's overlay took the address, so Galaxy and EOS were not asked.
    EXPECT_EQ(Calls(), std::vector<std::string>{"steam: web https://example.com/a?b=c"});
    steam.overlay = false;
    galaxy.overlay = true;
    EXPECT_EQ(Eval("startDefaultBrowser('http://example.com')"), "true");
    // Steam is still asked first; its refusal passes the address on to Galaxy, which ends the
    // search before EOS.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"steam: web http://example.com", "galaxy: web http://example.com"}));
    // A file address is refused before it reaches a service, so the logs stay empty.
    EXPECT_EQ(Eval("startDefaultBrowser('file:///etc/passwd')"), "false");
    EXPECT_TRUE(Calls().empty());
}

} // namespace
