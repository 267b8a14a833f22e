/*
 * Lays out picture paths and a spacing value for a character's dialog area in one column and binds
 * them to the character's own fields. The constructor does all the work: the area picture comes
 * first, then a small grid for each pair of scroll arrows, then the spacing. ArrowRow builds the
 * four arrow rows, and one loop gives every path control its file type.
 */
#include "editor/properties/EditorDialogArea.h"

#include "data/game/GameXmlIds.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"

namespace {
constexpr int32_t kImageFile = 0;
constexpr int32_t kSpaceMax = 100;

// Creates the control, places it with its label in the given grid row and returns it, so the
// caller can keep the pointer for the file type and the binding.
QelPathCtrl* ArrowRow(GridSizer& grid, int32_t row, const char* key, const char* tipKey) {
    auto* path = new QelPathCtrl;
    AddPageRow(grid, row, MakePageLabel(key, tipKey), path);
    return path;
}
} // namespace

EditorDialogArea::EditorDialogArea() {
    auto* outer = new AlignSizer;
    SetSizer(outer);
    auto* column = new AlignSizer;
    column->vertical = 1;
    outer->AddSizer(column, 0);

    column->Add(sprite = new QelPathCtrl, 0);
    column->Add(MakePageLabel("DialogAreaActiveArrow", "DialogAreaActiveArrowTip"), 1);
    auto* active = new GridSizer;
    column->AddSizer(active, 2);
    activeUp = ArrowRow(*active, 0, "DialogAreaActiveUp", "DialogAreaActiveUpTip");
    activeDown = ArrowRow(*active, 1, "DialogAreaActiveDown", "DialogAreaActiveDownTip");
    column->Add(MakePageLabel("DialogAreaInactiveArrow", "DialogAreaInactiveArrowTip"), 3);
    // A second grid, so its row numbers start again at 0 without clashing with the active arrows.
    auto* inactive = new GridSizer;
    column->AddSizer(inactive, 4);
    inactiveUp = ArrowRow(*inactive, 0, "DialogAreaInactiveUp", "DialogAreaInactiveUpTip");
    inactiveDown = ArrowRow(*inactive, 1, "DialogAreaInactiveDown", "DialogAreaInactiveDownTip");
    auto* spaceRow = new AlignSizer;
    column->AddSizer(spaceRow, 5);
    spaceRow->Add(MakePageLabel("DialogAreaVerticalSpace", "DialogAreaVerticalSpaceTip"), 0);
    // Limits the spacing to 0 to 100, with 0 as the starting value.
    spaceRow->Add(verticalSpace = new QelSpinCtrl(0, kSpaceMax, 0), 1);
    verticalSpace->SetTooltip(GetLanguageText("DialogAreaVerticalSpaceTip"));
    // Runs over all five path controls; a picture path added to the page has to join this list to
    // get the same file type.
    for (QelPathCtrl* path : {sprite, activeUp, activeDown, inactiveUp, inactiveDown})
        path->SetFileType(kImageFile);

    BindControl(sprite, XmlId::CharacterDialogSprite);
    BindControl(activeUp, XmlId::CharacterDialogActiveScrollUp);
    BindControl(activeDown, XmlId::CharacterDialogActiveScrollDown);
    BindControl(inactiveUp, XmlId::CharacterDialogInactiveScrollUp);
    BindControl(inactiveDown, XmlId::CharacterDialogInactiveScrollDown);
    BindControl(verticalSpace, XmlId::CharacterDialogVerticalSpace);
}
