// Sound previews: the waveform view's clicks, zoom and followed voice; the preview dialog's
// format line, voices and clean-up; and the path control's play and stop buttons following a
// preview that ends by itself.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ControlTestGame.h"
#include "RecordingSoundPreview.h"
#include "audio/bus/AudioSourceBus.h"
#include "audio/engine/SharedWaveformSummary.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "editor/controls/AudioWaveformComponent.h"
#include "editor/controls/DlgWaveformPreview.h"
#include "editor/controls/QelPathCtrl.h"
#include "gui/core/RedrawRequests.h"
#include "gui/widgets/Bitmap.h"
#include "platform/TMutex.h"

namespace {

using soundengine::AudioVoice;

// Both sounds are read from the system's sound folders, not from the test tree; the tests that
// check for them first fail there on a machine without them.
constexpr const char* kWav = "/usr/share/sounds/alsa/Front_Center.wav";
constexpr const char* kOga = "/usr/share/sounds/freedesktop/stereo/bell.oga";

// Asks ffprobe for one property of the first audio stream, as an independent reading to hold the
// editor's own figures against. The output format drops section wrappers and key names, so the
// line is the bare value. The result is empty when the command cannot start or prints nothing.
std::string Probe(const std::string& path, const char* entry) {
    const std::string command =
        std::string("ffprobe -v error -select_streams a:0 -show_entries stream=") + entry +
        " -of default=nw=1:nk=1 '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    char line[256] = {};
    const bool read = pipe && fgets(line, sizeof line, pipe);
    if (pipe) pclose(pipe);
    std::string text = read ? line : "";
    // The line break has to go because a caller joins the value to "Hz" and searches for the two
    // together.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Copies the list under its lock, so a test can look at it afterwards without holding the lock.
// Only the pointers are copied: a voice deleted later leaves a dangling one in the copy.
std::vector<AudioVoice*> Voices() {
    TMutexLock lock(soundengine::ContainerVoicesLock());
    return soundengine::ContainerVoices();
}

// Puts a voice into the shared list directly, as one that no view or dialog started. The list
// takes the raw pointer, and DeleteContainerVoices clears it away. New voices go to the end, which
// the tests that pick voices by index rely on.
AudioVoice* AddVoice(const char* path) {
    auto bus = std::make_unique<soundengine::AudioSourceBus>();
    bus->SetSource(path);
    auto* voice = new AudioVoice(std::move(bus));
    TMutexLock lock(soundengine::ContainerVoicesLock());
    soundengine::ContainerVoices().push_back(voice);
    return voice;
}

class WaveformPreview : public ControlTest {
protected:
    // The voice list is global and would carry voices over into the next test, so it is emptied
    // here, before the base fixture takes its own things down.
    void TearDown() override {
        soundengine::DeleteContainerVoices();
        ControlTest::TearDown();
    }
};

// Covers both meanings of a click: with no voices it asks for playback at the clicked position,
// and with voices it can only stop the one in currentVoice.
TEST_F(WaveformPreview, AClickPlaysFromItsPositionOrStopsTheFollowedVoice) {
    ASSERT_TRUE(std::filesystem::exists(kWav)) << "alsa-utils provides the sound";
    auto* view = Place(new AudioWaveformComponent);
    view->SetRect({0, 0, 400, 200});
    view->SetFile(kWav);
    view->Draw();
    ASSERT_TRUE(view->IsLoaded());
    // Drawing starts the read and Wait blocks until it is done; the duration checked next, which
    // also scales the clicks, is 0 until then.
    view->GetSummary()->Wait();
    ASSERT_GT(view->GetDuration(), 1000);
    std::vector<int32_t> asked;
    std::function<void(int32_t)> play = [&](int32_t position) { asked.push_back(position); };
    // The view is given only the function's address, so play and the vector it fills have to
    // outlive the clicks.
    view->playFromPosition = &play;

    Event click(kEventLeftDown);
    click.x = 0;
    view->HandleEvent(&click);
    // The view is 400 wide and its zoom is untouched, so x = 200 is half of the duration; x = 0
    // was its start.
    click.x = 200;
    view->HandleEvent(&click);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], 0);
    EXPECT_NEAR(asked[1], view->GetDuration() / 2, 5);

