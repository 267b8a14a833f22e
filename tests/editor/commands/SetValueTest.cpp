// setValue over every kind of field: what each field takes, what it refuses, and that undo
// and redo give back exactly the project that was there.
#include <gtest/gtest.h>

#include "data/model/DataValueToText.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/objects/CommandStringBuilders.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

class SetValueTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        condition = game.CreateObject(TableId::Conditions, door, XmlId::ObjectConditions, false);
        // A recognisable revision number, which edited objects must later show as their last
        // modification.
        game.SetRevision(77);
    }
    // Goes through the field's descriptor and value address instead of a typed getter, so one
    // helper reads every kind of field. The game is passed along so that links come out as object
    // names.
    std::string FieldText(const TQelObjRef& object, int32_t fieldId) {
        const FieldDescriptor& field = object->GetDataGroup()->GetField(fieldId);
        return WxStringToUtf8(DataValueToText(field.type, object->GetValueAddress(field), &game));
    }
    TQelObjRef condition;
};

TEST_F(SetValueTest, EachFieldKindTakesItsValuesAndUndoRestoresTheProject) {
    const TQelObjRef gameObject = game.GetGameObject();
    // Numbers for integer fields are cut towards zero, so 3.9 becomes 3 and -2.9 becomes -2. An
    // empty table clears a link, a link list or the pauses, but a text, the walk steps and a
    // polygon refuse it.
    const struct {
        const TQelObjRef* object;
        int32_t field;
        // Pasted into the command as it stands, so its own quotes decide the type: 3.9 is a
        // number, while '3' is a string that a number field refuses.
        std::string value;
        std::string stored; // "-" : refused
    } cases[] = {
        {&animation, XmlId::AnimationNumberOfLoops, "3.9", "3"},
        {&animation, XmlId::AnimationNumberOfLoops, "-3.9", "-3"},
        {&animation, XmlId::AnimationNumberOfLoops, "'3'", "-"},
        {&animation, XmlId::AnimationNumberOfLoops, "true", "-"},
        {&animation, XmlId::AnimationLoopRandom, "true", "true"},
        {&animation, XmlId::AnimationLoopRandom, "1", "-"},
        {&animation, XmlId::AnimationModelName, "'It\\'s 100%s'", "It's 100%s"},
        {&animation, XmlId::AnimationModelName, "{}", "-"},
        {&animation, XmlId::AnimationPosition, "{x=1.9,y=-2.9}", "1,-2"},
        {&animation, XmlId::AnimationPosition, "{1,2}", "-"},
        {&animation, XmlId::AnimationPauses, "{1.5,2}", "1, 2"},
        {&animation, XmlId::AnimationPauses, "{}", ""},
        {&animation, XmlId::AnimationPauses, "{'1'}", "-"},
        {&animation, XmlId::AnimationWalkSteps, "{0.5,2}", "0.50, 2.00"},
        {&animation, XmlId::AnimationWalkSteps, "{}", "-"},
        {&animation, XmlId::AnimationSprites, "{{path='a.png',pause=4}}",
         "{path='a.png',position={x=0,y=0},pause=4}"},
        {&animation, XmlId::AnimationSprites, "{path='a.png'}", "-"},
        {&hall, XmlId::SceneSprite, "{path='b.png',position={x=1,y=2}}",
         "{path='b.png',position={x=1,y=2},pause=-1}"},
        {&animation, XmlId::AnimationAction, Ref(door), "Door"},
        {&animation, XmlId::AnimationAction, "'(-2,-2)'", "[any]"},
        {&animation, XmlId::AnimationAction, "{}", "[empty]"},
        {&animation, XmlId::AnimationAction, "'(6,999)'", "-"},
        {&door, XmlId::ObjectScale, "0.5", "0.500000"},
        {&door, XmlId::ObjectPolygon, "{{x=1,y=2},{x=3,y=4}}", "(1,2), (3,4)"},
        {&door, XmlId::ObjectPolygon, "{}", "-"},
        {&gameObject, XmlId::GameItems, "{" + Ref(door) + "," + Ref(key) + "}", "Door\nKey"},
        {&gameObject, XmlId::GameItems, "{}", ""},
        {&gameObject, XmlId::GameItems, "{'(6,999)'}", "-"},
        {&condition, XmlId::ConditionConditionsNegate, "{true,false}", "true, false"},
        {&condition, XmlId::ConditionConditionsNegate, "{}", ""},
        {&condition, XmlId::ConditionSettings, "{'a','b'}", "a, b"},
        {&condition, XmlId::ConditionSettings, "{}", ""},
        {&gameObject, XmlId::GameActionTextRect, "{x=1,y=2,width=3,height=4}", "1,2-3,5"},
        {&gameObject, XmlId::GameActionTextRect, "{x=1,y=2}", "-"},
    };
    for (const auto& c : cases) {
        wxString fieldName;
        FieldNameById(fieldName, c.field);
        // The command names a field by its name with a V in front, so the scale case reads
        // setValue(VObjectScale,0.5,...) followed by the door's reference.
        const std::string code =
            "setValue(V" + WxStringToUtf8(fieldName) + "," + c.value + "," + Ref(*c.object) + ")";
        // Taken anew for each case, because the loop leaves every accepted value in place after
        // the redo and later cases start from there.
        const std::string before = Snapshot();
        const std::string textBefore = FieldText(*c.object, c.field);
        const int32_t queued = Queue().Count();
        // A refused value must leave no trace: the command fails, the queue does not grow and the
        // project is unchanged.
        if (c.stored == "-") {
            EXPECT_FALSE(Run(code)) << code;
            EXPECT_EQ(Queue().Count(), queued) << code;
            EXPECT_EQ(Snapshot(), before) << code;
            continue;
        }
        ASSERT_TRUE(Run(code)) << code;
        EXPECT_EQ(FieldText(*c.object, c.field), c.stored) << code;
        // The game object has a negative table number and is left out of the check on the last
        // modification.
        if (c.object->GetId().table >= 0) {
            EXPECT_EQ(c.object->GetLastModified(), 77) << code;
        }
        ASSERT_TRUE(EditorUndo()) << code;
        EXPECT_EQ(FieldText(*c.object, c.field), textBefore) << code;
        EXPECT_EQ(Snapshot(), before) << code;
        ASSERT_TRUE(EditorRedo()) << code;
        EXPECT_EQ(FieldText(*c.object, c.field), c.stored) << code;
    }
}

