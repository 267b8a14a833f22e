// The translation workspace over a game with two languages, a hero who speaks in the hall and
// in the cellar, and named objects: the language choices at the start, the character and scene
// filters, the counts, the search, batch translation of the visible untranslated rows (or the
// options while no key is set), translation of the shown text, import and export for the
// chosen character or scene, and found objects that are or are not texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "editor/controls/ProjectLanguages.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TextLanguages.h"
#include "editor/online/translation/TranslateOptionsDialog.h"
#include "editor/online/translation/TranslateViaOpenAiDialog.h"
#include "editor/online/translation/TranslationSettings.h"
#include "editor/online/translation/TranslationWorkspace.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "platform/credentials/CredentialStore.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Builds a small game in memory, opens the real workspace over it inside a bare root container,
// and drives it by running widget callbacks directly instead of sending mouse events. A test first
// adds languages, then texts through Spoken or Named, which write under languages[0], then sets
// its hooks and calls Open. From there it reads the result back through Listed, the labels, the
// hooks or the dialog that has become the root's top layer. One view exists at a time, and the
// fixture deletes it.
class TranslationWorkspaceTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The in-memory store is in place before a test can open a view or write a key, so every
        // test starts without one.
        SetCredentialStore(&store);
        // Nothing listens there: a request that starts fails at once.
        settings.Write(u"Translate/Address", u"http://127.0.0.1:9");
        root = std::make_unique<BaseContainer>();
        root->SetSize(1600, 1000);
        hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        hero.SetName(TUtf8String("Hero"));
        cellar = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        cellar.SetName(TUtf8String("Cellar"));
    }
    void TearDown() override {
        // Close must come before the reset, because it takes the view out of the root's child
        // list. The credential store is unset while the member it points to still exists.
        Close();
        root.reset();
        SetCredentialStore(nullptr);
        ControlTest::TearDown();
    }
    // The game's own first language is the first one named.
    void AddLanguages(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // Read again on each pass, since creating a language lengthens the list. With one
            // language in the game, "English" renames that one (0 < 1) and "German" creates a
            // second (1 < 1 fails). The index runs on across calls, so a later call continues
            // after the languages already named.
            const std::vector<TQelObjRef> existing = ProjectLanguages();
            TQelObjRef language = languages.size() < existing.size()
                                      ? existing[languages.size()]
                                      : game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
            language.SetName(TUtf8String(name));
            languages.push_back(language);
        }
    }
    static void SetEntries(const TQelObjRef& text, const std::vector<std::pair<TQelObjRef, const char*>>& entries) {
        TTextList list;
        // The list is written in one call, so tests that add a translation pass the source entry
        // again with it.
        for (const auto& [language, value] : entries) list.push_back({TUtf8String(value), TUtf8String(""), language.GetId().id});
        text.SetTextList(XmlId::TextTextLanguages, list, 0);
    }
    // A text of a "say" part (command 23) of an action of the scene, spoken by the character.
    TQelObjRef Spoken(const TQelObjRef& scene, const TQelObjRef& speaker, const char* english) {
        // Builds the chain scene, action, part, text. The speaker hangs on the part, not on the
        // text, and an empty speaker leaves that link unset, which gives a narrator's line.
        const TQelObjRef action = game.CreateObject(TableId::Actions, scene, XmlId::SceneActions, false);
        const TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, 23, 0);
        if (!speaker.IsEmpty()) part.StoreLink(XmlId::ActionPartAltLink, speaker, false, false);
        const TQelObjRef text = game.CreateObject(TableId::Texts, part, XmlId::ActionPartLink, false);
        SetEntries(text, {{languages[0], english}});
        return text;
    }
    // The name text of a new object of the scene.
    TQelObjRef Named(const TQelObjRef& scene, const char* english) {
        // A name has a scene through its object but no speaker, which is what sets it apart from a
        // spoken line in the character filter.
        const TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
        const TQelObjRef text = game.CreateObject(TableId::Texts, object, XmlId::ObjectName, false);
        SetEntries(text, {{languages[0], english}});
        return text;
    }
    TranslationWorkspace* Open() {
        // Reopening replaces the previous view, so a test can call this again after changing the
        // languages.
        Close();
        // The workspace fills this member with its own function; a test calls it to play the part
        // of a search that found something.
        hooks.navigation = &navigation;
        view = static_cast<TranslationWorkspace*>(CreateTranslationWorkspace(hooks));
        view->SetParent(root.get());
        root->GetChildren().push_back(view);
        view->SetRect({0, 0, 1600, 1000});
        view->Layout();
        return view;
    }
    void Close() {
        if (!view) return;
        auto& children = root->GetChildren();
        // Taken out of the root before the delete, so that the root is not left with a dangling
        // pointer. With no view open the method returns early, so TearDown may call it in any
        // state.
        children.erase(std::remove(children.begin(), children.end(), view), children.end());
        delete view;
        view = nullptr;
    }
    std::vector<TQelObjRef> Listed() {
        QelObjListCtrl* list = view->texts->GetList();
        std::vector<TQelObjRef> shown;
        for (uint64_t row = 0; row < list->GetCount(false); ++row)
            if (list->IsItemShown(row)) shown.push_back(list->GetRowObject(int32_t(row)));
        return shown;
    }
    static void Choose(QelObjComboBox* choice, const TQelObjRef& object) {
        // Selects entry after entry until the object matches, so the entries passed on the way are
        // selected for a moment too. An empty reference finds the entry that stands for no filter.
        // If nothing matches, the last entry stays selected and the test goes on with a recorded
        // failure.
        for (int32_t i = 0; i < choice->GetCount(); ++i) {
            choice->Select(i);
            if (choice->GetSelectedObject() == object) return;
        }
        ADD_FAILURE() << "not offered";
    }
    static void Click(Button* button) {
        for (auto& click : button->clickCallbacks) click();
    }

    MemoryCredentialStore store;
    std::unique_ptr<BaseContainer> root;
    TranslationWorkspaceHooks hooks;
    WorkspaceNavigation navigation;
    TranslationWorkspace* view = nullptr;
    // In the order named: index 0 is the source language in these tests, index 1 the target.
    std::vector<TQelObjRef> languages;
    TQelObjRef hero;
    TQelObjRef cellar;
};

