// The sync editor's zoom and layout in its scroll pane, and the clip lanes: trims, moves with
// and without snapping, the least length and offset, the menu, and clip lengths of real sound
// files as ffprobe reads them.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "editor/audio/sync/SyncDrawing.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/MenuPanel.h"
#include "platform/TMutex.h"
#include "tests/editor/audio/sync/SyncTestSupport.h"

namespace {

using soundengine::SyncTrack;

double ProbeSeconds(const std::string& path) {
    const std::string command = "ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    char line[128] = {};
    const bool read = pipe && fgets(line, sizeof line, pipe);
    if (pipe) pclose(pipe);
    return read ? std::stod(line) : -1;
}

class SyncEditor : public SyncEditorTest {};

TEST_F(SyncEditor, TheWheelZoomsAboutThePointerAndStopsAtATenthOfAPixel) {
    bus.tracks.push_back({0, 20, 0, 0, 0});
    LayOut();
    Send(*editor, kEventMouseMove, 300, 50);
    Send(*editor, kEventWheelUp, 300, 50);
    EXPECT_DOUBLE_EQ(editor->pixelsPerSecond, 30.0);
    EXPECT_DOUBLE_EQ(editor->offset, -150.0);
    EXPECT_EQ(pane->GetScrollOffset().first, -150);
    for (int32_t i = 0; i < 4; ++i)
        Send(*editor, kEventWheelDown, 300, 50);
    EXPECT_GE(editor->offset, -150.0);
    EXPECT_LE(editor->offset, 0.0) << "never scrolled before the start";
    for (int32_t i = 0; i < 30; ++i)
        Send(*editor, kEventWheelDown, 300, 50);
    EXPECT_DOUBLE_EQ(editor->pixelsPerSecond, SyncBusEditor::kMinimumPixelsPerSecond);
    EXPECT_EQ(editor->offset, 0.0);
}

TEST_F(SyncEditor, TheContentReachesOneVisibleWidthPastTheLastClipHoweverOftenItIsLaidOut) {
    bus.tracks.push_back({5, 10, 0, 0, 0});
    for (int32_t i = 0; i < 3; ++i)
        LayOut();
    EXPECT_FLOAT_EQ(editor->GetPreferredSize().first, 15 * 20 + float(kVisibleWidth));
    EXPECT_FLOAT_EQ(Tracks().GetRect().width, 15 * 20 + float(kVisibleWidth));
    EXPECT_FLOAT_EQ(Bar().GetRect().width, Tracks().GetRect().width);
}

TEST_F(SyncEditor, ALeftTrimKeepsTheSoundInPlaceAndStopsAtItsStart) {
    bus.tracks.push_back({2, 4, 0.5, 0, 0});
    LayOut();
    Drag(Tracks(), 40, 50, 60, 50);
    const SyncTrack& clip = bus.tracks[0];
    EXPECT_DOUBLE_EQ(clip.start, 3.0);
    EXPECT_DOUBLE_EQ(clip.offset, 1.5);
    EXPECT_DOUBLE_EQ(clip.length, 3.0);
    EXPECT_EQ(changes, 1);
    // Past the start of the sound: the trim stops there, still aligned.
    Drag(Tracks(), 60, 50, 0, 50);
    EXPECT_DOUBLE_EQ(clip.offset, 0.0);
    EXPECT_DOUBLE_EQ(clip.start, 1.5);
    EXPECT_DOUBLE_EQ(clip.length, 4.5);
    // Past the right end: the clip keeps its least length.
    Drag(Tracks(), 30, 50, 400, 50);
    EXPECT_DOUBLE_EQ(clip.length, SyncTracks::kMinimumLength);
    EXPECT_NEAR(clip.start + clip.length, 6.0, 1e-9) << "the right end stays";
}

TEST_F(SyncEditor, ARightEdgeDraggedOverTheLeftKeepsTheLeastLength) {
    bus.tracks.push_back({1, 2, 0, 0, 0});
    LayOut();
    Drag(Tracks(), 60, 50, 0, 50);
    EXPECT_DOUBLE_EQ(bus.tracks[0].length, SyncTracks::kMinimumLength);
    EXPECT_DOUBLE_EQ(bus.tracks[0].start, 1.0);
}

TEST_F(SyncEditor, AMovedClipLandsOnTheBeatUnlessShiftIsHeldAndNeverBeforeZero) {
    bus.markers.push_back(Tempo(0, 120, 4, 4));
    bus.tracks.push_back({1, 4, 0, 0, 0});
    editor->pixelsPerSecond = 100;
    LayOut();
    Drag(Tracks(), 200, 50, 323, 150);
    EXPECT_DOUBLE_EQ(bus.tracks[0].start, 2.5);
    EXPECT_EQ(bus.tracks[0].lane, 1) << "dropped into the second lane";
    Drag(Tracks(), 300, 150, 323, 50, true);
    EXPECT_NEAR(bus.tracks[0].start, 2.73, 1e-9);
    EXPECT_EQ(bus.tracks[0].lane, 0);
    Drag(Tracks(), 300, 50, -500, 50, true);
    EXPECT_DOUBLE_EQ(bus.tracks[0].start, 0.0);
}

TEST_F(SyncEditor, TheLaneMenuAddsAClipOfAChildAndRemovesAHoveredOne) {
    Send(Tracks(), kEventMouseMove, 60, 150);
    Send(Tracks(), kEventRightUp, 60, 150);
    auto* panel = dynamic_cast<MenuPanel*>(root.GetTopLayer());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->owner->GetItems().size(), 2u);
    EXPECT_EQ(panel->owner->GetItems()[1].entry->GetLabel(), "bass");
    panel->owner->InvokeItemCallbacks(panel->owner->GetItems()[1].entry);
    root.CloseAllMenus();
    ASSERT_EQ(bus.tracks.size(), 1u);
    const SyncTrack& clip = bus.tracks[0];
    EXPECT_DOUBLE_EQ(clip.start, 3.0);
    EXPECT_DOUBLE_EQ(clip.length, 4.0) << "a child without a sound file of its own";
    EXPECT_EQ(clip.lane, 1);
    EXPECT_EQ(clip.child, 1);
    Send(Tracks(), kEventMouseMove, 80, 150);
    Send(Tracks(), kEventRightUp, 80, 150);
    panel = dynamic_cast<MenuPanel*>(root.GetTopLayer());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->owner->GetItems().size(), 1u);
    EXPECT_EQ(panel->owner->GetItems()[0].entry->GetLabel(), "Remove");
    panel->owner->InvokeItemCallbacks(panel->owner->GetItems()[0].entry);
    EXPECT_TRUE(bus.tracks.empty());
    EXPECT_EQ(changes, 2);
}

