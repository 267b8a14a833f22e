// A test page in a window under the private X server with skin 0 on the OpenGL device: the
// object list panel over the demo project's characters beside a page with a name text
// control, a scale spinner and a tint colour control. Pushed clicks, drags and typing; each
// edit taken back with Ctrl+Z as the main window's Undo does; screenshots of the greyed page,
// a folder row and a search highlight against golden pictures (QEL_UPDATE_GOLDEN=1 writes
// them instead: look at them before checking in); every toolbar button's picture loads.

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelColorCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/QelEditor.h"
#include "editor/objects/SelectionContext.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/TextBox.h"
#include "platform/PathFunctions.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/editor/DemoWindowTestSupport.h"

namespace {

constexpr float kPanelWidth = 220;

class ObjectListWindow : public DemoWindowTest {
protected:
    void SetUp() override {
        DemoWindowTest::SetUp();
        if (HasFatalFailure()) return;

        panel = Place(new QelObjectList, {0, 0, kPanelWidth, float(kRootHeight)});
        const TQelObjFilter characters(&game, "\\eGame\\VGameCharacterLinks\\eCharacters");
        ASSERT_TRUE(panel->SetFilterWithOwner(&characters, 1, game.GetGameObject(), u""));
        list = panel->GetList();
        ASSERT_EQ(list->GetCount(false), 3u);

        page = Place(new QelEditor, {kPanelWidth, 0, float(kRootWidth) - kPanelWidth, float(kRootHeight)});
        name = Add(new QelTextCtrl, 20, -1);
        scale = Add(new QelSpinCtrl(0, 1000, 0), 60, XmlId::CharacterScaleFactor);
        tint = Add(new QelColorCtrl, 100, XmlId::CharacterTint);
        page->GetSelectionContext(0)->Connect(list->GetSelectionContext(), true, false);
        Run();
    }
    template <class Control> Control* Add(Control* control, float y, int32_t field) {
        page->GetChildren().push_back(control);
        control->SetParent(page);
        control->SetRect({20, y, 240, 28});
        control->Layout();
        page->BindControl(control, field);
        return control;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (uint64_t row = 0; row < list->GetCount(false); ++row)
            names.push_back(list->GetRowObject(int32_t(row)).GetName().ToStdString());
        return names;
    }
    // The window position of a row's middle, the list being below the toolbar.
    std::pair<int32_t, int32_t> RowPoint(int64_t row, int32_t x = 60) {
        int32_t left = 0, top = 0;
        list->LocalToGlobal(left, top);
        return {left + x, top + list->GetRowOffset(row) + list->GetRowHeight() / 2};
    }
    void ClickRow(int64_t row, int32_t x = 60) {
        const auto [px, py] = RowPoint(row, x);
        PushClick(px, py);
        Run();
    }
    void ClickButton(int32_t button) {
        int32_t x = 0, y = 0;
        panel->GetToolbar()->GetButtonBitmap(button)->LocalToGlobal(x, y);
        PushClick(x + 6, y + 6);
        Run();
    }

    QelObjectList* panel = nullptr;
    QelObjListCtrl* list = nullptr;
    QelEditor* page = nullptr;
    QelTextCtrl* name = nullptr;
    QelSpinCtrl* scale = nullptr;
    QelColorCtrl* tint = nullptr;
};

using NameList = std::vector<std::string>;

TEST_F(ObjectListWindow, TheGreyedPageFollowsTheListAndTypingIsTakenBack) {
    EXPECT_EQ(Names(), (NameList{"Hero", "Guard", "Gardener"}));
    EXPECT_FALSE(name->IsEnabled());
    EXPECT_FALSE(scale->IsEnabled());
    Compare("objlist-page-greyed.png");

    ClickRow(0);
    EXPECT_EQ(page->GetObject(), list->GetRowObject(0));
    EXPECT_TRUE(name->IsEnabled());
    EXPECT_EQ(name->GetText(), "Hero");
    int32_t x = 0, y = 0;
    name->LocalToGlobal(x, y);
    PushClick(x + 200, y + 10);
    PushTap(SDLK_END);
    PushText("!");
    Run();
    EXPECT_EQ(Names()[0], "Hero!");
    PushControlZ();
    EXPECT_EQ(Names()[0], "Hero");
}

TEST_F(ObjectListWindow, ARowDraggedUpMovesItsCharacterUntilControlZ) {
    ClickRow(2);
    const auto [fromX, fromY] = RowPoint(2);
    const auto [toX, toY] = RowPoint(0);
    clickTime += 2000;
    PushMove(fromX, fromY);
    PushButton(true, fromX, fromY, SDL_BUTTON_LEFT, clickTime);
    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.x = toX;
    drag.motion.y = toY;
    drag.motion.state = SDL_BUTTON_LMASK;
    Push(drag);
    PushButton(false, toX, toY, SDL_BUTTON_LEFT, clickTime);
    Run();
    EXPECT_EQ(Names(), (NameList{"Gardener", "Hero", "Guard"}));
    PushControlZ();
    EXPECT_EQ(Names(), (NameList{"Hero", "Guard", "Gardener"}));
}

TEST_F(ObjectListWindow, ARenamedRowBecomesAFolderAndTheSearchIsHighlighted) {
    // The rename box opens on a second click of the selected row.
    ClickRow(0);
    ClickRow(0);
    ASSERT_TRUE(list->IsEditing());
    PushKey(SDLK_LCTRL, true);
    PushTap(SDLK_a);
    PushKey(SDLK_LCTRL, false);
    PushText("-Cast");
    PushTap(SDLK_RETURN);
    Run();
    ASSERT_EQ(Names()[0], "-Cast");
    EXPECT_TRUE(list->IsFolderRow(0));
    ClickRow(0, 6);
    EXPECT_TRUE(list->IsFolderCollapsed(0));
    Compare("objlist-folder.png");
    ClickRow(0, 6);
    EXPECT_FALSE(list->IsFolderCollapsed(0));

    ClickButton(panel->GetSearchButton());
    ASSERT_TRUE(panel->GetSearchBox()->IsVisible());
    PushText("ar");
    Run();
    EXPECT_EQ(panel->GetSearchBox()->GetText(), "ar");
    EXPECT_EQ(list->GetShownCount(), 2);
    Compare("objlist-highlight.png");

    ClickButton(panel->GetSearchButton());
    PushControlZ();
    EXPECT_EQ(Names()[0], "Hero");
    // The folder set outlives the test.
    EXPECT_FALSE(list->IsFolderRow(0));
}

// The sort and list-filter buttons too: every button of the panel's toolbar draws its picture
// from the skin.
TEST_F(ObjectListWindow, EveryListButtonHasItsPictureInTheSkin) {
    panel->AddSortButton();
    panel->SetListFilterType(u"text");
    ASSERT_NE(panel->GetSetFilterButton(), 0);
    Run();
    int32_t pictures = 0;
    for (const Toolbar::Button& button : panel->GetToolbar()->GetButtons()) {
        if (!button.bitmap) continue;
        ++pictures;
        EXPECT_GT(button.bitmap->GetImageWidth(), 0) << "button " << button.id;
        EXPECT_GT(button.bitmap->GetImageHeight(), 0) << "button " << button.id;
    }
    EXPECT_EQ(pictures, 7);
}

} // namespace
