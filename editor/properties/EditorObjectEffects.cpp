/*
 * Lays out one form row per control and then binds each control to a field of the edited object;
 * no other code here moves values between them.
 */
#include "editor/properties/EditorObjectEffects.h"

#include "data/game/GameXmlIds.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRows.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"

namespace {
// Both scroll factors run from 0 to 200 and share 100 as the neutral value handed to their
// spinners.
constexpr int32_t kMaximumScrollFactor = 200, kNeutralScrollFactor = 100;
} // namespace

EditorObjectEffects::EditorObjectEffects() {
    auto* grid = new GridSizer;
    SetSizer(grid);
    AddPageRow(*grid, 0, MakePageLabel("ScrollFactorX", "ScrollFactorXTip"),
               scrollFactorX = new QelSpinCtrl(0, kMaximumScrollFactor, kNeutralScrollFactor));
    scrollFactorX->SetTooltip(GetLanguageText("ScrollFactorXTip"));
    AddPageRow(*grid, 1, MakePageLabel("ScrollFactorY", "ScrollFactorYTip"),
               scrollFactorY = new QelSpinCtrl(0, kMaximumScrollFactor, kNeutralScrollFactor));
    scrollFactorY->SetTooltip(GetLanguageText("ScrollFactorYTip"));
    // Row 2 stays free, so the snoop rows start at 3, apart from the scroll factors.
    AddPageRow(*grid, 3, MakePageLabel("ObjectSnoopAnimation", "ObjectSnoopAnimationTip"),
               snoopAnimation = new QelLinkCtrl);
    AddPageRow(*grid, 4, MakePageLabel("ObjectSnoopAnimationPos", "ObjectSnoopAnimationPosTip"),
               snoopPosition = new QelPointCtrl);
    snoopPosition->SetTooltip(GetLanguageText("ObjectSnoopAnimationPosTip"));
    // The check box carries its own text, so the row gets no label.
    AddPageRow(*grid, 5, nullptr, lightmapAffected = new QelCheckBox(GetLanguageText("ObjectLightmapAffected")));

    // Binding has to follow the rows above: the member pointers have no value until the controls
    // are created there.
    BindControl(scrollFactorX, XmlId::ObjectScrollFactorX);
    BindControl(scrollFactorY, XmlId::ObjectScrollFactorY);
    BindControl(snoopAnimation, XmlId::ObjectSnoopAnimation);
    BindControl(snoopPosition, XmlId::ObjectSnoopAnimationPos);
    BindControl(lightmapAffected, XmlId::ObjectLightmapAffected);
}
