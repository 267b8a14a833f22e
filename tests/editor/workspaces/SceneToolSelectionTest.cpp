// The scenes canvas's tool choice as a state machine: sequences of tool buttons, way-systems
// tree nodes, curves and scene selections give the tools in the box (name, active, bound
// object, parameters) and the checked toggles; the objects tool stays pinned throughout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/workspaces/SceneToolSelection.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

using S = SceneToolSelection;

// Feeds a SceneToolSelection with the four kinds of input it reacts to and compares the tool box
// and toggles that result. A table of cases replays steps through Run, each case starting from a
// fresh selection over a box reduced to the pinned objects tool. The selection asks for the
// current scene through a callback that reads the fixture's scene field, so that field has to be
// set before the selection is told of a change. A second test calls the selection directly and
// checks the fields, parameters and bound objects the tools receive.
enum class Trigger { kButton, kNode, kCurve, kScene };

// One input to the selection. The trigger decides which members count: a curve or scene step
// ignores value, and a button step ignores object.
struct Step {
    Trigger trigger;
    int32_t value; // button (its new checked state follows the toolbar's toggle) or node kind
    char object;   // 'w' way system, 'a' action area, 'c' curve, 's' scene, '-' none
};

// A sequence of steps and the state expected after the last one; states in between are not
// checked. The sceneHasWays flag picks the scene that the letter 's' stands for in the steps.
struct ToolCase {
    const char* name;
    std::vector<Step> steps;
    bool sceneHasWays;
    // Tools after the pinned objects tool, "name:active" (a for active, i for inactive); the
    // tree's own tools keep the factory's empty name.
    std::vector<std::string> tools;
    const char* checked; // buttons 0 to 4
};

// Holds the box, the pinned objects tool and the selection under test. The way system belongs to
// the yard, while the action area and the curve belong to the hall, so the yard is the scene with
// ways and the hall the one without.
class SceneToolSelectionTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        yard = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        way = game.CreateObject(TableId::WaySystems, yard, XmlId::SceneWaySystems, false);
        area = game.CreateObject(TableId::ActionAreas, hall, XmlId::SceneActionAreas, false);
        curve = game.CreateObject(TableId::Curves, hall, XmlId::SceneCurves, false);
        box = Place(new TToolBox);
        objects = CreateTool(u"ObjectsTool", box);
        objects->name = u"ObjectsTool";
        objects->Init(XmlId::SceneObjects, 0, u"GraphicsTool", {});
        // Pinning has to precede the first Restart, which clears the box and relies on this tool
        // staying in it.
        objects->pinned = true;
        box->AddTool(objects, true, false);
        Restart(false);
    }
    void TearDown() override {
        // The selection was built on references to the box and the objects tool, so it goes before
        // the base fixture is taken down.
        selection.reset();
        ControlTest::TearDown();
    }
    // A new selection over the box with only the objects tool; 's' then means the yard (with a
    // way system) or the hall (without).
    void Restart(bool withWays) {
        box->RemoveTools(true, false);
        selection = std::make_unique<SceneToolSelection>(*box, *objects);
        // The scene is looked up at each call and not copied, so a later assignment to the field
        // is seen by the selection without rebuilding it.
        selection->selectedScene = [this] { return scene; };
        selection->showWindow = [this](const std::string& id) { shown.push_back(id); };
        sceneForS = withWays ? yard : hall;
        // No scene is selected at the start of a case; the case of an action area without a scene
        // depends on this and gets no way-system tools.
        scene = TQelObjRef();
        shown.clear();
    }
    TQelObjRef Object(char c) const {
        switch (c) {
        case 'w':
            return way;
        case 'a':
            return area;
        case 'c':
            return curve;
        case 's':
            return sceneForS;
        default:
            return TQelObjRef();
        }
    }
    void Run(const Step& step) {
        switch (step.trigger) {
        case Trigger::kButton:
            // The toolbar toggles the button before its callback runs.
            selection->ButtonClicked(step.value, !selection->IsChecked(step.value));
            break;
        case Trigger::kNode:
            selection->TreeSelectionChanged(step.value, Object(step.object));
            break;
        case Trigger::kCurve:
            selection->CurveSelected(Object(step.object));
            break;
        case Trigger::kScene:
            // The field is set first because SceneSelected takes no argument and asks for the
            // scene through the callback.
            scene = Object(step.object);
            selection->SceneSelected();
            break;
        }
    }
    // Lists the tools in box order, which is part of what the cases compare. A tool without a name
    // shows as ":a" or ":i" alone.
    std::vector<std::string> Tools() const {
        std::vector<std::string> names;
        for (TTool* tool : box->GetTools()) {
            if (tool == objects) continue;
            names.push_back(WxStringToUtf8(tool->name) + (tool->active ? ":a" : ":i"));
        }
        return names;
    }
    // One digit per button, in the order of their ids: "10000" means only object polygons is
    // checked, "00001" only placement.
    std::string Checked() const {
        std::string text;
        for (int32_t i = 0; i < 5; ++i)
            text += selection->IsChecked(i) ? '1' : '0';
        return text;
    }
    // Gives the first tool of that name, or null if the box has none. The tree's own tools share
    // an empty name and have to be found by position instead.
    TTool* Tool(const char* name) const {
        for (TTool* tool : box->GetTools())
            if (tool->name == Utf8ToWxString(name)) return tool;
        return nullptr;
    }

    TToolBox* box = nullptr;
    TTool* objects = nullptr;
    std::unique_ptr<SceneToolSelection> selection;
    TQelObjRef yard, sceneForS, scene, way, area, curve;
    std::vector<std::string> shown;
};

