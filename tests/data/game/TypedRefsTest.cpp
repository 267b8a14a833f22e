// Typed handles: inventories, random values, command selection, command rules, buttons,
// display texts and animation models.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TActionPartRef.h"
#include "data/game/TActionRef.h"
#include "data/game/TAnimationRef.h"
#include "data/game/TButtonRef.h"
#include "data/game/TCharacterRef.h"
#include "data/game/TInterfaceRef.h"
#include "data/game/TObjectRef.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TValueRef.h"
#include "platform/ProjectRandom.h"

namespace {

// A new game for every test. CharacterWithItemInterface also leaves the interface it made in
// itemInterface, where the test reads the scroll position; another call replaces that handle.
class TypedRefsTest : public ::testing::Test {
protected:
    TQelObjRef Create(int32_t table, const TQelObjRef& parent = TQelObjRef(), int32_t field = -1) {
        return game.CreateObject(table, parent, field, false);
    }
    // A character with an item interface of the given slots, step and position.
    TCharacterRef CharacterWithItemInterface(int32_t slots, int32_t step, int32_t position, int32_t items) {
        TQelObjRef character = Create(TableId::Characters);
        itemInterface = Create(TableId::Interfaces, character, XmlId::CharacterInterfaces);
        for (int32_t i = 0; i < slots; ++i) {
            TQelObjRef button = Create(TableId::Buttons, itemInterface, XmlId::InterfaceButtons);
            // Type 0 is the item slot; the command tests below use it as the button that is no
            // command.
            button.SetInt(XmlId::ButtonType, 0, 2);
        }
        itemInterface.SetInt(XmlId::InterfaceScrollStepSize, step, 2);
        itemInterface.SetInt(XmlId::InterfaceItemsScrollPosition, position, 2);
        std::vector<TQelObjRef> carried;
        for (int32_t i = 0; i < items; ++i)
            carried.push_back(Create(TableId::Objects));
        // The items are linked directly instead of through AddItem, so the scroll position is
        // still the given one when the test adds its own item.
        character.SetLinks(XmlId::CharacterItems, carried, false);
        return TCharacterRef(character);
    }

