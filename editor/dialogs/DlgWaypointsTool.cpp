// The way-system tool panel: its rows, the character, outfit and walk-animation cascade that
// feeds the tool's preview, the size field bound to the selected point and the scaling mode.
#include "editor/dialogs/DlgWaypointsTool.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/OutfitDirections.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/canvas/TWaypointsTool.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/PageLabels.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Label.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"

namespace {
constexpr int32_t kWaypointsCellSpec = 2;
// The start value is also what ForgetPoint puts back when no point is shown.
constexpr int32_t kMinimumPointSize = -1, kMaximumPointSize = 200, kInitialPointSize = 100;
} // namespace

// Builds the rows first, then hooks up the handlers, then fills the character list and selects
// down the cascade. The code after each Select counts on the handlers having refilled the next
// box, so the handlers must be registered before the first Select.
DlgWaypointsTool::DlgWaypointsTool() {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    column->Add(new Label(GetLanguageText("WaypointsToolLabel")));
    auto* grid = new GridSizer;
    column->AddSizer(grid);
    // The initialisers create the controls and store them in the members as they go, so no member
    // may be used before this table. An entry's place in the table is its grid row. Outfit and
    // walk have no label because they continue the character row.
    const struct {
        Component* label;
        Component* control;
    } rows[] = {
        {MakePageLabel("WaypointsToolPosition"), positionLabel = PageValueLabel("(-,-)")},
        {MakePageLabel("WaypointsToolPreviewCharacter", "WaypointsToolPreviewCharacterTip"),
         characterChoice = new ComboBox},
        {nullptr, outfitChoice = new ComboBox},
        {nullptr, walkChoice = new ComboBox},
        {MakePageLabel("WaypointsToolSize", "WaypointsToolSizeTip"),
         sizeField = new QelSpinCtrl(kMinimumPointSize, kMaximumPointSize, kInitialPointSize)},
        {MakePageLabel("WaypointsScaling"), scalingChoice = new ComboBox},
    };
    for (int32_t row = 0; row < int32_t(std::size(rows)); ++row) {
        if (rows[row].label) grid->AddCell(rows[row].label, row, 0, kWaypointsCellSpec);
        grid->AddCell(rows[row].control, row, 1, kWaypointsCellSpec);
    }
    const std::string characterTip = GetLanguageText("WaypointsToolPreviewCharacterTip");
    for (ComboBox* choice : {characterChoice, outfitChoice, walkChoice})
        choice->SetTooltip(characterTip);
    sizeField->SetTooltip(GetLanguageText("WaypointsToolSizeTip"));

    characterChoice->OnSelectionChanged.push_back([this](int32_t) { OnCharacterChosen(); });
    outfitChoice->OnSelectionChanged.push_back([this](int32_t) { OnOutfitChosen(); });
    walkChoice->OnSelectionChanged.push_back([this](int32_t index) {
        // No tool is attached while the constructor runs, so its selections reach none; SetTool
        // hands over the current walk later.
        if (tool) tool->SetPreviewAnimation(ChoiceObject(*walkChoice, index));
    });

    std::vector<TQelObjRef> all;
    TQuelvarineGame* game = GetEditorGame();
    // Without a game the list stays empty and the character box offers only the "EmptyLink" entry.
    if (game) game->GetObjects(TableId::Characters, all, true);
    FillChoice(*characterChoice, characters, all);
    if (game) {
        const TQelObjRef first = game->GetGameObject().GetLink(XmlId::GameFirstCharacter);
        // Starts at 1 because entry 0 is the empty object, which is no character to preselect.
        for (size_t i = 1; i < characters.size(); ++i)
            if (characters[i] == first) characterChoice->SetSelection(int32_t(i));
    }
    // Keeps the game's first character if it was found, else takes the first one listed. This
    // Select starts the cascade that fills the outfits.
    characterChoice->Select(characterChoice->GetSelection() > 0 ? characterChoice->GetSelection() : 1);
    // A count of 1 means that only "EmptyLink" is there, so there is no outfit to select.
    if (outfitChoice->GetCount() > 1) {
        outfitChoice->Select(1);
        // The first walk that has frames: a direction nobody drew would preview nothing.
        const auto drawn = std::find_if(walks.begin() + 1, walks.end(), AnimationHasFrames);
        // The distance from begin() is the entry index, since walks and the box run in step. With
        // the empty entry, a walk without frames and a walk with frames, the result is 2; if none
        // has frames, entry 1 is taken.
        if (walkChoice->GetCount() > 1) walkChoice->Select(drawn == walks.end() ? 1 : int32_t(drawn - walks.begin()));
    }

    for (const char* mode : {"Vertical", "Horizontal", "TriangleInterpolation"})
        scalingChoice->Append(GetLanguageText(mode), nullptr);
    // The entry index is itself the stored mode: 0 vertical, 1 horizontal, 2 triangle
    // interpolation. Reordering the entries above would change what existing way systems mean.
    scalingChoice->OnSelectionChanged.push_back([this](int32_t index) { OnScalingChosen(index); });
    // The field edits the size of the object last given to SetObject, so ShowPoint and ForgetPoint
    // decide where a typed size goes.
    BindControl(sizeField, XmlId::PointSize);
}

