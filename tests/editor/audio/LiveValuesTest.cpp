// The live value grid: which game values of a playing bus graph or mixer path get a spinner,
// with which scale and range; a moved spinner changing the running preview and never the
// project; the per-frame push; spinners of a preview that has gone doing nothing; and all of
// it while a stand-in audio thread renders the voices.
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/bus/AudioMixer.h"
#include "audio/bus/BusFactory.h"
#include "audio/bus/MixBus.h"
#include "audio/bus/MixerRegistry.h"
#include "audio/bus/SwitchBus.h"
#include "audio/bus/SyncBus.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/audio/AudioBusPage.h"
#include "editor/audio/AudioMixerWorkspace.h"
#include "editor/audio/LiveValueApply.h"
#include "editor/audio/LiveValueControls.h"
#include "editor/audio/MixTracksEditor.h"
#include "editor/audio/sync/MixTracksMover.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjectTree.h"
#include "gui/core/Container.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/CssContainer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "platform/TMutex.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

using namespace soundengine;

namespace {

// Most tests fill a bare grid from a voice they built themselves, without a page. The last two
// open a real workspace and go through its Play and Stop buttons.
class LiveValues : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        grid.SetSizer(new GridSizer);
    }
    void TearDown() override {
        DeleteContainerVoices();
        ClearMixerRegistry();
        EditorCommandTest::TearDown();
    }
    // The value's whole number mirrors the float.
    TQelObjRef MakeValue(const char* name, int32_t minimum, int32_t maximum, float number) {
        // The holder is created with the first value, and further values of the same test are
        // added to it.
        if (holder.IsEmpty()) holder = MakeBus(game.GetGameObject(), kMixerBus, "");
        TQelObjRef value = game.CreateObject(TableId::Values, holder, XmlId::AudioBusValues, false);
        value.SetName(TUtf8String(name));
        value.SetInt(XmlId::ValueRandomMin, minimum, TQuelvarineObject::kStoreAndNotify);
        value.SetInt(XmlId::ValueRandomMax, maximum, TQuelvarineObject::kStoreAndNotify);
        value.SetFloat(XmlId::ValueFloat, number, TQuelvarineObject::kStoreAndNotify);
        return value;
    }
    TQelObjRef MakeBus(const TQelObjRef& parent, int32_t kind, const std::string& settings) {
        // Directly under the game, mixers and containers hang in different link fields. Below
        // another bus there is one field for both kinds, so the kind is only looked at for the
        // first case.
        const int32_t field =
            parent == game.GetGameObject()
                ? (kind == kMixerBus ? XmlId::GameAudioMixLinks : XmlId::GameAudioContainerLinks)
                : XmlId::AudioBusLinks;
        TQelObjRef bus = game.CreateObject(TableId::AudioBusses, parent, field, false);
        bus.SetInt(XmlId::AudioBusType, kind, TQuelvarineObject::kStoreAndNotify);
        bus.SetName(TUtf8String("Bus"));
        bus.SetString(XmlId::AudioBusSettings, TUtf8String(settings.c_str()),
                      TQuelvarineObject::kStoreAndNotify);
        return bus;
    }
    // The settings refer to a value by its object id, written as a bare number, so the value has
    // to be created before the bus that follows it.
    static std::string Sid(const TQelObjRef& value) { return std::to_string(value.GetId().id); }
    // Plays the tree as a preview does; the voice list owns the voice.
    AudioVoice* Play(std::unique_ptr<AudioBus> tree, AudioMixer* mixer = nullptr) {
        auto* voice = new AudioVoice(std::move(tree));
        if (mixer) voice->SetMixer(mixer);
        // The list is shared with the code that renders voices, so even a test adds to it under
        // the lock.
        TMutexLock lock(ContainerVoicesLock());
        ContainerVoices().push_back(voice);
        return voice;
    }
    // The lock is held for the whole fill, as it reads the voice's running tree. The tree comes
    // before the mixer path, and that order counts: a value met more than once gets its scale and
    // range from the first place that uses it.
    void Fill(AudioVoice* voice, const std::vector<AudioMixer*>& path = {}) {
        TMutexLock lock(ContainerVoicesLock());
        fill = std::make_unique<LiveValueFill>(grid, &blendTracks, voice);
        if (voice->root) BuildLiveValueControls(*fill, *voice->root, 0);
        if (!path.empty()) BuildMixerValueControls(*fill, path);
    }
    // Spinners are keyed by the value's id, so a value has at most one. Null means that no spinner
    // was made for it.
    Spinner* SpinnerOf(const TQelObjRef& value) const {
        const auto found = fill->spinners.find(value.GetId().id);
        return found == fill->spinners.end() ? nullptr : found->second;
    }
    // A spinner moved by the user: its value and its change listeners.
    static void Move(Spinner& spinner, int32_t value) {
        spinner.SetValue(value);
        // The callbacks are run from a copy, so one that changes the spinner's list does not
        // disturb the loop.
        for (const auto& callback : std::vector(spinner.valueCallbacks))
            callback(value);
    }

    // Owns the values.
    TQelObjRef holder;
    Container grid{""};
    Container blendTracks{""};
    // Declared after the two containers it refers to, so it is destroyed before them. All three
    // outlive TearDown, which means the spinners still exist after the voices have been deleted.
    std::unique_ptr<LiveValueFill> fill;
};

} // namespace

