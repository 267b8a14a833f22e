// The game project: its tables and their names, the new-game defaults and the save fix-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"

namespace {

// Builds a game in each test and inspects its tables, its root object and the links below it,
// first as created and then after InitNewGame or FixupLinks. Constructing the game is enough to
// get the defaults, so the tests start from a filled project without any further call. Links are
// mostly read through this helper in sorted order, which means the expected lists also check the
// order values of the objects. The FixupLinks tests change objects first, call it explicitly, and
// read the same objects again, since it works on them in place.
std::vector<TQelObjRef> QuelvarineGameLinks(const TQelObjRef& object, int32_t field) {
    std::vector<TQelObjRef> out;
    object.GetLinksSorted(field, out);
    return out;
}

TEST(TQuelvarineGameTest, DeclaresTheTablesInOrderWithTheirNames) {
    TQuelvarineGame game;
    const std::vector<TTable*>& tables = game.GetTablesInOrder();
    ASSERT_EQ(tables.size(), 44u);
    // Loadings is declared ahead of the table with id 0, so a position in this list is not a table
    // id.
    EXPECT_EQ(tables.front()->GetTableId(), TableId::Loadings);
    for (size_t i = 1; i < tables.size(); ++i) {
        // Positions 1 to 21 hold ids 0 to 20, and from position 22 on the position equals the id.
        // Id 21 is therefore the one value up to 43 that the loop never expects.
        const int32_t expected = static_cast<int32_t>(i <= 21 ? i - 1 : i);
        EXPECT_EQ(tables[i]->GetTableId(), expected);
        // A table and its data group must answer with the same id, as code may come from either
        // side.
        EXPECT_EQ(tables[i]->GetDataGroup()->GetTableId(), expected);
    }
    EXPECT_EQ(game.GetTableIdByQelName(u"eCharacters", false), 0);
    EXPECT_EQ(game.GetTableIdBySingularName(u"Character", false), 0);
    EXPECT_EQ(game.GetTableIdByPluralName(u"Characters", false), 0);
    // The names are looked up as spelled here, with a double s in the plural and a single one in
    // the singular.
    EXPECT_EQ(game.GetTableIdByPluralName(u"AudioBusses", false), TableId::AudioBusses);
    EXPECT_EQ(game.GetTableIdBySingularName(u"AudioBus", false), TableId::AudioBusses);
    // An unknown name gives -2. Since 0 is a valid id, the result must be compared and not tested
    // for being nonzero.
    EXPECT_EQ(game.GetTableIdByQelName(u"eNoSuchTable", false), -2);
    // A table and its data group have different XML ids, one for the plural element and one for
    // the single entry.
    EXPECT_EQ(game.GetTable(TableId::Scenes)->GetXmlId(), XmlId::Scenes);
    EXPECT_EQ(game.GetDataGroup(TableId::Scenes)->GetXmlId(), XmlId::Scene);
    EXPECT_EQ(game.GetTable(TableId::ActiveTexts)->GetActiveLinkField(), XmlId::TextSavedObject);
    // A new game selects the current file version, so both calls agree until another version is
    // chosen.
    EXPECT_EQ(game.GetSelectedFileVersion(), 209);
    EXPECT_EQ(game.GetCurrentFileVersion(), 209);
}

TEST(TQuelvarineGameTest, TablesAreStoredInTheirFileKindsAndVersions) {
    TQuelvarineGame game;
    // One row per table: the expected storage mode and the two ends of its project version range,
    // compared exactly as the data group returns them.
    struct Case {
        int32_t table;
        int32_t storageMode;
        int32_t projectFrom;
        int32_t projectTo;
    };
    const Case cases[] = {
        {TableId::ScriptVariables, 1, -1, -1}, {TableId::TextLanguages, 0, 23, 165},
        {TableId::Models, 2, 140, 143},        {TableId::Loadings, 0, 26, -1},
        {TableId::Outfits, 2, 23, -1},         {TableId::Components, 2, 197, -1},
    };
    // All rows run through the same expectations, so the table id is added to each message to tell
    // which row failed.
    for (const Case& c : cases) {
        const TDataGroup* group = game.GetDataGroup(c.table);
        EXPECT_EQ(group->GetStorageMode(), c.storageMode) << c.table;
        EXPECT_EQ(group->GetProjectFrom(), c.projectFrom) << c.table;
        EXPECT_EQ(group->GetProjectTo(), c.projectTo) << c.table;
    }
}

TEST(TQuelvarineGameTest, NewGameHasItsDefaults) {
    TQuelvarineGame game;
    const TQelObjRef root = game.GetGameObject();
    ASSERT_TRUE(root.IsSet());

    const std::vector<TQelObjRef> languages = QuelvarineGameLinks(root, XmlId::GameLanguages);
    // Stops the test here if the list is empty, because the first element is used below.
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_EQ(game.GetObjectCount(TableId::Languages), 1);
    // The only language is also the standard language. Code that takes the standard language of a
    // new game depends on this link being set.
    EXPECT_TRUE(root.GetLink(XmlId::GameStandardLanguage) == languages[0]);

    // The link has to be set before its id is examined, hence the assertion in front of the
    // comparison.
    ASSERT_TRUE(root.GetLink(XmlId::GameLoading).IsSet());
    EXPECT_EQ(root.GetLink(XmlId::GameLoading).GetId().table, TableId::Loadings);
    EXPECT_EQ(game.GetObjectCount(TableId::Loadings), 1);

    std::vector<wxString> classNames;
    // The names are collected in sorted order, so the comparison fixes the sequence of the five
    // classes as well as their names.
    for (const TQelObjRef& interfaceClass : QuelvarineGameLinks(root, XmlId::GameInterfaceClasses))
        classNames.push_back(interfaceClass.GetString(XmlId::InterfaceClassName));
    EXPECT_EQ(classNames, (std::vector<wxString>{u"MainInterface", u"Inventory", u"SecondaryInterface",
                                                 u"OptionsInterface", u"Miscellaneous"}));

    // Pairs of a field of the root object and its expected value. A new integer default needs only
    // another row here.
    const std::pair<int32_t, int32_t> ints[] = {
        {XmlId::GameFadeDelay, 600},
        {XmlId::GameFadeEffect, 3},
        {XmlId::GameScrollSpeed, 300},
        {XmlId::GameHoldTime, 600},
        {XmlId::GameLeftClickBehaviour, 1},
        {XmlId::GameCommandBehaviour, 2},
        {XmlId::GameDrawActionText, 1},
        {XmlId::GameMovieComposedFiles, 2},
        {XmlId::GameTextAlignment, 2},
        {XmlId::GamePictureCacheSize, 40},
        {XmlId::GamePreloadPicThreads, 3},
        {XmlId::GamePreloadedPicBufferSize, 16384},
        {XmlId::GamePicBufferSize, 120000},
        {XmlId::SpeakerSoundPanFactor, 8},
        {XmlId::GameMinimumTurnAngle, 30},
        {XmlId::GameMinimumWalkTurnAngle, 60},
        {XmlId::GameCursorVerticalScrollDistance, 5},
    };
    for (const auto& [field, value] : ints)
        EXPECT_EQ(root.GetInt(field), value) << field;
    EXPECT_EQ(root.GetPoint(XmlId::GameWindowResolution).x, 640);
    EXPECT_EQ(root.GetPoint(XmlId::GameWindowResolution).y, 480);
    EXPECT_TRUE(root.GetBool(XmlId::GameKeepCharacterSpritesDuringMenus));
    EXPECT_TRUE(root.GetBool(XmlId::GameAutoHideInterfacesInMenu));
    EXPECT_TRUE(root.GetBool(XmlId::GameExecuteCalledActionImmediately));
    // The reset hook has not run on a new game.
    EXPECT_NE(root.GetInt(XmlId::GameTextSpeed), 100);

    // Starts outside the accepted range, so a conversion that leaves it untouched could not pass
    // as a valid id.
    int gameId = -1;
    // The id is stored as a string but must be a decimal number from 0 to 32767. Only the range is
    // checked, not a particular value.
    ASSERT_TRUE(root.GetString(XmlId::GameId).ToInt(gameId, 10));
    EXPECT_GE(gameId, 0);
    EXPECT_LE(gameId, 32767);
}

TEST(TQuelvarineGameTest, InitNewGameStartsOver) {
    TQuelvarineGame game;
    // The extra scene marks the old content: a new game has none, so the count goes from 0 to 1
    // and must return to 0.
    game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, true);
    ASSERT_EQ(game.GetObjectCount(TableId::Scenes), 1);
    EXPECT_TRUE(game.InitNewGame());
    EXPECT_EQ(game.GetObjectCount(TableId::Scenes), 0);
    // Old defaults have to go before new ones are made. If they were kept, there would be 2
    // languages and 10 interface classes here.
    EXPECT_EQ(game.GetObjectCount(TableId::Languages), 1);
    EXPECT_EQ(game.GetObjectCount(TableId::InterfaceClasses), 5);
    // The root object is fetched again after the restart; a reference taken before it is not
    // relied on.
    EXPECT_FALSE(game.GetGameObject().GetString(XmlId::GameId).empty());
}