TEST_F(SyncEditor, AClipOfASoundIsAsLongAsFfprobeReadsTheFile) {
    for (const char* path : {"/usr/share/sounds/alsa/Front_Center.wav", "/usr/share/sounds/freedesktop/stereo/bell.oga",
                             "/usr/share/sounds/freedesktop/stereo/complete.oga"}) {
        SCOPED_TRACE(path);
        auto sound = std::make_unique<soundengine::AudioSourceBus>();
        sound->SetSource(path);
        bus.children.push_back(std::move(sound));
        Tracks().AddClip(int32_t(bus.children.size() - 1), 0, 1.0);
        const double probed = ProbeSeconds(path);
        ASSERT_GT(probed, 0);
        // The engine counts whole milliseconds.
        EXPECT_NEAR(bus.tracks.back().length, probed, 0.0015);
    }
}

TEST_F(SyncEditor, TheFirstSourceBusIsFoundDepthFirst) {
    auto mix = std::make_unique<soundengine::MixBus>();
    auto inner = std::make_unique<soundengine::MixBus>();
    auto sound = std::make_unique<soundengine::AudioSourceBus>();
    soundengine::AudioBus* expected = sound.get();
    inner->children.push_back(nullptr);
    inner->children.push_back(std::move(sound));
    mix->children.push_back(std::make_unique<soundengine::MixBus>());
    mix->children.push_back(std::move(inner));
    mix->children.push_back(std::make_unique<soundengine::AudioSourceBus>());
    EXPECT_EQ(FindFirstSourceBus(mix.get()), expected);
    EXPECT_EQ(FindFirstSourceBus(expected), expected);
    EXPECT_EQ(FindFirstSourceBus(bus.children[0].get()), nullptr);
}

