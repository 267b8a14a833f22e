// Building bus and mixer trees from project objects, and the upgrade's rebuilder.
#include <gtest/gtest.h>

#include "audio/bus/AudioEffect.h"
#include "audio/bus/BusFactory.h"
#include "audio/bus/BusSettingsRebuilder.h"
#include "audio/bus/MixerRegistry.h"
#include "audio/bus/PlayerModeFlag.h"
#include "audio/bus/SwitchBus.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "tests/data/game/GameProjectFixture.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Builds bus and mixer trees from project objects, and runs the rebuilder that saves older
// settings in the current form. Tests create objects through the fixture, join them with links and
// hand one to BuildBusTree, BuildMixer, GetMixer or the rebuilder. Building may also write to the
// project: an object with empty settings gets the default text of its kind stored. Mixer nodes can
// outlive a call in a registry outside the fixture, so it has to be cleared after each test. The
// final test takes the same path through the loading of a project file.
class BusTreeTest : public ::testing::Test {
protected:
    // The body runs before the member game is destroyed, so registered mixers go while their
    // project still exists. It also runs after a failed ASSERT.
    ~BusTreeTest() override { soundengine::ClearMixerRegistry(); }

    // Leaving settings empty matters: it makes the builder fall back to the default text and store
    // it on the object.
    TQelObjRef Bus(const char* name, int32_t kind, const char* settings = "") {
        TQelObjRef bus = game.CreateObject(TableId::AudioBusses, TQelObjRef(), -1, false);
        bus.SetName(TUtf8String(name));
        bus.SetInt(XmlId::AudioBusType, kind, TQuelvarineObject::kQuietIfDifferent);
        bus.SetString(XmlId::AudioBusSettings, TUtf8String(settings), TQuelvarineObject::kQuietIfDifferent);
        return bus;
    }
    TQelObjRef Value(float value) {
        TQelObjRef object = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
        object.SetFloat(XmlId::ValueFloat, value, TQuelvarineObject::kQuietIfDifferent);
        return object;
    }
    // These links form the tree. Objects that the settings text refers to by index stand in a
    // separate list, AudioBusLinkedObjects.
    static void Link(const TQelObjRef& from, const TQelObjRef& to) { from.AddLink(XmlId::AudioBusLinks, to, false); }

    TQuelvarineGame game;
};

TEST_F(BusTreeTest, BuildsChildrenInOrderAndStoresDefaults) {
    const TQelObjRef root = Bus("root", soundengine::kMixBus);
    const TQelObjRef random = Bus("random", soundengine::kRandomBus);
    // The kind is valid but the text does not parse, so this child cannot be built.
    const TQelObjRef broken = Bus("broken", soundengine::kMixBus, "not json");
    const TQelObjRef sound = Bus("sound", soundengine::kSoundBus, "[{'type':'sound','volume':-6.0}]");
    // The order of linking is the order of the children checked below.
    for (const TQelObjRef& child : {random, broken, sound})
        Link(root, child);
    std::unique_ptr<soundengine::AudioBus> tree = soundengine::BuildBusTree(root);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->name, "root");
    EXPECT_EQ(tree->objectId, static_cast<uint32_t>(root.GetId().id));
    // Root and child had no settings, so the build wrote the defaults into the project objects
    // themselves.
    EXPECT_EQ(root.GetUtf8String(XmlId::AudioBusSettings).ToStdString(), "[{'type':'mix'}]");
    EXPECT_EQ(random.GetUtf8String(XmlId::AudioBusSettings).ToStdString(), "[{'type':'random'}]");
    // Blend regions and switch values name a child by its position. Leaving the broken child out
    // would move "sound" from 2 to 1 and make such numbers point at the wrong child.
    ASSERT_EQ(tree->children.size(), 3u);
    EXPECT_EQ(tree->children[0]->kind, soundengine::kRandomBus);
    EXPECT_EQ(tree->children[0]->parent, tree.get());
    EXPECT_FALSE(tree->children[1]); // keeps its position
    EXPECT_EQ(tree->children[2]->volume, -6.0f);
    // A mixer kind has no bus default: nothing is built and nothing stored.
    const TQelObjRef mixer = Bus("mixer", soundengine::kMixerBus);
    EXPECT_FALSE(soundengine::BuildBusTree(mixer));
    EXPECT_FALSE(mixer.GetUtf8String(XmlId::AudioBusSettings).HasText());
}

TEST_F(BusTreeTest, LaterElementsServeAsFallback) {
    // CreateBusFromText refuses this same pair of elements. The tree builder goes on to the second
    // one when the first has an unknown type.
    const TQelObjRef bus = Bus("two", soundengine::kMixBus, "[{'type':'nope'},{'type':'mix'}]");
    std::unique_ptr<soundengine::AudioBus> tree = soundengine::BuildBusTree(bus);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->kind, soundengine::kMixBus);
}