TEST_F(TranslationWorkspaceTest, OneLanguageIsBothSourceAndTarget) {
    AddLanguages({"English"});
    Open();
    EXPECT_EQ(view->sourceLanguage->GetSelectedObject(), languages[0]);
    EXPECT_EQ(view->targetLanguage->GetSelectedObject(), languages[0]);
    EXPECT_EQ(CurrentTextLanguage(), languages[0]);
    EXPECT_EQ(SecondTextLanguage(), languages[0]);

    // The second language arrives while no view is open. The reopened view must then move the
    // target to it, although both choices stood on the first language before.
    Close();
    AddLanguages({"German"});
    Open();
    EXPECT_EQ(CurrentTextLanguage(), languages[0]);
    EXPECT_EQ(SecondTextLanguage(), languages[1]);
    EXPECT_EQ(view->texts->GetList()->listLanguage, languages[1]);
}

TEST_F(TranslationWorkspaceTest, CharacterAndSceneChoicesFilterTheTexts) {
    AddLanguages({"English", "German"});
    const TQelObjRef hallLine = Spoken(hall, hero, "Hello hall");
    const TQelObjRef cellarLine = Spoken(cellar, hero, "Dark here");
    const TQelObjRef narrator = Spoken(hall, TQelObjRef(), "Meanwhile");
    const TQelObjRef lamp = Named(hall, "Lamp");
    const TQelObjRef barrel = Named(cellar, "Barrel");
    Open();
    // Empty braces mean no filter. A character alone hides all names, but a character together
    // with a scene keeps that scene's names: the hero in the cellar gives his line and the barrel.
    const struct {
        const char* what;
        TQelObjRef character;
        TQelObjRef scene;
        std::vector<TQelObjRef> listed;
    } cases[] = {
        {"everything", {}, {}, {hallLine, cellarLine, narrator, lamp, barrel}},
        {"the hero anywhere", hero, {}, {hallLine, cellarLine}},
        {"the hall", {}, hall, {hallLine, narrator, lamp}},
        {"the hero in the cellar, and its names", hero, cellar, {cellarLine, barrel}},
    };
    for (const auto& c : cases) {
        // Both choices are set in every case because the view stays open and keeps those of the
        // case before.
        Choose(view->character, c.character);
        Choose(view->scene, c.scene);
        std::vector<TQelObjRef> listed = Listed();
        std::vector<TQelObjRef> expected = c.listed;
        // Only membership counts here, so both sides are sorted by id and the list's own order
        // does not matter.
        const auto byId = [](const TQelObjRef& a, const TQelObjRef& b) { return a.GetId().id < b.GetId().id; };
        std::sort(listed.begin(), listed.end(), byId);
        std::sort(expected.begin(), expected.end(), byId);
        EXPECT_EQ(listed, expected) << c.what;
    }
}

TEST_F(TranslationWorkspaceTest, TheCountsTellTheUntranslatedAndTheListedTexts) {
    AddLanguages({"English", "German"});
    for (int i = 0; i < 40; ++i) {
        const TQelObjRef text = Named(hall, ("Thing " + std::to_string(i)).c_str());
        // Things 0 to 11 keep English only, so 12 of 40 are untranslated and 28 have both
        // languages.
        if (i >= 12) SetEntries(text, {{languages[0], "Thing"}, {languages[1], "Ding"}});
    }
    Open();
    const std::string texts = GetLanguageText("Texts");
    EXPECT_EQ(view->count->GetText(), "40 " + texts);
    view->onlyUntranslated->SetChecked(true);
    // The callbacks are run by hand in place of a user's click. Afterwards the check box still
    // counts against all 40 texts, while the count label follows the 12 listed rows.
    for (auto& changed : view->onlyUntranslated->changeCallbacks) changed(true);
    EXPECT_EQ(view->onlyUntranslated->GetLabel(), GetLanguageText("OnlyUntranslated") + " (12/40)");
    EXPECT_EQ(view->count->GetText(), "12 " + texts);
    EXPECT_EQ(Listed().size(), 12u);
}