TEST(TQuelvarineGameTest, FixupLinksOrdersAnimationsByDirectionThenOrder) {
    TQuelvarineGame game;
    const TQelObjRef character =
        game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, true);
    // A character created with true as the last argument already has a current outfit, and the
    // animations are added to that one.
    const TQelObjRef outfit = character.GetLink(XmlId::CharacterCurrentOutfit);
    ASSERT_TRUE(outfit.IsSet());
    // Replace the four default walk animations by three of our own.
    for (const TQelObjRef& animation : QuelvarineGameLinks(outfit, XmlId::OutfitWalkAnimations))
        TQelObjRef(animation).DeleteObject();
    // Chosen so that sorting by order alone would give a different result: orders 1, 5, 9 would
    // put the direction 2 animation in the middle.
    const std::pair<int32_t, int32_t> setup[] = {{2, 5}, {0, 9}, {0, 1}}; // direction, order
    std::vector<TQelObjRef> animations;
    for (const auto& [direction, order] : setup) {
        TQelObjRef animation =
            game.CreateObject(TableId::Animations, outfit, XmlId::OutfitWalkAnimations, true);
        animation.SetInt(XmlId::AnimationDirection, direction, 0);
        animation->SetOrder(order);
        animations.push_back(animation);
    }
    EXPECT_TRUE(game.FixupLinks());
    // The orders are renumbered from 0. By direction and then old order the sequence is (0,1),
    // (0,9), (2,5), so the third animation gets 0, the second 1 and the first 2.
    EXPECT_EQ(animations[0].GetOrder(), 2);
    EXPECT_EQ(animations[1].GetOrder(), 1);
    EXPECT_EQ(animations[2].GetOrder(), 0);
}

