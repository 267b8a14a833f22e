// The automation, send and blend-track rows of the bus page: what each button adds to the
// stored settings, the rows built again from them, a curve drag and a blend range drag stored
// and undone as one step, a send's target and level, deleting a row, and the choices a row offers.
#include <functional>
#include <string>
#include <vector>

#include "audio/bus/AudioMixer.h"
#include "audio/bus/BusFactory.h"
#include "audio/bus/MixBus.h"
#include "audio/bus/SyncBus.h"
#include "editor/audio/AudioBusPage.h"
#include "editor/audio/AudioBusPageState.h"
#include "editor/audio/AutomationEditor.h"
#include "editor/audio/Knob.h"
#include "editor/audio/MixTracksEditor.h"
#include "editor/audio/SendsEditor.h"
#include "editor/audio/sync/MixTracksMover.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/particles/FloatCurveEditor.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "tests/editor/audio/MixerWorkspaceFixture.h"

namespace {

// Starts from the base fixture's music mixer and sound bus and adds the buses the rows need. The
// tests act on the live page, then rebuild a bus from its stored settings, so a value that reached
// only the page's own runtime copy does not pass as stored.
class RecordRows : public MixerWorkspace {
protected:
    void SetUp() override {
        MixerWorkspace::SetUp();
        // The tests expect a new automation and a new blend track to take this value as their
        // source, so it has to exist before a button is clicked.
        speed = game.CreateObject(TableId::Values, music, XmlId::AudioBusValues, false);
        speed.SetName(TUtf8String("Speed"));
        // The order of the two effects matters: a new send is expected to feed Hall, and index 1
        // of the send's target list is expected to be Room.
        hall = MakeBus(kEffectBus, "Hall", XmlId::GameAudioMixLinks);
        room = MakeBus(kEffectBus, "Room", XmlId::GameAudioMixLinks);
        band = MakeBus(kMixBus, "Band", XmlId::GameAudioContainerLinks);
        // The children get the indices 0 for Drums and 1 for Bass. The target and blend range
        // tests check stored child numbers against this order.
        for (const char* name : {"Drums", "Bass"}) {
            TQelObjRef child = game.CreateObject(TableId::AudioBusses, band, XmlId::AudioBusLinks, false);
            child.SetInt(XmlId::AudioBusType, kSoundBus, TQuelvarineObject::kStoreAndNotify);
            child.SetName(TUtf8String(name));
        }
        song = MakeBus(kSyncBus, "Song", XmlId::GameAudioContainerLinks);
        view->busses->GetTree()->Rebuild();
    }
    AudioBusPage& Page() { return *view->page; }
    // Presses a button of the page named by a member pointer, so that the tables below can hold
    // it. The assertion leaves just this helper when the button is hidden; the calling test goes
    // on.
    void Click(Button* AudioBusPage::*button) {
        ASSERT_TRUE((Page().*button)->IsVisible());
        // Runs over a copy of the list, because a callback may rebuild rows and change the list or
        // destroy the button that owns it.
        for (const auto& callback : std::vector((Page().*button)->clickCallbacks))
            callback();
        // Link changes are delivered late. Without the flush the rows would be examined before the
        // page had heard of the new record.
        FlushLinkNotifications();
    }
    // Collects the direct children of the given type in their child order, so that position n
    // belongs to record n. With Component as the type it counts every child. The area keeps
    // ownership, so a list fetched before a row was deleted must not be used afterwards.
    template <class Row>
    std::vector<Row*> Rows(Container& area) {
        std::vector<Row*> rows;
        for (Component* child : area.GetChildren())
            if (auto* row = dynamic_cast<Row*>(child)) rows.push_back(row);
        return rows;
    }
    static std::unique_ptr<AudioMixer> StoredMixer(const TQelObjRef& bus) { return BuildMixer(bus); }
    // Builds the bus afresh from its settings and hands it over as its concrete type. The result
    // is null when the stored bus is of another kind; the callers dereference it at once, so they
    // must name the right type.
    template <class Bus>
    static std::unique_ptr<Bus> Stored(const TQelObjRef& bus) {
        std::unique_ptr<AudioBus> tree = BuildBusTree(bus);
        auto* typed = dynamic_cast<Bus*>(tree.get());
        if (!typed) return nullptr;
        // Ownership is given up only after the cast has succeeded. On the early return above, the
        // tree still owns the bus and deletes it.
        tree.release();
        return std::unique_ptr<Bus>(typed);
    }
    // Plays a mouse drag: the first point presses, the last one releases and those between are
    // moves. The path needs at least two points, since a single one would press without a release.
    static void Drag(Component& target, std::initializer_list<std::pair<int32_t, int32_t>> path) {
        size_t step = 0;
        for (auto [x, y] : path) {
            const uint32_t type = step == 0 ? kEventLeftDown : step + 1 == path.size() ? kEventLeftUp : kEventMouseMove;
            Event event(type);
            event.x = x;
            event.y = y;
            // The button counts as held during the press and the moves, and as up in the release
            // event itself.
            event.left = type != kEventLeftUp;
            target.HandleEvent(&event);
            ++step;
        }
        FlushLinkNotifications();
    }

