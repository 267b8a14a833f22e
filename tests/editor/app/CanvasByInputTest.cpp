// The scene canvas and the frame editor's canvas worked as an author works them, by pointer
// and keys alone in the editor's main window with its own main loop: the demo's key in the
// hall shows its hover and selection frames, moves with a drag and with the arrow keys, one
// undo step each, and Ctrl+Z takes every move back; a new object's picture is placed by
// dragging it; a walkable area, a way system's two connected points and an object's polygon
// are drawn on a new way system and object; a tab switch puts the way points tool away and a
// click beside the scene adds no point; a button dragged on the interface canvas takes
// both its sprites along; and a press on a canvas, released anywhere, leaves the window's
// clicks to the window.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "editor/actions/TimelineCtrl.h"
#include "editor/app/EditorMainLoop.h"
#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/canvas/TToolBox.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/dialogs/DlgWaypointsTool.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/EditorObjectProperties.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "editor/workspaces/CharactersWorkspace.h"
#include "editor/workspaces/InterfacesWorkspace.h"
#include "editor/workspaces/SceneToolSelection.h"
#include "editor/workspaces/ScenesWorkspace.h"
#include "editor/workspaces/WorkspaceLists.h"
#include "files/TSprite.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ModalLoop.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/editor/CanvasInputSteps.h"
#include "tests/editor/app/SceneCanvasFixture.h"

namespace {

// The components of that kind below a component, depth first.
template <class Kind> std::vector<Kind*> FindAll(Component& from) {
    std::vector<Kind*> found;
    if (auto* kind = dynamic_cast<Kind*>(&from)) found.push_back(kind);
    if (auto* container = dynamic_cast<Container*>(&from))
        for (Component* child : container->GetChildren()) {
            std::vector<Kind*> below = FindAll<Kind>(*child);
            found.insert(found.end(), below.begin(), below.end());
        }
    return found;
}

class CanvasByInput : public SceneCanvasFixture {
protected:
    void SetUp() override { StartOnTheDemo(); }
    void TearDown() override { StopTheDemo(); }