TEST_F(SyncEditor, WithoutTempoAndBelowTwentyFivePixelsTheRulerHasNoSeconds) {
    auto& log = InstallBlockFonts();
    log.clear();
    DrawAt(*editor->timeline);
    EXPECT_TRUE(log.empty());
    editor->pixelsPerSecond = 100;
    DrawAt(*editor->timeline);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find(" 1"), std::string::npos);
}

TEST_F(SyncEditor, AClickOnTheRulerSeeksThePreviewWhosePositionTheRulerShows) {
    auto preview = std::make_unique<soundengine::SyncBus>();
    soundengine::SyncBus* playing = preview.get();
    {
        TMutexLock lock(soundengine::ContainerVoicesLock());
        soundengine::ContainerVoices().push_back(new soundengine::AudioVoice(std::move(preview)));
    }
    editor->pixelsPerSecond = 100;
    LayOut();
    Send(*editor->timeline, kEventLeftDown, 250, 10);
    EXPECT_DOUBLE_EQ(playing->clock, 2.5);
    graphics.calls.clear();
    DrawAt(*editor->timeline);
    const std::string line = "line 250 0 250 30 " + std::to_string(kWhite) + " 1";
    EXPECT_NE(std::find(graphics.calls.begin(), graphics.calls.end(), line), graphics.calls.end()) << line;
    soundengine::DeleteContainerVoices();
}

TEST_F(SyncEditor, StoredExtremesOfLanesRowsAndPositionsAreLaidOutAndDrawn) {
    bus.tracks.push_back({0, 1, 0, INT32_MAX, 0});
    bus.tracks.push_back({1e300, 1e300, 0, 0, 0});
    bus.markers.push_back(Named(soundengine::kMarker, 0.5, INT32_MAX));
    bus.markers.push_back(Tempo(-1e300, 120, 4, 4));
    bus.markers.push_back(Tempo(1e300, 60, 3, 4));
    bus.markers.back().bi = 1;
    editor->pixelsPerSecond = 0.1;
    LayOut();
    EXPECT_FLOAT_EQ(Bar().GetPreferredSize().second, SyncBusEditor::kMostRows * 30 + 5);
    EXPECT_FLOAT_EQ(editor->GetPreferredSize().second,
                    SyncBusEditor::kMostRows * (SyncTracks::kLaneHeight + 30) + 5 + 30);
    DrawAt(*editor);
    Send(*editor->timeline, kEventLeftDown, 300, 10);
    Bar().CompactRows();
    EXPECT_EQ(bus.markers[0].bi, 2) << "below the two rows in use";
}

TEST_F(SyncEditor, ATempoOfZeroDrawsAndSnapsWithoutHanging) {
    bus.markers.push_back(Tempo(0, 0, 4, 4));
    bus.markers.push_back(Tempo(1, 120, 4, 0));
    bus.tracks.push_back({1, 4, 0, 0, 0});
    editor->pixelsPerSecond = 100;
    LayOut();
    DrawAt(*editor);
    Drag(Tracks(), 200, 50, 323, 50);
    EXPECT_DOUBLE_EQ(bus.tracks[0].start, 2.23);
    EXPECT_EQ(bus.markers[0].tempo, 0);
    EXPECT_EQ(bus.markers[1].noteValue, 0);
}

} // namespace
