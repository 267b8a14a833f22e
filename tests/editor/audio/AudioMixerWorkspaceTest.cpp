// The audio mixer workspace over the editor's command set: what the page shows for a bus, its
// own writes that do not reload it and changes made elsewhere that do, and previews played,
// stopped and closed while a stand-in audio thread walks the voice list.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "audio/bus/AudioBus.h"
#include "audio/bus/AudioEffect.h"
#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/MixerRegistry.h"
#include "audio/bus/SyncBus.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/audio/AudioBusPage.h"
#include "editor/audio/AudioBusPageState.h"
#include "editor/audio/AudioEventEditor.h"
#include "editor/audio/AudioMixerWorkspace.h"
#include "editor/audio/AudioPreview.h"
#include "editor/audio/EditorAudioValue.h"
#include "editor/audio/Fader.h"
#include "editor/audio/sync/SyncBusEditor.h"
#include "editor/blocks/BlockSymbols.h"
#include "editor/controls/AudioWaveformComponent.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/objects/ProjectRelativePath.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/CssContainer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/Spinner.h"
#include "platform/PathFunctions.h"
#include "platform/TMutex.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/editor/audio/MixerWorkspaceFixture.h"
#include "tests/platform/TempFolder.h"

// One page object serves all three selections, so each one has to set visibility anew: the fader
// and pitch hidden for the volume bus must come back for the music bus, and looping must appear
// once the sound is selected.
TEST_F(MixerWorkspace, AVolumeBusShowsOnlyItsTitleAnOrdinaryBusItsStrip) {
    Select(volume);
    AudioBusPage& page = *view->page;
    EXPECT_EQ(page.title->GetText(), GetLanguageText("Bus") + ": eMusicVolume");
    EXPECT_FALSE(page.fader->IsVisible());
    EXPECT_FALSE(page.pitch->IsVisible());
    Select(music);
    EXPECT_TRUE(page.fader->IsVisible());
    EXPECT_TRUE(page.pitch->IsVisible());
    EXPECT_FALSE(page.looping->IsVisible());
    Select(sound);
    EXPECT_TRUE(page.looping->IsVisible());
    EXPECT_FALSE(page.eq->IsVisible());
    // Only the start of the title is compared, because what follows the slash describes the
    // sound's file.
    EXPECT_TRUE(page.title->GetText().rfind(GetLanguageText("Sound") + ": Bell / ", 0) == 0) << page.title->GetText();
}

