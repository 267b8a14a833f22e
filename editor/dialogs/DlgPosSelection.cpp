// The position selection dialog: its controls, the tools on its canvas (the scene's objects,
// the position marker and the way-system guide) and the two choices that rebind them.
#include "editor/dialogs/DlgPosSelection.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/EventLabelCtrl.h"
#include "editor/canvas/TTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "lua/ObjectPaths.h"

namespace {
// At a UI scale of exactly 1 the icon is a PNG. Any other scale, such as 1.5, takes the SVG of the
// same name, because a vector picture can be drawn at another size without blurring.
std::string PositionDialogIcon(const char* name) {
    return GetSkinIconDirectory() + name + (GetUiScale() != 1.0f ? ".svg" : ".png");
}

std::string ObjectLabel(const TQelObjRef& object) {
    return object.GetName().ToStdString();
}
} // namespace

DlgPosSelection::DlgPosSelection() : Dialog("") {
    SetTitle(GetLanguageText("PosSelectionTitle"));
    CreateControls();
}

DlgPosSelection::~DlgPosSelection() = default;

void DlgPosSelection::CreateControls() {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    // The canvas is created before the row above it, because both event labels are built on its
    // paint box. It joins the column only after that row, which puts it below the labels and the
    // zoom bar.
    canvas = new TToolBox;
    auto* viewRow = new AlignSizer;
    column->AddSizer(viewRow);
    viewRow->Add(cursorLabel = new EventLabelCtrl(canvas->GetPaintBox(), u"CursorPositionChanged"));
    auto* zoomBar = new Toolbar(0, "toolbar");
    // The step goes to ZoomStep unchanged: 1 for the zoom-in button, -1 for zoom-out and 0 for the
    // original size.
    const struct {
        const char* tooltip;
        const char* icon;
        int32_t step;
    } kZoomButtons[] = {{"ZoomInButton", "toolbar/zoomin", 1},
                        {"ZoomOriginalButton", "toolbar/zoomoriginal", 0},
                        {"ZoomOutButton", "toolbar/zoomout", -1}};
    for (const auto& button : kZoomButtons) {
        const int32_t id = zoomBar->AddButton(1, PositionDialogIcon(button.icon), "",
                                              GetLanguageText(button.tooltip), 0, false);
        // The callback runs long after this loop has ended, so it captures a copy of the step and
        // no reference into the local table.
        const int32_t step = button.step;
        zoomBar->GetButtonCallbacks(id).push_back([this, step] { canvas->ZoomStep(step); });
    }
    viewRow->Add(zoomBar);
    viewRow->Add(zoomLabel = new EventLabelCtrl(canvas->GetPaintBox(), u"ZoomChanged"));
    column->Add(canvas);

    auto* choiceRow = new AlignSizer;
    column->AddSizer(choiceRow);
    choiceRow->Add(sceneLabel = new Label(GetLanguageText("Scene")));
    choiceRow->Add(sceneChoice = new ComboBox);
    choiceRow->Add(waySystemLabel = new Label(GetLanguageText("WaySystem")));
    choiceRow->Add(waySystemChoice = new ComboBox);
    auto* buttons = new AlignSizer;
    choiceRow->AddSizer(buttons);
    auto* ok = new Button(GetLanguageText("OK"));
    // The argument of Close is the dialog's result: 1 for OK, 0 for Cancel. The picked point is
    // stored nowhere here; it stays in the position tool, where GetPosition reads it.
    ok->clickCallbacks.push_back([this] { Close(1); });
    buttons->Add(ok);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    cancel->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(cancel);

    // Entry i of the scene choice stands for scenes[i], so the vector and the entries must keep
    // the same order. Without a game both stay empty.
    if (TQuelvarineGame* game = GetEditorGame()) game->GetObjects(TableId::Scenes, scenes, true);
    for (const TQelObjRef& scene : scenes)
        sceneChoice->Append(ObjectLabel(scene));
    // A new scene changes the canvas and refills the way systems, while a new way system only
    // rebinds the guide tool.
    sceneChoice->OnSelectionChanged.push_back([this](int32_t) { OnSceneChanged(); });
    waySystemChoice->OnSelectionChanged.push_back([this](int32_t) { BindWaySystem(); });
    canvas->SetBackgroundField(XmlId::SceneSprite);
}

