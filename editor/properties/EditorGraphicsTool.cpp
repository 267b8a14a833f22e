/*
 * Builds the widgets in a grid and turns their changes into calls through the tool pointer, which
 * ToolLinked sets to an adapter around the linked canvas tool. Callbacks look that pointer up when
 * they fire, so the widgets can exist before a tool is linked and outlive an unlink. Captions
 * update even with no tool. Several widgets set here are inherited members rather than fields of
 * this class. On destruction the page detaches itself from the tool that still points to it.
 */
#include "editor/properties/EditorGraphicsTool.h"

#include "editor/canvas/LanguageFormat.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/controls/ControlIcons.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/GraphicsToolSteering.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/CheckListBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/Spinner.h"

namespace {

constexpr int32_t kPositionLimit = 30000;
constexpr int32_t kTestValueLimit = 99999;

// Pictures of the skin's icon folder.
const char* const kSpriteButtons[3][2] = {
    {"scene_preview/preview_sprites_all", "GraphToolSpritesAll"},
    {"scene_preview/preview_sprites_std", "GraphToolSpritesStd"},
    {"scene_preview/preview_sprites_none", "GraphToolSpritesNone"}};
// The row index is the mode number handed to SetConditionMode: 0 true, 1 initial, 2 false.
// Reordering the rows changes what each button sends.
const char* const kConditionButtons[3][2] = {
    {"scene_preview/preview_conditions_true", "GraphToolConditionsTrue"},
    {"scene_preview/preview_conditions_initial", "GraphToolConditionsInitial"},
    {"scene_preview/preview_conditions_false", "GraphToolConditionsFalse"}};
// The lists' panes: this wide, and this many pixels of rows.
constexpr float kListWidth = 200, kListHeight = 150;


// Both opacity captions use this, so a value of 40 reads the same beside either spinner.
std::string VisibilityText(int32_t value) {
    return FormatLanguageInts("GraphToolVisibility%d", {value});
}

AlignSizer* Group(GridSizer& grid, int32_t row, int32_t column) {
    auto* group = new AlignSizer;
    grid.AddSizer(group, row, column, kPageCellFlags);
    return group;
}

// Returns the list and not its pane, because the callers attach their callbacks to the list. The
// pane always lands in grid row 2.
CheckListBox* ScrolledList(GridSizer& grid, int32_t column) {
    auto* list = new CheckListBox;
    auto* pane = new ScrollPane(list);
    pane->SetPreferredSize(kListWidth, kListHeight);
    grid.AddCell(pane, 2, column, kPageCellFlags);
    return list;
}

} // namespace

