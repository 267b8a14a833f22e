/*
 * Builds the two dock windows of the translation view and connects their controls. A character or
 * scene choice goes through ApplyFilter, which turns it into path filters for the list; the search
 * box only narrows the rows already there through ApplySearch, and the list reports its numbers
 * back to ShowCounts. The selected row reaches the translator through linked selection contexts.
 * Both translate buttons end in Translate, with either the shown text or the untranslated rows.
 * The constructor has to create all controls before it connects the layout, the selection and the
 * first languages, since the handlers use controls of both sides.
 */
#include "editor/online/translation/TranslationWorkspace.h"

#include <algorithm>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/ProjectLanguages.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/TextLanguages.h"
#include "editor/online/translation/TranslateOptionsDialog.h"
#include "editor/online/translation/TranslateViaOpenAiDialog.h"
#include "editor/online/translation/TranslationSettings.h"
#include "editor/properties/EditorTranslator.h"
#include "editor/workspaces/WorkspaceLayoutLoad.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/CssContainer.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"

// The names texts and translations are the ones the two Build methods pass to RegisterWindow; a
// window renamed there has to be renamed here too.
const char* const kTranslationDefaultLayout = "180:texts,?translations}}";

namespace {

// Nothing of the listed texts is added, renamed, deleted, duplicated, copied, pasted or moved.
constexpr char16_t kReadOnlyList[] = u"ARCDM";
constexpr int32_t kLanguageChoiceWidth = 150;

// The texts of the action parts that let this character speak (command 23, second link).
std::string SpokenBy(int32_t character) {
    // Character 7 gives "(VActionPartAltLink=(eCharacters,7)&VActionPartCommand=23)", a condition
    // placed directly behind eActionParts in a path.
    return "(VActionPartAltLink=(eCharacters," + std::to_string(character) + ")&VActionPartCommand=23)";
}

// The source of the text list for a scene (or none) and a character (or none), as paths
// evaluated from the scene, or from the project without one.
std::vector<std::string> TextSources(const TQelObjRef& scene, const TQelObjRef& character) {
    // Without a scene a single path is enough: every text, or for a character the texts reached
    // through the action parts that pass SpokenBy.
    if (scene.IsEmpty()) {
        if (character.IsEmpty()) return {"\\eTexts"};
        return {"\\eTexts\\..VActionPartLink\\eActionParts" + SpokenBy(character.GetId().id) +
                "\\VActionPartLink\\eTexts"};
    }
    // With an empty character no condition is inserted, so the texts of all action parts of the
    // scene are taken.
    const std::string parts = "\\eScenes\\VSceneActions\\eActions\\VActionActionParts\\eActionParts" +
                              (character.IsEmpty() ? std::string() : SpokenBy(character.GetId().id)) +
                              "\\VActionPartLink\\eTexts";
    // Two paths, because a scene's texts hang on its action parts and on its objects' names. The
    // character condition is part of the first path only. ApplyFilter makes the first one the main
    // source and the rest further sources.
    return {parts, "\\eScenes\\VSceneObjects\\eObjects\\VObjectName\\eTexts"};
}

// The character and scene choices pass true for withEmpty, as an empty selection there means no
// restriction; the language choices pass false.
QelObjComboBox* ObjectChoice(const char* path, const TQelObjRef& owner, bool withEmpty) {
    auto* choice = new QelObjComboBox;
    const TQelObjFilter filter(GetEditorGame(), path);
    choice->SetFilter(&filter, 1, owner, withEmpty, false, false, "");
    return choice;
}

// A null skinClass leaves the button's name as it is.
Button* SkinnedButton(const char* key, const char* skinClass) {
    auto* button = new Button(GetLanguageText(key));
    if (skinClass) button->SetName(skinClass);
    return button;
}

// The position counts in the order of ProjectLanguages, which is what SelectLanguage is given. A
// language that is not in the list, an empty reference for instance, yields -1, and the callers
// then leave the editor's language alone.
int32_t LanguageIndex(const TQelObjRef& language) {
    const std::vector<TQelObjRef> languages = ProjectLanguages();
    const auto found = std::find(languages.begin(), languages.end(), language);
    return found == languages.end() ? -1 : int32_t(found - languages.begin());
}

// An empty result is what UntranslatedShownTexts takes as a missing translation. The text is
// copied into the returned string, so it does not depend on how long the entry lives.
std::string LanguageEntryText(const TQelObjRef& text, const TQelObjRef& language) {
    return GetTextEntryForLanguage(text, language, false).text.CStr();
}

} // namespace

