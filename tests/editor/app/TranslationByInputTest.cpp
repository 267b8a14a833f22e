// Machine translation in the editor's main window, by input alone: the demo project with a
// second language, the texts workspace chosen by its button, the batch translation asking for
// the key first, the key typed into the options, then every untranslated text translated by a
// stand-in chat-completion service on this computer; the check box and the count then read
// that no text is left untranslated, the texts hold the translations, and the key is in no file.
// A slow answer is drawn when it comes, with no input to wake the window; and where the desktop
// has no secret store the options say where the key is kept.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <atomic>
#include <mutex>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TextLanguages.h"
#include "editor/online/translation/TranslateOptionsDialog.h"
#include "editor/online/translation/TranslateViaOpenAiDialog.h"
#include "editor/online/translation/TranslationSettings.h"
#include "editor/online/translation/TranslationWorkspace.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "platform/TIniFile.h"
#include "platform/credentials/CredentialStore.h"
#include "tests/editor/app/MainWindowFixture.h"
#include "tests/editor/online/HttpStandIn.h"
#include "tests/editor/online/translation/ChatAnswer.h"

namespace {

// Typed into the options, expected in the Authorization header and searched for in the files, so
// it has to be a string that occurs nowhere else. Its 16 bytes fit a single text input event.
constexpr char kKey[] = "sk-by-input-5c1e";

// Runs the main window against a chat service of its own on this computer. The service's handler
// runs on a server thread while the test drives the editor, so what both touch is atomic or under
// seenLock.
class TranslationByInput : public MainWindowFixture {
protected:
    void SetUp() override {
        StartMainWindow();
        // A failed ASSERT in StartMainWindow returns only from that function, so this check keeps
        // the following lines from using a window that was not made.
        if (HasFatalFailure()) return;
        InitEditorCommandSystem(GetEditorGame());
        frame->UpdateTitle(u"", false);
        SDL_SetWindowSize(frame->GetSdlWindow(), kWidth, kHeight);
        Turns(3);
        // The handler is in place before Listen, so no request can arrive without one.
        service.server->Post("/v1/chat/completions", [this](const httplib::Request& request, httplib::Response& response) {
            // The slow answer comes after 400 ms and has no numbered line, which the dialog
            // reports as a count mismatch. It returns before the lock and so leaves no entry in
            // authorizations.
            if (slow) {
                SDL_Delay(400);
                response.set_content(ChatAnswer("no numbers in this answer"), "application/json");
                return;
            }
            const std::lock_guard<std::mutex> lock(seenLock);
            authorizations.push_back(request.get_header_value("Authorization"));
            response.set_content(GermanAnswer(request.body), "application/json");
        });
        service.Listen();
        GetEditorSettings()->Write(u"Translate/Address", Utf8ToWxString(service.Url("")));
    }
    void TearDown() override {
        // First of all, because the handler uses members of this fixture.
        service.Stop();
        ShutdownEditorCommandSystem();
        StopMainWindow();
        InstallAnimationPageFactory(nullptr);
    }
    // Each numbered line of the prompt back as "N. DE " and its text, the lines after it as they are.
    static std::string GermanAnswer(const std::string& body) {
        // The prompt's first line is skipped and numbering starts at 1: "Translate:\n1. Door\n2.
        // Key" becomes "1. DE Door\n2. DE Key\n". The expected number moves on only when a line
        // carries it, so a text's further lines, and any other numbers in them, pass unchanged.
        std::string prompt;
        rapidjson::Document request;
        request.Parse(body.data(), body.size());
        // A body that is not a JSON object leaves the prompt empty, and the answer then has empty
        // content.
        if (request.IsObject()) prompt = request["messages"][0]["content"].GetString();
        std::string content;
        // Without a line break npos + 1 wraps to 0, which the loop's start > 0 takes as nothing to
        // do.
        size_t start = prompt.find('\n') + 1;
        for (int number = 1; start > 0 && start <= prompt.size();) {
            // The last line may have no line break; its end is then the prompt's size, and start
            // passes it by one, which ends the loop.
            const size_t end = std::min(prompt.find('\n', start), prompt.size());
            const std::string line = prompt.substr(start, end - start);
            const std::string head = std::to_string(number) + ". ";
            const bool numbered = line.rfind(head, 0) == 0;
            content += numbered ? head + "DE " + line.substr(head.size()) + "\n" : line + "\n";
            if (numbered) ++number;
            start = end + 1;
        }
        return ChatAnswer(content);
    }
    bool Turns(int count) {
        for (int i = 0; i < count; ++i)
            if (!EditorMainLoopTurn(*graphics, state)) return false;
        return true;
    }
    void ClickOn(Component* c) {
        // The component's centre in its own coordinates; LocalToGlobal turns both values into
        // window coordinates in place.
        int32_t x = int32_t(c->GetRect().width / 2), y = int32_t(c->GetRect().height / 2);
        c->LocalToGlobal(x, y);
        PushClick(x, y);
        Turns(3);
    }
    static void PushText(const std::string& text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event holds 32 bytes with the closing zero, so a longer text is cut to 31 and would
        // need several events.
        std::snprintf(event.text.text, sizeof event.text.text, "%s", text.c_str());
        SDL_PushEvent(&event);
    }
    // The editor's own loop, idle waits included (they finish the transfers), until the
    // condition holds; at most 30 s.
    bool LoopUntil(const std::function<bool()>& condition) {
        const uint32_t end = SDL_GetTicks() + 30000;
        while (!condition() && SDL_GetTicks() < end) {
            if (!EditorMainLoopTurn(*graphics, state)) return false;
            // Waits only after a turn that painted nothing, so pending drawing is not held up.
            if (!state.painted) WaitForEditorWork();
        }
        // Asked once more, so a condition that came true in the last turn before the time limit
        // still counts.
        return condition();
    }
    // Null when the top layer is of another type, which the tests read as the dialog being closed.
    template <class Layer> Layer* TopLayer() { return dynamic_cast<Layer*>(frame->GetRoot()->GetTopLayer()); }