    TQuelvarineGame game;
    TQelObjRef itemInterface;
};

TEST_F(TypedRefsTest, AddItemScrollsTheItemInterface) {
    struct Case {
        int32_t items, step, position, expected;
    };
    // There are four slots. With nine items the added one has index 9: positions 0 and 4 show up
    // to index 7, so the position moves to 8. A step of -4 works like 4. With three items the new
    // one just fills the last slot, so nothing moves. A step of 0 leads nowhere, and INT_MIN has
    // no positive counterpart in 32 bits; both leave the position alone.
    const Case cases[] = {{9, 4, 0, 8}, {9, -4, 0, 8}, {0, 4, 0, 0},
                          {3, 4, 0, 0}, {9, 0, 0, 0},  {9, INT_MIN, 0, 0}};
    for (const Case& c : cases) {
        TCharacterRef character = CharacterWithItemInterface(4, c.step, c.position, c.items);
        EXPECT_TRUE(character.AddItem(Create(TableId::Objects), true));
        EXPECT_EQ(itemInterface.GetInt(XmlId::InterfaceItemsScrollPosition), c.expected)
            << c.items << " items, step " << c.step;
        // The item is added whether or not the interface could scroll.
        EXPECT_EQ(character.GetListCount(XmlId::CharacterItems), c.items + 1);
    }
}

TEST_F(TypedRefsTest, ItemsAreCarriedOnce) {
    TCharacterRef character = CharacterWithItemInterface(4, 4, 0, 0);
    TQelObjRef key = Create(TableId::Objects);
    TQelObjRef coin = Create(TableId::Objects);
    EXPECT_TRUE(character.AddItem(key, false));
    EXPECT_FALSE(character.AddItem(key, true));
    // The coin goes in once despite being listed twice, and the key is already carried, which
    // makes two items.
    character.AddItems({coin, key, coin});
    EXPECT_EQ(character.GetListCount(XmlId::CharacterItems), 2);
    EXPECT_TRUE(character.HasItem(coin));
    EXPECT_TRUE(character.RemoveItem(coin));
    // Fails because the first removal left no second coin behind.
    EXPECT_FALSE(character.RemoveItem(coin));
    EXPECT_FALSE(character.HasItem(coin));
}

TEST_F(TypedRefsTest, RandomValuesStayInRange) {
    TValueRef value(Create(TableId::Values));
    // With equal bounds there is a single possible result.
    value.SetRandom(5, 5);
    EXPECT_EQ(value.GetInt(XmlId::ValueInt), 5);
    // A fixed seed makes the run repeatable, so the check that six numbers turn up in 400 draws
    // does not depend on luck.
    SeedProjectRandom(7);
    // Indexed by the drawn number itself, 1 to 6; element 0 stays unused.
    bool seen[7] = {};
    for (int i = 0; i < 400; ++i) {
        value.SetRandom(1, 6);
        const int32_t drawn = value.GetInt(XmlId::ValueInt);
        // Assertions rather than expectations: a number outside the range must end the test before
        // it is used as an index.
        ASSERT_GE(drawn, 1);
        ASSERT_LE(drawn, 6);
        seen[drawn] = true;
    }
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(seen[i]) << i;
    // The widest range spans more than 32 bits.
    for (int i = 0; i < 200; ++i) {
        const int32_t drawn = DrawRandomInRange(INT_MIN, INT_MAX);
        EXPECT_GE(drawn, INT_MIN);
        EXPECT_LE(drawn, INT_MAX);
        const int32_t small = DrawRandomInRange(-10, 10);
        ASSERT_GE(small, -10);
        ASSERT_LE(small, 10);
    }
}

TEST(RandomValues, EveryValueOfTheRangeIsEquallyLikely) {
    // Ranges below, across and above zero: each value takes its share of the draws and
    // nothing falls outside.
    const std::pair<int32_t, int32_t> ranges[] = {{-5, -1}, {-2, 2}, {-7, 0}, {1, 6}, {3, 3}};
    SeedProjectRandom(11);
    for (const auto& [min, max] : ranges) {
        const int32_t n = max - min + 1;
        // Scaled by the number of values, so that 6000 hits are expected for each one whatever the
        // range: -7..0 has 8 values and takes 48000 draws.
        const int draws = 6000 * n;
        std::vector<int> counts(size_t(n), 0);
        for (int i = 0; i < draws; ++i) {
            const int32_t drawn = DrawRandomInRange(min, max);
            ASSERT_GE(drawn, min) << min << ".." << max;
            ASSERT_LE(drawn, max) << min << ".." << max;
            // Shifts the range to start at 0; for -5..-1 the value -5 counts at index 0 and -1 at
            // index 4.
            ++counts[size_t(drawn - min)];
        }
        // The standard deviation of a count is below 78, so a tolerance of 600 leaves ample room
        // for chance. A draw that rounded toward zero would favour 0 in -2..2 and fall outside it.
        for (int32_t v = 0; v < n; ++v)
            EXPECT_NEAR(counts[size_t(v)], 6000, 600) << "value " << min + v << " of " << min << ".." << max;
    }
}

TEST_F(TypedRefsTest, SelectNextCommandSkipsButtonsWhoseConditionFails) {
    TInterfaceRef commands(Create(TableId::Interfaces));
    std::vector<TQelObjRef> buttons;
    for (int32_t type : {3, 0, 6, 3}) {
        buttons.push_back(Create(TableId::Buttons, commands, XmlId::InterfaceButtons));
        buttons.back().SetInt(XmlId::ButtonType, type, 2);
    }
    // Bound after the loop, since a growing vector may move its elements and leave earlier
    // references dangling.
    const TQelObjRef& a = buttons[0];
    const TQelObjRef& c = buttons[3];
    commands.StoreLink(XmlId::InterfaceActiveCommand, c, false, false);
    // C is the last button, so the search wraps round to the first.
    commands.SelectNextCommand();
    EXPECT_EQ(commands.GetLink(XmlId::InterfaceActiveCommand).GetId(), a.GetId());

    // A's condition fails: from C the next usable one is B (type 6), past the item slot.
    TQelObjRef never = Create(TableId::Conditions);
    never.SetBool(XmlId::ConditionValue, false, 2);
    a.StoreLink(XmlId::ButtonCondition, never, false, false);
    // Back to C, because the selection above moved the active command to A.
    commands.StoreLink(XmlId::InterfaceActiveCommand, c, false, false);
    commands.SelectNextCommand();
    EXPECT_EQ(commands.GetLink(XmlId::InterfaceActiveCommand).GetId(), buttons[2].GetId());

    // Negating the failing condition makes A usable again.
    a.SetBool(XmlId::ButtonConditionNegate, true, 2);
    // The condition is false and negated, so it counts as met.
    EXPECT_TRUE(TButtonRef(a).IsConditionMet());
}

TEST_F(TypedRefsTest, SelectNextCommandKeepsASingleCommand) {
    TInterfaceRef commands(Create(TableId::Interfaces));
    TQelObjRef only = Create(TableId::Buttons, commands, XmlId::InterfaceButtons);
    only.SetInt(XmlId::ButtonType, 3, 2);
    // An item slot is no candidate, which leaves one command on the interface.
    Create(TableId::Buttons, commands, XmlId::InterfaceButtons).SetInt(XmlId::ButtonType, 0, 2);
    commands.StoreLink(XmlId::InterfaceActiveCommand, only, false, false);
    // The search comes round to the button it started from and keeps it instead of clearing the
    // selection.
    commands.SelectNextCommand();
    EXPECT_EQ(commands.GetLink(XmlId::InterfaceActiveCommand).GetId(), only.GetId());
    TButtonRef button(only);
    // Being the active and single command is not enough; the interface has to name the button as
    // its standard command.
    EXPECT_FALSE(button.IsStandardCommand());
    commands.StoreLink(XmlId::InterfaceStandardCommand, only, false, false);
    EXPECT_TRUE(button.IsStandardCommand());
}

TEST(CommandRulesTest, StaticPredicates) {
    for (int32_t type : {1, 2, 7, 13, 15, 16, 18, 19, 20, 22, 24, 26, 28, 34, 35, 36})
        EXPECT_TRUE(TActionRef::StopsActionSearch(type)) << type;
    // The numbers lie in gaps of the list above and just beyond both of its ends, so a test for a
    // range would fail here.
    for (int32_t type : {-1, 0, 3, 14, 37})
        EXPECT_FALSE(TActionRef::StopsActionSearch(type)) << type;
    for (int32_t command : {24, 59, 72, 166})
        EXPECT_TRUE(TActionPartRef::IsIntPairCommand(command));
    EXPECT_FALSE(TActionPartRef::IsIntPairCommand(77));
    for (int32_t command : {69, 79, 84, 92, 95, 103, 122, 123, 140, 160, 161, 163, 171, 177, 178})
        EXPECT_TRUE(TActionPartRef::IsIfCommand(command)) << command;
    EXPECT_FALSE(TActionPartRef::IsIfCommand(139));
    EXPECT_FALSE(TActionPartRef::IsIfCommand(1000));
    // Registered numbers are kept outside of any game. They last until they are cleared, so the
    // call to clear them below also keeps 1000 from counting as conditional in later tests of the
    // same process.
    RegisterConditionalCustomCommand(1000);
    EXPECT_TRUE(TActionPartRef::IsIfCommand(1000));
    EXPECT_FALSE(TActionPartRef::IsIfCommand(1001));
    ClearConditionalCustomCommands();
    EXPECT_FALSE(TActionPartRef::IsIfCommand(1000));
}

TEST_F(TypedRefsTest, DisplayTextFallsBackToTheName) {
    TObjectRef object(Create(TableId::Objects));
    object.SetName(TUtf8String("Lamp"));
    EXPECT_EQ(object.GetDisplayText(), u"Lamp");
    TQelObjRef text = Create(TableId::Texts);
    object.StoreLink(XmlId::ObjectName, text, false, false);
    // A linked text without an entry does not hide the name; the text takes over once it has
    // something to show.
    EXPECT_EQ(object.GetDisplayText(), u"Lamp");
    TextValue entry;
    entry.text = TUtf8String("Old lamp");
    text.SetTextList(XmlId::TextTextLanguages, {entry}, 2);
    EXPECT_EQ(object.GetDisplayText(), u"Old lamp");
    // Empty handles give an empty string, so callers can ask for the text without checking first.
    EXPECT_EQ(TObjectRef().GetDisplayText(), u"");
    EXPECT_EQ(TButtonRef().GetNameText(), u"");
}

TEST_F(TypedRefsTest, AnimationModelsAndFrameFlags) {
    TQelObjRef outfit = Create(TableId::Outfits);
    TAnimationRef outfitAnimation(Create(TableId::Animations, outfit, XmlId::OutfitWalkAnimations));
    // The answers come from the object that owns the animation, here the outfit, which has no
    // model yet. The same handle answers differently once the outfit is given its files.
    EXPECT_FALSE(outfitAnimation.UsesBonesModel());
    EXPECT_FALSE(outfitAnimation.HasOutfitModel());
    outfit.SetPathList(XmlId::OutfitModelFiles, {TUtf8String("hero.skel")}, 2);
    outfit.SetPath(XmlId::OutfitModel, u"models\\hero.fbx", 2);
    EXPECT_TRUE(outfitAnimation.UsesBonesModel());
    EXPECT_TRUE(outfitAnimation.HasOutfitModel());

    TQelObjRef object = Create(TableId::Objects);
    TAnimationRef objectAnimation(Create(TableId::Animations, object, XmlId::ObjectAnimations));
    object.SetPath(XmlId::ObjectModel, u"anim\\bird.json", 2);
    EXPECT_TRUE(objectAnimation.UsesBonesModel());
    // An extension without a file name before it does not count as a bones model.
    object.SetPath(XmlId::ObjectModel, u"anim\\.json", 2);
    EXPECT_FALSE(objectAnimation.UsesBonesModel());
    // The extension is compared with its case, so .JSON is not taken for .json.
    object.SetPath(XmlId::ObjectModel, u"anim\\bird.JSON", 2);
    EXPECT_FALSE(objectAnimation.UsesBonesModel());
    // This animation belongs to an object rather than an outfit, so a model path on its owner
    // makes no difference.
    EXPECT_FALSE(objectAnimation.HasOutfitModel());

    // Two frames, to show that the flag reaches the whole list and not just the first frame.
    outfitAnimation.SetSpriteList(XmlId::AnimationSprites, {TSprite(), TSprite()}, 2);
    outfitAnimation.SetFramesFlag2(true);
    TSpriteList sprites;
    outfitAnimation.GetSpriteList(XmlId::AnimationSprites, sprites);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_TRUE(sprites[0].GetFlag2() && sprites[1].GetFlag2());
    outfitAnimation.SetFramesFlag2(false);
    // Fetched again, so that the check sees the frames as they are after the flag was cleared.
    outfitAnimation.GetSpriteList(XmlId::AnimationSprites, sprites);
    EXPECT_FALSE(sprites[0].GetFlag2() || sprites[1].GetFlag2());
}

} // namespace
