// The sync editor's zoom and layout in its scroll pane, and the clip lanes: trims, moves with
// and without snapping, the least length and offset, the menu, clip lengths of real sound
// files as ffprobe reads them, and the clips' waveforms over WAV files written here.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "audio/bus/RandomBus.h"
#include "audio/engine/SharedWaveformSummary.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "editor/audio/sync/SyncDrawing.h"
#include "editor/controls/WaveformData.h"
#include "gui/core/RedrawRequests.h"
#include "tests/audio/engine/SoundFixtures.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/MenuPanel.h"
#include "platform/TMutex.h"
#include "tests/editor/audio/sync/SyncTestSupport.h"

namespace {

using soundengine::SyncTrack;

// Drives the sync editor as a user would: pointer and wheel events go to the editor, its lanes or
// its ruler, and the tests then compare the clips and markers of the bus, the widget sizes and the
// recorded drawing calls. Pixels become seconds through pixelsPerSecond, which is 20 until a test
// changes it; tests that change it call LayOut before they drag or click. The waveform tests add a
// source bus for a sound file, wait until its summary is read and pick the level lines out of
// graphics.calls. Clips name their sound by index in bus.children, so a sound is added before its
// clip.
double ProbeSeconds(const std::string& path) {
    // The options leave the bare number of seconds, without section wrappers or key names, so
    // std::stod can take the line as it is.
    const std::string command = "ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    char line[128] = {};
    // Stays false when the pipe did not open or nothing was printed; the -1 returned then fails
    // the caller's check for a positive length.
    const bool read = pipe && fgets(line, sizeof line, pipe);
    if (pipe) pclose(pipe);
    return read ? std::stod(line) : -1;
}

class SyncEditor : public SyncEditorTest {
protected:
    // A 16-bit WAV file in the test's folder: silent seconds, then a full-scale square wave.
    static std::string WriteWave(const std::string& name, int16_t channels, uint32_t rate, double silent,
                                 double loud) {
        const auto silentFrames = size_t(silent * rate), loudFrames = size_t(loud * rate);
        // Zero bytes are silence in signed 16-bit samples, so the loop below has to fill in the
        // loud frames alone.
        std::string samples(2 * size_t(channels) * (silentFrames + loudFrames), '\0');
        for (size_t frame = silentFrames; frame < silentFrames + loudFrames; ++frame)
            for (int16_t c = 0; c < channels; ++c) {
                // The sign flips every 50 frames. That is shorter than a peak block of 64 frames,
                // so a block inside the loud part holds both extremes and its level line reaches
                // to both sides.
                const int16_t value = frame / 50 % 2 ? 20000 : -20000;
                const size_t at = 2 * (frame * size_t(channels) + size_t(c));
                // WAV data is little-endian, low byte first: 20000 is 0x4E20 and is stored as
                // 0x20, 0x4E.
                samples[at] = char(value & 0xFF);
                samples[at + 1] = char(value >> 8 & 0xFF);
            }
        const std::string folder = ::testing::TempDir() + "sync-waveforms";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before its path is handed out.
        std::ofstream(path, std::ios::binary) << MakeWave(1, channels, rate, 16, samples);
        return path;
    }
    // Appends the sound after the fixture's two children, so the first one added has index 2. The
    // bus owns it; the returned pointer survives further additions, because a growing vector moves
    // the unique_ptr and not the sound.
    soundengine::AudioSourceBus* AddSound(const std::string& name, const std::string& path) {
        auto sound = std::make_unique<soundengine::AudioSourceBus>();
        sound->name = name;
        sound->SetSource(path);
        bus.children.push_back(std::move(sound));
        return static_cast<soundengine::AudioSourceBus*>(bus.children.back().get());
    }
    // Draws the lanes once every clip's summary has been read.
    void DrawReadWaveforms() {
        Tracks().CompleteWaveforms();
        for (size_t i = 0; i < bus.tracks.size(); ++i) {
            const int32_t child = bus.tracks[i].child;
            // A container's clip waits for the first sound inside it, the one its waveform is
            // taken from; a child without a sound gives null and has nothing to wait for. Blocking
            // here keeps the drawing below independent of how fast the files are read.
            if (soundengine::AudioSourceBus* source = FindFirstSourceBus(bus.children[size_t(child)].get()))
                RequestWaveformSummary(Utf8ToWxString(source->path))->Wait();
        }
        // Drops what earlier drawing recorded, so DrawnLines counts the lines of this one pass.
        graphics.calls.clear();
        DrawAt(Tracks());
    }
    // The level lines drawn, as (x, top, bottom) in drawing order, of the colour.
    std::vector<std::array<int32_t, 3>> DrawnLines(uint32_t color) const {
        std::vector<std::array<int32_t, 3>> found;
        for (const std::string& call : graphics.calls) {
            if (call.rfind("lines ", 0) != 0) continue;
            std::istringstream words(call.substr(6));
            std::string word;
            // A segment takes two words, "x1,y1 x2,y2/color", so they are read in pairs and joined
            // again for sscanf. A pair that does not give all five numbers, or has another colour,
            // is skipped.
            while (words >> word) {
                int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                std::string second;
                if (!(words >> second)) break;
                uint32_t drawn = 0;
                if (std::sscanf((word + " " + second).c_str(), "%d,%d %d,%d/%u", &x1, &y1, &x2, &y2, &drawn) == 5 &&
                    drawn == color)
                    found.push_back({x1, std::min(y1, y2), std::max(y1, y2)});
            }
        }
        return found;
    }
    // Levels of a clip that is itself a sound; the grey below is for a clip whose waveform comes
    // from the first sound in a container.
    static constexpr uint32_t kLevelColor = Rgb(100, 255, 127);
    static constexpr uint32_t kGreyLevelColor = Rgb(170, 170, 170);
};

TEST_F(SyncEditor, TheWheelZoomsAboutThePointerAndStopsAtATenthOfAPixel) {
    // The fields are start, length, offset into the sound, lane and child index, times in seconds:
    // this clip covers 0 to 20 s in the first lane.
    bus.tracks.push_back({0, 20, 0, 0, 0});
    LayOut();
    Send(*editor, kEventMouseMove, 300, 50);
    Send(*editor, kEventWheelUp, 300, 50);
    // One step up multiplies the zoom by 1.5. The pointer at 300 px was over 15 s, which now lies
    // at 450 px, so the content shifts by -150 to keep that moment under the pointer.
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
    // Laying out repeatedly shows that the width comes from the clips and not from the previous
    // width, which would add another visible width on each pass. The clip ends at 15 s, or 300 px.
    for (int32_t i = 0; i < 3; ++i)
        LayOut();
    EXPECT_FLOAT_EQ(editor->GetPreferredSize().first, 15 * 20 + float(kVisibleWidth));
    EXPECT_FLOAT_EQ(Tracks().GetRect().width, 15 * 20 + float(kVisibleWidth));
    EXPECT_FLOAT_EQ(Bar().GetRect().width, Tracks().GetRect().width);
}

TEST_F(SyncEditor, ALeftTrimKeepsTheSoundInPlaceAndStopsAtItsStart) {
    bus.tracks.push_back({2, 4, 0.5, 0, 0});
    LayOut();
    // The left edge goes from 40 to 60 px, one second at this zoom. Start and offset both grow by
    // 1 and the length shrinks by 1, so the end stays at 6 s and the sound does not shift in time.
    Drag(Tracks(), 40, 50, 60, 50);
    // Refers to the clip inside the vector, so the checks below see each later drag. Adding a
    // track in between could leave it dangling.
    const SyncTrack& clip = bus.tracks[0];
    EXPECT_DOUBLE_EQ(clip.start, 3.0);
    EXPECT_DOUBLE_EQ(clip.offset, 1.5);
    EXPECT_DOUBLE_EQ(clip.length, 3.0);
    EXPECT_EQ(changes, 1);
    // Past the start of the sound: the trim stops there, still aligned.
    Drag(Tracks(), 60, 50, 0, 50);
    // The pointer asks for 3 s to the left, but just 1.5 s of sound lie before the clip's start.
    // The trim uses those up: start 3 - 1.5, length 3 + 1.5.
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
    // The clip covers 20 to 60 px, so this takes its right edge to a point left of its start; the
    // length is clamped and the start is not pushed along.
    Drag(Tracks(), 60, 50, 0, 50);
    EXPECT_DOUBLE_EQ(bus.tracks[0].length, SyncTracks::kMinimumLength);
    EXPECT_DOUBLE_EQ(bus.tracks[0].start, 1.0);
}

TEST_F(SyncEditor, AMovedClipLandsOnTheBeatUnlessShiftIsHeldAndNeverBeforeZero) {
    bus.markers.push_back(Tempo(0, 120, 4, 4));
    bus.tracks.push_back({1, 4, 0, 0, 0});
    editor->pixelsPerSecond = 100;
    LayOut();
    // At 120 beats a minute a beat is 0.5 s. The drag of 123 px would put the start at 2.23 s, and
    // the snap moves it on to the beat at 2.5.
    Drag(Tracks(), 200, 50, 323, 150);
    EXPECT_DOUBLE_EQ(bus.tracks[0].start, 2.5);
    EXPECT_EQ(bus.tracks[0].lane, 1) << "dropped into the second lane";
    // The last argument holds Shift: 23 px are added unsnapped to 2.5 s, while the change of y
    // takes the clip back to the first lane.
    Drag(Tracks(), 300, 150, 323, 50, true);
    EXPECT_NEAR(bus.tracks[0].start, 2.73, 1e-9);
    EXPECT_EQ(bus.tracks[0].lane, 0);
    // Eight seconds to the left would end before zero, so the start is clamped there.
    Drag(Tracks(), 300, 50, -500, 50, true);
    EXPECT_DOUBLE_EQ(bus.tracks[0].start, 0.0);
}

TEST_F(SyncEditor, TheLaneMenuAddsAClipOfAChildAndRemovesAHoveredOne) {
    // An empty spot: 60 px is 3 s, and y 150 lies in the second lane. The new clip takes both from
    // here.
    Send(Tracks(), kEventMouseMove, 60, 150);
    Send(Tracks(), kEventRightUp, 60, 150);
    auto* panel = dynamic_cast<MenuPanel*>(root.GetTopLayer());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->owner->GetItems().size(), 2u);
    EXPECT_EQ(panel->owner->GetItems()[1].entry->GetLabel(), "bass");
    // Runs the entry's callbacks directly, in place of a click on it, so the menu is closed by
    // hand afterwards.
    panel->owner->InvokeItemCallbacks(panel->owner->GetItems()[1].entry);
    root.CloseAllMenus();
    ASSERT_EQ(bus.tracks.size(), 1u);
    const SyncTrack& clip = bus.tracks[0];
    EXPECT_DOUBLE_EQ(clip.start, 3.0);
    EXPECT_DOUBLE_EQ(clip.length, 4.0) << "a child without a sound file of its own";
    EXPECT_EQ(clip.lane, 1);
    EXPECT_EQ(clip.child, 1);
    // The new clip covers 60 to 140 px, so the pointer is now over it and the menu offers its
    // removal instead of the children.
    Send(Tracks(), kEventMouseMove, 80, 150);
    Send(Tracks(), kEventRightUp, 80, 150);
    panel = dynamic_cast<MenuPanel*>(root.GetTopLayer());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->owner->GetItems().size(), 1u);
    EXPECT_EQ(panel->owner->GetItems()[0].entry->GetLabel(), "Remove");
    // The reference clip ends with this removal, so the checks after it read the vector alone.
    panel->owner->InvokeItemCallbacks(panel->owner->GetItems()[0].entry);
    EXPECT_TRUE(bus.tracks.empty());
    EXPECT_EQ(changes, 2);
}

