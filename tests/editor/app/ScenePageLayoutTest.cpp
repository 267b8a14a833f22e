// The scene page by input alone in the editor's main window at 1600 x 1000: the "Add Component"
// chooser's search box is as high as a line of text plus its frame and filters what it lists;
// two behaviours added on the scene page's overlay stack their panels, the second below the
// rows of the first; and the main menu opens over that overlay.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/app/MenuOverlayHandler.h"
#include "editor/components/ComponentSelectOverlay.h"
#include "editor/components/QelComponent.h"
#include "editor/components/QelComponentControl.h"
#include "editor/components/QelComponentList.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/workspaces/OverlayHandler.h"
#include "editor/workspaces/ScenesWorkspace.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/TextBox.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/editor/app/SceneCanvasFixture.h"

namespace {

class ScenePageLayout : public SceneCanvasFixture {
protected:
    void SetUp() override { StartOnTheDemo(); }
    void TearDown() override {
        for (const auto& cls : classes) GameClassMap().Remove(cls->symbol);
        StopTheDemo();
    }

    ScenesWorkspace* OpenTheHall() { return OpenScene(u"Hall", hall); }
    ComponentSelectOverlay* OpenChooser(QelComponentControl& page) {
        input->ClickOn(*page.GetToolbar()->GetButtonBitmap(page.GetAddButton()));
        input->Turns(3);
        return dynamic_cast<ComponentSelectOverlay*>(frame->GetRoot()->GetTopLayer());
    }
    // A scene behaviour class with two variables, which its panel shows as rows.
    void DeclareSceneBehaviour(const char* name) {
        if (!sceneBehaviour) {
            sceneBehaviour = std::make_unique<ClassDef>();
            sceneBehaviour->symbol = InternSymbol("SceneBehaviour");
        }
        auto cls = std::make_unique<ClassDef>();
        cls->symbol = InternSymbol(name);
        cls->baseClass = sceneBehaviour.get();
        cls->noSource = 0;
        for (const char* variable : {"speed", "steps"})
            cls->memberVariables.push_back(
                std::make_unique<VariableDef>(InternSymbol(variable), std::make_unique<bpType>(TypeKind::Int), 0));
        GameClassMap().Set(cls->symbol, cls.get());
        classes.push_back(std::move(cls));
    }
    // The row of that text under the chooser's group, chosen by a double click.
    void Choose(ComponentSelectOverlay& chooser, const std::string& group, const std::string& row) {
        TreeView& tree = *chooser.GetTree();
        TreeItem* item = EditorInput::FindTreeItem(tree, {GetLanguageText(group.c_str()), row});
        ASSERT_TRUE(item) << row;
        input->ClickTreeRow(tree, item);
        input->ClickTreeRow(tree, item);
        input->Turns(3);
    }

    TQelObjRef hall;
    std::unique_ptr<ClassDef> sceneBehaviour;
    std::vector<std::unique_ptr<ClassDef>> classes;
};

TEST_F(ScenePageLayout, TheChoosersSearchBoxHoldsALineOfTextAndFiltersTheKinds) {
    ScenesWorkspace* view = OpenTheHall();
    ASSERT_TRUE(view);
    TQelObjRef key;
    ASSERT_TRUE(GetEditorGame()->FindObjectByName(u"Key on the floor", TableId::Objects, key));
    input->ClickRow(*view->objects, view->objects->FindRow(key.GetId()));
    ASSERT_TRUE(input->ClickDockTab(*view, "components"));
    ComponentSelectOverlay* chooser = OpenChooser(*view->components);
    ASSERT_TRUE(chooser);
    TextBox& box = *chooser->GetSearchBox();
    ASSERT_TRUE(box.font);
    EXPECT_GE(box.GetRect().height, float(box.font->lineHeight) + 6);
    input->Text("Tra");
    input->Turns(3);
    TreeItem* internal = EditorInput::FindTreeItem(*chooser->GetTree(), {GetLanguageText("InternalComponents")});
    ASSERT_TRUE(internal);
    ASSERT_EQ(internal->children.size(), 1u);
    EXPECT_EQ(internal->children[0]->text, GetLanguageText("Transform"));
    // The typed letters show inside the box's frame: bright pixels between its edges.
    int32_t left = 0, top = 0;
    box.LocalToGlobal(left, top);
    const WindowShot shot = Shot();
    int32_t letters = 0;
    for (int32_t y = top + 2; y < top + int32_t(box.GetRect().height) - 2; ++y)
        for (int32_t x = left + 2; x < left + 60; ++x) {
            const uint8_t* p = shot.At({x, y});
            letters += p[0] > 160 && p[1] > 160 && p[2] > 160;
        }
    EXPECT_GT(letters, 12);
}

TEST_F(ScenePageLayout, ASecondBehaviourOnTheScenePageComesBelowTheRowsOfTheFirst) {
    DeclareSceneBehaviour("Lantern");
    DeclareSceneBehaviour("Rain");
    ScenesWorkspace* view = OpenTheHall();
    ASSERT_TRUE(view);
    input->ClickOn(*view->settingsPicture);
    ASSERT_TRUE(TurnsUntil([&] { return view->scenePropertiesOverlay->IsVisible(); }));
    auto* page = static_cast<QelComponentControl*>(FindShown(view->scenePropertiesOverlay, [](Component* c) {
        return dynamic_cast<QelComponentControl*>(c) != nullptr;
    }));
    ASSERT_TRUE(page);
    for (const char* name : {"Lantern", "Rain"}) {
        ComponentSelectOverlay* chooser = OpenChooser(*page);
        ASSERT_TRUE(chooser);
        Choose(*chooser, "Behaviours", name);
    }
    input->Turns(5);
    const std::vector<QelComponent*>& panels = page->GetList()->GetPanels();
    ASSERT_EQ(panels.size(), 2u);
    // Every row of the first panel ends above the second panel's top.
    int32_t secondTop = 0, x = 0;
    panels[1]->LocalToGlobal(x, secondTop);
    for (Component* row : panels[0]->GetChildren()) {
        if (!row->IsVisible()) continue;
        int32_t rowX = 0, rowTop = 0;
        row->LocalToGlobal(rowX, rowTop);
        EXPECT_LE(rowTop + int32_t(row->GetRect().height), secondTop) << typeid(*row).name();
    }
}

TEST_F(ScenePageLayout, TheMainMenuOpensOverTheScenePage) {
    ScenesWorkspace* view = OpenTheHall();
    ASSERT_TRUE(view);
    input->ClickOn(*view->settingsPicture);
    ASSERT_TRUE(TurnsUntil([&] { return view->scenePropertiesOverlay->IsVisible(); }));
    input->ClickOn(*frame->GetLeftToolbar()->GetButtonBitmap(frame->GetMenuButton()));
    input->Turns(3);
    ASSERT_TRUE(frame->GetMenuOverlay()->IsVisible());
    BaseContainer& root = *frame->GetRoot();
    size_t menu = root.GetLayerCount(), page = root.GetLayerCount();
    for (size_t i = 0; i < root.GetLayerCount(); ++i) {
        if (root.GetLayer(i) == frame->GetMenuOverlay()) menu = i;
        if (root.GetLayer(i) == view->scenePropertiesOverlay) page = i;
    }
    ASSERT_LT(menu, root.GetLayerCount()) << "no menu open";
    ASSERT_LT(page, root.GetLayerCount());
    // Layers are drawn in their order: the later one is what a person sees where both lie.
    EXPECT_GT(menu, page) << "the menu is drawn under the scene page";
}

} // namespace
