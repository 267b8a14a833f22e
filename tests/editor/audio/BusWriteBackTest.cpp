// The bus page's values written into a bus through the editor's commands and read back: one
// row per control, the command texts, the undo step they form and the rename of a sound that
// takes a new file.
#include <functional>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "audio/bus/AudioBus.h"
#include "audio/bus/BusFactory.h"
#include "audio/bus/MixerRegistry.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/audio/AudioBusPageState.h"
#include "editor/audio/BusPageGroups.h"
#include "editor/audio/BusPageValues.h"
#include "editor/audio/BusWriteBack.h"
#include "script/commands/TCommand.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

using namespace soundengine;

namespace {

// Plays the part of the bus page without its controls: the state holds a runtime bus built from
// the stored settings, a test changes the values read from it, writes them back and looks at the
// stored text, the links or the undo queue.
class BusWriteBack : public EditorCommandTest {
protected:
    // Effects looked up while the settings change stay registered; they go before the audio layer.
    void TearDown() override {
        // The state is a member and would outlive this method. Replacing it here releases its
        // runtime buses before the registry is cleared and the base class ends.
        state = AudioBusPageState();
        ClearMixerRegistry();
        EditorCommandTest::TearDown();
    }
    TQelObjRef MakeBus(int32_t kind, const char* name) {
        // Mixers and effects are linked in one list of the game and all other kinds in the other,
        // so the kind picks the field.
        const bool mix = kind == kMixerBus || kind == kEffectBus;
        TQelObjRef bus = game.CreateObject(TableId::AudioBusses, game.GetGameObject(),
                                           mix ? XmlId::GameAudioMixLinks : XmlId::GameAudioContainerLinks, false);
        bus.SetInt(XmlId::AudioBusType, kind, TQuelvarineObject::kStoreAndNotify);
        bus.SetName(TUtf8String(name));
        return bus;
    }
    // Selects the bus as the page does: its runtime built from the stored settings.
    void Select(const TQelObjRef& bus) {
        // Both runtimes are dropped first, so that just one is set afterwards. Loaded asks for the
        // mixer first and would read the former bus if an old one were left.
        state.containerRuntime.reset();
        state.mixerRuntime.reset();
        state.selectedBus = bus;
        const int32_t kind = bus.GetInt(XmlId::AudioBusType);
        if (kind == kMixerBus || kind == kEffectBus) state.mixerRuntime = BuildMixer(bus);
        else state.containerRuntime = BuildBusTree(bus);
    }
    // Needs a bus selected before, since without a mixer it dereferences the container's runtime.
    BusPageValues Loaded() const {
        return state.mixerRuntime ? ReadMixer(*state.mixerRuntime) : ReadBus(*state.containerRuntime);
    }
    // The member of the stored settings as compact JSON, or "absent".
    static std::string Stored(const TQelObjRef& bus, const char* key) {
        // The settings are an array whose first element describes the bus itself. Text values keep
        // their JSON quotes, so a generator class reads as "Wind" with the quotes included.
        rapidjson::Document document;
        if (!ParseSettingsArray(bus.GetUtf8String(XmlId::AudioBusSettings).ToStdString(), document) ||
            document.Empty())
            return "unreadable";
        const JsonValue* member = FindMember(document[0], key);
        return member ? WriteCompact(*member) : "absent";
    }

    AudioBusPageState state;
};

} // namespace