TEST_F(SetValueTest, ListElementsByIndex) {
    const std::string ref = Ref(animation);
    ASSERT_TRUE(Run("setValue(VAnimationPauses,{1,2,3}," + ref + ")"));
    // The index counts from 0, so this replaces the 2, and 9.7 is cut to 9 as in a whole list.
    ASSERT_TRUE(Run("setValue(VAnimationPauses,9.7," + ref + ",{flags=1,index=1})"));
    EXPECT_EQ(FieldText(animation, XmlId::AnimationPauses), "1, 9, 3");
    const int32_t queued = Queue().Count();
    {
        LogRecorder log(LOG_ERROR);
        // One past the end: refused, nothing queued.
        EXPECT_FALSE(Run("setValue(VAnimationPauses,4," + ref + ",{flags=1,index=3})"));
        // Looks at the first recorded error, so it has to come before the next commands, which may
        // log errors of their own.
        EXPECT_EQ(log.Lines().front(), "Index out of bounds.");
        // The condition is new and its list empty, so even index 0 is one past the end.
        EXPECT_FALSE(
            Run("setValue(VConditionConditionsNegate,true," + Ref(condition) + ",{flags=1,index=0})"));
        EXPECT_FALSE(Run("setValue(VAnimationWalkSteps,{}," + ref + ",{flags=1,index=0})"));
    }
    // None of the three refused commands was queued, so the undo that follows takes back the 9.7
    // and not one of them.
    EXPECT_EQ(Queue().Count(), queued);
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(FieldText(animation, XmlId::AnimationPauses), "1, 2, 3");

    // A link element replaced by nothing is removed; undo puts it back in its place.
    const TQelObjRef gameObject = game.GetGameObject();
    ASSERT_TRUE(Run("setValue(VGameItems,{" + Ref(hall) + "," + Ref(key) + "," + Ref(door) + "}," +
                    Ref(gameObject) + ")"));
    const std::string before = Snapshot();
    // The element is given by the short key i here. Index 1 is the key, so the hall and the door
    // close up, and the undo has to put the key back between them.
    ASSERT_TRUE(Run("setValue(VGameItems,{}," + Ref(gameObject) + ",{flags=1,i=1})"));
    EXPECT_EQ(FieldText(gameObject, XmlId::GameItems), "Hall\nDoor");
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(Snapshot(), before);
    // Replaces the hall with the any-object link in the same list. The undo must restore the hall
    // in first place, not just remove the new element.
    ASSERT_TRUE(Run("setValue(VGameItems,'(-2,-2)'," + Ref(gameObject) + ",{flags=1,i=0})"));
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SetValueTest, AnyLinkAndItsUndo) {
    const std::string ref = Ref(animation);
    ASSERT_TRUE(Run("setValue(VAnimationAction,'(-2,-2)'," + ref + ")"));
    ASSERT_TRUE(Run("setValue(VAnimationAction," + Ref(key) + "," + ref + ")"));
    // Takes back only the link to the key. The earlier value is no real object but the any-object
    // mark, and the undo must not turn it into an empty link.
    ASSERT_TRUE(EditorUndo());
    EXPECT_TRUE(animation.GetLink(XmlId::AnimationAction).IsAnyObject());
}

