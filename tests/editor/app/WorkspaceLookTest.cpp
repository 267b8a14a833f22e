// What an author sees of the workspaces in the editor's main window, worked by input alone:
// the scene properties' overlay leaves the screen with its workspace; the scripts' toolbar
// explains its check box and shows its style button's picture; a tooltip opens over a pointer
// that rests still; in a narrow window the texts cut to their room end in an ellipsis: the
// object and action lists' rows, an action's parts, the scripts' functions outline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/actions/EditorActionProperties.h"
#include "gui/editorwidgets/DockManager.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/workspaces/OverlayHandler.h"
#include "editor/workspaces/SceneToolSelection.h"
#include "editor/workspaces/ScenesWorkspace.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/core/GuiFont.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextMeasure.h"
#include "tests/editor/app/SceneCanvasFixture.h"

namespace {

template <class Kind> void CollectShown(Component& from, std::vector<Kind*>& found) {
    if (!from.IsVisible()) return;
    if (auto* kind = dynamic_cast<Kind*>(&from)) found.push_back(kind);
    if (auto* container = dynamic_cast<Container*>(&from))
        for (Component* child : container->GetChildren())
            CollectShown(*child, found);
}

class WorkspaceLook : public SceneCanvasFixture {
protected:
    void SetUp() override { StartOnTheDemo(); }
    void TearDown() override { StopTheDemo(); }
    // The window as narrow as a laptop's, laid out again.
    void Narrow() {
        windowWidth = 1024, windowHeight = 768;
        SDL_SetWindowSize(frame->GetSdlWindow(), windowWidth, windowHeight);
        input->Turns(5);
    }
    // The rows of the list drawn cut to its width: each shows its whole text or the start of it
    // and an ellipsis, no wider than the list. The rows that end in the ellipsis.
    static int32_t CutRows(ListBox& list) {
        int32_t cut = 0;
        GuiFont* font = GetDefaultFont();
        DataProvider* rows = list.GetDataProvider();
        for (uint64_t row = 0; rows && row < rows->GetCount(false); ++row) {
            const std::string_view shown = list.GetShownRowText(row);
            const std::string whole = rows->GetText(row);
            SCOPED_TRACE(whole);
            if (shown == whole) continue;
            EXPECT_TRUE(shown.ends_with(kEllipsis)) << shown;
            EXPECT_TRUE(whole.starts_with(shown.substr(0, FittedTextKept(shown, whole)))) << shown;
            if (font) {
                EXPECT_LE(font->GetTextWidth(shown), list.GetRect().width) << shown;
            }
            ++cut;
        }
        return cut;
    }
};

// The scene's properties float over the workspace as a layer of the window; a click on another
// workspace's button takes them off the screen with the workspace, before the pointer moves on.
TEST_F(WorkspaceLook, TheScenePropertiesOverlayLeavesTheScreenWithItsWorkspace) {
    auto* view = OpenWorkspace<ScenesWorkspace>(TableId::Scenes);
    ASSERT_TRUE(view);
    input->ClickOn(*view->settingsPicture);
    ASSERT_TRUE(input->TurnsUntil([&] { return view->scenePropertiesOverlay->IsVisible(); }));
    const auto overlaysShown = [this] {
        int32_t shown = 0;
        BaseContainer* root = frame->GetRoot();
        for (size_t i = 0; i < root->GetLayerCount(); ++i)
            if (root->GetLayer(i)->GetName() == "overlay" && root->GetLayer(i)->IsVisible()) ++shown;
        return shown;
    };
    ASSERT_EQ(overlaysShown(), 1);
    const wxPoint button = EditorInput::CentreOf(
        *frame->GetLeftToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(TableId::Interfaces)));
    input->Click(button);
    ASSERT_TRUE(input->TurnsUntil([] { return CurrentWorkspaceId() == TableId::Interfaces; }));
    input->Turns(2);
    EXPECT_EQ(overlaysShown(), 0) << "the scenes' overlay stays painted over the interfaces";
}