    // While voices sound a click stops only the view's own voice, and never plays.
    AudioVoice* other = AddVoice(kWav);
    // Two voices sound, but only the second is made the view's own, so the click has to leave the
    // first in the list.
    AudioVoice* own = AddVoice(kWav);
    view->currentVoice = own;
    EXPECT_EQ(view->LiveCurrentVoice(), own);
    view->HandleEvent(&click);
    EXPECT_EQ(view->currentVoice, nullptr);
    EXPECT_EQ(Voices(), std::vector<AudioVoice*>{other});
    // The address of a living vector can never equal that of a voice in the list. The view
    // therefore has to look the pointer up there before using it; following it directly would read
    // the vector as a voice.
    view->currentVoice = reinterpret_cast<AudioVoice*>(&asked);  // retired long ago
    view->HandleEvent(&click);
    EXPECT_EQ(view->currentVoice, nullptr);
    EXPECT_EQ(Voices(), std::vector<AudioVoice*>{other});
    EXPECT_EQ(asked.size(), 2u);
    view->Draw();  // a voice that is gone is not followed
}

// Counts the recorded line calls. Searching backwards from position 0 can match only at the very
// start, so a call that merely contains "line " further on is not counted.
size_t LinesDrawn(const RecordingGraphics& graphics) {
    return size_t(std::count_if(graphics.calls.begin(), graphics.calls.end(),
                                [](const std::string& call) { return call.rfind("line ", 0) == 0; }));
}

// Follows one summary through its life: requested by a draw, read in the background, shared
// between views, and still ready when a view comes back to the file.
TEST_F(WaveformPreview, TheWaveformIsReadOffTheDrawAndSharedByTheViewsOfItsFile) {
    const TempFolder folder;
    const std::string file = folder.Os("long.ogg");
    // Thirty seconds of sound give the read some work, so that the first draw has a chance to come
    // before its end.
    ASSERT_EQ(std::system(("ffmpeg -v error -nostdin -f lavfi -i sine=duration=30 -c:a libvorbis '" + file + "'").c_str()), 0);
    auto* view = Place(new AudioWaveformComponent);
    view->SetRect({0, 0, 400, 200});
    view->SetFile(file);
    // Recorded calls and pending redraws are cleared so that whatever is found after the draw was
    // caused by it.
    graphics.calls.clear();
    ClearDueRedraws();
    view->Draw();
    std::shared_ptr<const SharedWaveformSummary> summary = view->GetSummary();
    ASSERT_NE(summary, nullptr);
    // The read runs alongside the test and may already be finished, so the state before it is
    // checked only when it is met.
    if (!summary->Ready()) {
        EXPECT_EQ(LinesDrawn(graphics), 0u) << "nothing is shown before it is read";
        uint32_t in = 0;
        EXPECT_TRUE(NextRedrawIn(in)) << "the view looks again without input";
        EXPECT_EQ(view->GetDuration(), 0);
    }

    // A view closed while its file is read, and one whose file is never asked for again.
    for (const std::string& path : {file, std::string(kWav)}) {
        auto* closed = Place(new AudioWaveformComponent);
        closed->SetFile(path);
        closed->Draw();
        // The parent lets go of the view before its reference is released, so the parent is not
        // left with a pointer to it.
        parent.RemoveChild(closed);
        closed->ReleaseReference();
    }
    auto* second = Place(new AudioWaveformComponent);
    second->SetFile(file);
    second->Draw();
    EXPECT_EQ(second->GetSummary(), summary) << "one read serves every view of the file";

    summary->Wait();
    graphics.calls.clear();
    view->Draw();
    EXPECT_EQ(LinesDrawn(graphics), 400u) << "a column per pixel once it is read";
    EXPECT_NEAR(double(view->GetDuration()), 30000, 30);
    second->SetFile(kWav);
    second->Draw();
    EXPECT_NE(second->GetSummary(), summary);

    // A page loading the same file again, as after an undo: shown at once, not read again.
    summary.reset();
    view->SetFile("");
    view->SetFile(file);
    view->Draw();
    // No Wait comes before this check: the summary must be ready straight after the draw, although
    // the second view has moved to another file and the test has dropped its own reference.
    EXPECT_TRUE(view->GetSummary()->Ready());
}