    ScenesWorkspace* OpenHall() { return OpenScene(u"Hall", hall); }
    // A canvas rectangle on the window.
    static TRect OnWindow(TToolBox& box, TRect r) {
        const wxPoint topLeft = EditorInput::OnCanvas(box, {float(r.x), float(r.y)});
        const wxPoint bottomRight = EditorInput::OnCanvas(box, {float(r.x + r.width), float(r.y + r.height)});
        return TRect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    }
    // The band one pixel either side of the rectangle's top edge, short of the corners.
    static TRect TopEdge(TRect r) { return TRect(r.x + 3, r.y - 1, r.width - 6, 3); }
    static TRect Inner(TRect r) { return TRect(r.x + 3, r.y + 3, r.width - 6, r.height - 6); }
    static wxPoint SpritePosition(const TQelObjRef& object) {
        return object.GetLink(XmlId::ObjectSprite).GetSprite(XmlId::SpriteSprite).GetPosition();
    }
    static int32_t Step() { return GetCommandQueue()->GetCurrentIndex(); }
    // The offset the box reads between two canvas points.
    static wxPoint Moved(TToolBox& box, FloatPoint from, FloatPoint to) {
        const TPointList read = AsRead(box, {from, to});
        return read[1] - read[0];
    }
    TQelObjRef hall;
};

TEST_F(CanvasByInput, TheKeyShowsItsFramesMovesByDragAndArrowKeysAndControlZTakesEachMoveBack) {
    ScenesWorkspace* view = OpenHall();
    ASSERT_TRUE(view);
    // The canvas opens with the graphics tool chosen: its objects can be picked.
    EXPECT_TRUE(view->toolbar->IsButtonChecked(SceneToolSelection::kGraphics));
    TQelObjRef key;
    ASSERT_TRUE(hall.FindLinkedObjectByName(u"Key on the floor", XmlId::SceneObjects, key));
    TToolBox& canvas = *view->canvas;
    const TRect picture = PictureOf(*view, key);
    ASSERT_GT(picture.width, 10);
    const FloatPoint grip = Centre(picture);
    const wxPoint walkTo = key.GetPoint(XmlId::ObjectPosition);

    // With the graphics tool's tab closed and then open, the pointer over the key shows the
    // hover frame in the active colours, where the other objects' frames are grey.
    for (bool tabOpen : {false, true}) {
        if (tabOpen) {
            ASSERT_TRUE(input->ClickDockTab(*view, "editor_preview"));
        }
        input->Move(EditorInput::OnCanvas(canvas, {grip.x, float(picture.y + picture.height + 40)}));
        const WindowShot away = Shot();
        input->Move(EditorInput::OnCanvas(canvas, grip));
        const WindowShot over = Shot();
        const TRect edge = TopEdge(OnWindow(canvas, picture));
        EXPECT_EQ(away.WhitePixels(edge), 0) << "tab open: " << tabOpen;
        EXPECT_GT(over.WhitePixels(edge), edge.width / 4) << "tab open: " << tabOpen;
    }

    // A click selects it: the objects list and the page follow, and the frame stays when the
    // pointer leaves it.
    input->SelectByClick(canvas, grip);
    ASSERT_TRUE(TurnsUntil([&] { return view->objects->GetCurrentRow() == view->objects->FindRow(key.GetId()); }));
    EXPECT_EQ(view->objectPage->GetObject(), key);
    input->Move(EditorInput::OnCanvas(canvas, {grip.x, float(picture.y + picture.height + 40)}));
    const WindowShot selected = Shot();
    EXPECT_GT(selected.WhitePixels(TopEdge(OnWindow(canvas, picture))), picture.width / 4);

    // A drag moves the picture, not the walk-to point, as one undo step.
    // As just saved: the title's mark comes with the move and goes with its undo.
    GetEditorGame()->SetModified(false);
    const auto marked = [&] {
        input->Turns(2);
        return frame->GetTitleText().find('*') != std::string::npos;
    };
    const wxPoint before = SpritePosition(key);
    const int32_t stepBefore = Step();
    const FloatPoint target{grip.x - 50, grip.y + 25};
    const wxPoint d = Moved(canvas, grip, target);
    input->Drag(canvas, grip, target);
    ASSERT_TRUE(TurnsUntil([&] { return SpritePosition(key) == before + d; })) << SpritePosition(key).x;
    EXPECT_EQ(key.GetPoint(XmlId::ObjectPosition), walkTo);
    EXPECT_GT(Step(), stepBefore);
    input->Move(EditorInput::OnCanvas(canvas, {target.x, target.y + 60}));
    const WindowShot dragged = Shot();
    const TRect oldPlace = Inner(OnWindow(canvas, picture));
    const TRect newPlace = Inner(OnWindow(canvas, PictureOf(*view, key)));
    EXPECT_LT(selected.Difference(oldPlace, dragged, {newPlace.x, newPlace.y}), 12.0) << "the key is not drawn there";
    EXPECT_GT(selected.Difference(oldPlace, dragged), 12.0) << "the key is still drawn here";
    EXPECT_TRUE(marked());
    input->Undo();
    ASSERT_TRUE(TurnsUntil([&] { return SpritePosition(key) == before; }));
    EXPECT_EQ(Step(), stepBefore);
    EXPECT_FALSE(marked()) << frame->GetTitleText();
    EditorRedo();
    EXPECT_TRUE(marked());
    EditorUndo();
    EXPECT_FALSE(marked());
    input->Turns(3);
    EXPECT_LT(selected.Difference(oldPlace, Shot()), 12.0) << "the key is not back";

    // The arrow keys move it by a pixel each, one step each.
    input->SelectByClick(canvas, {grip.x + 3, grip.y});
    for (SDL_Keycode arrow : {SDLK_RIGHT, SDLK_RIGHT, SDLK_DOWN})
        input->Tap(arrow);
    ASSERT_TRUE(TurnsUntil([&] { return SpritePosition(key) == before + wxPoint(2, 1); })) << SpritePosition(key).x;
    for (const wxPoint& back : {before + wxPoint(2, 0), before + wxPoint(1, 0), before}) {
        input->Undo();
        ASSERT_TRUE(TurnsUntil([&] { return SpritePosition(key) == back; })) << back.x << "," << back.y;
    }
    EXPECT_EQ(Step(), stepBefore);
    EXPECT_FALSE(marked());

    // A write beside the commands keeps the mark through a move and its undo.
    key.SetName(TUtf8String("Key on the mat"));
    input->Tap(SDLK_RIGHT);
    input->Undo();
    ASSERT_TRUE(TurnsUntil([&] { return SpritePosition(key) == before; }));
    EXPECT_TRUE(marked());
}

// A new object made by the objects list's add button gets its picture through the page's file
// chooser; the picture starts at the top left of the canvas and is placed on the floor by a
// drag, which leaves the page's position, the walk-to point, alone; Ctrl+Z takes the move
// back. With the polygon button its polygon is drawn around it by clicks.
TEST_F(CanvasByInput, ANewObjectsPictureIsPlacedByDraggingItAndItsPolygonDrawnAroundIt) {
    ScenesWorkspace* view = OpenHall();
    ASSERT_TRUE(view);
    TToolBox& canvas = *view->canvas;
    const TQelObjRef crate = AddThroughList(*view->objects, hall, XmlId::SceneObjects);
    ASSERT_TRUE(crate.IsSet());
    ASSERT_TRUE(TurnsUntil([&] { return view->objectPage->GetObject() == crate; }));
    InstallModalFramePainter(*graphics);
    input->ChooseFile(*view->objectPage->GetSprite()->GetBrowseButton(), folder.Os("demo/pictures/crate.png"));
    ASSERT_TRUE(TurnsUntil([&] { return PictureOf(*view, crate).width > 0; }));
    SetModalFrame(nullptr);
    input->Turns(3);
    const TRect start = PictureOf(*view, crate);
    EXPECT_EQ(wxPoint(start.x, start.y), SpritePosition(crate));
    const wxPoint walkTo = crate.GetPoint(XmlId::ObjectPosition);
    input->Move(EditorInput::OnCanvas(canvas, {150, 330}));
    const WindowShot chosen = Shot();

    const FloatPoint grip = Centre(start), target{90, 250};
    const wxPoint d = Moved(canvas, grip, target);
    const int32_t stepBefore = Step();
    input->Drag(canvas, grip, target);
    ASSERT_TRUE(TurnsUntil([&] { return SpritePosition(crate) == wxPoint(start.x, start.y) + d; }))
        << SpritePosition(crate).x << "," << SpritePosition(crate).y;
    EXPECT_EQ(crate.GetPoint(XmlId::ObjectPosition), walkTo);
    input->Move(EditorInput::OnCanvas(canvas, {150, 330}));
    const WindowShot placed = Shot();
    const TRect there = PictureOf(*view, crate);
    const TRect drawnThere = Inner(OnWindow(canvas, there));
    EXPECT_LT(chosen.Difference(Inner(OnWindow(canvas, start)), placed, {drawnThere.x, drawnThere.y}), 12.0)
        << "the crate is not drawn on the floor";
    input->Undo();
    ASSERT_TRUE(TurnsUntil([&] { return SpritePosition(crate) == wxPoint(start.x, start.y); }));
    EXPECT_EQ(Step(), stepBefore);
    input->Drag(canvas, grip, target);
    ASSERT_TRUE(TurnsUntil([&] { return SpritePosition(crate) == wxPoint(start.x, start.y) + d; }));

    // Its polygon: four clicks around the picture and one on the first corner.
    input->ClickOn(*view->toolbar->GetButtonBitmap(SceneToolSelection::kObjectPolygons));
    ASSERT_TRUE(TurnsUntil([&] { return view->toolbar->IsButtonChecked(SceneToolSelection::kObjectPolygons); }));
    const TRect r = PictureOf(*view, crate);
    const std::vector<FloatPoint> corners = {{float(r.x - 4), float(r.y - 4)},
                                             {float(r.x + r.width + 4), float(r.y - 4)},
                                             {float(r.x + r.width + 4), float(r.y + r.height + 4)},
                                             {float(r.x - 4), float(r.y + r.height + 4)}};
    DrawAndSeePolygon(canvas, crate, XmlId::ObjectPolygon, corners, {150, 330});
}

// An object whose transform moves, scales and turns it shows its polygon in that frame, as its
// pictures: a click inside the drawn polygon takes it for editing, its corner handles show at
// the drawn corners, and a corner dragged there lands where the pointer let it go, in the
// object's own frame.
TEST_F(CanvasByInput, ATurnedAndScaledObjectsPolygonIsHitWhereItIsDrawn) {
    ScenesWorkspace* view = OpenHall();
    ASSERT_TRUE(view);
    TToolBox& canvas = *view->canvas;
    TQelObjRef key;
    ASSERT_TRUE(hall.FindLinkedObjectByName(u"Key on the floor", XmlId::SceneObjects, key));
    const wxString id = GetObjectIdText(key);
    TScriptValue* made = nullptr;
    ASSERT_TRUE(ExecuteCommandString(u"createObject(eComponents,'" + id + u"',VObjectComponents)", &made, 0, wxString()));
    ASSERT_TRUE(made && made->GetObject().IsSet());
    const wxString transform = GetObjectIdText(made->GetObject());
    ASSERT_TRUE(ExecuteCommandString(u"setValue(VComponentType,0,'" + transform + u"')", nullptr, 0, wxString()));
    const wxString settings = EscapeCommandArgument(u"{'pos':{'x':300,'y':220},'scx':2,'scy':1.5,'rot':0.4}");
    ASSERT_TRUE(ExecuteCommandString(u"setValue(VComponentData,'" + settings + u"','" + transform + u"')", nullptr, 0,
                                     wxString()));
    ASSERT_TRUE(ExecuteCommandString(u"setValue(VObjectPolygon,{{x=0,y=0},{x=30,y=0},{x=30,y=20},{x=0,y=20}},'" + id + u"')",
                                     nullptr, 0, wxString()));
    input->Turns(5);
    // Turned by 0.4 radians, then scaled, then moved.
    const auto drawn = [](float x, float y) {
        const float c = std::cos(0.4f), s = std::sin(0.4f);
        return FloatPoint{2 * (x * c - y * s) + 300, 1.5f * (x * s + y * c) + 220};
    };
    input->ClickOn(*view->toolbar->GetButtonBitmap(SceneToolSelection::kObjectPolygons));
    ASSERT_TRUE(TurnsUntil([&] { return view->toolbar->IsButtonChecked(SceneToolSelection::kObjectPolygons); }));
    input->SelectByClick(canvas, drawn(15, 10));
    auto* objects = dynamic_cast<TObjectsTool*>(canvas.FindTool(u"PolygonTool"));
    ASSERT_NE(objects, nullptr);
    ASSERT_TRUE(TurnsUntil([&] { return objects->GetSubTool()->boundObject == key; })) << "the click missed the polygon";
    input->Move(EditorInput::OnCanvas(canvas, drawn(15, 60)));
    const WindowShot shot = Shot();
    for (const FloatPoint corner : {drawn(0, 0), drawn(30, 0), drawn(30, 20), drawn(0, 20)})
        EXPECT_TRUE(shot.HasColour(EditorInput::OnCanvas(canvas, corner), HandleColour())) << corner.x << "," << corner.y;

    input->Drag(canvas, drawn(30, 0), drawn(40, -8));
    TPointList polygon;
    ASSERT_TRUE(TurnsUntil([&] {
        key.GetPointList(XmlId::ObjectPolygon, polygon);
        return polygon.size() == 4 && polygon[1] != wxPoint(30, 0);
    }));
    EXPECT_NEAR(polygon[1].x, 40, 2);
    EXPECT_NEAR(polygon[1].y, -8, 2);
    EXPECT_EQ(polygon[0], wxPoint(0, 0));
}

// On a way system added through the way-systems tree, its borders node takes a walkable area
// drawn by clicks and its points node two points laid by two clicks, the second connected to
// the first; the points panel names its fields; Ctrl+Z takes the second point away; another
// scene chosen, the panel lets the hall's point go.
TEST_F(CanvasByInput, AWalkableAreaAndTwoConnectedWayPointsAreDrawnOnANewWaySystem) {
    ScenesWorkspace* view = OpenHall();
    ASSERT_TRUE(view);
    TToolBox& canvas = *view->canvas;
    ASSERT_TRUE(input->ClickDockTab(*view, "way"));
    QelObjTreeCtrl& tree = *view->ways->GetTree();
    TreeItem* folderItem = EditorInput::FindTreeItem(tree, {GetLanguageText("#WaySystems")});
    ASSERT_NE(folderItem, nullptr);
    input->ClickTreeRow(tree, folderItem);
    std::vector<TQelObjRef> before;
    hall.GetLinksSorted(XmlId::SceneWaySystems, before);
    input->ClickOn(*view->ways->GetToolbar()->GetButtonBitmap(view->ways->GetAddButton()));
    input->Tap(SDLK_ESCAPE);
    const TQelObjRef way = NewLink(hall, XmlId::SceneWaySystems, before);
    TreeItem* wayItem = FindObjectItem(tree, way);
    ASSERT_NE(wayItem, nullptr);
    const auto node = [&](const char* key) {
        for (TreeItem* child : wayItem->children)
            if (child->text == GetLanguageText(key)) return child;
        return static_cast<TreeItem*>(nullptr);
    };
    if (!wayItem->expanded) input->ClickTreeExpander(tree, wayItem);
    ASSERT_NE(node("#WayBorders"), nullptr);

    input->ClickTreeRow(tree, node("#WayBorders"));
    DrawAndSeePolygon(canvas, way, XmlId::WaySystemBorder, {{20, 240}, {200, 240}, {200, 320}, {20, 320}}, {110, 200});

    input->ClickTreeRow(tree, node("#WayPoints"));
    input->Move(EditorInput::OnCanvas(canvas, {110, 200}));
    const WindowShot unlaid = Shot();
    std::vector<TQelObjRef> points;
    const std::vector<FloatPoint> laid = {{50, 280}, {170, 290}};
    input->AddWayPoints(canvas, laid);
    ASSERT_TRUE(TurnsUntil([&] { return way.GetLinksSorted(XmlId::WaySystemPoints, points) && points.size() == 2; }));
    const TPointList at = AsRead(canvas, laid);
    std::vector<TQelObjRef> relations;
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(points[i].GetPoint(XmlId::PointPosition), at[i]) << i;
        points[i].GetLinksSorted(XmlId::PointRelations, relations);
        ASSERT_EQ(relations.size(), 1u) << i;
        EXPECT_EQ(relations[0], points[1 - i]) << i;
    }
    input->Move(EditorInput::OnCanvas(canvas, {110, 200}));
    const WindowShot connected = Shot();
    // The point laid last is the selected one, drawn in the first active colour; the other is
    // drawn over the floor at half strength.
    EXPECT_TRUE(connected.HasColour(EditorInput::OnCanvas(canvas, laid[1]), 0xFFFFFF));
    const wxPoint first = EditorInput::OnCanvas(canvas, laid[0]);
    const TRect square(first.x - 1, first.y - 1, 3, 3);
    EXPECT_GT(unlaid.Difference(square, connected), 40.0);
    const wxPoint middle = EditorInput::OnCanvas(canvas, {110, 285});
    EXPECT_GT(connected.WhitePixels(TRect(middle.x - 3, middle.y - 3, 7, 7)), 0) << "no line between them";
    for (Label* label : FindAll<Label>(*view->waypointsPanel))
        EXPECT_NE(label->GetText().rfind("Waypoints", 0), 0u) << label->GetText();

