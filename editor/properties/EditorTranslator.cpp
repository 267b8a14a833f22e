/*
 * Shows one text in two controls that differ by language mode, and offers two jumps away from it.
 * The jumps go through callbacks shared by all pages of this type and installed from outside, so
 * this code needs no knowledge of the dialogs or workspaces they open.
 */
#include "editor/properties/EditorTranslator.h"

#include <string>

#include "data/game/GameTableIds.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"

namespace {

// Two compact controls side by side (text and voice file, no flag, no dialog button): the
// current text language and the second one, whose language the translation dialog picks.
constexpr int32_t kTranslatorLayout = 1;
constexpr int32_t kCurrentLanguageMode = 1;
constexpr int32_t kSecondLanguageMode = 3;

// The function-local static is created on first use, so installing an opener does not depend on
// the order in which static objects are set up.
EditorTranslator::ActionPartOpener& Opener() {
    static EditorTranslator::ActionPartOpener opener;
    return opener;
}

EditorTranslator::Navigator& Navigation() {
    static EditorTranslator::Navigator navigator;
    return navigator;
}

} // namespace

EditorTranslator::EditorTranslator() {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* top = new AlignSizer;
    column->AddSizer(top);
    top->Add(showAction = new Button(GetLanguageText("#ShowAction")));
    top->Add(goToText = new Button(">>"));
    top->Add(idLabel = new Label("ID", "", "id"));
    column->Add(nameLabel = new Label("Name", "", "name"));
    auto* texts = new AlignSizer;
    column->AddSizer(texts);
    texts->Add(editingText = new QelLangTextCtrlEx(kTranslatorLayout));
    texts->Add(previewText = new QelLangTextCtrlEx(kTranslatorLayout));
    // Both controls get the same binding and layout; the mode set next is what tells them apart.
    BindControl(editingText, -1);
    BindControl(previewText, -1);
    editingText->SetMode(kCurrentLanguageMode);
    previewText->SetMode(kSecondLanguageMode);
    showAction->clickCallbacks.push_back([this] { ShowAction(); });
    goToText->clickCallbacks.push_back([this] { GoToText(); });
    Refresh();
}

void EditorTranslator::Refresh() {
    const TQelObjRef text = GetObject();
    // With no object the page reads "ID -1" and the name is blank.
    idLabel->SetText("ID " + std::to_string(text.IsEmpty() ? -1 : text.GetId().id));
    nameLabel->SetText(text.IsEmpty() ? std::string() : text.GetName().ToStdString());
}

// Climbs from the text to its parent, the part, and on to the part's parent, the action. An empty
// step yields an empty action, and a grandparent from another table ends the call as well.
void EditorTranslator::ShowAction() {
    const TQelObjRef text = GetObject();
    const TQelObjRef part = text.IsEmpty() ? TQelObjRef() : text.GetParent();
    const TQelObjRef action = part.IsEmpty() ? TQelObjRef() : part.GetParent();
    if (action.IsEmpty() || action.GetId().table != TableId::Actions) return;
    // Calling an empty std::function would throw, so the button does nothing until an opener is
    // installed.
    if (Opener()) Opener()(GetRoot(), action, part);
}

void EditorTranslator::GoToText() {
    if (Navigation()) Navigation()(GetObject());
}

// Replaces the opener for every page at once; an empty function turns the jump off.
void EditorTranslator::SetActionPartOpener(ActionPartOpener opener) {
    Opener() = std::move(opener);
}

void EditorTranslator::SetNavigator(Navigator navigator) {
    Navigation() = std::move(navigator);
}