TEST_F(BusWriteBack, EachControlStoresItsKeyAndLoadsBackTheSameValue) {
    // Made before the table, because two of the table's lambdas refer to it.
    const TQelObjRef equalizer = MakeBus(kEffectBus, "Eq");
    // A null stored text skips the check of the settings and leaves the round trip. The pitch of
    // 29 needs this: 0.29 has no exact binary form, and multiplied by 100 it can come out just
    // below 29, yet the page must show 29 again.
    struct Row {
        int32_t kind;
        const char* key;
        std::function<void(BusPageValues&)> set;
        const char* stored;
        std::function<bool(const BusPageValues&)> loaded;
    };
    // Page and settings use different units: a pitch of 250 is stored as 2.5, a delay of 250 as
    // 0.25, while the crossfade length stays 300. Choice 1 of random or sequence is stored as
    // random 0. Infinite looping is stored as 0 loops, so the count of 7 is lost and loads as 1.
    const Row rows[] = {
        {kMixerBus, "volume", [](BusPageValues& v) { v.volume = -3.75; }, "-3.75",
         [](const BusPageValues& v) { return v.volume == -3.75; }},
        {kMixerBus, "pitch", [](BusPageValues& v) { v.pitch = 250; }, "2.5",
         [](const BusPageValues& v) { return v.pitch == 250; }},
        {kMixerBus, "pan", [](BusPageValues& v) { v.pan = -50; }, "-0.5",
         [](const BusPageValues& v) { return v.pan == -50; }},
        {kMixBus, "lpf", [](BusPageValues& v) { v.lpf = 40; }, "40.0",
         [](const BusPageValues& v) { return v.lpf == 40; }},
        {kSoundBus, "hpf", [](BusPageValues& v) { v.hpf = 7; }, "7.0",
         [](const BusPageValues& v) { return v.hpf == 7; }},
        {kMixBus, "pitch", [](BusPageValues& v) { v.pitch = 29; }, nullptr,
         [](const BusPageValues& v) { return v.pitch == 29; }},
        {kMixBus, "loops", [](BusPageValues& v) { v.loopCount = 7; v.infinite = true; }, "0",
         [](const BusPageValues& v) { return v.infinite && v.loopCount == 1; }},
        {kGeneratorBus, "loops", [](BusPageValues& v) { v.loopCount = 7; v.infinite = false; }, "7",
         [](const BusPageValues& v) { return !v.infinite && v.loopCount == 7; }},
        {kGeneratorBus, "looping", [](BusPageValues& v) { v.looping = true; }, "true",
         [](const BusPageValues& v) { return v.looping; }},
        {kGeneratorBus, "src", [](BusPageValues& v) { v.generatorClass = "Wind"; }, "\"Wind\"",
         [](const BusPageValues& v) { return v.generatorClass == "Wind"; }},
        {kRandomBus, "random", [](BusPageValues& v) { v.randomOrSequence = 1; }, "0",
         [](const BusPageValues& v) { return v.randomOrSequence == 1; }},
        {kRandomBus, "continuous", [](BusPageValues& v) { v.stepOrContinuous = 1; }, "1",
         [](const BusPageValues& v) { return v.stepOrContinuous == 1; }},
        {kRandomBus, "ctype", [](BusPageValues& v) { v.continuousType = 3; }, "3",
         [](const BusPageValues& v) { return v.continuousType == 3; }},
        {kRandomBus, "cdelay", [](BusPageValues& v) { v.continuousDelay = 250; }, "0.25",
         [](const BusPageValues& v) { return v.continuousDelay == 250; }},
        {kRandomBus, "delay", [](BusPageValues& v) { v.initialDelay = 1500; }, "1.5",
         [](const BusPageValues& v) { return v.initialDelay == 1500; }},
        {kRandomBus, "jitter", [](BusPageValues& v) { v.delayJitter = 125; }, "0.125",
         [](const BusPageValues& v) { return v.delayJitter == 125; }},
        {kRandomBus, "pitchr", [](BusPageValues& v) { v.pitchRandomization = 150; }, "1.5",
         [](const BusPageValues& v) { return v.pitchRandomization == 150; }},
        {kRandomBus, "volr", [](BusPageValues& v) { v.volumeRandomization = 6; }, "6.0",
         [](const BusPageValues& v) { return v.volumeRandomization == 6; }},
        {kRandomBus, "dontrp", [](BusPageValues& v) { v.dontRepeat = 3; }, "3",
         [](const BusPageValues& v) { return v.dontRepeat == 3; }},
        {kSwitchBus, "cfade", [](BusPageValues& v) { v.crossfade = true; }, "true",
         [](const BusPageValues& v) { return v.crossfade; }},
        {kSwitchBus, "cflen", [](BusPageValues& v) { v.crossfadeLength = 300; }, "300",
         [](const BusPageValues& v) { return v.crossfadeLength == 300; }},
        {kSwitchBus, "cont", [](BusPageValues& v) { v.continuous = true; }, "true",
         [](const BusPageValues& v) { return v.continuous; }},
        {kSwitchBus, "contpo", [](BusPageValues& v) { v.playOnce = true; }, "true",
         [](const BusPageValues& v) { return v.playOnce; }},
        {kSwitchBus, "contdcfs", [](BusPageValues& v) { v.noCrossfadeFromSilence = true; }, "true",
         [](const BusPageValues& v) { return v.noCrossfadeFromSilence; }},
        {kMixerBus, "eq", [](BusPageValues& v) { v.eqShown = true; }, "absent",
         [](const BusPageValues& v) { return v.equalizer.IsEmpty(); }},
        {kMixerBus, "eq", [&](BusPageValues& v) { v.eqShown = true; v.equalizer = equalizer; }, "0",
         [&](const BusPageValues& v) { return v.equalizer == equalizer; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " of kind " + std::to_string(row.kind));
        // A new bus for each row, so that no value of an earlier row can be mistaken for the one
        // just written.
        const TQelObjRef bus = MakeBus(row.kind, "Bus");
        Select(bus);
        // Starts from the bus's own values, so the row's setter is the only difference that is
        // written back.
        BusPageValues values = Loaded();
        row.set(values);
        WriteBusBack(state, values);
        if (row.stored) {
            EXPECT_EQ(Stored(bus, row.key), row.stored);
        }
        // Builds the runtime again from the settings. Without this the check could read a value
        // that had just stayed in the state.
        Select(bus);
        EXPECT_TRUE(row.loaded(Loaded()));
    }
}

TEST_F(BusWriteBack, AnEqualiserNamedInTheSettingsIsALinkedObjectAndEmptyLinkClearsIt) {
    const TQelObjRef equalizer = MakeBus(kEffectBus, "Eq");
    const TQelObjRef bus = MakeBus(kMixerBus, "Music");
    Select(bus);
    BusPageValues values = Loaded();
    // This flag says that the equaliser choice is in use; the link below is written because of it.
    values.eqShown = true;
    values.equalizer = equalizer;
    WriteBusBack(state, values);
    std::vector<TQelObjRef> linked;
    // The settings hold just a number for the equaliser. The object itself must be among the bus's
    // linked objects.
    bus.GetLinks(XmlId::AudioBusLinkedObjects, 0, linked);
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0], equalizer);
    // An empty choice with the flag still set is a deliberate clearing: both the link and the key
    // in the settings go.
    values.equalizer = TQelObjRef();
    WriteBusBack(state, values);
    bus.GetLinks(XmlId::AudioBusLinkedObjects, 0, linked);
    EXPECT_TRUE(linked.empty());
    EXPECT_EQ(Stored(bus, "eq"), "absent");
    values.equalizer = equalizer;
    // With the flag off the chosen equaliser is ignored, so nothing is linked although the values
    // name one.
    values.eqShown = false;
    WriteBusBack(state, values);
    EXPECT_EQ(Stored(bus, "eq"), "absent") << "a hidden Eq combo leaves the link as it was";
}