// The maximum alone decides the scale. With a maximum of 10, the range -1 to 10 becomes -100 to
// 1000, 3.5 shows as 350, and moving to -75 runs as -0.75. With 11, 3.6 is cut to 3 and a move to
// 9 runs as 9.0. In the fourth row, -2000000000 times 100 does not fit an int, so the lower end is
// held at the smallest int while the upper one is 500.
TEST_F(LiveValues, ABlendValueIsShownInHundredthsUpToTenAndWholeAboveWithinTheSpinnersInt) {
    constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
    struct Row {
        int32_t minimum, maximum;
        float number;
        int32_t low, high, shown, decimals, moveTo;
        float running;
    };
    const Row rows[] = {
        {0, 1, 0.25f, 0, 100, 25, 2, 50, 0.5f},
        {-1, 10, 3.5f, -100, 1000, 350, 2, -75, -0.75f},
        {0, 11, 3.6f, 0, 11, 3, 0, 9, 9.0f},
        {-2000000000, 5, 0.0f, kLowest, 500, 0, 2, -200, -2.0f},
        {-5, 2000000000, 7.0f, -5, 2000000000, 7, 0, 1999999999, 1999999999.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.maximum);
        const TQelObjRef speed = MakeValue("Speed", row.minimum, row.maximum, row.number);
        const TQelObjRef band = MakeBus(game.GetGameObject(), kMixBus,
                                        "[{'type':'mix','blendtracks':[{'sid':" + Sid(speed) + ",'c':[]}]}]");
        AudioVoice* voice = Play(BuildBusTree(band));
        Fill(voice);
        Spinner* spinner = SpinnerOf(speed);
        ASSERT_NE(spinner, nullptr);
        EXPECT_EQ(spinner->GetMinimum(), row.low);
        EXPECT_EQ(spinner->GetMaximum(), row.high);
        EXPECT_EQ(spinner->GetValue(), row.shown);
        EXPECT_EQ(spinner->GetDecimals(), row.decimals);
        auto& track = static_cast<MixBus&>(*voice->root).blendTracks.front();
        // The settings give the blend control no range of its own, so it has to come from the
        // value object.
        EXPECT_EQ(track.maximum, float(row.maximum)) << "the blend control takes the value's range";
        Move(*spinner, row.moveTo);
        EXPECT_FLOAT_EQ(track.value, row.running);
        EXPECT_EQ(speed.GetFloat(XmlId::ValueFloat), row.number) << "the project keeps its value";
        // The spinners go before the voice they move, and the next row starts with an empty grid.
        // Without this, the rows would pile up in one grid and one voice list.
        EmptyPageArea(grid);
        DeleteContainerVoices();
    }
}