TEST_F(SyncEditor, AClipOfASoundIsAsLongAsFfprobeReadsTheFile) {
    // The test needs ffprobe and these three files on the machine; without them the probe gives -1
    // and the assertion below stops the test.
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

TEST_F(SyncEditor, ClipsShowTheirSoundAContainersFirstSoundInGreysAndAnotherBusForgetsThem) {
    AddSound("voice", "/usr/share/sounds/alsa/Front_Center.wav");
    auto random = std::make_unique<soundengine::RandomBus>();
    random->name = "rain";
    // An empty mix before the bell makes the search for the container's first sound pass over a
    // child that has none.
    random->children.push_back(std::make_unique<soundengine::MixBus>());
    auto bell = std::make_unique<soundengine::AudioSourceBus>();
    bell->SetSource("/usr/share/sounds/freedesktop/stereo/bell.oga");
    random->children.push_back(std::move(bell));
    bus.children.push_back(std::move(random));
    // A clip without a sound first: the waveforms after it still follow their own clips.
    Tracks().AddClip(0, 0, 0);
    Tracks().AddClip(2, 1, 0);
    Tracks().AddClip(3, 2, 0);
    LayOut();
    auto& log = InstallBlockFonts();
    log.clear();
    DrawReadWaveforms();
    // The waveforms run parallel to bus.tracks. A clip without a sound keeps a null entry, so the
    // later indices still match their clips.
    ASSERT_EQ(Tracks().waveforms.size(), 3u);
    EXPECT_EQ(Tracks().waveforms[0], nullptr) << "a mix of no sound";
    ASSERT_NE(Tracks().waveforms[1], nullptr);
    EXPECT_FALSE(Tracks().waveforms[1]->grey);
    EXPECT_EQ(Tracks().waveforms[1]->sampleRate, 48000);
    ASSERT_NE(Tracks().waveforms[2], nullptr);
    EXPECT_TRUE(Tracks().waveforms[2]->grey) << "the container's first sound";
    EXPECT_EQ(Tracks().waveforms[2]->channels, 2);
    EXPECT_FALSE(DrawnLines(kLevelColor).empty());
    EXPECT_FALSE(DrawnLines(kGreyLevelColor).empty());
    // Only the clip without a waveform is named.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("drums"), std::string::npos);

    // Setting a bus drops the waveforms even when it is the same bus; CompleteWaveforms then fills
    // them in again from the clips.
    editor->SetBus(&bus);
    EXPECT_TRUE(Tracks().waveforms.empty());
    Tracks().CompleteWaveforms();
    // The pointer is over the voice clip in the second lane, whose menu has Remove as its first
    // entry. The container's grey waveform then moves from index 2 to 1.
    Send(Tracks(), kEventMouseMove, 10, 150);
    Send(Tracks(), kEventRightUp, 10, 150);
    ChooseMenuItem(root, 0);
    ASSERT_EQ(Tracks().waveforms.size(), 2u) << "the removed clip's waveform goes with it";
    ASSERT_NE(Tracks().waveforms[1], nullptr);
    EXPECT_TRUE(Tracks().waveforms[1]->grey);
}

TEST_F(SyncEditor, AClipsWaveformStartsAtItsSourceOffsetAtTheEditorsZoom) {
    struct Row {
        int16_t channels;
        uint32_t rate;
        double pixelsPerSecond, offset;
        // A block of the peak reader is 64 frames of stereo, else 64 samples, and gives two entries.
        float zoom;
        int32_t entryOffset;
    };
    // Zoom counts peak entries per pixel. Mono at 48000 Hz has 48000 / 64 * 2 = 1500 entries a
    // second; over 20 pixels that is 75, and an offset of 0.5 s is entry 750. Six channels share
    // the 64 samples, which gives 9000 a second, 90 a pixel at 100. Stereo at 44100 has 1378.125 a
    // second, kept as the whole entry 1378.
    for (const Row& row : {Row{1, 48000, 20, 0.5, 75, 750}, Row{2, 44100, 30, 1, 45.9375f, 1378},
                           Row{6, 48000, 100, 0.25, 90, 2250}, Row{1, 22050, 0.1, 0, 6890.625f, 0}}) {
        SCOPED_TRACE(std::to_string(row.channels) + " channels at " + std::to_string(row.rate));
        // The name differs from row to row, so no row reads the file of another.
        const std::string name = "zoom" + std::to_string(row.channels) + "-" + std::to_string(row.rate) + ".wav";
        AddSound("tone", WriteWave(name, row.channels, row.rate, 0, 2));
        // Drops the waveform of the previous row; the single clip assigned next refers to the
        // sound just added, the last child.
        editor->SetBus(&bus);
        bus.tracks.assign(1, {0, 100, row.offset, 0, int32_t(bus.children.size() - 1)});
        editor->pixelsPerSecond = row.pixelsPerSecond;
        LayOut();
        DrawReadWaveforms();
        ASSERT_NE(Tracks().waveforms[0], nullptr);
        EXPECT_FLOAT_EQ(Tracks().waveforms[0]->zoom, row.zoom);
        EXPECT_EQ(Tracks().waveforms[0]->lastOffset, row.entryOffset);
    }
}

TEST_F(SyncEditor, AClipShowsItsSoundLoudWhereTheFileIsLoudFromItsSourceOffsetOn) {
    // One second of silence, then a loud second; the clip starts half a second in, at 1 s.
    AddSound("tone", WriteWave("half-silent.wav", 1, 48000, 1, 1));
    bus.tracks.push_back({1, 1.5, 0.5, 0, 2});
    LayOut();
    DrawReadWaveforms();
    const auto levels = DrawnLines(kLevelColor);
    // The length of 1.5 s at 20 pixels a second gives 30 columns.
    ASSERT_EQ(levels.size(), 30u) << "one column a pixel over the clip's 30 pixels";
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(levels[i][0], int32_t(Tracks().GetRect().x) + 20 + int32_t(i)) << "from the clip's left edge";
        // The clip starts 0.5 s into a silent second, so 0.5 s * 20 = 10 columns are flat and the
        // remaining 20 show the loud second.
        if (i < 10)
            EXPECT_EQ(levels[i][1], levels[i][2]) << "the silent half second";
        else
            EXPECT_EQ(levels[i][2] - levels[i][1], SyncTracks::kLaneHeight) << "the loud second";
    }
}

