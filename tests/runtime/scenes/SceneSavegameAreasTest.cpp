// A menu's savegame areas: the list starts scrolled to its end, scrolls by its step, a click
// selects by area, a save past the last entry makes the next slot, and damaged files still list.
#include "runtime/scenes/THScene.h"

#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/ValueOperations.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TMSavegame.h"
#include "runtime/control/TSavegameStore.h"
#include "runtime/entities/ComponentHooks.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/scenes/TSceneServices.h"
#include "tests/platform/TempFolder.h"

namespace {

struct SavegameMenuServices : TSceneServices {
    explicit SavegameMenuServices(const TSavegameStore& store) : store(store) { Install(this); }
    ~SavegameMenuServices() override { Install(nullptr); }
    std::vector<TGCharacter*> GetCharacters() override { return {}; }
    wxPoint GetScreenSize() override { return {640, 480}; }
    wxPoint TakePendingScroll() override { return {-1, -1}; }
    void ScrollToCurrentCharacter() override {}
    void PrepareSceneSwitch(const TQelObjRef&, bool) override {}
    void ResetInteraction() override {}
    void AttachTextToObject() override {}
    const TSavegameStore* GetSavegameStore() override { return &store; }
    const TSavegameStore& store;
};

struct SavegameClock final : TFrameClock {
    uint32_t GetTicks() override { return 0; }
};

class SceneSavegameAreasTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterComponentHooks(GetEntityRegistry());
        menu = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
        menu.SetBool(XmlId::SceneIsMenu, true, 0);
        // Three areas of 40 x 30 in a row, 50 pixels apart.
        menu.SetRectList(XmlId::SceneSavegameAreas,
                         {TRect(0, 0, 40, 30), TRect(50, 0, 40, 30), TRect(100, 0, 40, 30)}, 0);
    }
    void TearDown() override {
        StopAllActions();
        DeleteAllAnimations();
    }
    // Files that only the listing sees: their content is no savegame.
    void Savegames(int count) {
        std::filesystem::remove_all(folder.Os("saves"));
        std::filesystem::create_directories(folder.Os("saves"));
        for (int slot = 0; slot < count; ++slot)
            WriteBytes(folder.Os("saves/savegame0" + std::to_string(slot) + ".dat"), "not a savegame");
    }
    std::unique_ptr<THScene> Start(int32_t step) {
        menu.SetInt(XmlId::SceneSavegameScrollStep, step, 0);
        auto running = std::make_unique<THScene>();
        running->Attach(menu);
        running->Start();
        return running;
    }
    std::vector<bool> Shown(const THScene& running) {
        std::vector<bool> shown;
        for (const auto& entry : running.GetSavegames())
            shown.push_back(entry->IsShown());
        return shown;
    }

    TempFolder folder;
    TQuelvarineGame game;
    SavegameClock clock;
    TGameControl control{game, clock, nullptr, nullptr};
    TSavegameStore store{control, folder.Engine("saves"), u"", nullptr, nullptr};
    SavegameMenuServices services{store};
    TQelObjRef menu;
};

} // namespace

TEST_F(SceneSavegameAreasTest, TheListStartsScrolledToItsEnd) {
    Savegames(7);
    struct Case {
        int32_t step;
        int32_t offset;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {2, 4, {false, false, false, false, true, true, true}},   // 7 -> 5 -> 3 left
        {-2, 4, {false, false, false, false, true, true, true}},  // the step's size counts
        {0, 0, {true, true, true, false, false, false, false}},   // no step: from the start
        {3, 6, {false, false, false, false, false, false, true}}, // 7 -> 4 -> 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        auto running = Start(c.step);
        ASSERT_EQ(running->GetSavegames().size(), 7u);
        EXPECT_EQ(running->GetSavegameOffset(), c.offset);
        EXPECT_EQ(Shown(*running), c.shown);
        EXPECT_EQ(running->GetSelectedSavegameIndex(), -1);
        EXPECT_EQ(running->GetThumbnailSize(), wxPoint(40, 30));
        // A damaged file is an entry all the same: its text is the file's date alone.
        EXPECT_FALSE(running->GetSavegames()[size_t(c.offset)]->GetText().empty());
        EXPECT_EQ(running->GetSavegames()[size_t(c.offset)]->GetThumbnail(), nullptr);
    }
}