TEST_F(MixerWorkspace, ASoundsFileIsChosenInsideTheProjectStoredAsAProjectPathAndPlayed) {
    // The file's channels, rate and length, in the language file's words.
    const LanguageTextTable texts = CopyLanguageTexts();
    // Fixed words make the title predictable whatever language is loaded. The description takes
    // the channel word, the rate and the length in that order, giving "one channel at 48000 Hz for
    // 1.4 s".
    SetLanguageText("SoundMono", "one channel");
    SetLanguageText("SoundDescription", "%s at %d Hz for %.1f s");
    TempFolder project;
    std::filesystem::create_directory(project.Os("sounds"));
    std::filesystem::copy_file(kWav, project.Os("sounds/bell.wav"));
    // The current folder belongs to the whole process, so the old one is kept for the end. The
    // project folder has to be current and the project marked as saved before the file is chosen,
    // as the choice below is a path relative to it.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(project.Os());
    SetProjectSaved(true);
    AudioBusPage& page = *view->page;
    Select(music);
    page.path->Draw();
    EXPECT_FALSE(page.path->IsEnabled()) << "a mixer has no file";
    Select(sound);
    page.path->Draw();
    EXPECT_TRUE(page.path->IsEnabled()) << "the file button answers for a sound";
    EXPECT_TRUE(page.path->CanClear());
    EXPECT_TRUE(page.path->AcceptChosenFile(u"sounds/bell.wav"));
    // Delivers the waiting change notifications, so the checks see the page after it has reacted
    // to its own write.
    FlushLinkNotifications();
    const std::string settings = sound.GetUtf8String(XmlId::AudioBusSettings).ToStdString();
    // The four backslashes in this literal are two characters in the settings text, an escaped
    // single one. Chosen as sounds/bell.wav, the file is stored as sounds\\bell.wav and read back
    // by the path control as sounds\bell.wav.
    EXPECT_NE(settings.find("'src':'qelpath:sounds\\\\bell.wav'"), std::string::npos) << settings;
    // The same checks run twice: right after the choice, and after another bus was shown, when the
    // page has to rebuild everything from the stored settings. The lower-case "bell" in the title
    // comes from the file name and replaces the bus's former name "Bell".
    const auto shows = [&](const char* when) {
        EXPECT_EQ(page.path->GetPath(), u"sounds\\bell.wav") << when;
        EXPECT_TRUE(page.waveform->IsVisible()) << when;
        EXPECT_EQ(page.title->GetText(), GetLanguageText("Sound") + ": bell / one channel at 48000 Hz for 1.4 s")
            << when << ", the renamed bus and the project's sound read for it";
    };
    shows("at once");
    Select(music);
    Select(sound);
    shows("shown again");
    page.playButton->clickCallbacks.front()();
    {
        // The voice list is shared with the audio thread and may be read only under its lock. The
        // block ends the lock before the clean-up below.
        TMutexLock lock(ContainerVoicesLock());
        ASSERT_EQ(ContainerVoices().size(), 1u);
        const auto* played = dynamic_cast<const AudioSourceBus*>(ContainerVoices().front()->root.get());
        ASSERT_NE(played, nullptr);
        EXPECT_NE(played->dataSource, nullptr) << "the preview plays the project's file";
    }
    // The texts, the saved flag and the current folder are process-wide and would leak into later
    // tests. The folder is left before the temporary project goes out of scope.
    ReplaceLanguageTexts(texts);
    SetProjectSaved(false);
    std::filesystem::current_path(previous);
}