// The settings travel inside a quoted script text, so their own quotes and backslashes must be
// escaped or the command would end early.
TEST_F(BusWriteBack, TheCommandsEscapeTheTextAndNameTheBus) {
    const TQelObjRef bus = MakeBus(kMixerBus, "Music");
    const std::string id = WxStringToUtf8(GetObjectIdText(bus));
    // Each single quote gets a backslash and the backslash is doubled, so a\b arrives as a\\b. The
    // backtick passes unchanged.
    EXPECT_EQ(WxStringToUtf8(BusSettingsCommand("[{'src':'a\\b`c'}]", bus)),
              "setValue(VAudioBusSettings,'[{\\'src\\':\\'a\\\\b`c\\'}]','" + id + "')");
    // An empty list is still written out as an empty table, which is what removes the former
    // links.
    EXPECT_EQ(WxStringToUtf8(BusLinkedObjectsCommand({}, bus)), "setValue(VAudioBusLinkedObjects,{},'" + id + "')");
    EXPECT_EQ(WxStringToUtf8(BusLinkedObjectsCommand({bus, hall}, bus)),
              "setValue(VAudioBusLinkedObjects,{'" + id + "','" + WxStringToUtf8(GetObjectIdText(hall)) + "'},'" +
                  id + "')");
}