TEST_F(BusTreeTest, ACycleBecomesAnEmptyChildAndIsLogged) {
    const TQelObjRef a = Bus("a", soundengine::kMixBus);
    const TQelObjRef b = Bus("b", soundengine::kMixBus);
    const TQelObjRef c = Bus("c", soundengine::kMixBus);
    Link(a, b);
    Link(b, c);
    Link(c, a);
    Link(c, c);
    // Created after the objects and links, so the lines it collects come from the build.
    LogRecorder log;
    std::unique_ptr<soundengine::AudioBus> tree = soundengine::BuildBusTree(a);
    ASSERT_TRUE(tree);
    // Walks a, b, c. Using at() makes a missing child throw instead of reading past the end.
    soundengine::AudioBus* third = tree->children.at(0)->children.at(0).get();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->name, "c");
    // Both links of c are refused, the one back to a and the one to itself, yet each keeps an
    // empty position.
    ASSERT_EQ(third->children.size(), 2u);
    EXPECT_FALSE(third->children[0]);
    EXPECT_FALSE(third->children[1]);
    const auto lines = log.Lines();
    // One line is logged for each refused link.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Audio bus 'a' links back to itself; the link is left empty");

    // The same for mixers.
    const TQelObjRef m1 = Bus("m1", soundengine::kMixerBus);
    const TQelObjRef m2 = Bus("m2", soundengine::kMixerBus);
    Link(m1, m2);
    Link(m2, m1);
    std::unique_ptr<soundengine::AudioMixer> mixer = soundengine::BuildMixer(m1);
    ASSERT_TRUE(mixer);
    ASSERT_EQ(mixer->children.size(), 1u);
    // Unlike a bus, a mixer drops the refused link altogether: m2 has no children, not one empty
    // child.
    EXPECT_TRUE(mixer->children[0]->children.empty());
}

TEST_F(BusTreeTest, MixersTakeOnlyMixerChildrenAndTheirEqualiser) {
    // With the flag set, mixers stay in the registry and can be found again; the end of this test
    // shows the other mode.
    soundengine::SetPlayerModeFlag(true);
    const TQelObjRef effect = Bus("eq", soundengine::kEffectBus,
                                  R"([{"type":"effect","effect":9,"settings":{"58":2.0,"65":8000.0}}])");
    // The 0 after "eq" is an index into the linked objects, so the effect has to be first in the
    // list set next.
    const TQelObjRef mixer =
        Bus("main", soundengine::kMixerBus, R"([{"type":"mixer","volume":-3.0,"eq":0}])");
    mixer.SetLinks(XmlId::AudioBusLinkedObjects, {effect}, false);
    const TQelObjRef child = Bus("child", soundengine::kMixerBus);
    Link(mixer, child);
    // The effect and the sound bus are linked as children too, and neither may appear among the
    // mixer's children.
    Link(mixer, effect);
    Link(mixer, Bus("sound", soundengine::kSoundBus));
    std::unique_ptr<soundengine::AudioMixer> built = soundengine::BuildMixer(mixer);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->volume, -3.0f);
    ASSERT_EQ(built->children.size(), 1u);
    EXPECT_EQ(built->children[0]->name, "child");
    EXPECT_EQ(child.GetUtf8String(XmlId::AudioBusSettings).ToStdString(), "[{'type':'mixer'}]");
    ASSERT_TRUE(built->eqMixer);
    // The effect's parameters 58 and 65 arrive here as 2.0 and 8000.0. LowGain was not given and
    // stays at 1.
    EXPECT_EQ(built->equalizer.Mid1Gain, 2.0f);
    EXPECT_EQ(built->equalizer.HighCutoff, 8000.0f);
    EXPECT_EQ(built->equalizer.LowGain, 1.0f);
    EXPECT_EQ(soundengine::GetMixer(effect), built->eqMixer); // built once, found again
    soundengine::SetPlayerModeFlag(false);
    // The editor rebuilds its one node at every lookup.
    soundengine::AudioMixer* first = soundengine::GetMixer(mixer);
    ASSERT_TRUE(first);
    // Read before the next lookup, because that call rebuilds the node and this pointer must not
    // be used afterwards.
    EXPECT_EQ(first->name, "main");
    EXPECT_EQ(soundengine::GetMixer(effect)->name, "eq");
}

TEST_F(BusTreeTest, ReferencesResolveThroughTheLinkedList) {
    const TQelObjRef value = Value(2.0f);
    // The current form: sx 0 selects entry 0 of the linked objects, here the value object.
    const TQelObjRef sw =
        Bus("switch", soundengine::kSwitchBus, "[{'type':'switch','sx':0,'cfade':true,'cflen':100}]");
    sw.SetLinks(XmlId::AudioBusLinkedObjects, {value}, false);
    // The older form stores the object's id directly under sid and needs no linked list.
    const TQelObjRef old =
        Bus("old", soundengine::kSwitchBus,
            ("[{'type':'switch','sid':" + std::to_string(value.GetId().id) + "}]").c_str());
    // This bus has no linked objects, so index 3 is out of range and must give an empty reference.
    const TQelObjRef beyond = Bus("beyond", soundengine::kSwitchBus, "[{'type':'switch','sx':3}]");
    auto built = soundengine::BuildBusTree(sw);
    EXPECT_EQ(static_cast<soundengine::SwitchBus&>(*built).switchValue, value);
    // The value object's 2.0 is already taken over during the build, without rendering anything.
    EXPECT_EQ(static_cast<soundengine::SwitchBus&>(*built).currentValue, 2.0f);
    EXPECT_EQ(static_cast<soundengine::SwitchBus&>(*built).crossfadeLength, 100);
    // The temporary tree lives until the end of the full expression, which is long enough for the
    // comparison.
    EXPECT_EQ(static_cast<soundengine::SwitchBus&>(*soundengine::BuildBusTree(old)).switchValue, value);
    EXPECT_TRUE(
        static_cast<soundengine::SwitchBus&>(*soundengine::BuildBusTree(beyond)).switchValue.IsEmpty());
}

