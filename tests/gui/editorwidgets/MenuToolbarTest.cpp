// Menus, the menu bar and toolbars driven by pushed mouse events.
#include <string>
#include <vector>

#include "EditorWidgetTestSupport.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/MenuBar.h"
#include "gui/editorwidgets/MenuPanel.h"
#include "gui/core/GuiFont.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/editorwidgets/ToolbarButton.h"
#include "gui/widgets/Bitmap.h"

namespace {

// This absolute path lies outside the source tree, so the picture the toolbar tests load comes
// from the icon theme installed on the machine that runs them.
const std::string kFolderIcon = "/usr/share/icons/Adwaita/16x16/places/folder.png";

// Adds nothing to the shared fixture; the separate name only groups the menu tests.
class MenuTest : public EditorWidgetTest {};

// Entry i of an open panel, from the panel's rectangle.
std::pair<int32_t, int32_t> EntryCentre(Menu& menu, size_t i) {
    // An entry's rectangle is relative to its panel, so the panel's corner is added to get window
    // coordinates. The panel must be open and laid out by then, and i must be a valid index into
    // GetItems().
    const TRectF panel = menu.GetPopup()->GetRect();
    const TRectF entry = menu.GetItems()[i].entry->GetRect();
    return {int32_t(panel.x + entry.x + entry.width / 2), int32_t(panel.y + entry.y + entry.height / 2)};
}

// The first callback records whether the panel is still open when it runs, and both callbacks
// write to one list, so a single comparison checks the closing and the calling order together.
TEST_F(MenuTest, AReleaseOnAContextMenuEntryClosesThePanelAndThenRunsItsCallbacksInOrder) {
    auto* menu = new Menu("", "", 0);
    std::vector<std::string> calls;
    const int32_t open = menu->AddItem("&Open", "OpenHelp");
    const int32_t save = menu->AddItem("Save && close", "");
    EXPECT_EQ(open, 0);
    EXPECT_EQ(save, 1);
    EXPECT_EQ(menu->GetItems()[0].entry->GetLabel(), "Open");
    // Both ampersands are dropped and the blanks around them stay, which is why two blanks are
    // expected in the middle.
    EXPECT_EQ(menu->GetItems()[1].entry->GetLabel(), "Save  close");
    menu->GetItemCallbacks(open).push_back(
        [&] { calls.push_back(std::string("first ") + (menu->IsPanelOpen() ? "open" : "closed")); });
    menu->GetItemCallbacks(open).push_back([&] { calls.push_back("second"); });
    // No item has id 7. Asking for its callbacks must still give a list that can be pushed to, and
    // what is put there must not run with a real item's callbacks.
    menu->GetItemCallbacks(7).push_back([&] { calls.push_back("never"); });

    PushMove(200, 150);
    Pump();
    root->PopupMenu(menu);
    ASSERT_TRUE(menu->IsPanelOpen());
    const TRectF panel = menu->GetPopup()->GetRect();
    EXPECT_EQ(int32_t(panel.x), 200);
    // The context menu opens at the pointer, but its panel starts lower by the height of the
    // menu's own rectangle, hence 150 plus that height.
    EXPECT_EQ(int32_t(panel.y), 150 + int32_t(menu->GetRect().height));
    EXPECT_EQ(int32_t(panel.height), 2 * int32_t(menu->GetItems()[0].entry->GetPreferredSize().second));

    const auto [x, y] = EntryCentre(*menu, 0);
    // The context menu deletes itself once it has closed, so after this click only the recorded
    // calls are looked at and the menu pointer is not used again.
    PushClick(x, y);
    Pump();
    EXPECT_EQ(calls, (std::vector<std::string>{"first closed", "second"}));
}

// Two ways of disabling are compared in one menu: a state set once for Copy and a condition for
// Paste whose answer changes while the panel is open.
TEST_F(MenuTest, ADisabledItemNeverRunsItsCallbacksAndConditionsAreAskedAtEveryDraw) {
    auto* menu = new Menu("", "", 0);
    std::vector<std::string> calls;
    for (const char* label : {"Cut", "Copy", "Paste"}) {
        const int32_t id = menu->AddItem(label, "");
        // The label is captured as a pointer, which stays valid because it points to a string
        // literal; the list is captured by reference and outlives the clicks.
        menu->GetItemCallbacks(id).push_back([&calls, label] { calls.push_back(label); });
    }
    menu->SetItemState(1, false);
    bool pasteAllowed = false;
    // This has to be a reference: the callback and the flag are written into the menu's own
    // condition, and a copy would leave the menu unchanged.
    EnableCondition& condition = menu->GetItemEnabledCondition(2);
    condition.callback = [&] { return pasteAllowed; };
    condition.inUse = true;

    PushMove(100, 100);
    Pump();
    root->PopupMenu(menu);
    DrawFrame();
    EXPECT_TRUE(menu->GetItems()[0].entry->IsEnabled());
    EXPECT_FALSE(menu->GetItems()[1].entry->IsEnabled());
    EXPECT_FALSE(menu->GetItems()[2].entry->IsEnabled());
    // Flipping the variable does not touch the entry by itself. The next drawing asks the
    // condition again, so the DrawFrame has to come before the check.
    pasteAllowed = true;
    DrawFrame();
    EXPECT_TRUE(menu->GetItems()[2].entry->IsEnabled());

    // Copy is clicked before Paste because a click on an enabled entry closes the panel, and then
    // there would be no open panel left to test the disabled entry in.
    const auto [copyX, copyY] = EntryCentre(*menu, 1);
    PushClick(copyX, copyY);
    Pump();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(menu->IsPanelOpen()) << "a disabled entry takes the release and does nothing";
    const auto [pasteX, pasteY] = EntryCentre(*menu, 2);
    PushClick(pasteX, pasteY);
    Pump();
    EXPECT_EQ(calls, std::vector<std::string>{"Paste"});
}

// The entries below the highlighted one are drawn on their panel's colour, not on the
// highlight's: text blended against the highlight would look bold.
TEST_F(MenuTest, EntriesBelowTheHighlightedOneBlendTheirTextWithThePanel) {
    auto* menu = new Menu("", "", 0);
    for (const char* label : {"Cut", "Copy", "Paste"})
        menu->AddItem(label, "");
    PushMove(200, 150);
    Pump();
    root->PopupMenu(menu);
    ASSERT_TRUE(menu->IsPanelOpen());
    const auto [x, y] = EntryCentre(*menu, 0);
    PushMove(x, y);
    Pump();
    Menu& first = *menu->GetItems()[0].entry;
    Menu& last = *menu->GetItems()[2].entry;
    // These assertions establish the situation the last check depends on: the first entry has a
    // highlight colour of its own and the last one has none, so the colour behind the last entry's
    // text has to come from the panel.
    ASSERT_TRUE(first.IsHovered());
    ASSERT_NE(first.backgroundColor, kSkinColorUnset) << "the skin highlights a hovered entry";
    ASSERT_EQ(last.backgroundColor, kSkinColorUnset);
    ASSERT_NE(last.font, nullptr);
    const auto* panel = dynamic_cast<MenuPanel*>(menu->GetPopup());
    ASSERT_NE(panel, nullptr);
    // The mask drops the top byte of the panel's colour before comparing, so 0xFF102030 would be
    // compared as 0x102030.
    EXPECT_EQ(last.font->backgroundColor, panel->backgroundColor & 0xFFFFFF);
    // A click on the entry closes the context menu, which then deletes itself.
    PushClick(x, y);
    Pump();
}

TEST_F(MenuTest, AMenuWithoutItemsDoesNotOpenAndItsPanelIsEmpty) {
    auto* bar = Place(new MenuBar, {0, 0, 800, 26});
    auto* help = new Menu("Help", "", 0);
    bar->AddMenu(help);
    bar->Layout();
    help->Fit();
    EXPECT_EQ(help->GetPopup()->GetRect().height, 0);
    // The bar lies at the window's corner, so the menu's x within the bar is also its x in the
    // window; y 10 is inside the 26 pixel high bar.
    PushClick(int32_t(help->GetRect().x) + 5, 10);
    Pump();
    EXPECT_FALSE(help->IsPanelOpen());
    EXPECT_FALSE(bar->isOpen);
}

// The whole gesture uses one button press: press on File, slide onto Edit, slide down to its entry
// and release there.
TEST_F(MenuTest, TheBarOpensAMenuOnPressAndAnotherWhenThePointerMovesOntoIt) {
    auto* bar = Place(new MenuBar, {0, 0, 800, 26});
    auto* file = new Menu("&File", "", 0);
    auto* edit = new Menu("Edit", "", 0);
    bar->AddMenu(file);
    bar->AddMenu(edit);
    std::vector<std::string> calls;
    const int32_t quit = file->AddItem("Quit", "QuitHelp");
    file->GetItemCallbacks(quit).push_back([&] { calls.push_back("quit"); });
    const int32_t undo = edit->AddItem("Undo", "UndoHelp");
    edit->GetItemCallbacks(undo).push_back([&] { calls.push_back("undo"); });
    // The menus get their places from this layout, so it must come before their rectangles are
    // read.
    bar->Layout();
    ASSERT_EQ(file->GetLabel(), "File");
    const TRectF fileRect = file->GetRect(), editRect = edit->GetRect();
    EXPECT_GT(editRect.x, fileRect.x);

    PushMove(int32_t(fileRect.x) + 5, 10);
    PushButton(true, int32_t(fileRect.x) + 5, 10);
    Pump();
    ASSERT_TRUE(file->IsPanelOpen());
    EXPECT_TRUE(bar->isOpen);
    PushMove(int32_t(editRect.x) + 5, 10);
    Pump();
    EXPECT_FALSE(file->IsPanelOpen());
    ASSERT_TRUE(edit->IsPanelOpen());
    EXPECT_EQ(bar->openMenu, edit);
    // The button is still held: releasing it over the entry chooses it.
    const auto [x, y] = EntryCentre(*edit, 0);
    PushMove(x, y);
    PushButton(false, x, y);
    Pump();
    // Quit has a callback too, so this also shows that sliding away from File ran nothing of it.
    EXPECT_EQ(calls, std::vector<std::string>{"undo"});
    EXPECT_FALSE(edit->IsPanelOpen());
    EXPECT_FALSE(bar->isOpen);
}

class ToolbarTest : public EditorWidgetTest {};

// The centre of a button's picture in the window.
std::pair<int32_t, int32_t> ButtonCentre(const Toolbar& bar, const Component* button) {
    // The button's rectangle is relative to the toolbar. With the bar at y 40, a button centre 17
    // pixels down the bar is at y 57 in the window.
    const TRectF b = button->GetRect(), t = bar.GetRect();
    return {int32_t(t.x + b.x + b.width / 2), int32_t(t.y + b.y + b.height / 2)};
}

TEST_F(ToolbarTest, RadioRunsSplitAtSeparatorsAndAClickMovesTheCheckWithinItsRun) {
    auto* bar = Place(new Toolbar(0, "toolbar"), {0, 40, 800, 35});
    std::vector<std::string> calls;
    std::vector<int32_t> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(bar->AddButton(Toolbar::kRadio, kFolderIcon, "", "tip", 0, false));
    // The separator takes no button id, so the radio button added after it gets id 3, directly
    // after 0, 1 and 2.
    bar->AddSeparator();
    ids.push_back(bar->AddButton(Toolbar::kRadio, kFolderIcon, "", "tip", 0, false));
    for (int32_t id : ids)
        bar->GetButtonCallbacks(id).push_back([&calls, id] { calls.push_back(std::to_string(id)); });
    bar->Layout();
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, 2, 3}));
    const auto& buttons = bar->GetButtons();
    EXPECT_EQ(buttons[0].radioGroup, buttons[2].radioGroup);
    EXPECT_NE(buttons[2].radioGroup, buttons[3].radioGroup);
    EXPECT_TRUE(bar->IsButtonChecked(0));
    EXPECT_FALSE(bar->IsButtonChecked(1));
    EXPECT_TRUE(bar->IsButtonChecked(3)) << "the first of each run starts checked";

    const auto [x2, y2] = ButtonCentre(*bar, bar->GetButtonBitmap(2));
    PushClick(x2, y2);
    Pump();
    EXPECT_FALSE(bar->IsButtonChecked(0));
    EXPECT_TRUE(bar->IsButtonChecked(2));
    EXPECT_TRUE(bar->IsButtonChecked(3)) << "another run is left alone";
    // The second click lands on a button that is already checked. It must neither uncheck it nor
    // call back, so two clicks leave a single "2" in the list.
    PushClick(x2, y2);
    Pump();
    EXPECT_EQ(calls, std::vector<std::string>{"2"}) << "a checked radio button ignores clicks";

    // Setting the state from code does not clear the rest of the run as a click does: buttons 1
    // and 2 belong to one run and are both checked afterwards.
    bar->SetButtonChecked(1, true);
    EXPECT_TRUE(bar->IsButtonChecked(1));
    EXPECT_TRUE(bar->IsButtonChecked(2)) << "setting one leaves the others";
    // Id 9 is beyond the four buttons: the state reads as false and the picture as null, so
    // callers can ask without checking the range first.
    EXPECT_FALSE(bar->IsButtonChecked(9));
    EXPECT_EQ(bar->GetButtonBitmap(9), nullptr);
    EXPECT_EQ(bar->FindButtonId(bar->GetButtonBitmap(3)), 3);
}