    input->Undo();
    ASSERT_TRUE(TurnsUntil([&] { return way.GetLinksSorted(XmlId::WaySystemPoints, points) && points.size() == 1; }));
    points[0].GetLinksSorted(XmlId::PointRelations, relations);
    EXPECT_TRUE(relations.empty());

    // Another scene chosen, the panel no longer shows the hall's point, whose size it edited.
    input->SelectByClick(canvas, laid[0]);
    ASSERT_TRUE(TurnsUntil([&] { return view->waypointsPanel->GetObject() == points[0]; }));
    TQelObjRef garden;
    ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Garden", TableId::Scenes, garden));
    input->ClickRow(*view->scenes, view->scenes->FindRow(garden.GetId()));
    ASSERT_TRUE(TurnsUntil([&] { return view->canvas->GetCurrentObject() == garden; }));
    EXPECT_TRUE(view->waypointsPanel->GetObject().IsEmpty());
    EXPECT_EQ(view->waypointsPanel->GetPositionLabel().GetText(), "(-,-)");
}

// The hall's way points chosen in the way-systems tree, then the objects tab brought to the
// front: the canvas has the objects in hand again (the graphics toggle shows checked), and a
// click on the empty canvas below the scene adds no point. Back on the way-systems tab the
// points tool returns; a click beside the scene still adds nothing, one on the floor a point.
TEST_F(CanvasByInput, ATabSwitchChangesTheToolAndAClickBesideTheSceneAddsNoWayPoint) {
    ScenesWorkspace* view = OpenHall();
    ASSERT_TRUE(view);
    TToolBox& canvas = *view->canvas;
    ASSERT_TRUE(input->ClickDockTab(*view, "way"));
    QelObjTreeCtrl& tree = *view->ways->GetTree();
    std::vector<TQelObjRef> ways;
    ASSERT_TRUE(hall.GetLinksSorted(XmlId::SceneWaySystems, ways) && !ways.empty());
    const TQelObjRef floor = ways.front();
    TreeItem* wayItem = FindObjectItem(tree, floor);
    ASSERT_NE(wayItem, nullptr);
    if (!wayItem->expanded) input->ClickTreeExpander(tree, wayItem);
    TreeItem* pointsItem = nullptr;
    for (TreeItem* child : wayItem->children)
        if (child->text == GetLanguageText("#WayPoints")) pointsItem = child;
    ASSERT_NE(pointsItem, nullptr);
    input->ClickTreeRow(tree, pointsItem);
    ASSERT_FALSE(view->toolbar->IsButtonChecked(SceneToolSelection::kGraphics));
    std::vector<TQelObjRef> points;
    floor.GetLinksSorted(XmlId::WaySystemPoints, points);
    const size_t count = points.size();
    const int32_t below = canvas.GetCanvasHeight() + 40;
    const auto pointCount = [&] {
        input->Turns(3);
        floor.GetLinksSorted(XmlId::WaySystemPoints, points);
        return points.size();
    };

    ASSERT_TRUE(input->ClickDockTab(*view, "objects"));
    input->Turns(3);
    EXPECT_TRUE(view->toolbar->IsButtonChecked(SceneToolSelection::kGraphics));
    input->SelectByClick(canvas, {300, float(below)});
    EXPECT_EQ(pointCount(), count);

    ASSERT_TRUE(input->ClickDockTab(*view, "way"));
    input->Turns(3);
    EXPECT_FALSE(view->toolbar->IsButtonChecked(SceneToolSelection::kGraphics));
    input->SelectByClick(canvas, {320, float(below)});
    EXPECT_EQ(pointCount(), count);
    input->SelectByClick(canvas, {330, 300});
    EXPECT_EQ(pointCount(), count + 1);
}