TEST_F(SyncEditor, AClipShowsItsNameUntilItsWaveformIsReadAndAlwaysForAMissingFile) {
    // Twenty seconds of stereo make it likely, but not certain, that the first drawing comes
    // before the file is read; the checks for that state therefore depend on Waiting.
    AddSound("long", WriteWave("long.wav", 2, 48000, 0, 20));
    AddSound("lost", "/nonexistent/lost.wav");
    Tracks().AddClip(2, 0, 0);
    Tracks().AddClip(3, 1, 0);
    EXPECT_DOUBLE_EQ(bus.tracks[1].length, 4.0) << "a file that cannot be opened has no length";
    LayOut();
    auto& log = InstallBlockFonts();
    log.clear();
    // Clears earlier redraw requests, so the one found below comes from drawing the lanes.
    ClearDueRedraws();
    DrawAt(Tracks());
    if (Tracks().waveforms[0]->Waiting()) {
        EXPECT_TRUE(DrawnLines(kLevelColor).empty()) << "nothing is shown before it is read";
        EXPECT_NE(log[0].find("long"), std::string::npos);
        uint32_t in = 0;
        EXPECT_TRUE(NextRedrawIn(in)) << "the lanes look again without input";
    }
    log.clear();
    DrawReadWaveforms();
    ASSERT_NE(Tracks().waveforms[1], nullptr);
    // A file that cannot be read still gets a waveform object, but one without peaks, and its clip
    // keeps showing the name.
    EXPECT_TRUE(Tracks().waveforms[1]->peaks.empty());
    EXPECT_FALSE(DrawnLines(kLevelColor).empty());
    ASSERT_EQ(log.size(), 1u) << "the missing file's clip alone";
    EXPECT_NE(log[0].find("lost"), std::string::npos);
}