TEST_F(SceneToolSelectionTest, TriggerSequencesGiveTheirToolsAndToggles) {
    // Way points node, traced: selecting the yard and clicking object polygons gives PolygonTool
    // and "10000"; the node then replaces that tool with an inactive WayborderTool and an active
    // WaypointsTool and unchecks the button, giving "00000". A curve also replaces the tool but
    // leaves the button checked, hence CurveTool with "10000".
    const ToolCase cases[] = {
        {"object polygons", {{Trigger::kScene, 0, 's'}, {Trigger::kButton, S::kObjectPolygons, '-'}}, false,
         {"PolygonTool:a"}, "10000"},
        {"a second click unchecks",
         {{Trigger::kScene, 0, 's'}, {Trigger::kButton, S::kObjectPolygons, '-'}, {Trigger::kButton, S::kObjectPolygons, '-'}},
         false, {}, "00000"},
        {"savegame areas replace polygons",
         {{Trigger::kScene, 0, 's'}, {Trigger::kButton, S::kObjectPolygons, '-'}, {Trigger::kButton, S::kSavegameAreas, '-'}},
         false, {"RectangleTool:a"}, "00100"},
        {"snoop", {{Trigger::kScene, 0, 's'}, {Trigger::kButton, S::kSnoopAnimations, '-'}}, false, {"SnoopTool:a"},
         "00010"},
        {"graphics adds nothing", {{Trigger::kScene, 0, 's'}, {Trigger::kButton, S::kGraphics, '-'}}, false, {},
         "01000"},
        {"placement without way systems", {{Trigger::kScene, 0, 's'}, {Trigger::kButton, S::kPlacement, '-'}}, false,
         {"PositionsTool:a"}, "00001"},
        {"placement with a way system", {{Trigger::kScene, 0, 's'}, {Trigger::kButton, S::kPlacement, '-'}}, true,
         {"WayborderTool:i", "WaypointsTool:i", "PositionsTool:a"}, "00001"},
        {"placement is rebuilt on a scene selection",
         {{Trigger::kScene, 0, 's'}, {Trigger::kButton, S::kPlacement, '-'}, {Trigger::kScene, 0, 's'}}, true,
         {"WayborderTool:i", "WaypointsTool:i", "PositionsTool:a"}, "00001"},
        {"way points node", {{Trigger::kScene, 0, 's'}, {Trigger::kButton, S::kObjectPolygons, '-'}, {Trigger::kNode, S::kWayPoints, 'w'}},
         true, {"WayborderTool:i", "WaypointsTool:a"}, "00000"},
        {"way borders node", {{Trigger::kScene, 0, 's'}, {Trigger::kNode, S::kWayBorders, 'w'}}, true,
         {":i", ":a"}, "00000"},
        {"a way system node keeps the tools",
         {{Trigger::kScene, 0, 's'}, {Trigger::kButton, S::kSnoopAnimations, '-'}, {Trigger::kNode, S::kWaySystem, 'w'},
          {Trigger::kNode, S::kWaySystemsFolder, '-'}, {Trigger::kNode, -1, '-'}},
         true, {"SnoopTool:a"}, "00010"},
        {"an action area", {{Trigger::kScene, 0, 's'}, {Trigger::kNode, S::kActionArea, 'a'}}, true,
         {"WayborderTool:i", "WaypointsTool:i", "PolygonTool:i", ":a"}, "00000"},
        {"an action area without a scene", {{Trigger::kNode, S::kActionArea, 'a'}}, true,
         {"PolygonTool:i", ":a"}, "00000"},
        {"a curve keeps the checked button",
         {{Trigger::kScene, 0, 's'}, {Trigger::kButton, S::kObjectPolygons, '-'}, {Trigger::kCurve, 0, 'c'}}, false,
         {"CurveTool:a"}, "10000"},
        {"no curve changes nothing",
         {{Trigger::kScene, 0, 's'}, {Trigger::kButton, S::kObjectPolygons, '-'}, {Trigger::kCurve, 0, '-'}}, false,
         {"PolygonTool:a"}, "10000"},
        {"a scene selection drops tree tools",
         {{Trigger::kScene, 0, 's'}, {Trigger::kNode, S::kWayBorders, 'w'}, {Trigger::kScene, 0, 's'}}, true, {},
         "00000"},
        {"a scene selection keeps a checked tool",
         {{Trigger::kScene, 0, 's'}, {Trigger::kButton, S::kSavegameAreas, '-'}, {Trigger::kScene, 0, 's'}}, false,
         {"RectangleTool:a"}, "00100"},
    };
    for (const ToolCase& c : cases) {
        Restart(c.sceneHasWays);
        for (const Step& step : c.steps)
            Run(step);
        EXPECT_EQ(Tools(), c.tools) << c.name;
        EXPECT_EQ(Checked(), c.checked) << c.name;
        // Calling front() on an empty vector is undefined, so an empty box has to end the test
        // here.
        ASSERT_FALSE(box->GetTools().empty());
        EXPECT_EQ(box->GetTools().front(), objects) << c.name;
        EXPECT_TRUE(objects->pinned) << c.name;
    }
}

