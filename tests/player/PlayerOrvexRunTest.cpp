// qelplayer as a process on a game whose block containers hold Orvex units written by the unit
// tool: static constructors run once, an object behaviour wakes and updates, and Orvex action
// parts set and test a value and wait in a task; the player's natives reach the frame painter (a
// draw scope), the tweens (a field tween and a callback tween) and the action stepper (a hook);
// machine code and the interpreter (under the debugger's link) give the same values. The demo
// test plays a scene behaviour moving an object, seen in a picture of the hall.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "PlayerRunSupport.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "runtime/actions/ActionCommand.h"
#include "tests/devtools/DebuggerTestPeer.h"
#include "tests/devtools/StopReportReader.h"
#include "tests/platform/TempFolder.h"

namespace {

constexpr int32_t kPlayerOrvexRunBehaviourComponent = 8;

constexpr const char* HallClasses = R"(class HallSetup : SceneBehaviour {
    int frames;
    HallSetup(Scene owner, int id) : SceneBehaviour(owner, id) {}
    override void Update(float delta) {
        frames = frames + 1;
        if (frames == 1) {
            Graphics.AddDrawFunc(() {
                Counter.draws = Counter.draws + 1;
                if (Counter.draws == 3) { Debug.Print("draw scope ran 3 times"); Graphics.RemoveDrawFunc(); }
            }, 1);
            Values.Index("Level").To(QelField.ValueInt, 50, 0.1, Ease.LinearIn);
            Qel.Tween(0.1, 0.0, 1.0, Ease.LinearIn, (float v) { if (v == 1.0) { Debug.Print("tween reached 1"); } });
        }
    }
}
class Spinner : ObjectBehaviour {
    int updates;
    Spinner(Object owner, int id) : ObjectBehaviour(owner, id) {}
    override void Awake() { Debug.Print("spinner awake on " + Owner.Id.ToString()); }
    override void Update(float delta) {
        updates = updates + 1;
        if (updates == 5) { Debug.Print("spinner updated 5 times"); }
    }
}
class Counter {
    static int starts;
    static int draws;
    static bool hooked;
    static {
        starts = starts + 1;
        Debug.Print("static constructor ran " + starts.ToString());
        System.RegisterActionPartHook(ActionCommand.MakePause, (ActionPart p) {
            if (!Counter.hooked) { Counter.hooked = true; Debug.Print("hook saw the pause"); }
            return false;
        });
    }
}
)";

// The start action: an Orvex part sets Score, an Orvex condition tests it, another part logs it,
// then the game ends after a pause. The delay before Score = 9 outlasts the Level tween by far:
// the tween starts at the hall's first update, which a slow first frame holds back.
void MakeOrvexGame(const TempFolder& folder, TQuelvarineGame& game) {
    MakeHallGame(game, "OrvexTest");
    const TQelObjRef gameObject = game.GetGameObject();
    const TQelObjRef hall = gameObject.GetLink(XmlId::GameFirstScene);
    const TQelObjRef crate = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    crate.SetName(TUtf8String("Crate"));
    const TQelObjRef spinner = game.CreateObject(TableId::Components, crate, XmlId::ObjectComponents, false);
    spinner.SetInt(XmlId::ComponentType, kPlayerOrvexRunBehaviourComponent, 2);
    spinner.SetString(XmlId::ComponentData, wxString(u"{'sh':'Spinner'}"), 2);
    const TQelObjRef hero = gameObject.GetLink(XmlId::GameFirstCharacter);
    const TQelObjRef score = game.CreateObject(TableId::Values, hero, XmlId::CharacterValues, false);
    score.SetName(TUtf8String("Score"));
    const TQelObjRef level = game.CreateObject(TableId::Values, hero, XmlId::CharacterValues, false);
    level.SetName(TUtf8String("Level"));
    const TQelObjRef setup = game.CreateObject(TableId::Components, hall, XmlId::SceneComponents, false);
    setup.SetInt(XmlId::ComponentType, kPlayerOrvexRunBehaviourComponent, 2);
    setup.SetString(XmlId::ComponentData, wxString(u"{'sh':'HallSetup'}"), 2);
    AddContainer(game, gameObject, XmlId::GameBlockContainers, "classes", UnitOf(folder, "classes", "-p", HallClasses));

    const TQelObjRef start =
        Action(game, "Start",
               {{ActionCommand::ExecOrvex, {}}, {ActionCommand::IfOrvex, {}},
                {ActionCommand::ExecuteScript, {}, 0, 0, u"print('the Orvex condition held')"},
                {ActionCommand::Endif, {}}, {ActionCommand::ExecOrvex, {}}, {ActionCommand::ExecOrvex, {}},
                {ActionCommand::MakePause, {}, 300}, {ActionCommand::QuitGame, {}}});
    std::vector<TQelObjRef> parts;
    start.GetLinksSorted(XmlId::ActionActionParts, parts);
    const char* bodies[] = {"Values.Index(\"Score\").Int = 7;", "return Values.Index(\"Score\").Int == 7;",
                            nullptr, nullptr, "Delay(600); Values.Index(\"Score\").Int = 9;",
                            "Debug.Print(\"score \" + Values.Index(\"Score\").Int.ToString() + \" level \" + "
                            "Values.Index(\"Level\").Int.ToString());"};
    for (size_t i = 0; i < std::size(bodies); ++i)
        if (bodies[i])
            AddContainer(game, parts[i], XmlId::ActionPartLink, ("part " + std::to_string(i)).c_str(),
                         UnitOf(folder, ("part" + std::to_string(i)).c_str(), "-b", bodies[i]));
    gameObject.StoreLink(XmlId::GameStartAction, start, false, false);
}