TEST_F(SetValueTest, SamePathWarnsAndIsStillAnEdit) {
    const std::string code = "setValue(VAnimationModelFile,'models/door.glb'," + Ref(animation) + ")";
    ASSERT_TRUE(Run(code));
    // The stored text is read back and used for the second command, so both paths are equal even
    // if storing changes the form of the first.
    const std::string stored = FieldText(animation, XmlId::AnimationModelFile);
    LogRecorder log(LOG_WARNING);
    ASSERT_TRUE(Run("setValue(VAnimationModelFile,'" +
                    EscapeCommandArgument(Utf8ToWxString(stored)).ToUtf8() + "'," + Ref(animation) + ")"));
    EXPECT_EQ(log.Lines().front(), "Path already set, nothing changed.");
    // The second command is queued in spite of the warning, so the undo takes back just that one
    // and the path stays.
    EXPECT_EQ(Queue().Count(), 2);
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(FieldText(animation, XmlId::AnimationModelFile), stored);
}

TEST_F(SetValueTest, GameObjectByTableAndMissingObjects) {
    // The id (-1,3) leads to the game object itself. The stored rectangle reads as first and last
    // point: 5 + 7 - 1 = 11 and 6 + 8 - 1 = 13.
    ASSERT_TRUE(Run("setValue(VGameActionTextRect,{x=5,y=6,width=7,height=8},'(-1,3)')"));
    EXPECT_EQ(FieldText(game.GetGameObject(), XmlId::GameActionTextRect), "5,6-11,13");
    ASSERT_TRUE(Run("setValue(VObjectScale,0.1,'(6,0)')"));
    // The id (6,0) is the door. The value is held as a float, so it is compared with 0.1f; the
    // double 0.1 would not be equal.
    EXPECT_EQ(door.GetFloat(XmlId::ObjectScale), 0.1f);
    LogRecorder log(LOG_ERROR);
    EXPECT_FALSE(Run("setValue(VObjectDirection,2,'(6,999)')"));
    // Only the two successful commands count; the one for the missing object 999 was never queued.
    EXPECT_EQ(Queue().Count(), 2);
}

} // namespace