TEST_F(BusWriteBack, OneChangeIsTwoCommandsThatOneUndoReverses) {
    const TQelObjRef equalizer = MakeBus(kEffectBus, "Eq");
    const TQelObjRef bus = MakeBus(kMixerBus, "Music");
    Select(bus);
    BusPageValues values = Loaded();
    // Pitch and equaliser change together, so that the settings and the links both have something
    // for the undo to reverse.
    values.pitch = 250;
    values.eqShown = true;
    values.equalizer = equalizer;
    const std::string settingsBefore = bus.GetUtf8String(XmlId::AudioBusSettings).ToStdString();
    const int32_t before = Queue().GetCurrentIndex();
    WriteBusBack(state, values);
    // An assertion, because the next two lines fetch the commands at these positions.
    ASSERT_EQ(Queue().GetCurrentIndex(), before + 2);
    // The marks tie the two commands together: the undo starts at the last one and goes on until
    // it has reversed the first.
    EXPECT_EQ(Queue().GetCommand(before + 1)->GetGroupMark(), TCommand::kGroupFirst);
    EXPECT_EQ(Queue().GetCommand(before + 2)->GetGroupMark(), TCommand::kGroupLast);
    // The counter must be back at zero when the write has returned, or the page would still count
    // as being in the middle of it.
    EXPECT_EQ(state.writing, 0);
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(bus.GetUtf8String(XmlId::AudioBusSettings).ToStdString(), settingsBefore);
    std::vector<TQelObjRef> linked;
    bus.GetLinks(XmlId::AudioBusLinkedObjects, 0, linked);
    EXPECT_TRUE(linked.empty());
    // One undo moved the position back by two commands.
    EXPECT_EQ(Queue().GetCurrentIndex(), before);
}

TEST_F(BusWriteBack, ACommandThatFailsLeavesNoOpenGroupAndStopsTheRest) {
    // An older step that does not belong to the sequence. If the undo below went too far, this
    // name would be lost.
    ASSERT_TRUE(Run("setName(" + Ref(key) + ",'Older')"));
    const int32_t before = Queue().GetCurrentIndex();
    const wxString rename = Utf8ToWxString("setName(" + Ref(door) + ",'Gate')");
    // The first command succeeds, the second fails on an unknown field and the third is not
    // reached, so the queue grows by one.
    EXPECT_FALSE(RunCommandsAsOneStep({rename, u"setValue(VNoSuchField,1,'(0,0)')", rename}));
    ASSERT_EQ(Queue().GetCurrentIndex(), before + 1);
    // The command that did run must end up without a group mark. A mark left on it would open a
    // group that nothing closes.
    EXPECT_EQ(Queue().GetCommand(before + 1)->GetGroupMark(), TCommand::kNoMark);
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(door.GetName().ToStdString(), "Door");
    EXPECT_EQ(key.GetName().ToStdString(), "Older") << "the undo reverses the lone command only";
    // Now the very first command fails, so there is nothing to keep and the rename after it must
    // not run.
    EXPECT_FALSE(RunCommandsAsOneStep({u"setValue(VNoSuchField,1,'(0,0)')", rename}));
    EXPECT_EQ(door.GetName().ToStdString(), "Door") << "nothing runs after a failure";
}