// In the body, hooks means the member copy and not the parameter, so the callbacks that capture
// this keep working after the caller's structure is gone.
TranslationWorkspace::TranslationWorkspace(const TranslationWorkspaceHooks& workspaceHooks) : hooks(workspaceHooks) {
    BuildTextSide();
    BuildTextMain();
    ConnectWorkspaceLayout(*this, hooks, kTranslationDefaultLayout, false);
    // Links the list's selection to the translator, whose GetObject tells the Translate button
    // which text is shown.
    texts->GetSelectionContext(0)->Connect(translator->GetSelectionContext(0), true, true);
    // The handler captures this, so it may be called only while the workspace exists.
    if (hooks.navigation)
        *hooks.navigation = [this](const std::vector<TQelObjRef>& found, TreeViewItem*, const std::string&) {
            Navigate(found);
        };

    // The first project language becomes the source and the second the target; in a project with
    // one language both choices show that one.
    sourceLanguage->SetSelection(0);
    targetLanguage->SetSelection(sourceLanguage->GetCount() >= 2 ? 1 : 0);
    // The handlers are run directly so that the initial choice reaches both text editors. The
    // target's turn comes before ApplyFilter, so the list already has its marker language when it
    // is first filled.
    OnSourceChosen();
    OnTargetChosen();
    ApplyFilter();
}

TranslationWorkspace::~TranslationWorkspace() = default;

void TranslationWorkspace::BuildTextSide() {
    auto* side = new CssContainer("textside");
    auto* column = new AlignSizer;
    column->vertical = 1;
    side->SetSizer(column);
    TQuelvarineGame* game = GetEditorGame();
    // Without an open game the owner of both choices is an empty reference.
    const TQelObjRef gameObject = game ? game->GetGameObject() : TQelObjRef();
    column->Add(new Label(GetLanguageText("Filter"), "", "lbl"));
    column->Add(character = ObjectChoice("\\eGame\\VGameCharacterLinks\\eCharacters", gameObject, true));
    column->Add(scene = ObjectChoice("\\eGame\\VGameSceneLinks\\eScenes", gameObject, true));
    column->Add(new Label(GetLanguageText("Search"), "", "lbl"));
    search = new TextBox;
    search->SetSingleLine();
    column->Add(search);
    column->Add(onlyUntranslated = new CheckBox(GetLanguageText("OnlyUntranslated")));
    column->Add(count = new Label(GetLanguageText("Texts"), "", "lbl"));
    texts = new QelObjectList;
    texts->GetToolbar()->Hide();
    texts->SetListFilterType(u"text");
    QelObjListCtrl* list = texts->GetList();
    list->textMode = true;
    column->Add(texts);
    RegisterWindow("texts", GetLanguageText("Texts"), side);

    // Either choice changes the paths themselves, so the sources of the list are set anew; a new
    // search word needs no more than ApplySearch.
    for (QelObjComboBox* choice : {character, scene})
        choice->OnSelectionChanged.push_back([this](int32_t) { ApplyFilter(); });
    onlyUntranslated->changeCallbacks.push_back([this](bool) { ApplyFilter(); });
    search->textChangedCallbacks.push_back([this] { texts->GetList()->ApplySearch(search->GetText()); });
    list->onSearchCounted = [this](int32_t listed, int32_t untranslated) { ShowCounts(listed, untranslated); };
    // Deselecting reports an empty object, which is not passed on to the hook.
    list->objectSelectedCallbacks.push_back([this](const TQelObjRef& object) {
        if (!object.IsEmpty() && hooks.objectSelected) hooks.objectSelected(object);
    });
}