// A command button's two sprites lie on one another, the active one on top: dragged on the
// interface canvas, the button takes its inactive sprite, the one the game shows most of the
// time, along; Ctrl+Z takes both back in one step.
TEST_F(CanvasByInput, AButtonDraggedOnTheInterfaceCanvasTakesBothItsSpritesAlong) {
    auto* view = OpenWorkspace<InterfacesWorkspace>(TableId::Interfaces);
    ASSERT_TRUE(view);
    TQelObjRef commands, look;
    ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Commands", TableId::Interfaces, commands));
    ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Look at", TableId::Buttons, look));
    input->ClickRow(*view->interfaces, view->interfaces->FindRow(commands.GetId()));
    ASSERT_TRUE(TurnsUntil([&] { return view->canvas->GetCurrentObject() == commands; }));
    input->Turns(5);
    const auto at = [&](int32_t field) {
        return look.GetLink(field).GetSprite(XmlId::SpriteSprite).GetPosition();
    };
    const wxPoint before = at(XmlId::ButtonActiveSprite);
    ASSERT_EQ(at(XmlId::ButtonInactiveSprite), before);
    TToolBox& canvas = *view->canvas;
    const FloatPoint grip{float(before.x + 24), float(before.y + 24)};
    input->SelectByClick(canvas, grip);
    ASSERT_TRUE(TurnsUntil([&] { return view->buttons->GetCurrentRow() == view->buttons->FindRow(look.GetId()); }));
    const int32_t stepBefore = Step();
    const FloatPoint target{grip.x + 30, grip.y - 120};
    const wxPoint d = Moved(canvas, grip, target);
    input->Drag(canvas, grip, target);
    ASSERT_TRUE(TurnsUntil([&] { return at(XmlId::ButtonActiveSprite) == before + d; }))
        << at(XmlId::ButtonActiveSprite).x << "," << at(XmlId::ButtonActiveSprite).y;
    EXPECT_EQ(at(XmlId::ButtonInactiveSprite), before + d);
    input->Undo();
    ASSERT_TRUE(TurnsUntil([&] { return at(XmlId::ButtonActiveSprite) == before; }));
    EXPECT_EQ(at(XmlId::ButtonInactiveSprite), before);
    EXPECT_EQ(Step(), stepBefore);
}