TEST_F(SceneToolSelectionTest, ToolsGetTheirFieldsParametersAndObjects) {
    // The field is set without calling SceneSelected: a button click asks for the scene itself,
    // and the yard's way system makes it add the two way tools.
    scene = yard;
    selection->ButtonClicked(S::kPlacement, true);
    TTool* positions = Tool("PositionsTool");
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(positions->linksFieldId, XmlId::SceneObjects);
    EXPECT_EQ(positions->parameters,
              (std::vector<std::string>{"PositionField=VObjectPosition", "DirectionField=VObjectDirection"}));
    EXPECT_EQ(Tool("WayborderTool")->boundObject, way);
    EXPECT_EQ(Tool("WayborderTool")->editFieldId, XmlId::WaySystemBorder);
    EXPECT_EQ(Tool("WayborderTool")->tableId, TableId::WaySystems);
    EXPECT_EQ(Tool("WaypointsTool")->boundObject, way);
    EXPECT_FALSE(objects->active);

    // This click replaces the placement tools, so pointers fetched before it, such as positions,
    // are not used again and tools are looked up anew.
    selection->ButtonClicked(S::kSnoopAnimations, true);
    EXPECT_EQ(Tool("SnoopTool")->parameters,
              (std::vector<std::string>{"SnoopAnimationPosField=VObjectSnoopAnimationPos"}));
    EXPECT_EQ(Tool("SnoopTool")->editFieldId, XmlId::ObjectSnoopAnimation);

    selection->TreeSelectionChanged(S::kActionArea, area);
    const std::vector<TTool*>& tools = box->GetTools();
    // The area's tools are the last two in the box: the outlines of all areas come first, then the
    // unnamed tool that edits the chosen area.
    TTool* outlines = tools[tools.size() - 2];
    TTool* polygon = tools.back();
    EXPECT_EQ(outlines->parameters, (std::vector<std::string>{"DrawOnlyArea=true"}));
    EXPECT_EQ(outlines->linksFieldId, XmlId::SceneActionAreas);
    EXPECT_EQ(polygon->tableId, TableId::ActionAreas);
    EXPECT_EQ(polygon->boundObject, area);
    // Comparing the whole list also proves that the placement and snoop clicks asked for no
    // window.
    EXPECT_EQ(shown, std::vector<std::string>{"action_area"});

    selection->TreeSelectionChanged(S::kWayPoints, way);
    EXPECT_EQ(shown, (std::vector<std::string>{"action_area", "waypoints_tool"}));

    // Graphics adds no tool of its own; it activates the pinned objects tool and shows the
    // section, and the next button reverses both.
    selection->ButtonClicked(S::kGraphics, true);
    EXPECT_TRUE(objects->active);
    EXPECT_TRUE(selection->IsGraphicsSectionShown());
    selection->ButtonClicked(S::kObjectPolygons, true);
    EXPECT_FALSE(objects->active);
    EXPECT_FALSE(selection->IsGraphicsSectionShown());
}

} // namespace