// Detaches the panel from the tool, which would otherwise keep a pointer to a destroyed panel.
DlgWaypointsTool::~DlgWaypointsTool() {
    if (tool) tool->AttachPanel(nullptr);
}

TQelObjRef DlgWaypointsTool::ChoiceObject(const ComboBox& choice, int32_t index) const {
    // The box is recognised by its address, and a box that is neither the character nor the outfit
    // choice reads the walks. An index of -1 or past the end gives an empty reference.
    const std::vector<TQelObjRef>& objects = &choice == characterChoice ? characters
                                             : &choice == outfitChoice  ? outfits
                                                                        : walks;
    return index >= 0 && size_t(index) < objects.size() ? objects[size_t(index)] : TQelObjRef();
}

// Refills a box and its object list together, so that entry i always belongs to objects[i]. Empty
// references are left out of both: a list of A, empty, B gives the entries "EmptyLink", A, B.
void DlgWaypointsTool::FillChoice(ComboBox& choice, std::vector<TQelObjRef>& objects,
                                  const std::vector<TQelObjRef>& list) {
    choice.Clear();
    objects.assign(1, TQelObjRef());
    choice.Append(GetLanguageText("EmptyLink"), nullptr);
    for (const TQelObjRef& object : list) {
        if (object.IsEmpty()) continue;
        objects.push_back(object);
        choice.Append(object.GetName().ToStdString(), nullptr);
    }
    choice.SetSelection(0);
}

// Second stage of the cascade: the outfits come from the character behind the selected entry.
void DlgWaypointsTool::OnCharacterChosen() {
    std::vector<TQelObjRef> list;
    ChoiceObject(*characterChoice, characterChoice->GetSelection())
        .GetLinksSorted(XmlId::CharacterOutfits, list);
    FillChoice(*outfitChoice, outfits, list);
}

void DlgWaypointsTool::OnOutfitChosen() {
    std::vector<TQelObjRef> list;
    ChoiceObject(*outfitChoice, outfitChoice->GetSelection())
        .GetLinksSorted(XmlId::OutfitWalkAnimations, list);
    FillChoice(*walkChoice, walks, list);
}

void DlgWaypointsTool::OnScalingChosen(int32_t index) {
    // Without a way system or a selected entry there is nothing to write to.
    if (waySystem.IsEmpty() || index < 0) return;
    // An unchanged mode issues no command, so choosing the same entry again adds no edit.
    if (waySystem.GetInt(XmlId::WaySystemScaleInterpolation) != index)
        // A command, so that the change is undone and redone like every other edit.
        ExecuteCommandString(wxString::Format(u"setValue(VWaySystemScaleInterpolation,%d,'%s')", index,
                                              GetObjectIdText(waySystem)),
                             nullptr, 0, wxString());
    // Runs after the command, so that the tool works with the mode just stored.
    if (tool) tool->UpdateScaling();
}

void DlgWaypointsTool::Refresh() {
    if (tool) tool->UpdateScaling();
}

// A newly attached tool gets the walk already selected, as it missed the earlier selections. A
// null tool also unbinds the size field.
void DlgWaypointsTool::SetTool(TWaypointsTool* newTool) {
    tool = newTool;
    if (tool)
        tool->SetPreviewAnimation(ChoiceObject(*walkChoice, walkChoice->GetSelection()));
    else
        ForgetPoint();
}

void DlgWaypointsTool::ForgetPoint() {
    // The size field stays bound to the point it showed, which another scene's canvas no longer
    // shows: a size typed there went to that point.
    SetObject(TQelObjRef());
    // Comes after the unbinding, so that the reset to 100 cannot land in the point shown before.
    sizeField->SetValue(kInitialPointSize);
    positionLabel->SetText("(-,-)");
}

void DlgWaypointsTool::SetWaySystem(const TQelObjRef& newWaySystem) {
    // Compared before the assignment below: setting the same way system again keeps the shown
    // point and its binding.
    if (newWaySystem != waySystem) ForgetPoint();
    waySystem = newWaySystem;
    // A stored -3 selects entry 0, a stored 5 selects entry 1, and 0 to 2 select themselves; the
    // stored value is not corrected here.
    const int32_t mode = waySystem.IsEmpty() ? 0 : waySystem.GetInt(XmlId::WaySystemScaleInterpolation);
    // Negative modes count as vertical, those above 2 scale as horizontal does.
    scalingChoice->SetSelection(mode < 0 ? 0 : mode > 2 ? 1 : mode);
}

void DlgWaypointsTool::ShowPoint(const TQelObjRef& point, const wxPoint& position) {
    SetObject(point);
    positionLabel->SetText(wxString::Format(u"(%d,%d)", position.x, position.y).ToUtf8());
    // A longer position needs a wider cell than "(-,-)" had.
    Layout();
}

void DlgWaypointsTool::TakeWheel(Event* event) {
    sizeField->SetFocus();
    // The spinner steps by the wheel only under the pointer; the arrow keys step it anywhere.
    Event step(kEventKeyDown);
    // Any event type other than wheel up steps downwards, so the caller must pass on wheel events
    // only.
    step.key = event->type == kEventWheelUp ? kKeyUp : kKeyDown;
    sizeField->HandleEvent(&step);
}
