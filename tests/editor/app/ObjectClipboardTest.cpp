// The clipboard texts of the object context menu: the Lua path of an object and its id.
#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/app/ObjectChain.h"
#include "editor/app/ObjectClipboard.h"
#include "platform/TClipboard.h"
#include "tests/gui/widgets/EditTestSupport.h"

namespace {

// Builds small object trees in a game of its own for each test and compares the path made from
// them with the text expected. The copy functions are checked by reading the clipboard back after
// each call.
class ObjectClipboard : public ::testing::Test {
protected:
    TQelObjRef Make(int32_t table, const TQelObjRef& parent, int32_t field, const char* name) {
        TQelObjRef object = game.CreateObject(table, parent, field, false);
        object.SetName(TUtf8String(name));
        return object;
    }
    static std::string Clipboard() {
        wxString text;
        TClipboard::Get().GetText(text);
        return text.ToUtf8();
    }
    TQuelvarineGame game;
};

TEST_F(ObjectClipboard, LuaPathsNameEachLevelByItsField) {
    const TQelObjRef forest = Make(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, "Forest");
    const TQelObjRef dark = Make(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, "Dark Forest");
    const TQelObjRef action = Make(TableId::Actions, game.GetGameObject(), XmlId::GameActions, "Start");
    // A name that is no Lua identifier, such as one with a space or a leading digit, goes into
    // brackets and quotes, with its own quotes and backslashes escaped. Scenes start the path
    // themselves, while an action keeps the "game." prefix.
    const struct {
        TQelObjRef object;
        const char* path;
    } cases[] = {
        {Make(TableId::Objects, forest, XmlId::SceneObjects, "Door"), "Scenes.Forest.Objects.Door"},
        {Make(TableId::Objects, dark, XmlId::SceneObjects, "Door"), "Scenes[\"Dark Forest\"].Objects.Door"},
        {Make(TableId::Objects, forest, XmlId::SceneObjects, "say \"hi\\\""),
         "Scenes.Forest.Objects[\"say \\\"hi\\\\\\\"\"]"},
        {Make(TableId::Objects, forest, XmlId::SceneObjects, "2nd"), "Scenes.Forest.Objects[\"2nd\"]"},
        {action, "game.Actions.Start"},
        {forest, "Scenes.Forest"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LuaPathText(c.object), c.path);

    ASSERT_TRUE(StartDummyVideo());
    CopyLuaPath(cases[0].object);
    EXPECT_EQ(Clipboard(), "Scenes.Forest.Objects.Door");
    CopyObjectId(forest);
    // The id is read from the object because the game hands it out on creation.
    EXPECT_EQ(Clipboard(), "(4," + std::to_string(forest.GetId().id) + ")");
    CopyObjectId(TQelObjRef());
    EXPECT_EQ(Clipboard(), "(-1,-1)");
}

TEST_F(ObjectClipboard, AParentChainThatRunsInACircleEnds) {
    const TQelObjRef a = Make(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, "A");
    const TQelObjRef b = Make(TableId::Objects, a, XmlId::SceneObjects, "B");
    // Now b's parent is a and a's parent is b. The walk from b takes b and a, meets b again and
    // stops, hence two entries.
    a->SetParentId(b.GetId());
    EXPECT_EQ(ParentChain(b).size(), 2u);
    EXPECT_EQ(LuaPathText(b), "Scenes.A.Objects.B");
    // Opens the circle before the fixture destroys the game.
    a->SetParentId(game.GetGameObject().GetId());
}

} // namespace
