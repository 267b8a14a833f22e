/*
 * Builds the character page as two grids side by side, general and position fields on the left,
 * fonts and the remaining links on the right, and then binds each control to a field of the
 * character. Two icons beside the point controls open a position dialog. For that, PointPick packs
 * the target, the field and the point on display, the click's own method adds the scene, and
 * OpenPositionPick takes over. Refresh enables the icons only while such a dialog is installed.
 */
#include "editor/properties/EditorCharacterProperties.h"

#include "data/game/GameXmlIds.h"
#include "devtools/SkinFolders.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelDirectionCtrl.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRows.h"
#include "editor/properties/PositionDialog.h"
#include "editor/properties/PositionPicking.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/TextBox.h"

namespace {
constexpr int32_t kMaximumScaleFactor = 1000;
constexpr float kCharacterDirectionSize = 60;

// Called once for each icon: they share a picture, but each needs its own widget because each
// carries its own click callback.
Bitmap* PickIcon() {
    return new Bitmap(GetSkinIconDirectory() + "toolbar/selectpos.png", "");
}

// Takes the coordinates from the spinners, so the dialog starts from the point on display. The
// scene is left for the caller to fill in, since the two picks find it in different ways.
PositionPick PointPick(const TQelObjRef& character, const QelPointCtrl& point, int32_t fieldId) {
    PositionPick pick;
    pick.mode = PositionDialog::kPoint;
    pick.target = character;
    pick.x = point.GetXSpinner()->GetValue();
    pick.y = point.GetYSpinner()->GetValue();
    pick.fieldId = fieldId;
    return pick;
}
} // namespace