// A new outfit's directions are listed as every load lists them: the outfit tree keeps its order
// across a save and a reopen.
TEST(TQuelvarineGameTest, ANewOutfitsDirectionsKeepTheirOrderThroughTheLoadsOrdering) {
    TQuelvarineGame game;
    const TQelObjRef character =
        game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, true);
    const TQelObjRef outfit = character.GetLink(XmlId::CharacterCurrentOutfit);
    ASSERT_TRUE(outfit.IsSet());
    // Reads the links anew on each call, so the same lambda gives the list before and after the
    // fix-up.
    const auto shown = [&](int32_t field) {
        std::vector<TQelObjRef> animations;
        outfit.GetLinksSorted(field, animations);
        std::vector<std::string> names;
        for (const TQelObjRef& animation : animations)
            names.push_back(animation.GetName().ToStdString());
        return names;
    };
    for (int32_t field : {XmlId::OutfitWalkAnimations, XmlId::OutfitStandingAnimations}) {
        const std::vector<std::string> made = shown(field);
        // Without this check two empty lists would compare as equal and the test would prove
        // nothing.
        ASSERT_EQ(made.size(), 4u);
        EXPECT_TRUE(game.FixupLinks());
        EXPECT_EQ(shown(field), made) << "the load reorders the directions";
    }
}

TEST(TQuelvarineGameTest, FixupLinksNamesItemAnimationsAfterTheirItems) {
    TQuelvarineGame game;
    const TQelObjRef root = game.GetGameObject();
    const TQelObjRef withAnimation = game.CreateObject(TableId::Objects, root, XmlId::GameItems, true);
    const TQelObjRef without = game.CreateObject(TableId::Objects, root, XmlId::GameItems, true);
    withAnimation.SetName(TUtf8String("Key"));
    without.SetName(TUtf8String("Stone"));
    const TQelObjRef animation =
        game.CreateObject(TableId::Animations, withAnimation, XmlId::ObjectAnimations, true);
    animation.SetName(TUtf8String("old"));
    // The item owns the animation through one field and points to it through another. The second
    // item gets neither, which gives the fix-up an empty link to deal with.
    withAnimation.AddLink(XmlId::ObjectAnimation, animation, false);
    EXPECT_TRUE(game.FixupLinks());
    // The name "old" is replaced by the item's name "Key". The item without an animation must come
    // through with its link still empty and its own name unchanged.
    EXPECT_TRUE(animation.GetName().Equals("Key"));
    EXPECT_TRUE(without.GetLink(XmlId::ObjectAnimation).IsEmpty());
    EXPECT_TRUE(without.GetName().Equals("Stone"));
}

} // namespace