// positionSizer may be null. The X and Y spinners are created before that is checked, so both
// fields are valid either way.
EditorGraphicsTool::EditorGraphicsTool(AlignSizer* positionSizer) {
    auto* grid = new GridSizer;
    SetSizer(grid);

    AlignSizer* visibility = Group(*grid, 0, 0);
    visibility->Add(visibilityCaption = MakePageLabel("GraphToolVisibility"));
    visibility->Add(itemVisibility = new Spinner(0, 100, 100));
    itemVisibility->SetEnabled(false);
    visibility->Add(itemVisibilityValue = MakePageLabel("GraphToolVisibilityInit"));
    // The caption changes before the tool check, so it follows the spinner with no tool linked
    // too.
    itemVisibility->valueCallbacks.push_back([this](int32_t value) {
        itemVisibilityValue->SetText(VisibilityText(value));
        if (tool) tool->SetItemVisibility(value);
    });

    AlignSizer* all = Group(*grid, 0, 1);
    // Read once, so the spinner and its caption start from the same value.
    const int32_t shared = TGraphicsTool::GetGlobalOpacity();
    all->Add(visibilityAllCaption = MakePageLabel("GraphToolVisibilityAll"));
    all->Add(allVisibility = new Spinner(0, 100, shared));
    all->Add(allVisibilityValue = new Label(VisibilityText(shared)));
    allVisibility->valueCallbacks.push_back([this](int32_t value) {
        allVisibilityValue->SetText(VisibilityText(value));
        // The opacity is static and shared, yet it is written only while a tool is set; an
        // unlinked page leaves it alone.
        if (tool) TGraphicsTool::SetGlobalOpacity(value);
    });

    AlignSizer* sprites = Group(*grid, 1, 0);
    sprites->Add(elementsCaption = MakePageLabel("GraphToolSpritesLabel"));
    sprites->Add(spriteModes = ModeBar(kSpriteButtons, true));

    AlignSizer* modes = Group(*grid, 1, 1);
    modes->Add(conditionsCaption = MakePageLabel("GraphToolConditions"));
    modes->Add(conditionModes = ModeBar(kConditionButtons, false));
    // A second pointer to the same toolbar, not a second bar.
    conditionButtons = conditionModes;
    // The spinner sits inside the condition toolbar and starts hidden. It gets no callback here.
    conditionModes->AddComponent(testValue = new Spinner(-kTestValueLimit, kTestValueLimit, 0), 0, -1);
    testValue->Show(false);

    elements = ScrolledList(*grid, 0);
    // The row comes from the list's selection, not from the callback's argument; a negative
    // selection means no row and sends nothing. With row 2 selected and checked, the tool gets
    // SetElementVisible(2, true).
    elements->checkCallbacks.push_back([this](int64_t) {
        const int64_t row = elements->GetSelection();
        if (tool && row >= 0) tool->SetElementVisible(int32_t(row), elements->IsChecked(uint64_t(row)));
    });
    elements->selectionCallbacks.push_back([this](int32_t) {
        const int64_t row = elements->GetSelection();
        if (tool && row >= 0) tool->PickElement(int32_t(row));
    });
    conditions = ScrolledList(*grid, 1);
    conditions->checkCallbacks.push_back([this](int64_t) {
        const int64_t row = conditions->GetSelection();
        if (tool && row >= 0) tool->SetConditionState(int32_t(row), conditions->IsChecked(uint64_t(row)));
    });

    x = new Spinner(-kPositionLimit, kPositionLimit, -1);
    y = new Spinner(-kPositionLimit, kPositionLimit, -1);
    for (Spinner* spinner : {x, y})
        spinner->valueCallbacks.push_back([this](int32_t) {
            // Either spinner sends both coordinates: changing X from 10 to 11 while Y is 20 sends
            // (11, 20).
            if (tool) tool->SetElementPosition(wxPoint(x->GetValue(), y->GetValue()));
        });
    if (positionSizer) {
        positionSizer->Add(MakePageLabel("GraphToolPosition"));
        positionSizer->Add(new Label("X"));
        positionSizer->Add(x);
        positionSizer->Add(new Label("Y"));
        positionSizer->Add(y);
    } else {
        // Without a creator's row the spinners still belong to the page.
        AlignSizer* position = Group(*grid, 3, 0);
        position->Add(x);
        position->Add(y);
    }
}

// Detaches only if the tool's panel is still this page; a panel attached since then stays in
// place.
EditorGraphicsTool::~EditorGraphicsTool() {
    // The tool stops filling these widgets.
    if (TGraphicsTool* linked = GetLinkedTool(); linked && linked->GetPanel() == this) linked->AttachPanel(nullptr);
}

// Assigning the new adapter destroys the previous one, so tool must be refreshed right after it or
// it would dangle. A null link clears both, and a tool given through SetTool is replaced as well.
void EditorGraphicsTool::ToolLinked(TGraphicsTool* linked) {
    linkedSteering = linked ? std::make_unique<TGraphicsToolSteering>(*linked) : nullptr;
    tool = linkedSteering.get();
}

// buttons must hold three rows of icon and tip key. spriteModes decides, for the whole bar, which
// of the two setters a click reaches.
Toolbar* EditorGraphicsTool::ModeBar(const char* const (*buttons)[2], bool spriteModes) {
    auto* bar = new Toolbar(0, "");
    for (int32_t mode = 0; mode < 3; ++mode) {
        const std::string tip = GetLanguageText(buttons[mode][1]);
        const int32_t id = bar->AddButton(Toolbar::kRadio, ControlIconPath(buttons[mode][0]), "", tip, 0, false);
        // mode is captured by value, so each button keeps its own number after the loop ends.
        bar->GetButtonCallbacks(id).push_back([this, spriteModes, mode] {
            if (!tool) return;
            if (spriteModes)
                tool->SetSpriteMode(mode);
            else
                tool->SetConditionMode(mode);
        });
    }
    return bar;
}
