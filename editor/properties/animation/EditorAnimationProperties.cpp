// The animation properties page: its rows and their rules.
#include "editor/properties/animation/EditorAnimationProperties.h"

#include "data/game/GameXmlIds.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelDirectionCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRadios.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"

namespace {
using EditorAnimationPropertiesRow = AnimationPropertyRow;
// Upper limit shared by the pause, loops and model speed spinners. Their lower limit is 0, which
// the loops row needs because 0 stands for endless.
constexpr int32_t kSpinMax = 1000000;

QelSpinCtrl* MakeSpinner(const char* tipKey) {
    auto* spinner = new QelSpinCtrl(0, kSpinMax, 0);
    spinner->SetTooltip(GetLanguageText(tipKey));
    return spinner;
}

// The tip key may be null, as for the mirror copy box, and the box then gets no tooltip.
QelCheckBox* Check(const char* key, const char* tipKey) {
    auto* box = new QelCheckBox(GetLanguageText(key));
    if (tipKey) box->SetTooltip(GetLanguageText(tipKey));
    return box;
}
} // namespace

// Builds the rows, registers each under its row id and binds the controls to their fields at the
// end. The binding fetches some controls back through GetRow, so it depends on the registration
// before it.
EditorAnimationProperties::EditorAnimationProperties() {
    auto* page = new AlignSizer;
    page->vertical = 1;
    SetSizer(page);
    auto* grid = new GridSizer;
    page->AddSizer(grid, 0);
    auto* lower = new AlignSizer;
    lower->vertical = 1;
    page->AddSizer(lower, 1);

    // Files a control and its label under the row's index, which is how Refresh finds them. A row
    // without a label keeps a null there, and Refresh tests for it.
    const auto keep = [this](EditorAnimationPropertiesRow row, Component* control,
                             Component* label = nullptr) {
        controls[size_t(row)] = control;
        labels[size_t(row)] = label;
    };
    modelAnimations = new QelComboBox;
    modelAnimations->SetTooltip(GetLanguageText("AnimationModelAnimIndexTip"));
    Label* modelAnimationsLabel = MakePageLabel("AnimationModelAnimIndex", "AnimationModelAnimIndexTip");
    AddPageRow(*grid, 0, modelAnimationsLabel, modelAnimations);
    keep(EditorAnimationPropertiesRow::ModelAnimIndex, modelAnimations, modelAnimationsLabel);
    // The skeleton's two lists share the row's cells with the label and the list above.
    modelFiles = new QelComboBox;
    modelNames = new QelComboBox;
    // Sharing cells works as long as the row rules do not show both sets at once; Refresh takes
    // what is visible from them.
    grid->AddCell(modelFiles, 0, 0, kPageCellFlags);
    grid->AddCell(modelNames, 0, 1, kPageCellFlags);
    keep(EditorAnimationPropertiesRow::ModelFile, modelFiles);
    keep(EditorAnimationPropertiesRow::ModelName, modelNames);

    // The order of this table is the order on the page: speed in grid row 1, pause in row 2, loops
    // in row 3.
    const struct {
        EditorAnimationPropertiesRow row;
        const char* key;
        const char* labelTip;
        const char* tip;
    } spinners[] = {{EditorAnimationPropertiesRow::ModelSpeed, "AnimationModelAnimSpeed",
                     "AnimationModelAnimSpeedTip", "AnimationModelAnimSpeedTip"},
                    {EditorAnimationPropertiesRow::Pause, "AnimationPause", nullptr, "AnimationPauseTip"},
                    {EditorAnimationPropertiesRow::Loops, "AnimationLoops", nullptr, "AnimationLoopsTip"}};
    // Row 0 is taken by the model lists.
    int32_t gridRow = 1;
    for (const auto& s : spinners) {
        Label* label = MakePageLabel(s.key, s.labelTip);
        QelSpinCtrl* spinner = MakeSpinner(s.tip);
        AddPageRow(*grid, gridRow++, label, spinner);
        keep(s.row, spinner, label);
    }
    infinite = new CheckBox(GetLanguageText("AnimationInfinite"));
    // Row 3 is the loops row, so the box stands beside that spinner in the third column. Moving
    // loops within the table above means changing this number too.
    grid->AddCell(infinite, 3, 2, kPageCellFlags);
    keep(EditorAnimationPropertiesRow::Infinite, infinite);
    // The condition asks for the page's object when it is evaluated, so it follows a change of
    // object without being set again.
    infinite->enableCondition.inUse = true;
    infinite->enableCondition.callback = [this] { return CanToggleEndlessLoops(GetObject()); };
    // The box has no field of its own: endless is a value of the loops field. It is therefore
    // written through this callback and set in Refresh instead of being bound like the others.
    infinite->changeCallbacks.push_back([this](bool checked) { OnInfiniteToggled(checked); });

    auto* columns = new AlignSizer;
    lower->AddSizer(columns, 0);
    auto* replay = new AlignSizer;
    replay->vertical = 1;
    columns->AddSizer(replay, 0);
    auto* directions = new AlignSizer;
    directions->vertical = 1;
    columns->AddSizer(directions, 1);
    // The order matters: entry i lands at place i in the column and is bound below to the stored
    // replay value i, so pendulum, the last, is 3.
    const struct {
        EditorAnimationPropertiesRow row;
        const char* key;
        const char* tip;
    } radios[] = {
        {EditorAnimationPropertiesRow::ReplayNormal, "AnimationReplayNormal", nullptr},
        {EditorAnimationPropertiesRow::ReplayReverse, "AnimationReplayReverse", nullptr},
        {EditorAnimationPropertiesRow::ReplayRandom, "AnimationReplayRandom", "AnimationReplayRandomTip"},
        {EditorAnimationPropertiesRow::ReplayPendulum, "AnimationReplayPendulum",
         "AnimationReplayPendulumTip"}};
    std::array<QelRadioButton*, 4> replayRadios{};
    for (size_t i = 0; i < 4; ++i) {
        replayRadios[i] = MakePageRadio(radios[i].key, radios[i].tip);
        replay->Add(replayRadios[i], int32_t(i));
        keep(radios[i].row, replayRadios[i]);
    }
    QelCheckBox* randomPause = Check("AnimationRandomPause", "AnimationRandomPauseTip");
    QelCheckBox* individualPause = Check("AnimationUseIndividualPause", "AnimationUseIndividualPauseTip");
    // Places 0 to 3 hold the replay buttons, so the two pause boxes follow at 4 and 5.
    replay->Add(randomPause, 4);
    replay->Add(individualPause, 5);
    keep(EditorAnimationPropertiesRow::RandomPause, randomPause);
    keep(EditorAnimationPropertiesRow::IndividualPause, individualPause);

    std::array<QelDirectionCtrl*, 2> directionControls{};
    // Two pairs of label and control under the same text: the first pair takes places 0 and 1 and
    // edits the direction, the second takes 2 and 3 and edits the end direction.
    for (int32_t i = 0; i < 2; ++i) {
        auto* label = new Label(GetLanguageText("AnimationDirection"));
        label->SetTooltip(GetLanguageText("AnimationDirectionTip"));
        directionControls[size_t(i)] = new QelDirectionCtrl;
        directionControls[size_t(i)]->SetTooltip(GetLanguageText("AnimationDirectionTip"));
        directions->Add(label, 2 * i);
        directions->Add(directionControls[size_t(i)], 2 * i + 1);
        keep(i == 0 ? EditorAnimationPropertiesRow::Direction : EditorAnimationPropertiesRow::EndDirection,
             directionControls[size_t(i)], label);
    }
    QelCheckBox* move = Check("AnimationMove", "AnimationMoveTip");
    lower->Add(move, 1);
    // Hidden from the start; from then on Refresh shows or hides it by its row rule.
    move->Hide();
    keep(EditorAnimationPropertiesRow::Move, move);

    auto* links = new GridSizer;
    lower->AddSizer(links, 2);
    auto* action = new QelLinkCtrl;
    Label* actionLabel = MakePageLabel("AnimationAction");
    AddPageRow(*links, 0, actionLabel, action);
    keep(EditorAnimationPropertiesRow::Action, action, actionLabel);
    mirror = new QelLinkComboBox;
    Label* mirrorLabel = MakePageLabel("AnimationMirror");
    AddPageRow(*links, 1, mirrorLabel, mirror);
    keep(EditorAnimationPropertiesRow::Mirror, mirror, mirrorLabel);
    QelCheckBox* mirrorCopied = Check("AnimationMirrorCopied", nullptr);
    // Without a label in front, this row is registered without one as well.
    AddPageRow(*links, 2, nullptr, mirrorCopied);
    keep(EditorAnimationPropertiesRow::MirrorCopied, mirrorCopied);

    BindControl(modelFiles, XmlId::AnimationModelFile);
    BindControl(modelNames, XmlId::AnimationModelName);
    BindControl(modelAnimations, XmlId::AnimationModelAnimIndex);
    // The casts hold because the spinner loop registered a QelSpinCtrl for these three rows. A
    // different control type there would break them without a compile error.
    BindControl(static_cast<QelSpinCtrl*>(GetRow(EditorAnimationPropertiesRow::Pause)),
                XmlId::AnimationPause);
    BindControl(static_cast<QelSpinCtrl*>(GetRow(EditorAnimationPropertiesRow::ModelSpeed)),
                XmlId::AnimationModelAnimSpeed);
    BindControl(static_cast<QelSpinCtrl*>(GetRow(EditorAnimationPropertiesRow::Loops)),
                XmlId::AnimationNumberOfLoops);
    // These numbers are what the animation stores. The frame editor compares the same field with 1
    // to play in the opposite direction, so they cannot be renumbered here alone.
    BindPageRadios(*this, {{replayRadios[0], 0}, {replayRadios[1], 1}, {replayRadios[2], 2}, {replayRadios[3], 3}},
                   XmlId::AnimationReplay);
    BindControl(randomPause, XmlId::AnimationLoopRandom);
    BindControl(individualPause, XmlId::AnimationUseIndividualPause);
    BindControl(directionControls[0], XmlId::AnimationDirection);
    BindControl(directionControls[1], XmlId::AnimationEndDirection);
    BindControl(move, XmlId::AnimationMove);
    BindControl(action, XmlId::AnimationAction);
    BindControl(mirror, XmlId::AnimationMirror);
    BindControl(mirrorCopied, XmlId::AnimationMirrorCopied);
}