// The scripts' toolbar: the definition check box says what a definition script is, and the
// code style is chosen through the skin's picture button, not a text button that looks like a
// tooltip left behind.
TEST_F(WorkspaceLook, TheScriptsToolbarExplainsTheDefinitionBoxAndShowsTheStyleButtonsPicture) {
    ASSERT_TRUE(input->ClickWorkspaceButton(*frame, TableId::Scripts));
    input->Turns(3);
    auto* definition = dynamic_cast<CheckBox*>(FindShown(frame->GetRoot(), [](Component* c) {
        auto* box = dynamic_cast<CheckBox*>(c);
        return box && box->GetLabel() == GetLanguageText("#ScriptTypeDefinition");
    }));
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->GetTooltip(), GetLanguageText("#NoteScriptType"));
    auto* toolbar = dynamic_cast<Container*>(definition->GetParent());
    ASSERT_TRUE(toolbar);
    std::vector<Bitmap*> pictures;
    CollectShown(*toolbar, pictures);
    std::vector<Button*> buttons;
    CollectShown(*toolbar, buttons);
    EXPECT_TRUE(buttons.empty()) << "a text button beside the picture";
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_GT(pictures[0]->GetImageWidth(), 0) << "the style button shows its picture";
}

// A person rests the pointer on a toolbar button and waits: the window, idle otherwise, keeps
// drawing until the button's tooltip opens.
TEST_F(WorkspaceLook, ATooltipOpensOverAPointerRestingStill) {
    auto* view = OpenWorkspace<ScenesWorkspace>(TableId::Scenes);
    ASSERT_TRUE(view);
    Bitmap* button = view->toolbar->GetButtonBitmap(SceneToolSelection::kObjectPolygons);
    ASSERT_TRUE(button);
    const wxPoint at = EditorInput::CentreOf(*button);
    input->Move(at + wxPoint(-2, 0));
    input->Move(at);
    EXPECT_TRUE(TurnsUntil([&] { return button->IsTooltipOpen(); })) << "no tooltip after 30 seconds";
    EXPECT_EQ(button->GetTooltip(), GetLanguageText("#ObjectPolygonTool"));
}

// A person works in a window of 1024 pixels: the rows too long for their docks end in an
// ellipsis where the dock ends, in the objects' list, the object's actions, the chosen action's
// parts and the scripts' functions outline.
TEST_F(WorkspaceLook, TextsANarrowWindowCutsEndInAnEllipsis) {
    Narrow();
    TQelObjRef hall, door;
    auto* view = OpenScene(u"Hall", hall);
    ASSERT_TRUE(view);
    ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Door", TableId::Objects, door));
    input->ClickRow(*view->objects, view->objects->FindRow(door.GetId()));
    ASSERT_TRUE(input->ClickDockTab(*view, "object_actions"));
    input->ClickRow(*view->objectActions, 0);
    input->Turns(3);
    EXPECT_GT(CutRows(*view->objectActions), 0) << "the door's actions fit their dock";
    EXPECT_GT(CutRows(view->objectActionPage->GetPartList()), 0) << "the action's parts fit their dock";

    ASSERT_TRUE(input->ClickWorkspaceButton(*frame, TableId::Scripts));
    input->Turns(3);
    auto* scripts = dynamic_cast<QelObjListCtrl*>(FindShown(frame->GetRoot(), [](Component* c) {
        auto* list = dynamic_cast<QelObjListCtrl*>(c);
        return list && list->GetCount(false) > 0;
    }));
    ASSERT_TRUE(scripts);
    input->ClickRow(*scripts, 0);
    Component* workspace = scripts;
    while (workspace->GetParent() && !dynamic_cast<DockManager*>(workspace))
        workspace = workspace->GetParent();
    // The outline fills once the script's analysis is done.
    const auto outlineCut = [&] {
        std::vector<ListBox*> lists;
        CollectShown(*workspace, lists);
        int32_t cut = 0;
        for (ListBox* list : lists)
            if (list != scripts) cut += CutRows(*list);
        return cut;
    };
    EXPECT_TRUE(TurnsUntil([&] { return outlineCut() > 0; })) << "the functions outline shows its rows whole";
}

} // namespace