TEST_F(SceneSavegameAreasTest, ScrollingKeepsTheOffsetInTheList) {
    Savegames(7);
    struct Case {
        int32_t step;
        std::vector<bool> ups; // the scrolls in order: true backwards
        int32_t offset;
    };
    const Case cases[] = {
        {2, {true, true, true}, 0},  // 4 -> 2 -> 0 -> 0
        {2, {true, true, false}, 2}, // 4 -> 2 -> 0 -> 2... then down
        {2, {false}, 6},             // 4 -> 6
        {2, {false, false}, 6},      // 6 + 2 is past the 7 entries: kept
        {3, {false}, 6},             // 6 + 3 past the end: kept
        {2, {true, true, true, false, false, false}, 6},
    };
    for (const Case& c : cases) {
        auto running = Start(c.step);
        for (bool up : c.ups)
            running->ScrollSavegames(up);
        EXPECT_EQ(running->GetSavegameOffset(), c.offset)
            << "step " << c.step << ", " << c.ups.size() << " scrolls";
        for (size_t i = 0; i < running->GetSavegames().size(); ++i)
            EXPECT_EQ(running->GetSavegames()[i]->IsShown(),
                      int32_t(i) >= c.offset && int32_t(i) < c.offset + 3);
    }
    // An offset equal to the number of entries is allowed: the areas are then empty.
    Savegames(4);
    auto running = Start(2);
    ASSERT_EQ(running->GetSavegameOffset(), 2);
    running->ScrollSavegames(false);
    EXPECT_EQ(running->GetSavegameOffset(), 4);
    EXPECT_EQ(Shown(*running), std::vector<bool>(4, false));
}

TEST_F(SceneSavegameAreasTest, AClickSelectsTheEntryOfItsArea) {
    Savegames(7);
    auto running = Start(2);
    ASSERT_EQ(running->GetSavegameOffset(), 4);
    // Shown entries are placed into their areas: the picture at the top-left, the text below.
    game.GetGameObject().SetInt(XmlId::GameSaveNameOffsetY, 4, 0);
    running->LayoutSavegames();
    EXPECT_EQ(running->GetSavegames()[5]->GetPicturePosition(), wxPoint(50, 0));
    EXPECT_EQ(running->GetSavegames()[5]->GetTextPosition(), wxPoint(50, 34));
    EXPECT_EQ(running->GetSavegames()[6]->GetPicturePosition(), wxPoint(100, 0));
    running->SelectSavegameAt(wxPoint(60, 10)); // the second area
    EXPECT_EQ(running->GetSelectedSavegameIndex(), 5);
    EXPECT_EQ(running->GetSelectedSavegame(false)->GetSlot(), 5);
    EXPECT_EQ(running->GetSavegameAt(wxPoint(139, 29)), running->GetSavegames()[6].get());
    running->SelectSavegameAt(wxPoint(45, 10)); // between two areas
    running->SelectSavegameAt(wxPoint(60, 30)); // just below
    EXPECT_EQ(running->GetSelectedSavegameIndex(), 5);
    EXPECT_EQ(running->GetSavegameAt(wxPoint(45, 10)), nullptr);

    // Past the last entry: nothing to load, and a save makes the slot after the last one.
    running->ScrollSavegames(false);
    ASSERT_EQ(running->GetSavegameOffset(), 6);
    running->SelectSavegameAt(wxPoint(110, 5));
    EXPECT_EQ(running->GetSelectedSavegameIndex(), 8);
    EXPECT_EQ(running->GetSavegameAt(wxPoint(110, 5)), nullptr);
    EXPECT_EQ(running->GetSelectedSavegame(false), nullptr);
    TMSavegame* made = running->GetSelectedSavegame(true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSlot(), 7);
    EXPECT_EQ(running->GetSavegames().size(), 8u);
    EXPECT_EQ(running->GetSelectedSavegameIndex(), 8);

    running->SetSelectedSavegame(1);
    running->RemoveSelectedSavegame();
    ASSERT_EQ(running->GetSavegames().size(), 7u);
    EXPECT_EQ(running->GetSavegames()[1]->GetSlot(), 2);
}

TEST_F(SceneSavegameAreasTest, EmptyListsAndMenusWithoutAreas) {
    auto running = Start(2);
    EXPECT_TRUE(running->GetSavegames().empty());
    running->SetSelectedSavegame(0);
    TMSavegame* first = running->GetSelectedSavegame(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSlot(), 0);

    Savegames(2);
    menu.SetRectList(XmlId::SceneSavegameAreas, {}, 0);
    auto bare = Start(2);
    EXPECT_TRUE(bare->GetSavegames().empty());
    menu.SetRectList(XmlId::SceneSavegameAreas, {TRect(0, 0, 40, 30)}, 0);
    menu.SetBool(XmlId::SceneIsMenu, false, 0);
    auto room = Start(2);
    EXPECT_TRUE(room->GetSavegames().empty()) << "only menus list savegames";
}