TEST_F(SyncEditor, TheFirstSourceBusIsFoundDepthFirst) {
    auto mix = std::make_unique<soundengine::MixBus>();
    auto inner = std::make_unique<soundengine::MixBus>();
    auto sound = std::make_unique<soundengine::AudioSourceBus>();
    // Taken before the move below empties the unique_ptr; the bus itself stays where it is.
    soundengine::AudioBus* expected = sound.get();
    inner->children.push_back(nullptr);
    inner->children.push_back(std::move(sound));
    mix->children.push_back(std::make_unique<soundengine::MixBus>());
    mix->children.push_back(std::move(inner));
    // A direct child, less deep than the expected sound but after it in depth-first order; a
    // search level by level would return this one.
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
    // The first drawing was at 20 pixels a second and wrote no text. At 100 the labels appear in
    // the same log.
    editor->pixelsPerSecond = 100;
    DrawAt(*editor->timeline);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find(" 1"), std::string::npos);
}

TEST_F(SyncEditor, AClickOnTheRulerSeeksThePreviewWhosePositionTheRulerShows) {
    auto preview = std::make_unique<soundengine::SyncBus>();
    // The voice takes over the bus, so this pointer is good until DeleteContainerVoices at the
    // end.
    soundengine::SyncBus* playing = preview.get();
    {
        // Held for the insertion alone; the block ends before the click and the drawing.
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
    // Removes the voice from the shared list so that later tests do not find this preview. The
    // checks above are EXPECTs, so a failed one does not skip this.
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
    // The stored row of INT32_MAX is cut to kMostRows when the height is worked out; the lanes in
    // the next check are limited in the same way.
    EXPECT_FLOAT_EQ(Bar().GetPreferredSize().second, SyncBusEditor::kMostRows * 30 + 5);
    EXPECT_FLOAT_EQ(editor->GetPreferredSize().second,
                    SyncBusEditor::kMostRows * (SyncTracks::kLaneHeight + 30) + 5 + 30);
    // Tempo markers at -1e300 and 1e300 s would give an endless number of grid lines if the
    // drawing walked from one to the other; it has to return.
    DrawAt(*editor);
    Send(*editor->timeline, kEventLeftDown, 300, 10);
    // Closes the gaps between rows: rows 0 and 1 hold the tempo markers, so the marker from row
    // INT32_MAX lands in row 2.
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
    // Neither a tempo of 0 nor a note value of 0 gives a beat length, so there is no grid and the
    // start stays at 1 + 1.23 s even without Shift.
    Drag(Tracks(), 200, 50, 323, 50);
    EXPECT_DOUBLE_EQ(bus.tracks[0].start, 2.23);
    // The unusable values are worked around and left as stored, not replaced.
    EXPECT_EQ(bus.markers[0].tempo, 0);
    EXPECT_EQ(bus.markers[1].noteValue, 0);
}

} // namespace