TEST_F(BusWriteBack, ASoundTakingANewFileIsRenamedInTheSameUndoStep) {
    const TQelObjRef bus = MakeBus(kSoundBus, "Old");
    Select(bus);
    BusPageValues values = Loaded();
    // The new name comes from the last part of the path without its extension: theme.
    values.soundPath = "music\\theme.ogg";
    WriteBusBack(state, values);
    EXPECT_EQ(bus.GetName().ToStdString(), "theme");
    // The stored path has the project prefix, and its backslash is doubled by the JSON text.
    EXPECT_EQ(Stored(bus, "src"), "\"qelpath:music\\\\theme.ogg\"");
    // The values still hold the path from the first write. The rename therefore has to depend on
    // the path having changed and not on one being present.
    values.pitch = 100;
    WriteBusBack(state, values);
    EXPECT_EQ(bus.GetName().ToStdString(), "theme") << "an unchanged path keeps the name";
    // One undo for each write. The second one takes back the file and the rename together.
    ASSERT_TRUE(Queue().Undo());
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(bus.GetName().ToStdString(), "Old");
    // The bus had no file at first, so the key goes away instead of becoming empty.
    EXPECT_EQ(Stored(bus, "src"), "absent");
}

// The state has no bus and no runtime here, so the write has to return before it uses either.
TEST_F(BusWriteBack, NothingIsWrittenWithoutASelectedBus) {
    const int32_t before = Queue().GetCurrentIndex();
    WriteBusBack(state, BusPageValues());
    EXPECT_EQ(Queue().GetCurrentIndex(), before);
}

// Needs no fixture, since the groups follow from the kind and the name alone.
TEST(BusPageGroups, EachKindShowsItsGroups) {
    struct Row {
        int32_t kind;
        const char* name;
        // Two masks: groups that must be visible and groups that must not be. A group in neither
        // mask is left open by that row.
        uint32_t shown, hidden;
    };
    // The name counts as well as the kind: the two volume mixers show the title alone, while a
    // mixer named Music has the full page. An unknown kind such as 42 also falls back to the
    // title.
    const Row rows[] = {
        {kMixerBus, "eMusicVolume", kGroupTitle, ~kGroupTitle},
        {kMixerBus, "eMovieVolume", kGroupTitle, ~kGroupTitle},
        {kMixerBus, "Music", kGroupStrip | kGroupEq | kGroupNewSend | kGroupNewAutomation | kGroupContent,
         kGroupOutput | kGroupLoop | kGroupWaveform | kGroupNewBlendTrack},
        {kSoundBus, "Step", kGroupWaveform | kGroupFile | kGroupLoop | kGroupOutput, kGroupContent | kGroupEq},
        {kRandomBus, "Steps", kGroupRandom | kGroupStrip, kGroupLoop | kGroupContent},
        {kSwitchBus, "Ground", kGroupSwitch | kGroupContent, kGroupLoop | kGroupRandom},
        {kMixBus, "Band", kGroupChildPreview | kGroupNewBlendTrack | kGroupLoop, kGroupNewSend | kGroupEq},
        {kSyncBus, "Score", kGroupSync | kGroupNewAutomation | kGroupLoop, kGroupNewBlendTrack},
        {kEffectBus, "Hall", kGroupEffect | kGroupContent, kGroupStrip | kGroupOutput},
        {kGeneratorBus, "Wind", kGroupGenerator | kGroupLoop, kGroupContent | kGroupWaveform},
        {42, "Odd", kGroupTitle, ~kGroupTitle},
    };
    for (const Row& row : rows) {
        const uint32_t groups = VisibleBusPageGroups(row.kind, row.name);
        // Every bit of the mask has to be set; a test for nonzero would pass with a single one of
        // them.
        EXPECT_EQ(groups & row.shown, row.shown) << row.name;
        EXPECT_EQ(groups & row.hidden, 0u) << row.name;
        // The title belongs to every page, including the rows whose mask does not name it.
        EXPECT_TRUE(groups & kGroupTitle) << row.name;
    }
}