TEST_F(WaveformPreview, TheWheelDoublesAndHalvesTheZoomDownToOneHalf) {
    auto* view = Place(new AudioWaveformComponent);
    // The steps run on one view and build on each other: from 1 up to 4, down to 0.5, and a last
    // turn that must change nothing. Powers of two are exact as floats, so the zoom can be
    // compared for equality.
    const struct {
        uint32_t event;
        float zoom;
    } steps[] = {{kEventWheelUp, 2}, {kEventWheelUp, 4}, {kEventWheelDown, 2},
                 {kEventWheelDown, 1}, {kEventWheelDown, 0.5f}, {kEventWheelDown, 0.5f}};
    for (const auto& step : steps) {
        Send(*view, step.event);
        EXPECT_EQ(view->GetZoom(), step.zoom);
    }
    view->SetCompact(true);
    EXPECT_LT(view->GetPreferredSize().second, 60);
    view->SetCompact(false);
    EXPECT_GE(view->GetPreferredSize().second, 200);
}

TEST_F(WaveformPreview, TheDialogDescribesTheSoundAndStopsEveryPreviewWhenItGoes) {
    for (const char* path : {kWav, kOga}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(std::filesystem::exists(path));
        auto* dialog = new DlgWaveformPreview(path);
        ASSERT_TRUE(dialog->IsLoaded());
        const std::string& line = dialog->GetDescription();
        EXPECT_NE(line.find(Probe(path, "sample_rate") + "Hz"), std::string::npos) << line;
        // The duration as the line shows it, to the hundredth the decoder's milliseconds give.
        const double seconds = std::stod(Probe(path, "duration"));
        // The search starts 8 characters on, past the word "Channels", whose own final s and the
        // space after it would otherwise match. From a tail such as "Channels 1.43s " it finds the
        // s after the number, and the last space before that marks the start, leaving "1.43".
        const size_t end = line.find("s ", line.find("Channels") + 8);
        ASSERT_NE(end, std::string::npos) << line;
        const size_t start = line.rfind(' ', end) + 1;
        EXPECT_NEAR(std::stod(line.substr(start, end - start)), seconds, 0.011) << line;

        AudioVoice* foreign = AddVoice(kWav);
        dialog->PlayFrom(0);
        // Half the length in milliseconds: 1.4 seconds times 500 gives 700.
        const int32_t middle = int32_t(seconds * 500);
        dialog->PlayFrom(middle);
        const std::vector<AudioVoice*> voices = Voices();
        // The foreign voice and one for each PlayFrom call: the second call adds a voice and does
        // not replace the first, so the one started in the middle is at index 2.
        ASSERT_EQ(voices.size(), 3u);
        EXPECT_EQ(voices[0], foreign);
        EXPECT_NEAR(double(voices[2]->GetPosition()), middle, 30);
        dialog->ReleaseReference();
        // The foreign voice is gone too: the dialog clears the whole list, unlike the waveform
        // view, which stops only its own voice.
        EXPECT_TRUE(Voices().empty());
    }
    const TempFolder folder;
    WriteBytes(folder.Os("notes.wav"), "not a sound at all");
    auto* broken = new DlgWaveformPreview(folder.Os("notes.wav"));
    EXPECT_FALSE(broken->IsLoaded());
    broken->ReleaseReference();
    OpenWaveformPreview(nullptr, kWav);  // no root: nothing opens
}