TEST_F(MixerWorkspace, ASoundWithoutItsFileShowsItsControlsAndSaysWhy) {
    TempFolder folder;
    const std::string junk = folder.Os("junk.wav"), missing = folder.Os("gone.wav");
    // This file exists but holds plain text, while gone.wav is never created, so the two paths
    // reach the two different messages.
    std::FILE* file = std::fopen(junk.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a sound at all", file);
    std::fclose(file);
    const LanguageTextTable texts = CopyLanguageTexts();
    SetLanguageText("MsgSoundFileMissing", "missing: %s");
    SetLanguageText("MsgSoundFileUnreadable", "unreadable: %s");
    AudioBusPage& page = *view->page;
    // The first pair fixes the element type, which lets the second be written as a plain braced
    // list.
    for (const auto& [path, said] : {std::pair{missing, "missing: "}, {junk, "unreadable: "}}) {
        sound.SetString(XmlId::AudioBusSettings, TUtf8String(("[{'type':'sound','src':'qelpath:" + path + "'}]").c_str()),
                        TQuelvarineObject::kStoreAndNotify);
        // Showing another bus in between makes the next selection load the sound from the settings
        // just stored.
        Select(music);
        Select(sound);
        // One path is expected in two spellings: the title carries it as the system writes it, the
        // path control in the form ToNativePath gives.
        const wxString native = ToNativePath(Utf8ToWxString(path));
        EXPECT_EQ(page.title->GetText(), GetLanguageText("Sound") + ": Bell / " + said + path)
            << "the path as the system writes it";
        EXPECT_TRUE(page.pitch->IsVisible()) << said;
        EXPECT_TRUE(page.looping->IsVisible()) << said;
        EXPECT_TRUE(page.path->IsVisible()) << said;
        EXPECT_EQ(page.path->GetPath(), native) << "the file can be chosen again";
    }
    ReplaceLanguageTexts(texts);
}

TEST_F(MixerWorkspace, AMixContainerListsItsChildrenWithTheirVolumes) {
    const TQelObjRef band = MakeBus(kMixBus, "Band", XmlId::GameAudioContainerLinks);
    for (const char* name : {"Drums", "Bass"}) {
        TQelObjRef child = game.CreateObject(TableId::AudioBusses, band, XmlId::AudioBusLinks, false);
        child.SetInt(XmlId::AudioBusType, kSoundBus, TQuelvarineObject::kStoreAndNotify);
        child.SetName(TUtf8String(name));
        child.SetString(XmlId::AudioBusSettings, TUtf8String("[{'type':'sound','volume':-6.5}]"),
                        TQuelvarineObject::kStoreAndNotify);
    }
    // The buses were made directly in the data, so the tree has to be rebuilt before the new one
    // can be selected in it.
    view->busses->GetTree()->Rebuild();
    // The second pass catches rows left over from the first showing, which would make the list
    // Drums, Bass, Drums, Bass.
    for (int pass = 0; pass < 2; ++pass) {
        Select(band);
        std::vector<std::string> names;
        // The pane may hold other components as well, so only its preview rows are counted, in the
        // order the children were created.
        for (Component* child : view->page->childPreviews->GetChildren())
            if (auto* row = dynamic_cast<AudioPreview*>(child)) {
                names.push_back(row->name->GetText());
                // The row shows whole numbers: the stored -6.5 appears as -6, where rounding down
                // would give -7.
                EXPECT_EQ(row->volume->GetValue(), -6);
            }
        EXPECT_EQ(names, (std::vector<std::string>{"Drums", "Bass"})) << "pass " << pass;
        EXPECT_TRUE(view->page->childPreviews->IsVisible());
        Select(music);
        EXPECT_FALSE(view->page->childPreviews->IsVisible());
    }
}

TEST_F(MixerWorkspace, ASwitchContainerWithoutValueTakesTheFirstAtOnce) {
    const TQelObjRef ground = MakeBus(kSwitchBus, "Ground", XmlId::GameAudioContainerLinks);
    const TQelObjRef surface = game.CreateObject(TableId::Values, music, XmlId::AudioBusValues, false);
    surface.SetName(TUtf8String("Surface"));
    view->busses->GetTree()->Rebuild();
    // Taken after the set-up, so that only commands caused by showing the bus are counted.
    const int32_t history = Queue().GetCurrentIndex();
    Select(ground);
    EXPECT_TRUE(view->page->switchLink->IsVisible());
    EXPECT_EQ(view->page->switchLink->GetSelectedObject(), surface);
    std::vector<TQelObjRef> linked;
    ground.GetLinks(XmlId::AudioBusLinkedObjects, 0, linked);
    EXPECT_EQ(linked, std::vector<TQelObjRef>{surface}) << "viewing the bus stored its value";
    // Storing the value takes two commands, so the index moves by two. The second showing below
    // finds the link in place and must leave the index there.
    EXPECT_EQ(Queue().GetCurrentIndex(), history + 2);
    Select(music);
    Select(ground);
    EXPECT_EQ(Queue().GetCurrentIndex(), history + 2) << "a bus with a value is only shown";
    EXPECT_FALSE(view->page->looping->IsVisible());
}

TEST_F(MixerWorkspace, AGeneratorOffersTheAudioSourceClassesAndForgetsOneThatWent) {
    // A class is offered for its base, not its name: WindSource derives from AudioSource and is
    // listed, while DoorSource derives from Behaviour and is left out.
    ClassDef audioSource, wind, other, door;
    audioSource.symbol = InternSymbol("AudioSource");
    wind.baseClass = &audioSource;
    door.baseClass = &other;
    other.symbol = InternSymbol("Behaviour");
    const int16_t windName = InternSymbol("WindSource"), doorName = InternSymbol("DoorSource");
    BlockClassTable().Set(windName, &wind);
    BlockClassTable().Set(doorName, &door);
    const TQelObjRef gust = MakeBus(kGeneratorBus, "Gust", XmlId::GameAudioContainerLinks);
    gust.SetString(XmlId::AudioBusSettings, TUtf8String("[{'type':'gen','src':'WindSource'}]"),
                   TQuelvarineObject::kStoreAndNotify);
    const TQelObjRef gone = MakeBus(kGeneratorBus, "Gone", XmlId::GameAudioContainerLinks);
    // No class of this name is registered, as if the script had been deleted after the bus was set
    // up.
    gone.SetString(XmlId::AudioBusSettings, TUtf8String("[{'type':'gen','src':'Removed'}]"),
                   TQuelvarineObject::kStoreAndNotify);
    view->busses->GetTree()->Rebuild();
    Select(gust);
    ComboBox& generator = *view->page->generator;
    EXPECT_TRUE(generator.IsVisible());
    ASSERT_EQ(generator.GetCount(), 2) << "the empty item and the one audio source class";
    EXPECT_EQ(generator.GetItem(1).text, "WindSource");
    // Index 0 is the empty item, so the stored WindSource is found at 1, and the unknown class of
    // the next bus falls back to 0.
    EXPECT_EQ(generator.GetSelection(), 1);
    Select(gone);
    EXPECT_EQ(generator.GetSelection(), 0);
    // Any change on the page writes the whole settings again. Moving the pitch is therefore enough
    // to replace the vanished class name with an empty source.
    Move(*view->page->pitch, 100);
    EXPECT_NE(gone.GetUtf8String(XmlId::AudioBusSettings).ToStdString().find("'src':''"), std::string::npos)
        << gone.GetUtf8String(XmlId::AudioBusSettings).ToStdString();
    Select(music);
    EXPECT_FALSE(generator.IsVisible());
    // The table was given the addresses of local class definitions, so the entries must go before
    // this function returns.
    BlockClassTable().Remove(windName);
    BlockClassTable().Remove(doorName);
}

TEST_F(MixerWorkspace, ASyncContainerShowsItsEditorWhoseChangesAreStoredWithoutAReload) {
    const TQelObjRef song = MakeBus(kSyncBus, "Song", XmlId::GameAudioContainerLinks);
    view->busses->GetTree()->Rebuild();
    Select(song);
    SyncBusEditor& editor = *view->page->syncEditor;
    EXPECT_TRUE(view->page->syncPane->IsVisible());
    ASSERT_NE(editor.GetBus(), nullptr);
    // The cast brings both sides to the same base type: the editor must work on the very bus
    // object the page loaded, not on a second one read from the same settings.
    EXPECT_EQ(static_cast<AudioBus*>(editor.GetBus()), view->GetPageState().containerRuntime.get());
    const int32_t history = Queue().GetCurrentIndex();
    // The listeners are called by hand, as the editor would after a change. The loop runs over a
    // copy of the list, so a listener that alters the list cannot disturb it.
    for (const auto& listener : std::vector(editor.changeListeners)) listener(0);
    FlushLinkNotifications();
    EXPECT_EQ(Queue().GetCurrentIndex(), history + 2) << "the settings and the linked objects, one undo step";
    EXPECT_NE(song.GetUtf8String(XmlId::AudioBusSettings).ToStdString().find("sync"), std::string::npos);
    // Checked after the flush, when a reload would already have put a new bus object in place of
    // this one.
    EXPECT_EQ(static_cast<AudioBus*>(editor.GetBus()), view->GetPageState().containerRuntime.get())
        << "its own write does not reload";
    Select(music);
    EXPECT_FALSE(view->page->syncPane->IsVisible());
    // The editor must let go of the bus when the page moves on, or it would keep pointing at an
    // object the page no longer shows.
    EXPECT_EQ(editor.GetBus(), nullptr);
}

TEST_F(MixerWorkspace, OwnWritesKeepThePageAndAnUndoElsewhereReloadsIt) {
    Select(music);
    // A reload builds a new runtime mixer, so comparing this address shows whether one took place.
    // The spinner counts in hundredths, hence 250 is stored as 2.5.
    const AudioMixer* loaded = view->GetPageState().mixerRuntime.get();
    Move(*view->page->pitch, 250);
    EXPECT_NE(music.GetUtf8String(XmlId::AudioBusSettings).ToStdString().find("\"pitch\":2.5"), std::string::npos);
    EXPECT_EQ(view->GetPageState().mixerRuntime.get(), loaded) << "the page's own write does not reload it";
    // The undo goes through the queue and not through the page's controls, so the page must treat
    // the change as foreign and load it again.
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_NE(view->GetPageState().mixerRuntime.get(), loaded) << "an undo reloads the page";
    EXPECT_EQ(view->page->pitch->GetValue(), 0);
}

TEST_F(MixerWorkspace, AFaderDragIsStoredOnceAndOneUndoTakesItBack) {
    Select(music);
    Fader& fader = *view->page->fader;
    fader.SetRect({0, 0, 80, 300});
    const std::string before = music.GetUtf8String(XmlId::AudioBusSettings).ToStdString();
    const int32_t history = Queue().GetCurrentIndex();
    struct Step : Event {
        // The button counts as held for the press and the moves, and as released only in the final
        // event. The x stays at 40, the middle of the 80 wide fader.
        Step(uint32_t type, int32_t atY) : Event(type) {
            x = 40;
            y = atY;
            left = type != kEventLeftUp;
        }
    };
    // The steps are taken by value because the elements of the list are constant and the handler
    // wants a pointer it may write through.
    for (Step step : {Step(kEventLeftDown, 150), Step(kEventMouseMove, 160), Step(kEventMouseMove, 165),
                      Step(kEventLeftUp, 165)})
        fader.HandleEvent(&step);
    FlushLinkNotifications();
    // The drag passes 160 on its way from 150 to 165, yet the index moves by the two commands of a
    // single write. The stored volume, -17.0, belongs to the final position.
    EXPECT_EQ(Queue().GetCurrentIndex(), history + 2) << "one settings and one linked-objects command";
    EXPECT_NE(music.GetUtf8String(XmlId::AudioBusSettings).ToStdString().find("\"volume\":-17.0"), std::string::npos)
        << music.GetUtf8String(XmlId::AudioBusSettings).ToStdString();
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    // The whole text is compared, so one undo has to bring back every setting the drag's write
    // touched.
    EXPECT_EQ(music.GetUtf8String(XmlId::AudioBusSettings).ToStdString(), before);
    EXPECT_EQ(fader.value, 0) << "the undo reloads the page";
}

TEST_F(MixerWorkspace, AValueNeverSetStartsAsZeroInZeroToOneOthersStayAsTheyAre) {
    struct Row {
        int32_t initial, minimum, maximum;
        int32_t shownInitial, shownMinimum, shownMaximum;
    };
    // Only a value with all three numbers at -1 counts as never set and becomes 0 in the range 0
    // to 1. The second row keeps its -1 as a real number because its maximum is 5.
    for (const Row& row : {Row{-1, -1, -1, 0, 0, 1}, Row{-1, -1, 5, -1, -1, 5}, Row{7, 2, 9, 7, 2, 9}}) {
        const TQelObjRef value = game.CreateObject(TableId::Values, music, XmlId::AudioBusValues, false);
        value.SetName(TUtf8String("Speed"));
        value.SetInt(XmlId::ValueInt, row.initial, TQuelvarineObject::kStoreAndNotify);
        value.SetInt(XmlId::ValueRandomMin, row.minimum, TQuelvarineObject::kStoreAndNotify);
        value.SetInt(XmlId::ValueRandomMax, row.maximum, TQuelvarineObject::kStoreAndNotify);
        // Read after the numbers were stored, since those writes are part of the set-up. The
        // defaults themselves change the object without moving this index.
        const int32_t history = Queue().GetCurrentIndex();
        EditorAudioValue page;
        page.SetObject(value);
        EXPECT_EQ(page.heading->GetText(), "Speed");
        EXPECT_EQ(value.GetInt(XmlId::ValueInt), row.shownInitial);
        EXPECT_EQ(value.GetInt(XmlId::ValueRandomMin), row.shownMinimum);
        EXPECT_EQ(value.GetInt(XmlId::ValueRandomMax), row.shownMaximum);
        EXPECT_EQ(page.maximum->GetValue(), row.shownMaximum) << "the controls show the new numbers";
        EXPECT_EQ(Queue().GetCurrentIndex(), history) << "no undo step for the defaults";
    }
}

TEST_F(MixerWorkspace, AnEventWithoutActionGetsOneWhenItIsShown) {
    const TQelObjRef event = game.CreateObject(TableId::Events, music, XmlId::AudioBusEvents, false);
    AudioEventEditor page;
    // An empty reference is a valid argument and leaves the page with its controls hidden.
    page.ShowEvent(TQelObjRef());
    EXPECT_FALSE(page.startBus->IsVisible());
    page.ShowEvent(event);
    // Showing the event is what creates the action; nothing was clicked or edited before this
    // read.
    const TQelObjRef action = event.GetLink(XmlId::EventAction);
    ASSERT_FALSE(action.IsEmpty());
    EXPECT_EQ(action.GetId().table, TableId::Actions);
    EXPECT_TRUE(page.startBus->IsVisible());
    // Each link control stands in a row with its caption.
    EXPECT_TRUE(page.startLabel->IsVisible());
    EXPECT_TRUE(page.stopLabel->IsVisible());
    // The positions compared below exist only once the page has a size and has been laid out.
    page.SetRect({0, 0, 650, 450});
    page.Layout();
    // The added 1 turns the comparison into "at most": a caption ending at 120 may touch a field
    // that starts at 120, but not overlap it.
    EXPECT_LT(page.startLabel->GetRect().x + page.startLabel->GetRect().width, page.startBus->GetRect().x + 1);
    EXPECT_EQ(page.startLabel->GetRect().y, page.startBus->GetRect().y);
    page.ShowEvent(event);
    EXPECT_EQ(event.GetLink(XmlId::EventAction), action) << "a second showing keeps the action";
}

TEST_F(MixerWorkspace, APitchMovedWhilePlayingChangesTheVoiceAndTheSettings) {
    Select(sound);
    view->page->playButton->clickCallbacks.front()();
    ASSERT_EQ(VoiceCount(), 1u);
    // 300 on the spinner is a pitch of 3.0. It has to reach the playing voice directly as well as
    // the settings, without a new start of the preview.
    Move(*view->page->pitch, 300);
    {
        TMutexLock lock(ContainerVoicesLock());
        ASSERT_EQ(ContainerVoices().size(), 1u);
        EXPECT_FLOAT_EQ(ContainerVoices().front()->root->pitch, 3.0f);
    }
    // This bus's settings are written with single quotes, unlike the music bus's, whose pitch is
    // looked up with double quotes.
    EXPECT_NE(sound.GetUtf8String(XmlId::AudioBusSettings).ToStdString().find("'pitch':3.0"), std::string::npos)
        << sound.GetUtf8String(XmlId::AudioBusSettings).ToStdString();
}

TEST_F(MixerWorkspace, ANewEffectTypeEmptiesTheParametersWritesAndReloads) {
    const TQelObjRef hall = MakeBus(kEffectBus, "Hall", XmlId::GameAudioMixLinks);
    // The effect starts as type 0 with one parameter stored, so there is something that must not
    // be carried over to the new type.
    hall.SetString(XmlId::AudioBusSettings, TUtf8String("[{'type':'effect','effect':0,'settings':{'1':0.5}}]"),
                   TQuelvarineObject::kStoreAndNotify);
    view->busses->GetTree()->Rebuild();
    Select(hall);
    EXPECT_TRUE(view->page->effectType->IsVisible());
    EXPECT_FALSE(view->page->fader->IsVisible());
    view->page->effectType->Select(4);
    FlushLinkNotifications();
    // The cast succeeds only if the reloaded runtime object is an effect, which lets its kind and
    // parameters be read.
    const auto* effect = dynamic_cast<const AudioEffect*>(view->GetPageState().mixerRuntime.get());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->effectKind, 4);
    // The stored settings are empty, as checked next, yet five parameters exist: loading fills in
    // the defaults that the text leaves out.
    EXPECT_EQ(effect->parameters.size(), 5u) << "only the echo's knobs, read back at their defaults";
    EXPECT_NE(hall.GetUtf8String(XmlId::AudioBusSettings).ToStdString().find("\"effect\":4,\"settings\":{}"),
              std::string::npos)
        << hall.GetUtf8String(XmlId::AudioBusSettings).ToStdString();
    EXPECT_EQ(view->page->effectType->GetSelection(), 4);
}