// The tools are added before the scene is shown, because UpdateWaySystems ends in BindWaySystem,
// which looks the guide up on the canvas by name. A tool that CreateTool can't deliver is left out
// and the rest of the setup goes on.
void DlgPosSelection::Init(int32_t selectMode, const TQelObjRef& scene, const TQelObjRef& object,
                           bool hideSceneChoice, bool hideWaySystemChoice, int32_t x, int32_t y) {
    mode = selectMode;
    if (TTool* objects = CreateTool(u"ObjectsTool", canvas)) {
        objects->name = u"ObjectsTool";
        objects->pinned = true;
        objects->Init(XmlId::SceneObjects, 0, u"GraphicsTool",
                      {"Active=false", "Condition=VObjectCondition", "ConditionNegate=VObjectConditionNegate",
                       "DefaultAnimation=VObjectAnimation", "Sprite=VObjectSprite",
                       "SpriteLabel=#SceneObjectSprite", "Animations=VObjectAnimations",
                       "ObjectCenter=VObjectCenter"});
        objects->SetFilter(TQelObjFilter(GetEditorGame(), "\\eScenes"));
        canvas->AddTool(objects, false, true);
    }
    positionToolName = u"SelectPosTool";
    if (TTool* position = CreateTool(positionToolName, canvas)) {
        position->name = positionToolName;
        // The start point is handed over as decimal text, so x = 120 becomes "120". GetPosition
        // reads the same two parameters back, so the key names must match there.
        position->SetParameter(u"x", wxString::Format(u"%d", x));
        position->SetParameter(u"y", wxString::Format(u"%d", y));
        // Any mode other than 0 and 1 leaves the tool's own selection setting untouched.
        if (mode == 0 || mode == 1)
            position->SetParameter(u"select", mode == 0 ? u"point" : u"horizontalLine");
        if (!object.IsEmpty()) position->SetParameter(u"objId", GetObjectIdText(object));
        canvas->AddTool(position, true, false);
    }
    // When the choice is hidden, waySystemToolName stays empty, and BindWaySystem takes that as
    // the sign that there is no guide.
    if (!hideWaySystemChoice) {
        waySystemToolName = u"PolygonTool";
        if (TTool* guide = CreateTool(waySystemToolName, canvas)) {
            guide->name = waySystemToolName;
            guide->tableId = TableId::WaySystems;
            guide->Init(-1, XmlId::WaySystemBorder, wxString(), {});
            guide->SetParameter(u"DrawDeselected", u"false");
            canvas->AddTool(guide, false, false);
        }
    }
    if (!scene.IsEmpty()) {
        for (size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i] == scene) sceneChoice->SetSelection(int32_t(i));
        // A scene that isn't among the entries can leave the selection negative. The given scene
        // is then shown itself, so the canvas doesn't depend on the list.
        const int32_t selected = sceneChoice->GetSelection();
        const TQelObjRef shown = selected >= 0 ? scenes[size_t(selected)] : scene;
        canvas->SetObject(shown);
        UpdateWaySystems(shown);
    }
    // Hiding affects only the controls. The scene bound above stays on the canvas, so an opener
    // can fix the scene and still let the user pick a point.
    sceneLabel->Show(!hideSceneChoice);
    sceneChoice->Show(!hideSceneChoice);
    waySystemLabel->Show(!hideWaySystemChoice);
    waySystemChoice->Show(!hideWaySystemChoice);
}

void DlgPosSelection::OnSceneChanged() {
    const int32_t selected = sceneChoice->GetSelection();
    // The index is checked before it is used on scenes, since a choice without a selection reports
    // a negative one.
    if (selected < 0 || size_t(selected) >= scenes.size()) return;
    canvas->SetObject(scenes[size_t(selected)]);
    UpdateWaySystems(scenes[size_t(selected)]);
}

// Refills the second choice from the scene's links and selects the first way system. An empty
// scene, or one without way systems, ends with selection -1, and the guide then gets an empty
// object.
void DlgPosSelection::UpdateWaySystems(const TQelObjRef& scene) {
    waySystems.clear();
    waySystemChoice->Clear();
    if (!scene.IsEmpty()) scene.GetLinks(XmlId::SceneWaySystems, 1, waySystems);
    for (const TQelObjRef& waySystem : waySystems)
        waySystemChoice->Append(ObjectLabel(waySystem));
    waySystemChoice->SetSelection(waySystems.empty() ? -1 : 0);
    // Called directly, so the guide follows the new list whether or not setting the selection runs
    // the choice's callbacks.
    BindWaySystem();
}

void DlgPosSelection::BindWaySystem() {
    TTool* guide = waySystemToolName.empty() ? nullptr : canvas->FindTool(waySystemToolName);
    if (!guide) return;
    const int32_t selected = waySystemChoice->GetSelection();
    // An empty reference replaces the previous way system, so the border of the last scene's way
    // system doesn't stay bound.
    guide->SetObject(selected >= 0 && size_t(selected) < waySystems.size() ? waySystems[size_t(selected)]
                                                                           : TQelObjRef(),
                     -1);
}

// Each requested coordinate is read on its own. If x holds "120" and y has no number, *x becomes
// 120, *y keeps its old value and the result is false. A caller must therefore check the result
// before using the pair.
bool DlgPosSelection::GetPosition(int32_t* x, int32_t* y) {
    TTool* position = canvas->FindTool(positionToolName);
    if (!position) return false;
    bool given = true;
    const struct {
        int32_t* target;
        const char16_t* key;
    } kCoordinates[] = {{x, u"x"}, {y, u"y"}};
    for (const auto& c : kCoordinates) {
        if (!c.target) continue;
        wxString text;
        int value = 0;
        if (position->GetParameter(c.key, text) && text.ToInt(value, 10))
            *c.target = value;
        else
            given = false;
    }
    return given;
}