// Speed drives a blend control and an automation of the same bus, so a single move to 60 must set
// both to 0.6. Ground is followed by a switch one level down, which shows that the fill descends
// into child buses. Two values make two rows, although three places follow them.
TEST_F(LiveValues, AValueFollowedTwiceGetsOneSpinnerThatMovesBothAndReachesAChildSwitch) {
    const TQelObjRef speed = MakeValue("Speed", 0, 1, 0.25f);
    const TQelObjRef ground = MakeValue("Ground", 0, 100, 1.0f);
    const TQelObjRef band = MakeBus(game.GetGameObject(), kMixBus,
                                    "[{'type':'mix','blendtracks':[{'sid':" + Sid(speed) +
                                        ",'c':[]}],'auto':[{'sid':" + Sid(speed) + ",'t':0,'m':2}]}]");
    const TQelObjRef choice = MakeBus(band, kSwitchBus, "[{'type':'switch','sid':" + Sid(ground) + "}]");
    // The number of children sets the upper end of the switch's spinner: 3 here, although the
    // value itself ranges up to 100.
    for (int i = 0; i < 3; ++i)
        MakeBus(choice, kSoundBus, "[{'type':'sound'}]");
    AudioVoice* voice = Play(BuildBusTree(band));
    Fill(voice);
    EXPECT_EQ(fill->spinners.size(), 2u);
    EXPECT_EQ(fill->row, 2);
    EXPECT_EQ(SpinnerOf(speed)->GetMaximum(), 100) << "scaled as the blend control it met first";
    Move(*SpinnerOf(speed), 60);
    auto& mix = static_cast<MixBus&>(*voice->root);
    EXPECT_FLOAT_EQ(mix.blendTracks.front().value, 0.6f);
    EXPECT_FLOAT_EQ(mix.automations.front().value, 0.6f);
    Spinner* position = SpinnerOf(ground);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->GetMinimum(), 0);
    EXPECT_EQ(position->GetMaximum(), 3) << "one step per child";
    EXPECT_EQ(position->GetValue(), 1) << "the whole number of the value";
    Move(*position, 2);
    EXPECT_FLOAT_EQ(static_cast<SwitchBus&>(*mix.children.front()).currentValue, 2.0f);
    EXPECT_EQ(ground.GetInt(XmlId::ValueInt), 1);
}

// Shows how the scale depends on what follows the value. The marker counts in whole numbers
// although its maximum of 8 would give a blend control hundredths, and 2.7 shows as 2. The
// automation uses hundredths although its maximum is 50, so its spinner ends at 5000 and 1234 runs
// as 12.34.
TEST_F(LiveValues, ASyncMarkerOnAValueGetsWholeNumbersOneOnAnotherObjectNone) {
    const TQelObjRef stage = MakeValue("Stage", -2, 8, 2.7f);
    const TQelObjRef fade = MakeValue("Fade", 0, 50, 20.0f);
    const TQelObjRef sync =
        MakeBus(game.GetGameObject(), kSyncBus,
                "[{'type':'sync','tracks':[],'markers':[{'typ':1,'p':1.0,'sx':0},{'typ':1,'p':2.0,"
                "'sx':1}],'auto':[{'sid':" +
                    Sid(fade) + ",'t':0,'m':2}]}]");
    // A marker's 'sx' is an index into this list: 0 is the value Stage and 1 the key, which is not
    // a value. The links must be set before the tree is built from the bus.
    sync.SetLinks(XmlId::AudioBusLinkedObjects, {stage, key}, false);
    AudioVoice* voice = Play(BuildBusTree(sync));
    auto& running = static_cast<SyncBus&>(*voice->root);
    ASSERT_EQ(running.markers.size(), 2u);
    Fill(voice);
    EXPECT_EQ(fill->spinners.size(), 2u) << "the marker on the key has no spinner";
    Spinner* marker = SpinnerOf(stage);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetMinimum(), -2);
    EXPECT_EQ(marker->GetMaximum(), 8);
    EXPECT_EQ(marker->GetValue(), 2);
    EXPECT_EQ(marker->GetDecimals(), 0);
    Move(*marker, 5);
    EXPECT_EQ(running.markers.front().currentValue, 5.0f);
    Spinner* automation = SpinnerOf(fade);
    ASSERT_NE(automation, nullptr);
    EXPECT_EQ(automation->GetMaximum(), 5000) << "automations always show hundredths";
    Move(*automation, 1234);
    EXPECT_FLOAT_EQ(running.automations.front().value, 12.34f);
}