    // Opens the texts workspace by its button.
    TranslationWorkspace* ShowTexts() {
        Bitmap* button = frame->GetLeftToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(kTranslationWorkspaceKey));
        ClickOn(button);
        EXPECT_TRUE(TurnsUntil([&] { return CurrentWorkspaceId() == kTranslationWorkspaceKey; }));
        auto* view = dynamic_cast<TranslationWorkspace*>(
            FindShown(frame->GetRoot(), [](Component* c) { return dynamic_cast<TranslationWorkspace*>(c) != nullptr; }));
        Turns(3);
        return view;
    }

    std::atomic<bool> slow{false};
    LoopbackGuard guard;
    HttpStandIn service{false, folder.Os()};
    std::mutex seenLock;
    std::vector<std::string> authorizations;
};

TEST_F(TranslationByInput, EveryUntranslatedTextIsTranslatedFromTheTextsWorkspace) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQuelvarineGame* game = GetEditorGame();
    // No step chooses this language later: the workspace is expected to take it as the second one
    // by itself.
    TQelObjRef german = game->CreateObject(TableId::Languages, game->GetGameObject(), XmlId::GameLanguages, false);
    german.SetName(TUtf8String("German"));
    ASSERT_TRUE(Turns(30));

    Bitmap* button = frame->GetLeftToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(kTranslationWorkspaceKey));
    ClickOn(button);
    ASSERT_TRUE(TurnsUntil([&] { return CurrentWorkspaceId() == kTranslationWorkspaceKey; }));
    auto* view = dynamic_cast<TranslationWorkspace*>(
        FindShown(frame->GetRoot(), [](Component* c) { return dynamic_cast<TranslationWorkspace*>(c) != nullptr; }));
    ASSERT_TRUE(view);
    Turns(3);
    // Taken before any translation, as the number the later counts are held against.
    const int32_t listed = view->texts->GetList()->GetShownCount();
    ASSERT_GT(listed, 0);
    EXPECT_EQ(view->count->GetText(), std::to_string(listed) + " " + GetLanguageText("Texts"));
    EXPECT_EQ(SecondTextLanguage(), german);

    ClickOn(view->batchTranslateButton);
    auto* options = TopLayer<TranslateOptionsDialog>();
    ASSERT_TRUE(options) << "without a key the options open";
    ClickOn(options->GetKeyBox());
    PushText(kKey);
    Turns(3);
    EXPECT_EQ(options->GetKeyBox()->GetText(), kKey);
    ClickOn(options->GetOkButton());
    ASSERT_TRUE(TurnsUntil([&] { return !TopLayer<TranslateOptionsDialog>(); }));

    ClickOn(view->batchTranslateButton);
    ASSERT_TRUE(LoopUntil([&] { return !TopLayer<TranslateViaOpenAiDialog>(); })) << "the run closes its dialog";
    // The filter leaves only texts without a translation, so after a full run the list is empty:
    // with 12 texts the label ends in (0/12).
    ClickOn(view->onlyUntranslated);
    EXPECT_TRUE(view->onlyUntranslated->IsChecked());
    EXPECT_EQ(view->onlyUntranslated->GetLabel(),
              GetLanguageText("OnlyUntranslated") + " (0/" + std::to_string(listed) + ")");
    EXPECT_EQ(view->count->GetText(), "0 " + GetLanguageText("Texts"));
    // Ctrl+Z takes the last translation back: the counts and the list follow it.
    PushControlKey(SDLK_z);
    Turns(5);
    EXPECT_EQ(view->onlyUntranslated->GetLabel(),
              GetLanguageText("OnlyUntranslated") + " (1/" + std::to_string(listed) + ")");
    EXPECT_EQ(view->count->GetText(), "1 " + GetLanguageText("Texts"));
    // Redone so that the checks below find every text translated again.
    PushControlKey(SDLK_y);
    Turns(5);
    EXPECT_EQ(view->count->GetText(), "0 " + GetLanguageText("Texts"));

    std::vector<TQelObjRef> texts;
    game->GetObjects(TableId::Texts, texts, true);
    int32_t translated = 0;
    for (const TQelObjRef& text : texts) {
        const std::string english = GetTextEntryForLanguage(text, CurrentTextLanguage(), false).text.CStr();
        const std::string inGerman = GetTextEntryForLanguage(text, german, false).text.CStr();
        // Texts that are empty in the current language are not counted, so the total below must
        // match what the workspace listed.
        if (english.empty()) continue;
        EXPECT_EQ(inGerman.rfind("DE ", 0), 0u) << english;
        ++translated;
    }
    EXPECT_EQ(translated, listed);
    {
        const std::lock_guard<std::mutex> lock(seenLock);
        ASSERT_FALSE(authorizations.empty());
        EXPECT_EQ(authorizations.front(), std::string("Bearer ") + kKey);
    }
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder.Os())) {
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(kKey), std::string::npos) << file.path();
    }
}

