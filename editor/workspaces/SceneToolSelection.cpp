/*
 * Swaps the canvas tools when a toggle, tree node, curve or scene is chosen. A toggle or tree node
 * resets the toggles and the objects tool, removes the tools of the earlier choice, adds those of
 * the new one from the constant tool rows and calls Changed(), so that the toolbar can copy the
 * state. The checked array and graphicsSection hold that state; SceneSelected() and ObjectsShown()
 * read the array to decide whether to run ButtonClicked() again. The pinned objects tool is
 * switched by its flags instead of being added and removed.
 */
#include "editor/workspaces/SceneToolSelection.h"

#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/canvas/TWaypointsTool.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"

namespace {

// One row of the tool table: how a chosen tool is made.
struct ToolSpec {
    const char16_t* toolClass;
    const char16_t* name; // null: the name the factory gives
    // -1 in the rows whose tool edits a field of the one object it is bound to by SetObject().
    int32_t listField;
    int32_t itemField;
    const char16_t* initName;
    std::vector<std::string> parameters;
    const char* filter; // null: none
    // -1 leaves the tool's tableId as the factory set it.
    int32_t acceptedTable = -1;
};

const ToolSpec kObjectPolygonsTool{u"ObjectsTool", u"PolygonTool", XmlId::SceneObjects, XmlId::ObjectPolygon,
                               u"PolygonTool", {}, "\\eScenes"};
const ToolSpec kSavegameAreasTool{u"RectangleTool", u"RectangleTool", 0, XmlId::SceneSavegameAreas, u"", {}, "\\eScenes"};
const ToolSpec kSnoopAnimationsTool{u"ObjectsTool", u"SnoopTool", XmlId::SceneObjects, XmlId::ObjectSnoopAnimation,
                                u"SnoopAnimationsTool", {"SnoopAnimationPosField=VObjectSnoopAnimationPos"},
                                "\\eScenes"};
const ToolSpec kWayBorderTool{u"PolygonTool", u"WayborderTool", -1, XmlId::WaySystemBorder, u"", {}, nullptr,
                          TableId::WaySystems};
const ToolSpec kWayPointsTool{u"WaypointsTool", u"WaypointsTool", -1, XmlId::WaySystemPoints, u"", {}, nullptr};
const ToolSpec kPositionsTool{u"ObjectsTool", u"PositionsTool", XmlId::SceneObjects, -1, u"PositionsTool",
                          {"PositionField=VObjectPosition", "DirectionField=VObjectDirection"}, "\\eScenes"};
// The same fields as the two way tools above, but with the factory's names. These rows serve the
// borders node, where the border tool is the active one and the points are inactive.
const ToolSpec kBorderNodePointsTool{u"WaypointsTool", nullptr, -1, XmlId::WaySystemPoints, u"", {}, nullptr};
const ToolSpec kBorderNodeBorderTool{u"PolygonTool", nullptr, -1, XmlId::WaySystemBorder, u"", {}, nullptr,
                                 TableId::WaySystems};
const ToolSpec kAreaOutlinesTool{u"ObjectsTool", u"PolygonTool", XmlId::SceneActionAreas, XmlId::ActionAreaPolygon,
                             u"PolygonTool", {"DrawOnlyArea=true"}, "\\eScenes"};
const ToolSpec kAreaPolygonTool{u"PolygonTool", nullptr, -1, XmlId::ActionAreaPolygon, u"", {}, nullptr,
                            TableId::ActionAreas};
const ToolSpec kCurveTool{u"CurveTool", u"CurveTool", XmlId::CurvePoints, XmlId::CurveType, u"CurveTool", {},
                      "\\eCurves"};

// Made, named, filtered and initialised, then added; bound to the object when one is given.
TTool* SceneToolSelectionAddTool(TToolBox& box, const ToolSpec& spec, bool active, bool removeUnpinned,
                                 const TQelObjRef* bindTo = nullptr) {
    // When the factory makes no tool, the box stays as it was and the caller gets null.
    TTool* tool = CreateTool(spec.toolClass, &box);
    if (!tool) return nullptr;
    if (spec.name) tool->name = spec.name;
    if (spec.acceptedTable >= 0) tool->tableId = spec.acceptedTable;
    if (spec.filter) tool->SetFilter(TQelObjFilter(GetEditorGame(), spec.filter));
    // Name, table and filter are set before Init() and AddTool(); the object is bound last, once
    // the tool is in the box.
    tool->Init(spec.listField, spec.itemField, spec.initName, spec.parameters);
    box.AddTool(tool, active, removeUnpinned);
    if (bindTo) tool->SetObject(*bindTo, -1);
    return tool;
}

} // namespace

SceneToolSelection::SceneToolSelection(TToolBox& box, TTool& objectsTool) : box(box), objectsTool(objectsTool) {
    objectsTool.pinned = true;
}

void SceneToolSelection::ResetObjectsTool() {
    // Both flags stay off until the graphics case of ButtonClicked() turns them on again.
    objectsTool.active = false;
    objectsTool.enabled = false;
}

// With -1 no index matches, so all toggles are cleared.
void SceneToolSelection::UncheckAllBut(int32_t keep) {
    for (size_t i = 0; i < checked.size(); ++i)
        if (int32_t(i) != keep) checked[i] = false;
}

void SceneToolSelection::RemoveChosenTools() {
    box.RemoveTools(true, false);
}