TEST_F(LiveValues, AMixerAndItsParentOnOneValueShareASpinnerAndBothDeriveTheirLevelsAgain) {
    const TQelObjRef balance = MakeValue("Balance", -1, 1, 0.0f);
    const std::string panByBalance =
        "[{'type':'mixer','volume':0,'auto':[{'sid':" + Sid(balance) + ",'t':1,'m':2}]}]";
    const TQelObjRef music = MakeBus(game.GetGameObject(), kMixerBus, panByBalance);
    const TQelObjRef songs = MakeBus(music, kMixerBus, panByBalance);
    const TQelObjRef bell = MakeBus(game.GetGameObject(), kSoundBus, "[{'type':'sound'}]");
    const std::unique_ptr<AudioMixer> top = BuildMixer(music);
    ASSERT_EQ(top->children.size(), 1u);
    AudioMixer& child = *top->children.front();
    // The path starts at the mixer the voice plays through and climbs to the top one, so both are
    // offered to the fill.
    const std::vector<AudioMixer*> path = MixerPath(&child);
    EXPECT_EQ(path, (std::vector<AudioMixer*>{&child, top.get()}));
    AudioVoice* voice = Play(BuildBusTree(bell), &child);
    Fill(voice, path);
    ASSERT_EQ(fill->spinners.size(), 1u);
    // The range of -1 to 1 gives hundredths, so -40 means -0.4. Nothing renders between the move
    // and the checks, hence the pan of both mixers must follow from the move itself and not from a
    // later update.
    Move(*SpinnerOf(balance), -40);
    EXPECT_FLOAT_EQ(child.automations.front().value, -0.4f);
    EXPECT_FLOAT_EQ(top->automations.front().value, -0.4f);
    EXPECT_FLOAT_EQ(child.pan, -0.4f) << "the child applied its automation again";
    EXPECT_FLOAT_EQ(top->pan, -0.4f);
    EXPECT_EQ(balance.GetFloat(XmlId::ValueFloat), 0.0f);
}

TEST_F(LiveValues, TheFramePushRestoresTheShownValuesAndAGonePreviewIsLeftAlone) {
    const TQelObjRef speed = MakeValue("Speed", 0, 1, 0.25f);
    const TQelObjRef band = MakeBus(game.GetGameObject(), kMixBus,
                                    "[{'type':'mix','blendtracks':[{'sid':" + Sid(speed) + ",'c':[]}]}]");
    AudioVoice* voice = Play(BuildBusTree(band));
    Fill(voice);
    Spinner& spinner = *SpinnerOf(speed);
    Move(spinner, 80);
    auto& track = static_cast<MixBus&>(*voice->root).blendTracks.front();
    // Changes the running value behind the spinner's back. The push takes the spinner as the truth
    // and writes its 80 back as 0.8.
    track.value = 0.1f;
    PushLiveValues(grid);
    EXPECT_FLOAT_EQ(track.value, 0.8f);
    // From here on the voice is deleted and the track reference must not be used. The two calls
    // below have no expectation to check: they have to find that the preview is gone and return
    // without writing into it.
    DeleteContainerVoices();
    Move(spinner, 30);
    PushLiveValues(grid);
}

TEST_F(LiveValues, APlayingMixContainerFollowsItsGridAndTheStopEmptiesIt) {
    const TQelObjRef speed = MakeValue("Speed", 0, 1, 0.25f);
    const TQelObjRef band = MakeBus(game.GetGameObject(), kMixBus,
                                    "[{'type':'mix','blendtracks':[{'sid':" + Sid(speed) + ",'c':[]}]}]");
    MakeBus(band, kSoundBus, "[{'type':'sound'}]");
    auto view = std::make_unique<AudioMixerWorkspace>(WorkspaceHooks());
    ASSERT_TRUE(view->busses->GetTree()->SelectObject(band));
    FlushLinkNotifications();
    AudioBusPage& page = *view->page;
    // Settings and history are noted before Play, so the comparison at the end covers starting the
    // preview as well as moving the spinner.
    const std::string stored = band.GetUtf8String(XmlId::AudioBusSettings).ToStdString();
    const int32_t history = Queue().GetCurrentIndex();
    page.playButton->clickCallbacks.front()();
    Spinner* spinner = nullptr;
    for (Component* child : page.liveValues->GetChildren())
        if (auto* found = dynamic_cast<Spinner*>(child)) spinner = found;
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(page.liveValues->GetChildren().size(), 2u) << "the value's name and its spinner";
    Move(*spinner, 70);
    MixTracksEditor* row = nullptr;
    for (Component* child : page.blendTrackArea->GetChildren())
        if (auto* found = dynamic_cast<MixTracksEditor*>(child)) row = found;
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->mover->playMarker, 0.7f) << "the track's row shows the previewed position";
    {
        TMutexLock lock(ContainerVoicesLock());
        ASSERT_EQ(ContainerVoices().size(), 1u);
        auto& running = static_cast<MixBus&>(*ContainerVoices().front()->root);
        EXPECT_FLOAT_EQ(running.blendTracks.front().value, 0.7f);
        // Sets the running value to 0 so that the next push is visible. The spinner still stands
        // at 70.
        running.blendTracks.front().value = 0;
    }
    // This condition does more than answer: evaluating it also pushes the grid's values into the
    // preview, which is why the running value is 0.7 again below. It is called outside the lock.
    EXPECT_TRUE(page.stopButton->enableCondition.callback()) << "enabled while the preview plays";
    {
        TMutexLock lock(ContainerVoicesLock());
        EXPECT_FLOAT_EQ(static_cast<MixBus&>(*ContainerVoices().front()->root).blendTracks.front().value,
                        0.7f);
    }
    FlushLinkNotifications();
    EXPECT_EQ(band.GetUtf8String(XmlId::AudioBusSettings).ToStdString(), stored);
    EXPECT_EQ(Queue().GetCurrentIndex(), history) << "a live change is no undo step";
    EXPECT_EQ(speed.GetFloat(XmlId::ValueFloat), 0.25f);
    // Stopping empties the grid, so the spinner pointer is no longer valid after this. The track's
    // row stays and only loses its play marker.
    page.stopButton->clickCallbacks.front()();
    EXPECT_TRUE(page.liveValues->GetChildren().empty());
    EXPECT_EQ(row->mover->playMarker, MixTracksMover::kNoPlayMarker);
    EXPECT_FALSE(page.stopButton->enableCondition.callback());
}