TEST_F(TranslationWorkspaceTest, BatchTranslationSendsTheVisibleUntranslatedRowsOrAsksForTheKey) {
    AddLanguages({"English", "German"});
    const TQelObjRef door1 = Named(hall, "Red door");
    const TQelObjRef door2 = Named(hall, "Blue door");
    const TQelObjRef done = Named(hall, "Green door");
    SetEntries(done, {{languages[0], "Green door"}, {languages[1], "Gruene Tuer"}});
    Named(hall, "Window");
    Open();
    view->search->SetText("door");
    for (auto& changed : view->search->textChangedCallbacks) changed();
    // Of four names, "Green door" matches the search but is translated, and "Window" is
    // untranslated but does not match, which leaves two.
    EXPECT_EQ(view->UntranslatedShownTexts(), (std::vector<TQelObjRef>{door1, door2}));

    Click(view->batchTranslateButton);
    EXPECT_NE(dynamic_cast<TranslateOptionsDialog*>(root->GetTopLayer()), nullptr) << "no key: the options";
    dynamic_cast<Dialog*>(root->GetTopLayer())->Close(0);
    root->Draw();

    // The view stays open: the same button must notice the new key at its next click.
    WriteTranslationSettings("sk-workspace-key", "gpt-test", kDefaultTranslationPrompt);
    Click(view->batchTranslateButton);
    auto* dialog = dynamic_cast<TranslateViaOpenAiDialog*>(root->GetTopLayer());
    ASSERT_NE(dialog, nullptr);
    // The first log line depends only on the start of the run, so the check holds however the
    // request ends.
    EXPECT_EQ(dialog->GetRun().GetLog().front(), "Request started with 2 texts");
    dialog->Close(1);
    root->Draw();

    SetEntries(door1, {{languages[0], "Red door"}, {languages[1], "Rote Tuer"}});
    SetEntries(door2, {{languages[0], "Blue door"}, {languages[1], "Blaue Tuer"}});
    // The search for "door" still applies, so the untranslated "Window" does not count.
    EXPECT_TRUE(view->UntranslatedShownTexts().empty()) << "everything translated: a run with no texts";
}

TEST_F(TranslationWorkspaceTest, TranslateSendsTheShownTextAndExportTakesTheCharacterOrElseTheScene) {
    AddLanguages({"English", "German"});
    const TQelObjRef lamp = Named(hall, "Lamp");
    Named(hall, "Chair");
    int32_t imports = 0;
    std::vector<TQelObjRef> exported;
    hooks.importTexts = [&] { ++imports; };
    hooks.exportTexts = [&](const TQelObjRef& owner) { exported.push_back(owner); };
    Open();
    WriteTranslationSettings("sk-workspace-key", "gpt-test", kDefaultTranslationPrompt);
    // "Chair" is untranslated as well, but this button sends the selected text alone, hence a
    // count of 1.
    ASSERT_TRUE(view->texts->GetList()->SelectObject(lamp));
    Click(view->translateButton);
    auto* dialog = dynamic_cast<TranslateViaOpenAiDialog*>(root->GetTopLayer());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetRun().GetLog().front(), "Request started with 1 texts");
    dialog->Close(1);
    root->Draw();
    Click(view->optionsButton);
    auto* options = dynamic_cast<TranslateOptionsDialog*>(root->GetTopLayer());
    ASSERT_NE(options, nullptr);
    options->Close(0);
    root->Draw();

    Click(view->importButton);
    EXPECT_EQ(imports, 1);
    // Three exports with growing choices: nothing chosen passes an empty reference, the hall
    // passes itself, and the hero wins although the hall is still chosen.
    Click(view->exportButton);
    Choose(view->scene, hall);
    Click(view->exportButton);
    Choose(view->character, hero);
    Click(view->exportButton);
    EXPECT_EQ(exported, (std::vector<TQelObjRef>{TQelObjRef(), hall, hero}));
}

TEST_F(TranslationWorkspaceTest, AFoundTextIsSelectedAndAnythingElseIsNot) {
    AddLanguages({"English", "German"});
    const TQelObjRef lamp = Named(hall, "Lamp");
    Named(hall, "Chair");
    std::vector<TQelObjRef> selected;
    hooks.objectSelected = [&](const TQelObjRef& object) { selected.push_back(object); };
    Open();
    ASSERT_TRUE(navigation);
    // The path starts with the found object, followed by its parent. The text must be selected in
    // the list and reported once through the hook.
    navigation({lamp, lamp.GetParent()}, nullptr, "");
    TQelObjRef shown;
    ASSERT_TRUE(view->texts->GetList()->GetSelectedObject(shown));
    EXPECT_EQ(shown, lamp);
    EXPECT_EQ(selected, std::vector<TQelObjRef>{lamp});
    // The door is a game object and not a text, so the lamp has to stay selected.
    navigation({door}, nullptr, "");
    ASSERT_TRUE(view->texts->GetList()->GetSelectedObject(shown));
    EXPECT_EQ(shown, lamp);
}

} // namespace