TEST_F(MixerWorkspace, ASearchHitSelectsItsBusAndItsValue) {
    const TQelObjRef speed = game.CreateObject(TableId::Values, music, XmlId::AudioBusValues, false);
    speed.SetName(TUtf8String("Speed"));
    view->busses->GetTree()->Rebuild();
    WorkspaceNavigation navigate;
    WorkspaceHooks hooks;
    hooks.navigation = &navigate;
    // The workspace sets the navigation function while it is constructed, so the test replaces the
    // fixture's view with one built with these hooks.
    view = std::make_unique<AudioMixerWorkspace>(hooks);
    ASSERT_TRUE(navigate);
    // The hit is given from the inside out, the value first and then the bus that owns it. The bus
    // ends up selected in the tree and the value in the list.
    navigate({speed, music}, nullptr, "");
    FlushLinkNotifications();
    EXPECT_EQ(view->busses->GetTree()->GetSelectedObject(), music);
    TQelObjRef chosen;
    ASSERT_TRUE(view->values->GetList()->GetSelectedObject(chosen));
    EXPECT_EQ(chosen, speed);
    navigate({key}, nullptr, "");
    EXPECT_EQ(view->busses->GetTree()->GetSelectedObject(), music) << "a hit outside the buses is ignored";
}

TEST_F(MixerWorkspace, PreviewsStartStopAndCloseWhileTheAudioThreadWalksTheVoices) {
    // Both threads use this flag, so it is atomic. The thread holds it by reference, and it
    // therefore has to outlive the thread.
    std::atomic<bool> running{true};
    std::thread audio([&] {
        while (running) {
            UpdateContainerVoices(false);
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 20; ++round) {
        Select(sound);
        view->page->playButton->clickCallbacks.front()();
        EXPECT_EQ(VoiceCount(), 1u);
        // The rounds move the pitch from 0 to 190, that is 0.0 to 1.9, so a playing voice is
        // changed while the other thread walks the list.
        Move(*view->page->pitch, round * 10);
        Select(music);
        EXPECT_EQ(VoiceCount(), 0u) << "a new selection stops the preview";
        view->page->playButton->clickCallbacks.front()();
        EXPECT_EQ(VoiceCount(), 1u) << "a mixer bus plays the last sound through itself";
        view->page->stopButton->clickCallbacks.front()();
        EXPECT_EQ(VoiceCount(), 0u);
        // Leaves a preview running on purpose: the next round's selection has to stop it, and
        // after the last round the closing page does.
        view->page->playButton->clickCallbacks.front()();
    }
    // The page is destroyed while the other thread is still walking the voices, so taking its
    // voice off the list is tested under the same contention.
    view.reset();
    EXPECT_EQ(VoiceCount(), 0u) << "closing the page stops its previews";
    // The flag is cleared first, or the join would wait forever. The join itself is needed because
    // destroying a thread that is still joinable ends the program.
    running = false;
    audio.join();
}