TEST_F(LiveValues, SpinnersMoveWhileTheAudioThreadRendersTheVoicesUnderTheirLocks) {
    const TQelObjRef speed = MakeValue("Speed", 0, 1, 0.25f);
    const TQelObjRef balance = MakeValue("Balance", -1, 1, 0.0f);
    const TQelObjRef band =
        MakeBus(game.GetGameObject(), kMixBus, "[{'type':'mix','blendtracks':[{'sid':" + Sid(speed) + ",'c':[]}]}]");
    MakeBus(band, kSoundBus, "[{'type':'sound'}]");
    const TQelObjRef music = MakeBus(game.GetGameObject(), kMixerBus,
                                     "[{'type':'mixer','volume':0,'auto':[{'sid':" + Sid(balance) + ",'t':1,'m':2}]}]");
    auto view = std::make_unique<AudioMixerWorkspace>(WorkspaceHooks());
    // The engine's order: the voice list, then the render lock, then the tree.
    std::atomic<bool> running{true};
    // Plays the part of the audio thread. It updates the voices before taking the list lock, then
    // holds that lock over the whole walk and the render lock for one voice at a time. Code that
    // took these locks in the reverse order could deadlock with it. The yield between passes gives
    // the editor's thread a chance to get in.
    std::thread audio([&] {
        std::vector<float> buffer(512);
        while (running) {
            UpdateContainerVoices(false);
            {
                TMutexLock lock(ContainerVoicesLock());
                for (AudioVoice* voice : ContainerVoices()) {
                    TMutexLock render(SoundLock());
                    if (voice->root) voice->root->Render(buffer.data(), int32_t(buffer.size()));
                }
            }
            std::this_thread::yield();
        }
    });
    AudioBusPage& page = *view->page;
    // Looked up afresh on each use, because playing and stopping refill or empty the grid and
    // leave older pointers dangling.
    const auto spinners = [&page] {
        std::vector<Spinner*> found;
        for (Component* child : page.liveValues->GetChildren())
            if (auto* spinner = dynamic_cast<Spinner*>(child)) found.push_back(spinner);
        return found;
    };
    for (int round = 0; round < 10; ++round) {
        // The container is played first so that the mixer has a last container to play through
        // itself. Starting the mixer's preview replaces the container's without a Stop in between,
        // while the other thread keeps rendering.
        for (const TQelObjRef& bus : {band, music}) {
            ASSERT_TRUE(view->busses->GetTree()->SelectObject(bus));
            FlushLinkNotifications();
            page.playButton->clickCallbacks.front()();
            for (Spinner* spinner : spinners())
                Move(*spinner, round * 10 - 20);
            page.stopButton->enableCondition.callback();
        }
        EXPECT_EQ(spinners().size(), 2u) << "a mixer plays the last container: its values and the mixer's";
        page.stopButton->clickCallbacks.front()();
    }
    // The workspace is destroyed while the other thread is still rendering, so closing it is
    // tested under the same load. The join must precede the end of the test, as the thread refers
    // to the local flag.
    view.reset();
    running = false;
    audio.join();
}
