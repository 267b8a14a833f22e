// A voiced dialog line made in the editor and spoken by the player, by input alone: in the
// editor's main window (a private X server, the editor's own loop and sound system on SDL's disk
// driver) the characters workspace shows the demo guard dialog's first line; the voice path's
// browse button opens the file chooser, which takes a WAV the test wrote; the dialog button plays
// the line's preview, heard in the captured sound; Ctrl+S saves and the build dialog builds the
// packed game. The player then runs that game in this process: the hero talks to the guard, the
// line is clicked, and the sound system plays the line's voice file while the hero says it.
// Its own program: the player starts and stops SDL itself.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "audio/sound/TSoundFFMPEG.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "editor/app/EditorSound.h"
#include "editor/build/PlatformExporter.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/DlgTextPreview.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/dialogs/DlgBuild.h"
#include "editor/dialogs/DlgBuildProgress.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TextLanguages.h"
#include "editor/properties/EditorCharacterProperties.h"
#include "editor/properties/EditorDialogPartProperties.h"
#include "editor/workspaces/CharactersWorkspace.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ModalLoop.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/SwitchableComponent.h"
#include "gui/widgets/TextBox.h"
#include "player/PlayerInit.h"
#include "player/game/TPlayerDialogBox.h"
#include "player/game/TPlayerRuntime.h"
#include "player/input/TPlayerLoop.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/texts/TGText.h"
#include "tests/editor/app/MainWindowFixture.h"
#include "tests/player/GameClickEvents.h"

namespace {

constexpr uint32_t kStepLimitMs = 20000;
// Longer than the whole walk in the player: the voice still plays when the line is spoken.
constexpr int32_t kVoiceSeconds = 30;

// A mono 16-bit sine of 440 Hz at 22050 samples a second.
void WriteVoice(const std::string& path, int32_t seconds) {
    constexpr int32_t kRate = 22050;
    const uint32_t samples = uint32_t(kRate * seconds), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(uint16_t(int16_t(12000 * std::sin(2 * M_PI * 440 * double(i) / kRate))));
}

std::vector<char> FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Whether the captured output from that byte on holds anything but silence (zero samples).
bool Sounds(const std::vector<char>& bytes, size_t from) {
    return std::any_of(bytes.begin() + long(std::min(from, bytes.size())), bytes.end(),
                       [](char byte) { return byte != 0; });
}

// The voice file of the text's entry in the language the editor edits.
std::string VoiceOf(const TQelObjRef& text) {
    TTextList entries;
    text.GetTextList(XmlId::TextTextLanguages, entries);
    for (const TextValue& entry : entries)
        if (entry.language == CurrentTextLanguage().GetId().id) return entry.sound.ToStdString();
    return {};
}

void PushKey(SDL_Keycode code, bool down, uint32_t window) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window;
    event.key.keysym.sym = code;
    SDL_PushEvent(&event);
}

void PushText(const std::string& text, uint32_t window) {
    for (size_t at = 0; at < text.size(); at += 31) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = window;
        std::snprintf(event.text.text, sizeof event.text.text, "%s", text.substr(at, 31).c_str());
        SDL_PushEvent(&event);
    }
}