TEST_F(TranslationByInput, ASlowAnswerIsDrawnWhenItComesWithoutInput) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQuelvarineGame* game = GetEditorGame();
    game->CreateObject(TableId::Languages, game->GetGameObject(), XmlId::GameLanguages, false)
        .SetName(TUtf8String("German"));
    // Written straight to the settings, so the button starts the run without asking for a key.
    WriteTranslationSettings(kKey, "gpt-test", kDefaultTranslationPrompt);
    ASSERT_TRUE(Turns(30));
    TranslationWorkspace* view = ShowTexts();
    ASSERT_TRUE(view);
    // Set before the click, so the first request already gets the slow answer.
    slow = true;
    ClickOn(view->batchTranslateButton);
    auto* dialog = TopLayer<TranslateViaOpenAiDialog>();
    ASSERT_TRUE(dialog);
    // No input from here on: the window's own loop, idle waits and all.
    ASSERT_TRUE(LoopUntil([&] { return dialog->GetCount(false) >= 3; })) << "the answer is a count mismatch";
    bool painted = false;
    // The answer may be in the dialog a turn before it is drawn, so up to 20 turns may pass until
    // one paints.
    for (int turn = 0; turn < 20 && !painted; ++turn) {
        ASSERT_TRUE(EditorMainLoopTurn(*graphics, state));
        painted = state.painted;
        if (!painted) WaitForEditorWork();
    }
    EXPECT_TRUE(painted) << "the answer is on screen without the mouse moving";
    EXPECT_EQ(std::string(dialog->GetText(1)), "Count mismatch");
    // After a mismatch the dialog stays open and has to be closed by its button, unlike after a
    // full run.
    ClickOn(dialog->GetOkButton());
    EXPECT_TRUE(TurnsUntil([&] { return !TopLayer<TranslateViaOpenAiDialog>(); }));
}

TEST_F(TranslationByInput, WithoutASecretStoreTheOptionsSayWhereTheKeyIsKept) {
    // Replaces just the availability answer, as on a desktop without a secret store; it is in
    // place before the options open, so they see it.
    struct NoStore : MemoryCredentialStore {
        bool IsAvailable() override { return false; }
    } none;
    SetCredentialStore(&none);
    ASSERT_TRUE(Load(MakeDemo()));
    TranslationWorkspace* view = ShowTexts();
    ASSERT_TRUE(view);
    ClickOn(view->optionsButton);
    auto* options = TopLayer<TranslateOptionsDialog>();
    ASSERT_TRUE(options);
    // Positions are compared below, so the opening animation has to be over first.
    ASSERT_TRUE(TurnsUntil([&] { return options->GetAnimationState() == Dialog::kIdle; }));
    Label* note = options->GetKeyNote();
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->IsVisible());
    EXPECT_EQ(note->GetText(), GetLanguageText("TranslateKeyInSettingsFile"));
    // Inside the dialog, between its fields and its buttons.
    int32_t x = 0, y = 0, okX = 0, okY = 0;
    note->LocalToGlobal(x, y);
    options->GetOkButton()->LocalToGlobal(okX, okY);
    EXPECT_GT(note->GetRect().height, 0);
    // The note may touch the button but not overlap it: with the button at 300, a note ending at
    // 300 passes and one ending at 301 fails.
    EXPECT_LT(y + int32_t(note->GetRect().height), okY + 1);
    ClickOn(options->GetOkButton());
    EXPECT_TRUE(TurnsUntil([&] { return !TopLayer<TranslateOptionsDialog>(); }));
    SetCredentialStore(nullptr);
}

} // namespace
