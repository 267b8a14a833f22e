/*
 * Lays out the page of an area action and binds its controls to the fields of that object, while
 * an embedded page edits a second object, the action it links to. The embedded page is made in the
 * constructor, so a replacement factory has to be installed earlier and does not change pages that
 * already exist. SetObject feeds both pages.
 */
#include "editor/properties/EditorAreaAction.h"

#include "data/game/GameXmlIds.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRadios.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/StaticLine.h"

namespace {
// A function-local static is built at first use, so a factory can be installed even while other
// globals are still being initialised.
EditorAreaAction::ActionPageFactory& InstalledFactory() {
    static EditorAreaAction::ActionPageFactory factory;
    return factory;
}

QelEditor* MakeActionPage(const std::string& contextName) {
    const auto& factory = InstalledFactory();
    return factory ? factory(contextName) : new EditorActionProperties(contextName);
}
} // namespace

void EditorAreaAction::SetActionPageFactory(ActionPageFactory factory) {
    InstalledFactory() = std::move(factory);
}

EditorAreaAction::EditorAreaAction() {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* characterRow = new AlignSizer;
    column->AddSizer(characterRow, 0);
    characterRow->Add(MakePageLabel("AreaActionCharacter", "AreaActionCharacterTip"), 0);
    characterRow->Add(character = new QelLinkComboBox, 1);
    character->SetTooltip(GetLanguageText("AreaActionCharacterTip"));
    characterRow->Add(onCurrentScene = MakePageRadio("AreaActionExecOnCurrentScene", "AreaActionExecOnCurrentSceneTip"), 2);
    characterRow->Add(always = MakePageRadio("AreaActionExecAlways", "AreaActionExecAlwaysTip"), 3);
    auto* conditionRow = new AlignSizer;
    column->AddSizer(conditionRow, 1);
    conditionRow->Add(MakePageLabel("Condition"), 0);
    conditionRow->Add(condition = new QelLinkCtrl, 1);
    conditionRow->Add(negate = new QelCheckBox(GetLanguageText("ConditionNegate")), 2);
    column->Add(new StaticLine, 2);
    column->Add(actionPage = MakeActionPage("Area"), 3);

    character->SetShowEmpty(false);
    character->SetShowAny(true);
    BindControl(character, XmlId::AreaActionCharacter);
    // The number beside each radio is its stored value: 0 for the current scene, 1 for always.
    BindPageRadios(*this, {{onCurrentScene, 0}, {always, 1}}, XmlId::AreaActionExecuteAlways, true);
    BindControl(condition, XmlId::AreaActionCondition);
    BindControl(negate, XmlId::AreaActionConditionNegate);
}

void EditorAreaAction::SetObject(const TQelObjRef& object) {
    // An empty area action has no link to follow, so the embedded page is given an empty object
    // too and does not stay on the previous action.
    actionPage->SetObject(object.IsEmpty() ? TQelObjRef() : object.GetLink(XmlId::AreaActionAction));
    QelEditor::SetObject(object);
}