// A press on the scene canvas carried off it and released over the scenes list ends there:
// the next click on the list chooses the garden.
TEST_F(CanvasByInput, APressOnTheSceneCanvasReleasedOffItLeavesTheWindowsClicksFree) {
    ScenesWorkspace* view = OpenHall();
    ASSERT_TRUE(view);
    TQelObjRef garden;
    ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Garden", TableId::Scenes, garden));
    const int32_t row = view->scenes->FindRow(garden.GetId());
    const wxPoint press = EditorInput::OnCanvas(*view->canvas, {100, 300});
    const wxPoint over = EditorInput::OnWindow(*view->scenes, {20, row * view->scenes->GetRowHeight() + 4});
    input->Move(press);
    input->Button(press, true);
    input->Move({(press.x + over.x) / 2, (press.y + over.y) / 2});
    input->Move(over);
    input->Button(over, false);
    EXPECT_EQ(frame->GetRoot()->GetCaptureChild(), nullptr);
    input->ClickRow(*view->scenes, row);
    EXPECT_TRUE(TurnsUntil([&] { return view->canvas->GetCurrentObject() == garden; }));
}

// A new character's standing animation has no frames: a click on the frame editor's empty
// canvas leaves the window's clicks free, and the next click chooses the hero in the list.
TEST_F(CanvasByInput, AClickOnTheEmptyCanvasOfAnAnimationWithoutFramesLeavesTheWindowsClicksFree) {
    auto* view = OpenWorkspace<CharactersWorkspace>(TableId::Characters);
    ASSERT_TRUE(view);
    QelObjListCtrl& list = *view->characters->GetList();
    const TQelObjRef character = AddThroughList(list, GetEditorGame()->GetGameObject(), XmlId::GameCharacterLinks);
    ASSERT_TRUE(character.IsSet());
    std::vector<TQelObjRef> outfits, standing;
    ASSERT_TRUE(TurnsUntil([&] { return character.GetLinksSorted(XmlId::CharacterOutfits, outfits) && !outfits.empty(); }));
    ASSERT_TRUE(outfits.front().GetLinksSorted(XmlId::OutfitStandingAnimations, standing) && !standing.empty());
    const TQelObjRef front = standing.front();
    QelObjTreeCtrl& tree = *view->outfits->GetTree();
    input->Turns(3);
    TreeItem* outfitItem = FindObjectItem(tree, outfits.front());
    ASSERT_NE(outfitItem, nullptr);
    if (!outfitItem->expanded) input->ClickTreeExpander(tree, outfitItem);
    TreeItem* frontItem = FindObjectItem(tree, front);
    ASSERT_NE(frontItem, nullptr);
    if (!frontItem->parent->expanded) input->ClickTreeExpander(tree, frontItem->parent);
    input->ClickTreeRow(tree, frontItem);
    auto* page = dynamic_cast<EditorAnimation*>(view->animationPage);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(TurnsUntil([&] { return page->GetObject() == front; }));
    EXPECT_EQ(page->GetTimeline()->GetFrameCount(), 0);

    input->ClickOn(*page->GetCanvas());
    EXPECT_EQ(frame->GetRoot()->GetCaptureChild(), nullptr);
    TQelObjRef hero;
    ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Hero", TableId::Characters, hero));
    input->ClickRow(list, list.FindRow(hero.GetId()));
    TQelObjRef chosen;
    EXPECT_TRUE(TurnsUntil([&] { return list.GetSelectedObject(chosen) && chosen == hero; }));
}

} // namespace