// The editor's part: its window, the demo and the editor's sound captured to a file.
class VoicedLine : public MainWindowFixture {
protected:
    void TearDown() override {
        if (frame) StopEditor();
        if (playerRunning) ShutdownPlayer(player);
    }
    void StartEditor() {
        StartMainWindow();
        ASSERT_FALSE(HasFatalFailure());
        // The editor opens its sound device after the window, as its start does.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", folder.Os("editor-sound.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "5", 1);
        InitEditorCommandSystem(GetEditorGame());
        StartEditorSound();
        frame->UpdateTitle(u"", false);
        SDL_SetWindowSize(frame->GetSdlWindow(), kWidth, kHeight);
        Turns(3);
    }
    // As the editor ends: its windows first (a preview dialog still speaks through the sound
    // system), then the sound system and the commands, then the graphics and SDL.
    void StopEditor() {
        SetModalFrame(nullptr);
        EditorWindowList::Clear();
        StopEditorSound();
        ShutdownEditorCommandSystem();
        StopMainWindow();
        frame = nullptr;
    }
    void Turns(int count) {
        for (int i = 0; i < count; ++i)
            EditorMainLoopTurn(*graphics, state);
    }
    uint32_t Window() const { return frame->GetWindowId(); }
    void PushClick(int32_t x, int32_t y) {
        for (uint32_t type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            if (type == SDL_MOUSEMOTION) {
                event.motion.windowID = Window();
                event.motion.x = x;
                event.motion.y = y;
            } else {
                event.button.windowID = Window();
                event.button.button = SDL_BUTTON_LEFT;
                event.button.clicks = 1;
                event.button.x = x;
                event.button.y = y;
            }
            SDL_PushEvent(&event);
        }
    }
    // A click at the point of the component (its centre by default), from its laid-out place.
    void PushClickOn(Component& target, int32_t dx = -1, int32_t dy = -1) {
        int32_t x = dx >= 0 ? dx : int32_t(target.GetRect().width / 2);
        int32_t y = dy >= 0 ? dy : int32_t(target.GetRect().height / 2);
        target.LocalToGlobal(x, y);
        PushClick(x, y);
    }
    void ClickOn(Component& target, int32_t dx = -1, int32_t dy = -1) {
        PushClickOn(target, dx, dy);
        Turns(3);
    }
    // The mouse wheel over the component's centre, by steps (negative ones scroll down).
    void WheelOver(Component& target, int32_t steps) {
        int32_t x = int32_t(target.GetRect().width / 2), y = int32_t(target.GetRect().height / 2);
        target.LocalToGlobal(x, y);
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = Window();
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
        Turns(2);
        event = {};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = Window();
        event.wheel.y = steps;
        SDL_PushEvent(&event);
        Turns(3);
    }
    void Type(const std::string& text) {
        PushText(text, Window());
        Turns(2);
    }
    void PressControl(SDL_Keycode key) {
        PushKey(SDLK_LCTRL, true, Window());
        PushKey(key, true, Window());
        PushKey(key, false, Window());
        PushKey(SDLK_LCTRL, false, Window());
        Turns(2);
    }
    template <class View> View* Shown() {
        return dynamic_cast<View*>(
            FindShown(frame->GetRoot(), [](Component* c) { return dynamic_cast<View*>(c) != nullptr; }));
    }
    // The button of that label in the dialog.
    static Button* ButtonIn(Component& dialog, const std::string& label) {
        return dynamic_cast<Button*>(FindShown(&dialog, [&](Component* c) {
            auto* button = dynamic_cast<Button*>(c);
            return button && button->GetLabel() == label;
        }));
    }
    // The chooser's answer as a person types it: the path, then Return.
    void AnswerFileChooser(const std::string& path) {
        PushText(path, 0);
        PushKey(SDLK_RETURN, true, 0);
        PushKey(SDLK_RETURN, false, 0);
    }

    // The player's part, on the built game.
    TGameControl& Control() { return player.runtime->Control(); }
    bool Await(const std::function<bool()>& done) {
        const uint32_t end = SDL_GetTicks() + kStepLimitMs;
        while (!done()) {
            if (SDL_GetTicks() > end || !player.runtime->Loop().RunPass()) return done();
            SDL_Delay(5);
        }
        return true;
    }
    void Passes(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            ASSERT_TRUE(player.runtime->Loop().RunPass());
            SDL_Delay(5);
        }
    }
    // A press of the left button at a game point, handled by the next passes.
    void GameClick(int32_t x, int32_t y) {
        PushGamePointer(Control(), wxPoint(x, y));
        Passes(2);
        PushGameLeftClick(Control(), wxPoint(x, y));
        Passes(2);
        // Presses this far apart are never a double click.
        SDL_Delay(520);
    }

    TPlayer player;
    bool playerRunning = false;
};

