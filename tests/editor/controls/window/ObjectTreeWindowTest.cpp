// The object tree panel in a window under the private X server with skin 0 on the OpenGL
// device, showing the demo hero's outfit animations fully expanded: a node selected by a
// pushed click, then a search typed into the panel's search box, against golden pictures of
// the tree with its icons, selection and search marks (QEL_UPDATE_GOLDEN=1 writes them
// instead: look at them before checking in).

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/objects/FieldHelpers.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/TextBox.h"
#include "platform/PathFunctions.h"
#include "tests/editor/DemoWindowTestSupport.h"

namespace {

class ObjectTreeWindow : public DemoWindowTest {
protected:
    void SetUp() override {
        DemoWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(game.FindObjectByName(u"Hero", TableId::Characters, hero));
        panel = Place(new QelObjectTree, {20, 20, 300, 560});
        ASSERT_TRUE(panel->SetModel(u"OutfitAnimations"));
        panel->SetExpandAll(true);
        ASSERT_TRUE(panel->GetTree()->SetObject(hero));
        Run();
    }

    TQelObjRef hero;
    QelObjectTree* panel = nullptr;
};

TEST_F(ObjectTreeWindow, TheExpandedTreeShowsIconsTheClickedSelectionAndTheSearchMarks) {
    QelObjTreeCtrl* tree = panel->GetTree();
    std::vector<TQelObjRef> outfits, walks;
    hero.GetLinks(XmlId::CharacterOutfits, 1, outfits);
    ASSERT_FALSE(outfits.empty());
    outfits.front().GetLinks(XmlId::OutfitWalkAnimations, 1, walks);
    ASSERT_FALSE(walks.empty());
    TreeItem* walk = FindObjectItem(*tree, walks.front());
    ASSERT_NE(walk, nullptr);
    ASSERT_GE(tree->GetItemY(walk), 0) << "expanded down to the animations";

    int32_t x = 120, y = tree->GetItemY(walk) + tree->GetItemHeight() / 2;
    tree->LocalToGlobal(x, y);
    PushClick(x, y);
    Run();
    ASSERT_EQ(tree->GetSelection(), walk);
    EXPECT_EQ(tree->GetPrimarySelection().GetSelection(), walks.front());
    Compare("objtree-selected.png");

    int32_t bx = 0, by = 0;
    panel->GetToolbar()->GetButtonBitmap(panel->GetSearchButton())->LocalToGlobal(bx, by);
    PushClick(bx + 6, by + 6);
    Run();
    ASSERT_TRUE(panel->GetSearchBox()->IsVisible());
    PushText("fro");
    Run();
    EXPECT_EQ(panel->GetSearchBox()->GetText(), "fro");
    // The animations named so, under their groups and outfits, and nothing else.
    EXPECT_EQ(tree->GetItemY(walk), -1);
    TreeItem* front = FindObjectItem(*tree, walks.back());
    ASSERT_NE(front, nullptr);
    EXPECT_GE(tree->GetItemY(front), 0);
    EXPECT_EQ(walks.back().GetName().ToStdString(), "front");
    // The match is drawn in red over the name.
    ASSERT_EQ(front->colorRanges.size(), 1u);
    EXPECT_EQ(front->colorRanges[0].start, 0u);
    EXPECT_EQ(front->colorRanges[0].end, 3u);
    EXPECT_EQ(front->colorRanges[0].color, 0xFFu);
    Compare("objtree-search.png");

    // An emptied search box takes the marks away.
    for (int i = 0; i < 3; ++i)
        PushTap(SDLK_BACKSPACE);
    Run();
    EXPECT_TRUE(front->colorRanges.empty());
}

} // namespace