EditorCharacterProperties::EditorCharacterProperties() {
    SetName("charactereditor");
    auto* outer = new AlignSizer;
    SetSizer(outer);
    auto* left = new GridSizer;
    auto* right = new GridSizer;
    outer->AddSizer(left, 0);
    outer->AddSizer(right, 1);

    // Row numbers are written out by hand, so a row inserted in the middle means renumbering those
    // below it.
    AddPageRow(*left, 0, MakePageLabel("CharacterName"), name = new QelLangTextCtrl(false));
    name->GetTextBox()->SetSingleLine();
    AddPageRow(*left, 1, MakePageLabel("WalkingSound"), walkingSound = new QelPathCtrl);
    walkingSound->SetFileType(QelPathCtrl::kSound);
    AddPageRow(*left, 2, MakePageLabel("Outfit"), outfit = new QelLinkComboBox);
    // The start can be given in two ways: by an object here or, after the "#or" label, by a scene
    // and a point in the next two rows.
    AddPageRow(*left, 3, MakePageLabel("CharacterStandsAt"), startObject = new QelLinkCtrl);
    AddPageRow(*left, 4, MakePageLabel("#or"), startScene = new QelLinkCtrl);
    AlignSizer* startRow = AddPageRowGroup(*left, 5, 1, nullptr, 0);
    startRow->Add(startPosition = new QelPointCtrl, 0);
    startRow->Add(startPick = PickIcon(), 1);

    AlignSizer* destination =
        AddPageRowGroup(*left, 6, 1, MakePageLabel("CharacterActionDestPos", "CharacterActionDestPosTip"), 1);
    auto* destinationPoint = new AlignSizer;
    destination->AddSizer(destinationPoint, 0);
    destinationPoint->Add(actionDestination = new QelPointCtrl, 0);
    actionDestination->SetTooltip(GetLanguageText("CharacterActionDestPos"));
    destinationPoint->Add(actionPick = PickIcon(), 1);
    actionPick->SetTooltip(GetLanguageText("CharacterSelectActionDestPosTip"));
    destination->Add(actionDirection = new QelDirectionCtrl, 1);
    actionDirection->SetName("directionctrl");
    actionDirection->SetPreferredSize(kCharacterDirectionSize, kCharacterDirectionSize);

    AddPageRow(*left, 7, nullptr, scale = new QelCheckBox(GetLanguageText("ScaleCharacter")));
    scale->SetTooltip(GetLanguageText("ScaleCharacterTip"));
    AddPageRow(*left, 8, MakePageLabel("ScaleFactor", "ScaleFactorTip"),
               scaleFactor = new QelSpinCtrl(0, kMaximumScaleFactor, 0));
    scaleFactor->SetTooltip(GetLanguageText("ScaleFactorTip"));
    AddPageRow(*left, 9, MakePageLabel("CharacterSnoopAnimation"), snoopAnimation = new QelLinkCtrl);
    AddPageRow(*left, 10, MakePageLabel("CharacterSnoopAnimationPos"), snoopPosition = new QelPointCtrl);

    // The order of these keys fixes the meaning of the fonts indexes, which the bindings further
    // down rely on.
    const char* const fontKeys[] = {"Font", "FontDialogInactive", "FontDialogActive", "FontDialogInactiveUsed",
                                    "FontDialogActiveUsed"};
    for (int32_t i = 0; i < 5; ++i)
        AddPageRow(*right, i, MakePageLabel(fontKeys[i]), fonts[i] = new QelLinkComboBox);
    // The loop has filled rows 0 to 4, so the right grid goes on at 5.
    AddPageRow(*right, 5, MakePageLabel("DialogCursor"), dialogCursor = new QelLinkComboBox);
    AddPageRow(*right, 6, MakePageLabel("CommentSet"), commentSet = new QelLinkComboBox);
    AddPageRow(*right, 7, MakePageLabel("VCharacterAudioBus"), audioBus = new QelLinkCtrl);
    AddPageRow(*right, 8, nullptr, harmonize = new QelCheckBox(GetLanguageText("HarmonizeWalkAnimations")));
    harmonize->SetTooltip(GetLanguageText("HarmonizeWalkAnimationsTip"));

    // The callbacks hold the page and not a character; the object is looked up at the click, so
    // the pick goes to whichever character is being edited then.
    startPick->clickCallbacks.push_back([this] { PickStartPosition(); });
    actionPick->clickCallbacks.push_back([this] { PickActionDestination(); });

    BindControl(name, XmlId::CharacterName);
    BindControl(walkingSound, XmlId::CharacterWalkingSound);
    BindControl(outfit, XmlId::CharacterCurrentOutfit);
    BindControl(startObject, XmlId::CharacterStartObject);
    BindControl(actionDestination, XmlId::CharacterActionDestPosition);
    BindControl(scale, XmlId::CharacterScale);
    BindControl(scaleFactor, XmlId::CharacterScaleFactor);
    // The indexes follow fontKeys and not the order of these lines: 1 is inactive, 2 active, 3
    // inactive used, 4 active used. A key moved without its binding would put a font under the
    // wrong label.
    BindControl(fonts[0], XmlId::CharacterFont);
    BindControl(fonts[2], XmlId::CharacterActiveDialogFont);
    BindControl(fonts[1], XmlId::CharacterInactiveDialogFont);
    BindControl(fonts[4], XmlId::CharacterActiveUsedDialogFont);
    BindControl(fonts[3], XmlId::CharacterInactiveUsedDialogFont);
    BindControl(dialogCursor, XmlId::CharacterDialogCursor);
    BindControl(commentSet, XmlId::CharacterCurrentCommentSet);
    BindControl(harmonize, XmlId::CharacterHarmonizeWalkAnimations);
    BindControl(audioBus, XmlId::CharacterAudioBus);
    BindControl(startScene, XmlId::CharacterStartScene);
    BindControl(startPosition, XmlId::CharacterStartPos);
    BindControl(snoopAnimation, XmlId::CharacterSnoopAnimation);
    BindControl(snoopPosition, XmlId::CharacterSnoopAnimationOffsetPos);
    BindControl(actionDirection, XmlId::CharacterActionDestDirection);
    // Gives the icons their first state, so it has to come after both are created.
    Refresh();
}

// The dialog is looked for at each call, so one installed later enables the icons at the next
// Refresh.
void EditorCharacterProperties::Refresh() {
    // The pick icons are the only widgets without a binding: they need an installed dialog.
    startPick->SetEnabled(HasPositionDialog());
    actionPick->SetEnabled(HasPositionDialog());
}

void EditorCharacterProperties::PickStartPosition() {
    const TQelObjRef character = GetObject();
    PositionPick pick = PointPick(character, *startPosition, XmlId::CharacterStartPos);
    // The start point lies in the start scene, so the dialog gets the scene from the stored link.
    pick.scene = character.GetLink(XmlId::CharacterStartScene);
    OpenPositionPick(*this, pick);
}

void EditorCharacterProperties::PickActionDestination() {
    const TQelObjRef character = GetObject();
    PositionPick pick = PointPick(character, *actionDestination, XmlId::CharacterActionDestPosition);
    const TQelObjRef standsAt = character.GetLink(XmlId::CharacterStartObject);
    // The destination has no scene field of its own here: the object the character stands at
    // supplies it through its parent. Without such an object, pick.scene keeps its default.
    if (!standsAt.IsEmpty()) pick.scene = standsAt.GetParent();
    OpenPositionPick(*this, pick);
}