void SceneToolSelection::Changed() {
    if (toolbarChanged) toolbarChanged();
}

TQelObjRef SceneToolSelection::FirstWaySystem(const TQelObjRef& scene) const {
    if (scene.IsEmpty()) return TQelObjRef();
    std::vector<TQelObjRef> ways;
    if (!scene.GetLinksSorted(XmlId::SceneWaySystems, ways) || ways.empty()) return TQelObjRef();
    return ways.front();
}

void SceneToolSelection::AddWaySystemTools(const TQelObjRef& scene) {
    const TQelObjRef way = FirstWaySystem(scene);
    if (way.IsEmpty()) return;
    // Neither call removes unpinned tools, so both stay side by side; the callers add their own
    // active tool after them.
    SceneToolSelectionAddTool(box, kWayBorderTool, false, false, &way);
    SceneToolSelectionAddTool(box, kWayPointsTool, false, false, &way);
}

void SceneToolSelection::ButtonClicked(int32_t button, bool nowChecked) {
    // The union button, number 5, lies outside the array and is ignored here, as is a negative
    // number.
    if (button < 0 || button >= int32_t(checked.size())) return;
    checked[size_t(button)] = nowChecked;
    graphicsSection = button == kGraphics && nowChecked;
    ResetObjectsTool();
    // The clicked button keeps the state stored above. Unchecking graphics, for example, leaves
    // all five toggles off and the objects tool disabled.
    UncheckAllBut(button);
    RemoveChosenTools();
    if (nowChecked) {
        switch (button) {
        case kObjectPolygons:
            SceneToolSelectionAddTool(box, kObjectPolygonsTool, true, true);
            break;
        case kSavegameAreas:
            SceneToolSelectionAddTool(box, kSavegameAreasTool, true, true);
            break;
        case kSnoopAnimations:
            SceneToolSelectionAddTool(box, kSnoopAnimationsTool, true, true);
            break;
        case kGraphics:
            objectsTool.active = objectsTool.enabled = true;
            break;
        case kPlacement:
            if (selectedScene) AddWaySystemTools(selectedScene());
            // Unpinned tools are kept here, unlike in the cases that add a single tool, or the
            // way-system tools added just before would go again.
            SceneToolSelectionAddTool(box, kPositionsTool, true, false);
            break;
        }
    }
    Changed();
}

void SceneToolSelection::TreeSelectionChanged(int32_t kind, const TQelObjRef& item) {
    // A cleared tree selection keeps the present tools.
    if (kind < 0) return;
    const bool area = !item.IsEmpty() && item.GetId().table == TableId::ActionAreas;
    // Folders and the way-system node itself bring no tool, so the earlier choice stays. An action
    // area is told by its object's table, not by its node kind.
    if (kind != kWayPoints && kind != kWayBorders && !area) return;
    UncheckAllBut(-1);
    graphicsSection = false;
    ResetObjectsTool();
    RemoveChosenTools();
    if (kind == kWayPoints) {
        SceneToolSelectionAddTool(box, kWayBorderTool, false, false, &item);
        auto* points =
            dynamic_cast<TWaypointsTool*>(SceneToolSelectionAddTool(box, kWayPointsTool, true, false, &item));
        // A tool that could not be made gives null through the cast as well, so the panel is
        // attached just to a real waypoints tool.
        if (points && waypointsPanel) points->AttachPanel(waypointsPanel);
        if (showWindow) showWindow("waypoints_tool");
    } else if (kind == kWayBorders) {
        SceneToolSelectionAddTool(box, kBorderNodePointsTool, false, false, &item);
        SceneToolSelectionAddTool(box, kBorderNodeBorderTool, true, false, &item);
    } else {
        const TQelObjRef scene = selectedScene ? selectedScene() : TQelObjRef();
        // The way system and the outlines of the scene's areas come in as inactive tools; the
        // polygon of the selected area, added last, is the active one.
        AddWaySystemTools(scene);
        SceneToolSelectionAddTool(box, kAreaOutlinesTool, false, false, &scene);
        SceneToolSelectionAddTool(box, kAreaPolygonTool, true, false, &item);
        if (showWindow) showWindow("action_area");
    }
    Changed();
}

void SceneToolSelection::CurveSelected(const TQelObjRef& curve) {
    if (curve.IsEmpty()) return;
    // Replaces the unpinned tools but leaves the toggles and the graphics section as they are, so
    // Changed() is not called.
    SceneToolSelectionAddTool(box, kCurveTool, true, true);
}

void SceneToolSelection::SceneSelected() {
    // The placement tools are bound to the first way system of one scene, so they are made anew
    // for the scene now selected.
    if (checked[kPlacement]) {
        ButtonClicked(kPlacement, true);
        return;
    }
    // The tools of these four toggles are not bound to an object and can stay. With no toggle on,
    // the tools in the box may belong to a node of the scene just left, so they are removed below.
    for (int32_t button : {kObjectPolygons, kGraphics, kSavegameAreas, kSnoopAnimations})
        if (checked[size_t(button)]) return;
    ResetObjectsTool();
    RemoveChosenTools();
    Changed();
}

void SceneToolSelection::ObjectsShown() {
    for (const bool on : checked)
        if (on) return;
    // Acts as a click on the graphics button: it removes the tree node's tools, enables the
    // objects tool and updates the toolbar.
    ButtonClicked(kGraphics, true);
}