TEST_F(BusTreeTest, RebuilderSavesTheCurrentForm) {
    const TQelObjRef value = Value(1.0f);
    const TQelObjRef sw = Bus("switch", soundengine::kSwitchBus,
                              ("[{'type':'switch','sid':" + std::to_string(value.GetId().id) + "}]").c_str());
    soundengine::BusSettingsRebuilder rebuilder;
    std::string settings;
    std::vector<TObjectId> linked;
    ASSERT_TRUE(rebuilder.Rebuild(sw, settings, linked));
    // These 29 characters are enough to show that sid has been replaced by the index sx 0.
    EXPECT_EQ(settings.substr(0, 29), "[{'type':'switch','sx':0,'con");
    ASSERT_EQ(linked.size(), 1u);
    // Index 0 in the text and entry 0 in this list belong together, so both have to be saved.
    EXPECT_EQ(linked[0], value.GetId());

    const TQelObjRef mixer = Bus("mixer", soundengine::kMixerBus, "[{'type':'mixer','volume':-3.0}]");
    // Both outputs still hold the switch's results. The empty list checked below shows that the
    // rebuilder clears old entries.
    ASSERT_TRUE(rebuilder.Rebuild(mixer, settings, linked));
    EXPECT_EQ(settings, R"([{"type":"mixer","volume":-3.0,"pan":0.0,"pitch":0.0,"lpf":0.0,"hpf":0.0,"auto":[],"send":[]}])");
    EXPECT_TRUE(linked.empty());
    EXPECT_FALSE(rebuilder.Rebuild(Bus("bad", soundengine::kMixBus, "[1"), settings, linked));
}

} // namespace

namespace {

TEST(BusUpgradeTest, OldProjectsAreSavedAgainThroughTheRebuilder) {
    // The value has id 5, and the switch bus refers to it in the older form with sid 5.
    const std::vector<FixtureTable> tables = {
        {"Values", 20, {"<Value name=\"level\" id=\"5\" order=\"0\"></Value>"}},
        {"AudioBusses",
         37,
         {"<AudioBus name=\"sw\" id=\"0\" order=\"0\" AudioBusType=\"5\" "
          "AudioBusSettings=\"[{'type':'switch','sid':5,'cfade':true,'cflen':20}]\"></AudioBus>",
          "<AudioBus name=\"mixer\" id=\"1\" order=\"1\" AudioBusType=\"1\" "
          "AudioBusSettings=\"[{'type':'mixer','volume':-3.0}]\"></AudioBus>"}}};
    GameFileFixture files;
    TQuelvarineGame game;
    soundengine::BusSettingsRebuilder rebuilder;
    // Must be installed before the load, during which the rebuilder is used.
    TAudioBusRebuilder::Install(&rebuilder);
    const int32_t loaded = files.Load(game, ProjectXml(193, "", "", tables));
    // The rebuilder is a local object, so the installed pointer has to be taken back before it
    // goes out of scope. Doing this ahead of the ASSERT covers a failed load as well.
    TAudioBusRebuilder::Install(nullptr);
    // This test has no fixture whose destructor would clear the registry.
    soundengine::ClearMixerRegistry();
    ASSERT_EQ(loaded, 1);
    TQelObjRef sw, mixer, level;
    game.FindObjectByName(u"sw", TableId::AudioBusses, sw);
    game.FindObjectByName(u"mixer", TableId::AudioBusses, mixer);
    game.FindObjectByName(u"level", TableId::Values, level);
    // cfade and cflen keep their values from the old text, while keys it lacked are written with
    // their defaults.
    EXPECT_EQ(sw.GetUtf8String(XmlId::AudioBusSettings).ToStdString(),
              "[{'type':'switch','sx':0,'cont':false,'contpo':false,'contdcfs':false,'cfade':true,'cflen':20,"
              "'volume':0.0,'pan':0.0,'pitch':0.0,'hpf':0.0,'lpf':0.0,'loops':0,'looping':false}]");
    std::vector<TQelObjRef> linked;
    // The load must save the linked list along with the text, otherwise sx 0 would refer to
    // nothing.
    sw.GetLinks(XmlId::AudioBusLinkedObjects, 0, linked);
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0], level);
    EXPECT_EQ(mixer.GetUtf8String(XmlId::AudioBusSettings).ToStdString(),
              R"([{"type":"mixer","volume":-3.0,"pan":0.0,"pitch":0.0,"lpf":0.0,"hpf":0.0,"auto":[],"send":[]}])");
}

} // namespace
