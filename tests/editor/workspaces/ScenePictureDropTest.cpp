// A picture dropped on the scenes workspace: a relative path gives an object named by the
// file's base name with a sprite of the picture at (0, 0), undone in one step; an absolute
// path, one leading out through "..", an unsaved project or no scene create nothing.
#include <gtest/gtest.h>

#include "editor/objects/ProjectRelativePath.h"
#include "editor/workspaces/ScenePictureDrop.h"
#include "files/TSprite.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

class ScenePictureDropTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        SetProjectSaved(true);
    }
    void TearDown() override {
        SetProjectSaved(false);
        EditorCommandTest::TearDown();
    }
    size_t ObjectCount() const {
        std::vector<TQelObjRef> objects;
        hall.GetLinksSorted(XmlId::SceneObjects, objects);
        return objects.size();
    }
};

TEST_F(ScenePictureDropTest, ARelativePictureBecomesANamedObjectWithItsSprite) {
    const size_t before = ObjectCount();
    const int32_t steps = Queue().Count();
    const std::string project = Snapshot();
    const TQelObjRef object = DropPictureOnScene(hall, u"pictures/lamp.post.png", nullptr);
    ASSERT_FALSE(object.IsEmpty());
    EXPECT_EQ(object.GetName().ToStdString(), "lamp.post");
    EXPECT_EQ(ObjectCount(), before + 1);
    const TQelObjRef sprite = object.GetLink(XmlId::ObjectSprite);
    ASSERT_FALSE(sprite.IsEmpty());
    const TSprite& value = sprite.GetSprite(XmlId::SpriteSprite);
    EXPECT_EQ(WxStringToUtf8(value.GetPath()), "pictures\\lamp.post.png");
    EXPECT_EQ(value.GetPosition(), wxPoint(0, 0));
    EXPECT_GT(Queue().Count(), steps);
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(Snapshot(), project);
}

TEST_F(ScenePictureDropTest, PathsOutsideTheProjectAndUnsavedProjectsCreateNothing) {
    const size_t before = ObjectCount();
    const int32_t steps = Queue().Count();
    for (const char16_t* path : {u"/nowhere/else/lamp.png", u"a\\..\\..\\lamp.png", u"..\\lamp.png"})
        EXPECT_TRUE(DropPictureOnScene(hall, path, nullptr).IsEmpty()) << WxStringToUtf8(path);
    SetProjectSaved(false);
    EXPECT_TRUE(DropPictureOnScene(hall, u"pictures\\lamp.png", nullptr).IsEmpty());
    SetProjectSaved(true);
    EXPECT_TRUE(DropPictureOnScene(TQelObjRef(), u"pictures\\lamp.png", nullptr).IsEmpty());
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(Queue().Count(), steps);
}

} // namespace