void TranslationWorkspace::BuildTextMain() {
    auto* main = new CssContainer("textmain");
    auto* column = new AlignSizer;
    column->vertical = 1;
    main->SetSizer(column);
    auto* top = new AlignSizer;
    column->AddSizer(top);
    sourceLanguage = ObjectChoice("\\eLanguages", TQelObjRef(), false);
    targetLanguage = ObjectChoice("\\eLanguages", TQelObjRef(), false);
    for (QelObjComboBox* choice : {sourceLanguage, targetLanguage}) {
        choice->SetFixedWidth(kLanguageChoiceWidth);
        top->Add(choice);
    }
    top->Add(new EmptySpace(10000, 10));
    top->Add(importButton = SkinnedButton("ImportTexts...", "topbutton"));
    top->Add(exportButton = SkinnedButton("ExportTexts...", "topbutton"));
    column->Add(translator = new EditorTranslator);
    auto* bottom = new AlignSizer;
    column->AddSizer(bottom);
    bottom->Add(new EmptySpace(10000, 30));
    bottom->Add(translateButton = SkinnedButton("Translate", nullptr));
    bottom->Add(batchTranslateButton = SkinnedButton("BatchTranslate", nullptr));
    bottom->Add(optionsButton = SkinnedButton("Options", nullptr));
    RegisterWindow("translations", GetLanguageText("Text"), main);

    sourceLanguage->OnSelectionChanged.push_back([this](int32_t) { OnSourceChosen(); });
    targetLanguage->OnSelectionChanged.push_back([this](int32_t) { OnTargetChosen(); });
    importButton->clickCallbacks.push_back([this] {
        if (hooks.importTexts) hooks.importTexts();
    });
    exportButton->clickCallbacks.push_back([this] {
        // A chosen character takes precedence over a chosen scene. With neither, the hook receives
        // an empty reference, meaning no restriction.
        const TQelObjRef speaker = character->GetSelectedObject();
        if (hooks.exportTexts) hooks.exportTexts(speaker.IsEmpty() ? scene->GetSelectedObject() : speaker);
    });
    translateButton->clickCallbacks.push_back([this] {
        // An empty translator yields an empty list instead of a list holding an empty reference.
        const TQelObjRef shown = translator->GetObject();
        Translate(shown.IsEmpty() ? std::vector<TQelObjRef>() : std::vector<TQelObjRef>{shown});
    });
    // The rows are gathered at the click, so the search word and filters of that moment decide
    // what is translated.
    batchTranslateButton->clickCallbacks.push_back([this] { Translate(UntranslatedShownTexts()); });
    optionsButton->clickCallbacks.push_back([this] { ShowOptions(); });
}

void TranslationWorkspace::ApplyFilter() {
    QelObjListCtrl* list = texts->GetList();
    // Set before the sources below, so that the list is filled under the current state of the
    // check box.
    list->untranslatedOnly = onlyUntranslated->IsChecked();
    const TQelObjRef owner = scene->GetSelectedObject();
    const std::vector<std::string> paths = TextSources(owner, character->GetSelectedObject());
    TQuelvarineGame* game = GetEditorGame();
    std::vector<TQelObjFilter> further;
    // Starts at 1 because the first path is the main source. A scene gives one further source;
    // without a scene the vector stays empty and replaces what an earlier scene left.
    for (size_t i = 1; i < paths.size(); ++i) further.emplace_back(game, paths[i]);
    list->SetFurtherSources(std::move(further));
    const TQelObjFilter source(game, paths.front());
    // Has to agree with TextSources: its scene paths start from the scene, the others from the
    // project and take no owner.
    if (owner.IsEmpty())
        texts->SetFilterWithoutOwner(&source, 1, kReadOnlyList);
    else
        texts->SetFilterWithOwner(&source, 1, owner, kReadOnlyList);
}