// The exclusion is set before the base class takes the object, so it is already in force when the
// mirror list is brought up to date for it.
void EditorAnimationProperties::SetObject(const TQelObjRef& object) {
    mirror->SetExcludeBound(true);
    QelEditor::SetObject(object);
}

// The states of the whole page come from one call on the current object, so the rules stay out of
// this class and the rows agree with each other.
void EditorAnimationProperties::Refresh() {
    const AnimationPropertiesRows rows = GetAnimationPropertiesRows(GetObject());
    // Set by hand because no field binding updates this box.
    infinite->SetChecked(rows.infiniteChecked);
    for (size_t i = 0; i < kAnimationPropertyRowCount; ++i) {
        // Row ids without a registered control stay null and are passed over.
        if (!controls[i]) continue;
        // The endless box follows its own enabled condition.
        if (controls[i] != infinite) controls[i]->SetEnabled(rows.enabled[i]);
        controls[i]->Show(rows.shown[i]);
        if (labels[i]) labels[i]->Show(rows.shown[i]);
    }
    // Shown and hidden rows change the space the page needs, so the layout follows the loop.
    Layout();
}

// Passes the choice to the animation itself, not to the loops spinner, which is bound to the same
// object.
void EditorAnimationProperties::OnInfiniteToggled(bool checked) { WriteEndlessLoops(GetObject(), checked); }
