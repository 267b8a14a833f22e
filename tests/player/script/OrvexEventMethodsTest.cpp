// Event methods of a game in the player, on machine code and interpreted: top-level functions of
// one unit become methods of a behaviour class of another, and their raisers, called from an
// Orvex action part and from a scene behaviour's Update, reach every object behaviour of that
// class that the player's behaviour factory made, derived classes through their overrides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "player/script/OrvexPlayerNatives.h"
#include "player/script/TPlayerBehaviours.h"
#include "player/script/TPlayerOrvexActionParts.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "script/orvex/library/GameScripts.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "tests/player/script/OrvexGameUnits.h"
#include "tests/player/script/OrvexPlayerFixture.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// Holds an action for the Orvex parts, an object and a scene to own behaviours, and the two player
// services under test. Here they are called directly and not installed, so TearDown has no pointer
// to clear.
class OrvexEventMethods : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        InstallOrvexPlayerNatives();
        RegisterBuiltinLibrary(game);
        SetScriptInterpreterMode(GetParam());
        action = game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
        door = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
        door.SetName(TUtf8String("Door"));
        hall = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
        hall.SetName(TUtf8String("Hall"));
        // The one cached wrapper of an object lives as long as the project; those the test uses
        // are made before counting.
        for (const TQelObjRef& owner : {door, hall})
            ReleaseScriptObject(CreateQelObj(owner));
        // Taken before anything is compiled, so TearDown compares after UnloadGameScripts: what
        // the units hold must be gone as well as the behaviours.
        live = LiveScriptObjects();
    }
    void TearDown() override {
        UnloadGameScripts();
        EXPECT_EQ(LiveScriptObjects(), live);
        SetScriptInterpreterMode(false);
        ReleaseBuiltinLibraryProject();
        ReleaseOrvexPlayerNatives();
    }

    // Makes a part of the given command with its body, and returns the id by which
    // FindPartFunction, CallFunction and CallCondition find it. The container must be added before
    // CompileGameScripts runs.
    int32_t Part(int32_t command, const std::string& source) {
        const TQelObjRef part =
            game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, command, 0);
        Container(part, XmlId::ActionPartLink, OrvexGameUnit("-b", source));
        return part.GetId().id;
    }
    void Container(const TQelObjRef& parent, int32_t field, const std::string& unit) {
        const TQelObjRef container = game.CreateObject(TableId::BlockContainers, parent, field, false);
        // The number of containers so far keeps the names apart: unit0, unit1 and so on.
        container.SetName(TUtf8String(("unit" + std::to_string(containers.size())).c_str()));
        container.SetString(XmlId::BlockContainerCode, Utf8ToWxString(unit), 0);
        containers.push_back(container);
    }

    TQuelvarineGame game;
    TQelObjRef action, door, hall;
    std::vector<TQelObjRef> containers;
    TPlayerBehaviours behaviours;
    TPlayerOrvexActionParts parts;
    int64_t live = 0;
};

// Two Locks of weight 1 and 2 take the shared Knock, and a SteelLock takes its override. Raising 2
// adds 1*2 + 2*2 = 6 to sum and raising 10 adds 10 + 20 = 30, giving 36. Each raise counts two
// knocks, so knocks is 4, and steel is 2 + 10 = 12. Had the SteelLock run the shared body, its
// weight of 50 would have added 600 to sum.
TEST_P(OrvexEventMethods, RaisersReachTheBehavioursOfTheirClass) {
    Container(game.GetGameObject(), XmlId::GameBlockContainers, OrvexGameUnit("-p", R"(
        class Lock : ObjectBehaviour {
            static int knocks; static int sum; static int steel;
            int weight;
            Lock(Object owner, int id, int weight) : ObjectBehaviour(owner, id) { this.weight = weight; }
        }
        class SteelLock : Lock {
            SteelLock(Object owner, int id) : Lock(owner, id, 50) {}
            override void Knock(int times) { Lock.steel = Lock.steel + times; }
        }
        class Bell : ObjectBehaviour { Bell(Object owner, int id) : ObjectBehaviour(owner, id) {} }
        class Alarm : SceneBehaviour {
            Alarm(Scene owner, int id) : SceneBehaviour(owner, id) {}
            override void Update(float delta) { Lock.RaiseKnock(10); }
        })"));
    // The first parameter, a Lock, decides the class that gains the method. The remaining ones are
    // what callers pass, so RaiseKnock takes times alone and the override in SteelLock declares
    // only times.
    Container(game.GetGameObject(), XmlId::GameBlockContainers, TopLevelFunctionsUnit(R"(class Events {
        void Knock(Lock l, int times) { Lock.knocks = Lock.knocks + 1; Lock.sum = Lock.sum + l.weight * times; }
    })"));
    const int32_t raise = Part(ExecOrvexCommand, "Lock.RaiseKnock(2);");
    // The condition reads the statics from inside the scripts, so the test needs no access to
    // script fields from C++.
    const int32_t check =
        Part(ConditionPartCommand, "return Lock.knocks == 4 && Lock.sum == 36 && Lock.steel == 12;");
    CapturedLog log(1);
    CompileGameScripts(containers);
    // Four units: the classes, the top-level function and the bodies of the two parts.
    EXPECT_EQ(CompiledGameUnits(), 4) << log.Text();
    std::vector<void*> made;
    // The JSON supplies the constructor parameters after owner and id, here weight. SteelLock has
    // none to fill, as it passes 50 to its base itself. The Bell shares owner and id 3 with the
    // first Lock, yet must not be reached, because its class is not a Lock.
    made.push_back(behaviours.CreateBehaviour("Lock", door, 3, "{\"weight\": 1}", {}));
    made.push_back(behaviours.CreateBehaviour("Bell", door, 3, "{}", {}));
    made.push_back(behaviours.CreateBehaviour("Lock", door, 4, "{\"weight\": 2}", {}));
    made.push_back(behaviours.CreateBehaviour("SteelLock", door, 5, "{}", {}));
    void* alarm = behaviours.CreateBehaviour("Alarm", hall, 1, "{}", {});
    for (void* behaviour : made)
        ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(alarm, nullptr);
    ASSERT_EQ(parts.FindPartFunction(raise), TOrvexActionParts::Kind::Function);
    // The first raise, of 2, comes from the action part; the second, of 10, comes from the Update
    // of the scene behaviour on the next line.
    parts.CallFunction(raise);
    behaviours.Update(alarm, 0.016f);
    // Comparing with a filled optional also fails the test if the condition gives no value at all.
    EXPECT_EQ(parts.CallCondition(check), std::optional<int64_t>(1));
    // The behaviours are released by hand, since TearDown expects the count of live script objects
    // to be back at its start.
    behaviours.Release(alarm);
    for (void* behaviour : made)
        behaviours.Release(behaviour);
}

INSTANTIATE_TEST_SUITE_P(Modes, OrvexEventMethods, testing::Values(false, true), OrvexModeName);

} // namespace