void TranslationWorkspace::OnSourceChosen() {
    const int32_t index = LanguageIndex(sourceLanguage->GetSelectedObject());
    if (index >= 0) translator->GetEditingText()->SelectLanguage(index);
    texts->GetList()->InvalidateItem(-1);
}

void TranslationWorkspace::OnTargetChosen() {
    const TQelObjRef language = targetLanguage->GetSelectedObject();
    const int32_t index = LanguageIndex(language);
    if (index >= 0) translator->GetPreviewText()->SelectLanguage(index);
    QelObjListCtrl* list = texts->GetList();
    // Both languages are set before ApplySearch, which counts the untranslated rows by them.
    list->listLanguage = language;
    list->SetMarkerLanguage(language);
    // What counts as translated changed: the counts and the only-untranslated rows follow.
    list->ApplySearch(search->GetText());
}

// With 120 listed and 30 untranslated the check box ends in "(30/120)", and the count shows 30
// while the box is checked, otherwise 120. The local texts is the caption and hides the list
// member of the same name.
void TranslationWorkspace::ShowCounts(int32_t listed, int32_t untranslated) {
    const std::string texts = GetLanguageText("Texts");
    onlyUntranslated->SetLabel(GetLanguageText("OnlyUntranslated") + " (" + std::to_string(untranslated) + "/" +
                               std::to_string(listed) + ")");
    count->SetText(std::to_string(onlyUntranslated->IsChecked() ? untranslated : listed) + " " + texts);
}

std::vector<TQelObjRef> TranslationWorkspace::UntranslatedShownTexts() const {
    QelObjListCtrl* list = texts->GetList();
    std::vector<TQelObjRef> chosen;
    const uint64_t rows = list->GetCount(false);
    for (uint64_t row = 0; row < rows; ++row) {
        // The loop runs over the list's rows and leaves out those the search or the check box
        // hides.
        if (!list->IsItemShown(row)) continue;
        const TQelObjRef& text = list->GetRowObject(int32_t(row));
        if (text.IsEmpty() || text.GetId().table != TableId::Texts) continue;
        // The languages are the editor's current and second one, not read from the two choices. A
        // text that is empty in the source language as well is skipped, since there is nothing to
        // translate.
        if (!LanguageEntryText(text, CurrentTextLanguage()).empty() &&
            LanguageEntryText(text, SecondTextLanguage()).empty())
            chosen.push_back(text);
    }
    return chosen;
}

void TranslationWorkspace::Navigate(const std::vector<TQelObjRef>& found) {
    // Only the first object counts: if it is not a text, the call is ignored even when a text
    // follows.
    if (found.empty() || found.front().IsEmpty() || found.front().GetId().table != TableId::Texts) return;
    texts->GetList()->SelectObject(found.front());
}

void TranslationWorkspace::Translate(std::vector<TQelObjRef> chosen) {
    // The chosen texts are dropped here; after entering a key the user presses the button again.
    if (!HasTranslationKey()) return ShowOptions();
    // The closing handler ignores the dialog's result, because a run that was stopped or cancelled
    // keeps the texts of its earlier batches and the rows have to be counted again in any case.
    auto* dialog = new TranslateViaOpenAiDialog(std::move(chosen), CurrentTextLanguage(), SecondTextLanguage());
    // The translated texts count as translated from now on.
    dialog->ShowModal(GetRoot(), [this](int32_t) { texts->GetList()->ApplySearch(search->GetText()); });
}

void TranslationWorkspace::ShowOptions() {
    (new TranslateOptionsDialog)->ShowModal(GetRoot(), nullptr);
}

DockManager* CreateTranslationWorkspace(const TranslationWorkspaceHooks& hooks) {
    return new TranslationWorkspace(hooks);
}