    TQelObjRef speed, hall, room, band, song;
};

TEST_F(RecordRows, EachButtonAddsItsRecordToTheStoredSettingsAsOneUndoStep) {
    // One row per kind of record. The bus is held by pointer to the fixture's member, which SetUp
    // has filled by the time the table is built, and the count is read from the stored settings,
    // not from the page.
    struct Case {
        const char* what;
        const TQelObjRef* bus;
        Button* AudioBusPage::*button;
        std::function<size_t(const TQelObjRef&)> storedCount;
        Container* AudioBusPage::*area;
    };
    const Case cases[] = {
        {"mixer automation", &music, &AudioBusPage::newAutomation,
         [](const TQelObjRef& bus) { return StoredMixer(bus)->automations.size(); }, &AudioBusPage::automationArea},
        {"mixer send", &music, &AudioBusPage::newSend,
         [](const TQelObjRef& bus) { return StoredMixer(bus)->sends.size(); }, &AudioBusPage::sendArea},
        {"mix automation", &band, &AudioBusPage::newAutomation,
         [](const TQelObjRef& bus) { return Stored<MixBus>(bus)->automations.size(); }, &AudioBusPage::automationArea},
        {"blend track", &band, &AudioBusPage::newBlendTrack,
         [](const TQelObjRef& bus) { return Stored<MixBus>(bus)->blendTracks.size(); }, &AudioBusPage::blendTrackArea},
        {"sync automation", &song, &AudioBusPage::newAutomation,
         [](const TQelObjRef& bus) { return Stored<SyncBus>(bus)->automations.size(); }, &AudioBusPage::automationArea},
    };
    for (const Case& c : cases) {
        const TQelObjRef& bus = *c.bus;
        Select(bus);
        const size_t before = c.storedCount(bus);
        // Taken before the click, so the difference counts just the commands of this one button
        // press: one for the settings and one for the linked objects.
        const int32_t history = Queue().GetCurrentIndex();
        Click(c.button);
        EXPECT_EQ(c.storedCount(bus), before + 1) << c.what;
        EXPECT_EQ(Queue().GetCurrentIndex(), history + 2) << c.what << ": the settings and the linked objects";
        EXPECT_EQ(Rows<Component>(*(Page().*c.area)).size(), before + 1) << c.what;
        // Selecting again makes the page drop its rows and build new ones, which shows that the
        // record survives outside the rows the click created.
        Select(music);
        Select(bus);
        EXPECT_EQ(Rows<Component>(*(Page().*c.area)).size(), before + 1) << c.what << ": rebuilt from the stored settings";
        // A single undo has to take back both commands. It also restores the bus for the next
        // case: the mixer send starts from a music bus without the automation added before it.
        ASSERT_TRUE(Queue().Undo());
        FlushLinkNotifications();
        EXPECT_EQ(c.storedCount(bus), before) << c.what << ": one undo takes it back";
        EXPECT_EQ(Rows<Component>(*(Page().*c.area)).size(), before) << c.what << ": and the page follows";
    }
    // A sound has neither automations, sends nor blend tracks, so none of the three buttons may be
    // offered for it.
    Select(sound);
    for (Button* button : {Page().newAutomation, Page().newSend, Page().newBlendTrack})
        EXPECT_FALSE(button->IsVisible()) << button->GetLabel() << " for a sound";
}

TEST_F(RecordRows, ANewMixerAutomationFollowsTheFirstValueOneToOneOnTheVolume) {
    Select(music);
    Click(&AudioBusPage::newAutomation);
    // Kept in a local variable because the automation below is a reference into this mixer.
    const std::unique_ptr<AudioMixer> stored = StoredMixer(music);
    ASSERT_EQ(stored->automations.size(), 1u);
    const Automation& automation = stored->automations.front();
    EXPECT_EQ(automation.source, speed);
    EXPECT_EQ(automation.mapping, 2);
    EXPECT_EQ(automation.parameter, 0);
    EXPECT_EQ(automation.target, 0);
    // The curve already holds one point at 0 although this mapping does not show it. Switching to
    // the curve mapping therefore finds a point to drag.
    EXPECT_EQ(automation.curvePositions, std::vector<float>{0.0f});
    AutomationEditor& row = *Rows<AutomationEditor>(*Page().automationArea).at(0);
    // Without its curve the row is 60 high; the next test sees it grow to 200 once the curve is
    // shown.
    EXPECT_EQ(row.GetPreferredSize().second, 60);
    EXPECT_FALSE(row.curve->IsVisible());
    EXPECT_FALSE(row.target->IsVisible()) << "a mixer drives itself";
    // The count is 5 parameters plus 4 sends with 2 entries each, which makes 13.
    EXPECT_EQ(row.field->GetCount(), 13) << "five parameters and the four sends' levels and scales";
}

TEST_F(RecordRows, ACurvePointDragIsStoredAndUndoneInOneStep) {
    Select(music);
    Click(&AudioBusPage::newAutomation);
    AutomationEditor* row = Rows<AutomationEditor>(*Page().automationArea).at(0);
    // Choosing the first type stores mapping 0, the one that shows the curve. The row object
    // survives the change, so the pointer stays in use below.
    row->type->Select(0);
    FlushLinkNotifications();
    EXPECT_EQ(StoredMixer(music)->automations.at(0).mapping, 0);
    EXPECT_EQ(row->GetPreferredSize().second, 200);
    EXPECT_TRUE(row->curve->IsVisible());
    // Text and history are both taken after the type change. The undo at the end must come back to
    // the undragged curve, not to the earlier mapping.
    const std::string before = music.GetUtf8String(XmlId::AudioBusSettings).ToStdString();
    const int32_t history = Queue().GetCurrentIndex();

    // The point at 0 of the volume's 0..100 is dragged half-way up the 90-pixel graph.
    FloatCurveEditor& curve = *row->curve;
    // A fixed size gives the mouse positions below a known meaning, whatever layout the page has
    // chosen.
    curve.SetRect({0, 0, 600, 170});
    curve.Fit();
    // The pointer goes from y 95 to y 50, which is 45 of the 90 pixels and so a value of 0.5. The
    // last point is repeated so that the release happens where the final move ended.
    Drag(curve, {{25, 95}, {25, 80}, {25, 50}, {25, 50}});
    EXPECT_EQ(Queue().GetCurrentIndex(), history + 2) << "the whole drag is one step";
    // Copied out, because the mixer it is read from is a temporary that is gone at the end of this
    // line.
    const std::vector<float> values = StoredMixer(music)->automations.at(0).curveValues;
    ASSERT_EQ(values.size(), 1u);
    // The curve stores a fraction of the range, 0.5 and not 50. The tolerance of 0.02 is a little
    // under two pixels of the graph.
    EXPECT_NEAR(values[0], 0.5f, 0.02f);
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(music.GetUtf8String(XmlId::AudioBusSettings).ToStdString(), before);
}

TEST_F(RecordRows, TheFieldSetsTheCurvesRangeAndASyncContainerOffersItsLanes) {
    Select(band);
    Click(&AudioBusPage::newAutomation);
    AutomationEditor& row = *Rows<AutomationEditor>(*Page().automationArea).at(0);
    // Three entries: the mix bus, Drums and Bass.
    ASSERT_EQ(row.target->GetCount(), 3);
    EXPECT_EQ(row.target->GetItem(2).text, "Bass") << "the bus itself, then its children";
    row.target->Select(2);
    FlushLinkNotifications();
    // The bus itself takes the first place in the list, so the stored child number is one less
    // than the list index: entry 2 is child 1.
    EXPECT_EQ(Stored<MixBus>(band)->automations.at(0).target, 1);
    struct Case {
        const char* field;
        float minimum, maximum;
    };
    // Each field brings its own value range, and the curve's scale must follow at once, before
    // anything is selected again.
    for (const Case& c : {Case{"Pitch", -24, 24}, Case{"Delay", 0, 10000}, Case{"Pan", -1, 1}}) {
        row.field->SelectByText(GetLanguageText(c.field));
        // The text finds the entry wherever it stands in the list; choosing it by index then goes
        // through the same call as the other selections in these tests.
        row.field->Select(row.field->GetSelection());
        EXPECT_EQ(row.curve->GetScale().minimum, c.minimum) << c.field;
        EXPECT_EQ(row.curve->GetScale().maximum, c.maximum) << c.field;
    }

    SyncBus sync;
    EXPECT_EQ(SyncAutomationTargets(sync).size(), 1u) << "without clips only the bus itself";
    sync.tracks.resize(2);
    // The choices follow the highest lane number and not the number of tracks: two tracks with one
    // on lane 2 give the three lanes 0, 1 and 2.
    sync.tracks[1].lane = 2;
    std::vector<std::string> texts;
    std::vector<int32_t> values;
    for (const AutomationChoice& choice : SyncAutomationTargets(sync)) {
        texts.push_back(choice.text);
        values.push_back(choice.value);
    }
    const std::string track = GetLanguageText("Track");
    EXPECT_EQ(texts, (std::vector<std::string>{GetLanguageText("#ThisBus"), track + " 1", track + " 2", track + " 3"}));
    // The labels count from 1 and the stored values from 0, so "3" stands for lane 2. The bus
    // itself is -1, which no lane can have.
    EXPECT_EQ(values, (std::vector<int32_t>{-1, 0, 1, 2}));
}

TEST_F(RecordRows, ASendsTargetAndLevelAreStoredAndADeletedRowRenumbersTheRest) {
    Select(music);
    Click(&AudioBusPage::newSend);
    SendsEditor* row = Rows<SendsEditor>(*Page().sendArea).at(0);
    EXPECT_EQ(StoredMixer(music)->sends.at(0).target, hall) << "a new send feeds the first effect";
    ASSERT_EQ(row->target->GetCount(), 2);
    row->target->Select(1);
    // Calls the knob's release listeners directly, as if it had been let go at 0.25. The level is
    // stored as given and the scale keeps its 1.
    for (const auto& release : std::vector(row->gain->releaseListeners))
        release(0.25);
    FlushLinkNotifications();
    std::unique_ptr<AudioMixer> stored = StoredMixer(music);
    EXPECT_EQ(stored->sends.at(0).target, room);
    EXPECT_FLOAT_EQ(stored->sends.at(0).gain, 0.25f);
    EXPECT_FLOAT_EQ(stored->sends.at(0).scale, 1.0f);

    // Both new sends feed Hall again, so the mixer now has Room, Hall, Hall.
    Click(&AudioBusPage::newSend);
    Click(&AudioBusPage::newSend);
    ASSERT_EQ(Rows<SendsEditor>(*Page().sendArea).size(), 3u);
    // Deletes the middle row. The list is copied because the callback removes the very row whose
    // button holds it.
    for (const auto& callback : std::vector(Rows<SendsEditor>(*Page().sendArea).at(1)->remove->clickCallbacks))
        callback();
    FlushLinkNotifications();
    // Fetched again, since the rows collected before the deletion may no longer exist.
    std::vector<SendsEditor*> rows = Rows<SendsEditor>(*Page().sendArea);
    ASSERT_EQ(rows.size(), 2u);
    // Each row edits a record through a pointer into the mixer's list. Deleting one shifts those
    // behind it, so the rows must be bound again or they would change the wrong send.
    EXPECT_EQ(rows[0]->Record(), &view->GetPageState().mixerRuntime->sends[0]);
    EXPECT_EQ(rows[1]->Record(), &view->GetPageState().mixerRuntime->sends[1]);
    stored = StoredMixer(music);
    ASSERT_EQ(stored->sends.size(), 2u);
    EXPECT_EQ(stored->sends[0].target, room) << "the first stays, the third moves up";
    EXPECT_EQ(stored->sends[1].target, hall);
}

TEST_F(RecordRows, ABlendRangeMovedOnAMixPageIsStoredAndUndone) {
    Select(band);
    Click(&AudioBusPage::newBlendTrack);
    Click(&AudioBusPage::newBlendTrack);
    std::vector<MixTracksEditor*> rows = Rows<MixTracksEditor>(*Page().blendTrackArea);
    ASSERT_EQ(rows.size(), 2u);
    // Adding the second track may move the whole list in memory. The first strip has to point at
    // the track's present address, not at the one it had when it was alone.
    EXPECT_EQ(rows[0]->mover->track, &dynamic_cast<MixBus&>(*view->GetPageState().containerRuntime).blendTracks[0])
        << "the first strip follows its track when the list grows";
    EXPECT_EQ(rows[1]->caption->GetText(), GetLanguageText("Blendtrack") + "2");
    EXPECT_EQ(Stored<MixBus>(band)->blendTracks.at(1).source, speed);

    MixTracksMover& mover = *rows[1]->mover;
    // At 1000 pixels wide, a pixel is 0.001 of the blend range, so x 600 is position 0.6.
    mover.SetRect({0, 0, 1000, 100});
    // Adds a range for child 1, Bass, that starts at 0.5. It ends at 0.7, so the press at 0.6
    // below falls in its middle, away from both ends.
    mover.AddRange(1, 0.5f);
    FlushLinkNotifications();
    ASSERT_EQ(Stored<MixBus>(band)->blendTracks.at(1).regions.size(), 1u);
    // Taken after the range was added, so that the undo is expected to restore the range and not
    // to remove it.
    const std::string before = band.GetUtf8String(XmlId::AudioBusSettings).ToStdString();
    const int32_t history = Queue().GetCurrentIndex();
    // The pointer first passes over the range without a button held, as a real mouse does before
    // it presses.
    Event hover(kEventMouseMove);
    hover.x = 600;
    hover.y = 50;
    mover.HandleEvent(&hover);
    // From x 600 to 700 is a move of 0.1. The start goes from 0.5 to 0.6 while the length stays
    // 0.2, which tells a move from a resize.
    Drag(mover, {{600, 50}, {650, 50}, {700, 50}, {700, 50}});
    EXPECT_EQ(Queue().GetCurrentIndex(), history + 2);
    // A copy, since the bus it comes from is a temporary.
    const BlendRegion moved = Stored<MixBus>(band)->blendTracks.at(1).regions.at(0);
    EXPECT_EQ(moved.child, 1);
    EXPECT_NEAR(moved.start, 0.6f, 1e-4);
    EXPECT_NEAR(moved.length, 0.2f, 1e-4);
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(band.GetUtf8String(XmlId::AudioBusSettings).ToStdString(), before);
    // The rows are fetched anew after the undo, and the strip's own track is read, so this checks
    // the page and not the settings again.
    EXPECT_NEAR(Rows<MixTracksEditor>(*Page().blendTrackArea).at(1)->mover->track->regions.at(0).start, 0.5f, 1e-4)
        << "the page shows the range where it was";
}

} // namespace