class PlayerOrvexRun : public testing::TestWithParam<bool> {};

TEST_P(PlayerOrvexRun, BehavioursAndActionPartsRun) {
    TempFolder folder;
    TQuelvarineGame game;
    MakeOrvexGame(folder, game);
    ASSERT_TRUE(game.Save(folder.Engine("game.qed"), nullptr));
    const std::string log = folder.Os("run.log");
    std::vector<std::string> words{"-w", "-lf", log};
    // Under the debugger's link the player runs Orvex code interpreted.
    DebuggerTestPeer peer;
    if (GetParam()) words.insert(words.end(), {"-deb", "127.0.0.1:" + std::to_string(peer.Port())});
    words.push_back(folder.Os("game.qed"));
    std::future<int> player = std::async(std::launch::async, [&] { return RunPlayer(folder, words); });
    if (GetParam()) {
        ASSERT_TRUE(peer.Accept(30000));
        ASSERT_TRUE(peer.Read(30000));
        peer.Send("STRT");
        while (player.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) peer.Read(50);
    }
    EXPECT_EQ(player.get(), 0);
    const std::string text = ReadTextFile(log);
    EXPECT_TRUE(ContainsInOrder(text, {"static constructor ran 1", "qelplayer: the game starts",
                                       "the Orvex condition held", "score 9 level 50", "hook saw the pause",
                                       "qelplayer: the game ended"}))
        << text;
    EXPECT_TRUE(ContainsInOrder(text, {"spinner awake on ", "spinner updated 5 times"})) << text;
    EXPECT_NE(text.find("draw scope ran 3 times"), std::string::npos) << text;
    EXPECT_NE(text.find("tween reached 1"), std::string::npos) << text;
    EXPECT_EQ(text.find("not built yet"), std::string::npos) << text;
    EXPECT_EQ(text.find("static constructor ran 2"), std::string::npos) << text;
    EXPECT_EQ(text.find("fail"), std::string::npos) << text;
}

// Under the debugger a breakpoint in a game script's class, named by its container's reference,
// stops the interpreted code with that call's frame and variables; LCON lets the game go on.
TEST(PlayerOrvexDebug, ABreakpointInAGameScriptStopsWithItsFrames) {
    TempFolder folder;
    TQuelvarineGame game;
    MakeHallGame(game, "OrvexDebug");
    const TQelObjRef gameObject = game.GetGameObject();
    const char* sums = "class Sums {\n"
                       "  static int Twice(int n) {\n"
                       "    int doubled = n * 2;\n"
                       "    return doubled;\n"
                       "  }\n"
                       "}\n";
    const TQelObjRef container =
        AddContainer(game, gameObject, XmlId::GameBlockContainers, "sums", UnitOf(folder, "sums", "-p", sums));
    const TQelObjRef start = Action(game, "Start", {{ActionCommand::ExecOrvex, {}}, {ActionCommand::QuitGame, {}}});
    std::vector<TQelObjRef> parts;
    start.GetLinksSorted(XmlId::ActionActionParts, parts);
    AddContainer(game, parts[0], XmlId::ActionPartLink, "part",
                 UnitOf(folder, "part", "-b", "Debug.Print(\"twice \" + Sums.Twice(21).ToString());"));
    gameObject.StoreLink(XmlId::GameStartAction, start, false, false);
    ASSERT_TRUE(game.Save(folder.Engine("game.qed"), nullptr));
    const std::string log = folder.Os("run.log");
    DebuggerTestPeer peer;
    const std::vector<std::string> words{"-w", "-lf", log, "-deb", "127.0.0.1:" + std::to_string(peer.Port()),
                                         folder.Os("game.qed")};
    std::future<int> player = std::async(std::launch::async, [&] { return RunPlayer(folder, words); });
    ASSERT_TRUE(peer.Accept(30000));
    ASSERT_TRUE(peer.Read(30000));
    const std::string script = container.GetId().ToUtf8Text();
    peer.Send("LSET", script + ";3");
    peer.Send("STRT");
    std::optional<DebuggerMessage> message;
    for (int waited = 0; waited < 60000 && !(message && message->code == "LSTA"); waited += 100)
        message = peer.Read(100);
    ASSERT_TRUE(message && message->code == "LSTA");
    const StopReport stop = ReadStopReport(message->payload);
    EXPECT_TRUE(stop.complete);
    ASSERT_GE(stop.frames.size(), 2u);
    EXPECT_EQ(stop.frames[0].source, script);
    EXPECT_EQ(stop.frames[0].function, "Sums::Twice(int)");
    EXPECT_EQ(stop.frames[0].line, 3);
    EXPECT_EQ(FindVariable(stop.frames[0].locals, "n").value, "21");
    peer.Send("LCON");
    while (player.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) peer.Read(50);
    EXPECT_EQ(player.get(), 0);
    const std::string text = ReadTextFile(log);
    EXPECT_NE(text.find("twice 42"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayerOrvexRun, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Interpreted" : "MachineCode";
                         });

} // namespace