TEST_F(VoicedLine, AVoiceFilePickedForADialogLineIsPreviewedSavedBuiltAndSpokenByThePlayer) {
    StartEditor();
    ASSERT_FALSE(HasFatalFailure());
    const std::string project = MakeDemo();
    const std::string voice = folder.Os("demo/sounds/who-are-you.wav");
    WriteVoice(voice, kVoiceSeconds);
    ASSERT_TRUE(Load(project));
    TQuelvarineGame& game = *GetEditorGame();
    TQelObjRef line;
    ASSERT_TRUE(game.FindObjectByName(u"Who are you?", TableId::DialogParts, line));
    const TQelObjRef hero = line.GetParent().GetParent();

    // The characters workspace by its button, the hero by his row, the guard dialog's window.
    Bitmap* workspaceButton = frame->GetLeftToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(TableId::Characters));
    ClickOn(*workspaceButton);
    ASSERT_TRUE(TurnsUntil([&] { return Shown<CharactersWorkspace>() != nullptr; }));
    auto* view = Shown<CharactersWorkspace>();
    QelObjListCtrl* characters = view->characters->GetList();
    for (int32_t row = 0; row < int32_t(characters->GetCount(false)); ++row)
        if (characters->GetRowObject(row) == hero)
            ClickOn(*characters, 20, row * characters->GetRowHeight() + characters->GetRowHeight() / 2);
    ASSERT_EQ(view->characterPage->GetObject(), hero);
    view->ShowWindow("dialogs");
    Turns(3);
    // The dialog's first line by its row in the parts tree.
    QelObjTreeCtrl* parts = view->dialogParts->GetTree();
    TreeItem* lineItem = nullptr;
    const std::function<void(TreeItem*)> find = [&](TreeItem* parent) {
        for (TreeItem* item = parts->GetFirstChild(parent); item && !lineItem; item = parts->GetNextChild(parent, item)) {
            if (parts->GetItemText(item) == "Who are you?") lineItem = item;
            find(item);
        }
    };
    find(parts->GetRootItem());
    ASSERT_NE(lineItem, nullptr);
    ClickOn(*parts, 30, parts->GetItemY(lineItem) + parts->GetItemHeight() / 2);
    EditorDialogPartProperties& page = *view->dialogPartPage;
    ASSERT_EQ(page.GetObject(), line);
    QelLangTextCtrlEx& spoken = *page.GetText();
    ASSERT_TRUE(spoken.IsVisible());
    EXPECT_EQ(spoken.GetTextBox()->GetText(), "Who are you?");

    // The voice: the browse button, then the file typed into the chooser that it opens.
    InstallModalFramePainter(*graphics);
    QelPathCtrl& voicePath = *spoken.GetVoicePath();
    PushClickOn(*voicePath.GetBrowseButton());
    AnswerFileChooser(voice);
    const TQelObjRef text = line.GetLink(XmlId::DialogPartText);
    ASSERT_TRUE(TurnsUntil([&] { return !VoiceOf(text).empty(); }));
    SetModalFrame(nullptr);
    EXPECT_EQ(VoiceOf(text), "sounds\\who-are-you.wav");
    EXPECT_EQ(voicePath.GetPathBox()->GetText(), "who-are-you.wav");
    EXPECT_NE(frame->GetTitleText().find('*'), std::string::npos) << frame->GetTitleText();

    // The preview: the dialog button opens the preview dialog, which speaks the line at once.
    const size_t silentBytes = FileBytes(folder.Os("editor-sound.raw")).size();
    ClickOn(*spoken.GetDialogButton());
    auto* preview = dynamic_cast<DlgTextPreview*>(frame->GetRoot()->GetTopLayer());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitle(), GetLanguageText("TextWithPreviewDialog"));
    EXPECT_NE(preview->GetTitle(), "TextWithPreviewDialog");
    QelLangTextCtrlEx& shown = *preview->GetTextControl();
    ASSERT_TRUE(TurnsUntil([&] { return shown.GetPreviewBox()->GetText() == "Who are you?"; }));
    ASSERT_NE(shown.GetPreview(), nullptr);
    EXPECT_EQ(shown.GetPreview()->GetSpeechPath(), u"sounds\\who-are-you.wav");
    ASSERT_TRUE(TurnsUntil([&] { return Sounds(FileBytes(folder.Os("editor-sound.raw")), silentBytes); }))
        << "the preview is heard";
    Button* close = ButtonIn(*preview, GetLanguageText("Close"));
    ASSERT_NE(close, nullptr);
    ClickOn(*close);
    ASSERT_TRUE(TurnsUntil([&] { return !frame->GetRoot()->HasModalLayer(); }));

    // Ctrl+S saves: the title loses its mark and the file names the voice.
    PressControl(SDLK_s);
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetTitleText().find('*') == std::string::npos; }))
        << frame->GetTitleText();
    {
        const std::vector<char> saved = FileBytes(project);
        EXPECT_NE(std::string(saved.begin(), saved.end()).find("who-are-you.wav"), std::string::npos);
    }

    // The build dialog: the output file chosen with the browse button beside its box, the
    // packed-files platform clicked, Build.
    frame->ShowBuildDialog();
    Turns(3);
    DlgBuild* build = frame->GetBuildDialog();
    ASSERT_NE(build, nullptr);
    TextBox& output = build->GetOutputBox();
    int32_t x = int32_t(output.GetRect().width) + 6, y = int32_t(output.GetRect().height / 2);
    output.LocalToGlobal(x, y);
    auto* browse = dynamic_cast<Bitmap*>(frame->GetRoot()->GetComponentAt(float(x), float(y)));
    ASSERT_NE(browse, nullptr) << "the browse button stands beside the output box";
    const std::string packed = folder.Os("packed/Main.qel");
    PushClickOn(*browse);
    AnswerFileChooser(packed);
    ASSERT_TRUE(TurnsUntil([&] { return output.GetText().find("Main.qel") != std::string::npos; }))
        << output.GetText();
    // The packed-files row is the last: the wheel brings it into the list's view.
    ListBox& platforms = build->GetPlatformList();
    WheelOver(platforms.GetParent() ? *platforms.GetParent() : platforms, -10);
    ClickOn(platforms, 20, kPlatformQelFiles * platforms.GetRowHeight() + platforms.GetRowHeight() / 2);
    ASSERT_EQ(build->GetSelectedPlatform(), kPlatformQelFiles);
    Button* buildButton = ButtonIn(*build, GetLanguageText("BuildGame"));
    ASSERT_NE(buildButton, nullptr);
    ClickOn(*buildButton);
    ASSERT_TRUE(TurnsUntil([&] { return frame->GetBuildProgress() && frame->GetBuildProgress()->GetState().done; }))
        << (frame->GetBuildProgress() ? "the build did not end" : "no build started");
    EXPECT_TRUE(frame->GetBuildProgress()->Succeeded());
    ASSERT_TRUE(std::filesystem::is_regular_file(packed));
    StopEditor();

    // The player on the packed game from the hall on: Talk to, the guard, the first line.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string log = folder.Os("player.log");
    const char* argv[] = {"qelplayer", "-w", "-r", "Game", "-ll", "Max", "-lf", log.c_str(), packed.c_str(),
                          "-sc", "Hall"};
    int exitCode = 0;
    ASSERT_TRUE(InitPlayer(player, 11, argv, exitCode));
    playerRunning = true;
    Passes(5);
    const TQelObjRef guardDialog = [&] {
        TQelObjRef found;
        player.game->FindObjectByName(u"Guard", TableId::Dialogs, found);
        return found;
    }();
    ASSERT_FALSE(guardDialog.IsEmpty());
    GameClick(258, 330);
    GameClick(440, 235);
    ASSERT_TRUE(Await([&] { return player.game->GetGameObject().GetLink(XmlId::GameDialog) == guardDialog; }));
    ASSERT_TRUE(Await([&] { return !Control().IsTextShown(); }));
    const TDialogChoiceBox& box = player.runtime->DialogBox().Box();
    ASSERT_FALSE(box.GetShownParts().empty());
    ASSERT_EQ(box.GetShownParts()[0].GetName(), u"Who are you?");
    const TRect first = box.GetLineRects()[0];
    GameClick(first.x + 10, first.y + first.height / 2);
    const TGText* said = nullptr;
    ASSERT_TRUE(Await([&] {
        for (const TGText* running : Control().GetRunningTexts())
            if (running->GetLines() == std::vector<wxString>{u"Who are you?"}) said = running;
        return said != nullptr;
    }));
    EXPECT_NE(said->GetSpeechPath().ToUtf8().find("who-are-you.wav"), std::string::npos)
        << said->GetSpeechPath().ToUtf8();
    ASSERT_GE(said->GetSpeechSoundId(), 0);
    EXPECT_TRUE(player.runtime->Sound().IsPlaying(said->GetSpeechSoundId()));
    EXPECT_EQ(player.runtime->Sound().GetSoundPath(said->GetSpeechSoundId()), said->GetSpeechPath());
    ShutdownPlayer(player);
    playerRunning = false;
    const std::vector<char> logBytes = FileBytes(log);
    EXPECT_EQ(std::string(logBytes.begin(), logBytes.end()).find("Failed to open soundfile"), std::string::npos);
}

} // namespace
