// SceneCanvasFixture: the editor's main window worked by input as on the scene canvas: the
// author's input steps, screenshots, objects made by the add buttons of lists, polygons drawn
// and seen, and what the canvas reads and shows of an object's picture.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "editor/app/EditorMainLoop.h"
#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "editor/workspaces/ScenesWorkspace.h"
#include "editor/workspaces/WorkspaceLists.h"
#include "files/TSprite.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/MenuPanel.h"
#include "gui/editorwidgets/ModalLoop.h"
#include "gui/editorwidgets/Toolbar.h"
#include "tests/editor/CanvasInputSteps.h"
#include "tests/editor/app/MainWindowFixture.h"

class SceneCanvasFixture : public MainWindowFixture {
protected:
    // The demo in a window wide enough for the scenes workspace's default docks and the canvas
    // between them, with the author's input steps on it.
    void StartOnTheDemo() {
        windowWidth = 1600, windowHeight = 1000;
        StartMainWindow();
        if (HasFatalFailure()) return;
        InstallAnimationPageFactory([] { return new EditorAnimation; });
        InitEditorCommandSystem(GetEditorGame());
        frame->UpdateTitle(u"", false);
        SDL_SetWindowSize(frame->GetSdlWindow(), windowWidth, windowHeight);
        ASSERT_TRUE(Load(MakeDemo()));
        input = std::make_unique<EditorInput>(frame->GetWindowId(),
                                              [this] { return EditorMainLoopTurn(*graphics, state); });
        input->Turns(10);
    }
    void StopTheDemo() {
        SetModalFrame(nullptr);
        input.reset();
        ShutdownEditorCommandSystem();
        StopMainWindow();
        InstallAnimationPageFactory(nullptr);
    }
    // The workspace chosen by a click on its button; null when it does not show.
    template <class View> View* OpenWorkspace(int32_t id) {
        EXPECT_TRUE(input->ClickWorkspaceButton(*frame, id)) << id;
        input->Turns(3);
        return dynamic_cast<View*>(
            FindShown(frame->GetRoot(), [](Component* c) { return dynamic_cast<View*>(c) != nullptr; }));
    }
    // The scenes workspace with the scene of that name chosen by a click on its row.
    ScenesWorkspace* OpenScene(const char16_t* name, TQelObjRef& scene) {
        auto* view = OpenWorkspace<ScenesWorkspace>(TableId::Scenes);
        if (!view) return nullptr;
        EXPECT_TRUE(GetEditorGame()->FindObjectByName(name, TableId::Scenes, scene));
        input->ClickRow(*view->scenes, view->scenes->FindRow(scene.GetId()));
        EXPECT_TRUE(TurnsUntil([&] { return view->canvas->GetCurrentObject() == scene; }));
        input->Turns(5);
        return view;
    }
    WindowShot Shot() { return WindowShot(Screenshot(), windowWidth); }
    // The object linked in the owner's field that was not there before, once there is one.
    TQelObjRef NewLink(const TQelObjRef& owner, int32_t field, const std::vector<TQelObjRef>& before) {
        TQelObjRef added;
        EXPECT_TRUE(TurnsUntil([&] {
            std::vector<TQelObjRef> now;
            owner.GetLinksSorted(field, now);
            for (const TQelObjRef& object : now)
                if (std::find(before.begin(), before.end(), object) == before.end()) added = object;
            return added.IsSet();
        }));
        return added;
    }
    // The entry of that label in the menu that just opened, clicked; false without one.
    bool ChooseFromOpenMenu(const std::string& label) {
        auto* panel = dynamic_cast<MenuPanel*>(frame->GetRoot()->GetTopLayer());
        if (!panel || !panel->owner) return false;
        for (const Menu::Item& item : panel->owner->GetItems())
            if (item.entry->GetLabel() == label) {
                input->ClickOn(*item.entry);
                return true;
            }
        return false;
    }
    // The object a click on the list's add button made; where the button offers kinds in a
    // menu, the entry of that label chooses. The rename it opens on the new row is left with
    // Escape, which keeps the name the row was given.
    TQelObjRef AddThroughList(QelObjListCtrl& list, const TQelObjRef& owner, int32_t field,
                              const std::string& entry = "") {
        std::vector<TQelObjRef> before;
        owner.GetLinksSorted(field, before);
        QelObjectList& panel = *ListPanel(&list);
        input->ClickOn(*panel.GetToolbar()->GetButtonBitmap(panel.GetAddButton()));
        if (!entry.empty()) {
            EXPECT_TRUE(ChooseFromOpenMenu(entry)) << "no menu entry " << entry;
        }
        input->Tap(SDLK_ESCAPE);
        return NewLink(owner, field, before);
    }
    // A polygon drawn by clicks lands in the object's field, and its corners show their handles
    // once the pointer is away.
    void DrawAndSeePolygon(TToolBox& box, const TQelObjRef& object, int32_t field,
                           const std::vector<FloatPoint>& corners, FloatPoint away) {
        input->DrawPolygon(box, corners);
        const TPointList expected = AsRead(box, corners);
        TPointList drawn;
        ASSERT_TRUE(TurnsUntil([&] {
            object.GetPointList(field, drawn);
            return drawn == expected;
        })) << drawn.size();
        input->Move(EditorInput::OnCanvas(box, away));
        const WindowShot shot = Shot();
        for (const FloatPoint& corner : corners)
            EXPECT_TRUE(shot.HasColour(EditorInput::OnCanvas(box, corner), HandleColour())) << corner.x << "," << corner.y;
    }
    // The picture of the object's sprite on the canvas, in canvas coordinates.
    static TRect PictureOf(ScenesWorkspace& view, const TQelObjRef& object) {
        auto* tool = dynamic_cast<TGraphicsTool*>(view.objectsTool->GetSubTool());
        if (!tool) return TRect();
        for (const TGraphicsItem* item : tool->GetItems())
            if (item->object == object && !item->sprites.empty() && item->sprites.front()) {
                TPictureIO& picture = *item->sprites.front();
                picture.EnsureLoaded(0);
                return TRect(picture.GetPosition().x, picture.GetPosition().y, picture.GetWidth(),
                             picture.GetHeight());
            }
        return TRect();
    }
    static FloatPoint Centre(TRect r) { return {float(r.x + r.width / 2), float(r.y + r.height / 2)}; }
    // The canvas points as the box reads them where the pointer reaches them.
    static TPointList AsRead(TToolBox& box, const std::vector<FloatPoint>& points) {
        TPointList read;
        for (const FloatPoint& p : points) {
            const FloatPoint c = EditorInput::CanvasPointAt(box, EditorInput::OnCanvas(box, p));
            read.push_back({int32_t(c.x), int32_t(c.y)});
        }
        return read;
    }
    // A polygon's corner handles are drawn in the point colour.
    static uint32_t HandleColour() { return ReadCanvasColor(u"General/PointColor", 0x00FFFF); }

    std::unique_ptr<EditorInput> input;
};