TEST_F(ToolbarTest, ToggleCallbacksSeeTheNewStateAndPushButtonsNeverChangeIt) {
    auto* bar = Place(new Toolbar(0, "toolbar"), {0, 40, 800, 35});
    const int32_t push = bar->AddButton(Toolbar::kPush, kFolderIcon, "", "Push", 0, false);
    const int32_t toggle = bar->AddButton(Toolbar::kToggle, "", "", "Toggle", 0, true);
    const int32_t radio = bar->AddButton(Toolbar::kRadio, kFolderIcon, "", "tip", 0, false);
    std::vector<std::string> seen;
    bar->GetButtonCallbacks(push).push_back(
        [&] { seen.push_back(bar->IsButtonChecked(push) ? "push on" : "push off"); });
    bar->GetButtonCallbacks(toggle).push_back(
        [&] { seen.push_back(bar->IsButtonChecked(toggle) ? "toggle on" : "toggle off"); });
    bar->Layout();
    EXPECT_TRUE(bar->IsButtonChecked(radio)) << "a push or toggle button ends a radio run";

    const auto [px, py] = ButtonCentre(*bar, bar->GetButtonBitmap(push));
    // The toggle button was added without a picture, so it is reached as the toolbar's second
    // child and not through GetButtonBitmap.
    Component* tab = bar->GetChildren()[1];
    const auto [tx, ty] = ButtonCentre(*bar, tab);
    PushClick(px, py);
    PushClick(tx, ty);
    PushClick(tx, ty);
    PushClick(px, py);
    Pump();
    // The toggle button starts unchecked and flips before its callbacks run, so the first click
    // already reports "toggle on". The push button reports "push off" both times.
    EXPECT_EQ(seen, (std::vector<std::string>{"push off", "toggle on", "toggle off", "push off"}));

    bar->EnableButton(push, false);
    PushClick(px, py);
    Pump();
    EXPECT_EQ(seen.size(), 4u) << "a disabled button runs nothing";
}

TEST_F(ToolbarTest, AVerticalToolbarIsAColumnOfTheScaledThickness) {
    // The scale is set before the toolbar and the button are made. The expected sizes are 35 * 1.5
    // = 52.5 for the bar and 25 * 1.5 = 37.5 for the button.
    SetUiScale(1.5f);
    Toolbar bar(1, "toolbar");
    EXPECT_FLOAT_EQ(bar.GetMinSize().first, 52.5f);
    EXPECT_FLOAT_EQ(bar.GetPreferredSize().first, 52.5f);
    EXPECT_EQ(bar.GetPreferredSize().second, kUnsetSize);

    std::vector<std::string> calls;
    ToolbarButton button("B", true, [&] { calls.push_back("click"); });
    button.Fit();
    EXPECT_FLOAT_EQ(button.GetPreferredSize().first, 37.5f);
    // The event is handed straight to a button that was never placed in the window. A release
    // without a press before it is enough to check the button and run its callback once.
    Event release(kEventRightUp);
    button.HandleEvent(&release);
    EXPECT_TRUE(button.IsChecked());
    EXPECT_EQ(calls.size(), 1u);
}

} // namespace