TEST_F(WaveformPreview, ThePathControlsButtonsFollowAPreviewThatEndsByItself) {
    QelPathCtrl* path = Place(new QelPathCtrl);
    EXPECT_FALSE(path->GetPreviewButton()->IsVisible()) << "a picture has no preview";
    path->SetFileType(QelPathCtrl::kSound);
    EXPECT_TRUE(path->GetPreviewButton()->IsVisible());
    // The control is never handed this player, yet its play call is recorded here, so the player
    // has to exist before StartPreview.
    RecordingSoundPreview player;
    EXPECT_FALSE(path->CanStartPreview()) << "no path shown";
    path->SetPath(u"sounds\\door.ogg");
    EXPECT_TRUE(path->CanStartPreview());
    EXPECT_FALSE(path->CanStopPreview());
    path->StartPreview();
    EXPECT_FALSE(path->CanStartPreview());
    EXPECT_TRUE(path->CanStopPreview());
    // Nothing tells the control about the end, so its answers below must come from asking the
    // player again, not from remembering that it started a sound.
    player.playing = -1;  // the sound came to its end
    EXPECT_FALSE(path->CanStopPreview());
    EXPECT_TRUE(path->CanStartPreview());
    path->StopPreview();
    EXPECT_EQ(player.calls, std::vector<std::string>{"play sounds\\door.ogg 0 0"}) << "nothing left to stop";
}

TEST_F(WaveformPreview, TheWaveformLayoutPlaysVoicesItsWaveformFollows) {
    const TempFolder folder;
    std::filesystem::create_directories(folder.Os("sounds"));
    std::filesystem::copy_file(kWav, folder.Os("sounds/center.wav"));
    WriteBytes(folder.Os("sounds/broken.wav"), "no sound");
    const std::filesystem::path previous = std::filesystem::current_path();
    // The control is given paths relative to the working directory, so the test moves into the
    // folder that holds "sounds". The directory belongs to the whole process and is put back at
    // the end.
    std::filesystem::current_path(folder.Os());
    {
        // This layout has a waveform in place of the preview button, and its sounds are voices in
        // the shared list.
        QelPathCtrl* path = Place(new QelPathCtrl(1));
        ASSERT_NE(path->GetWaveform(), nullptr);
        EXPECT_EQ(path->GetPreviewButton(), nullptr);
        path->SetFileType(QelPathCtrl::kSound);
        EXPECT_FALSE(path->CanStartPreview());
        path->SetPath(u"sounds\\center.wav");
        EXPECT_TRUE(path->CanStartPreview());
        EXPECT_FALSE(path->CanStopPreview());

        // Added first, so the voice the control starts is at index 1.
        AudioVoice* foreign = AddVoice(kWav);
        path->StartPreview();
        ASSERT_EQ(Voices().size(), 2u);
        AudioVoice* own = Voices()[1];
        EXPECT_EQ(path->GetWaveform()->currentVoice, own);
        EXPECT_EQ(own->GetPosition(), 0);
        EXPECT_FALSE(path->CanStartPreview());
        EXPECT_TRUE(path->CanStopPreview());
        path->StopPreview();
        EXPECT_EQ(Voices(), std::vector<AudioVoice*>{foreign}) << "only its own voice stops";
        EXPECT_FALSE(path->CanStopPreview());
        // The foreign voice has to go as well, since a click plays only while no voice sounds.
        soundengine::DeleteContainerVoices();

        // A click while nothing sounds plays from there and is followed.
        auto* view = path->GetWaveform();
        view->SetRect({0, 0, 300, 30});
        view->Draw();
        view->GetSummary()->Wait();
        Event click(kEventLeftDown);
        // The middle of a view 300 wide, so playback should begin at half the duration.
        click.x = 150;
        view->HandleEvent(&click);
        ASSERT_EQ(Voices().size(), 1u);
        EXPECT_EQ(view->currentVoice, Voices()[0]);
        EXPECT_NEAR(double(Voices()[0]->GetPosition()), double(view->GetDuration()) / 2, 30);
        soundengine::DeleteContainerVoices();

        // A sound that does not load still offers play, which then plays nothing.
        path->SetPath(u"sounds\\broken.wav");
        // Whether play is offered depends on a path being shown, not on the file being readable.
        EXPECT_TRUE(path->CanStartPreview());
        path->StartPreview();
        click.x = 10;
        view->HandleEvent(&click);
        // The list was emptied before, so this covers both attempts, the button's and the click's.
        EXPECT_TRUE(Voices().empty());

        path->SetPath(u"sounds\\center.wav");
        path->StartPreview();
        parent.RemoveChild(path);
        path->ReleaseReference();
    }
    // The remaining voice is left for TearDown to delete.
    EXPECT_EQ(Voices().size(), 1u) << "a voice plays on after its control is gone";
    std::filesystem::current_path(previous);
}

} // namespace
