// Tests of typed field access, change modes, listeners, names and handles.
#include "data/model/TQuelvarineObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "DataTestProject.h"
#include "data/model/TEventHandlerInterface.h"

namespace {

// Writes each notification as "name:field:object", with "null" when no object comes along. Several
// recorders can share one log, which makes the order of calls between them visible. The log is
// borrowed and must outlive the recorder.
class Recorder : public TEventHandlerInterface {
public:
    explicit Recorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) override {
        log->push_back(name + ":" + std::to_string(fieldId) + ":" +
                       (object ? object->GetName().ToStdString() : "null"));
    }

private:
    std::vector<std::string>* log;
    std::string name;
};

// Each test gets a fresh project with one scene. The project has to be declared first: the scene's
// initializer uses it, and members are destroyed in reverse order, so the handle goes before the
// project.
class ObjectTest : public ::testing::Test {
protected:
    test::TestProject project;
    TQelObjRef scene = project.NewScene();
};

} // namespace

// Unset numbers read as -1, not 0, and an unset name as "Unnamed". The rest stores one value of
// each type and reads it back.
TEST_F(ObjectTest, FreshValuesAndRoundTrips) {
    EXPECT_EQ(scene.GetInt(test::kInt), -1);
    EXPECT_EQ(scene.GetFloat(test::kFloat), -1.0f);
    EXPECT_FALSE(scene.GetBool(test::kBool));
    EXPECT_STREQ(scene.GetName().CStr(), "Unnamed");
    EXPECT_TRUE(scene.SetInt(test::kInt, 42, 0));
    EXPECT_TRUE(scene.SetBool(test::kBool, true, 0));
    EXPECT_TRUE(scene.SetString(test::kString, wxString(u"h\u00e9"), 0));
    EXPECT_TRUE(scene.SetPath(test::kPath, wxString(u"a/b.png"), 0));
    EXPECT_TRUE(scene.SetPoint(test::kPoint, wxPoint(3, 4), 0));
    EXPECT_TRUE(scene.SetRect(test::kRect, TRect(1, 2, 3, 4), 0));
    EXPECT_TRUE(scene.SetIntList(test::kIntList, {1, 2, 3}, 0));
    EXPECT_TRUE(scene.SetTextList(test::kTextList, {TextValue{TUtf8String("t"), TUtf8String(), 2}}, 0));
    EXPECT_EQ(scene.GetInt(test::kInt), 42);
    EXPECT_TRUE(scene.GetBool(test::kBool));
    EXPECT_EQ(scene.GetString(test::kString), wxString(u"h\u00e9"));
    // The same path comes back with a backslash from GetPath and with a forward slash from
    // GetUtf8String, so results of the two getters can't be compared directly.
    EXPECT_EQ(scene.GetPath(test::kPath), wxString(u"a\\b.png"));
    EXPECT_EQ(scene.GetUtf8String(test::kPath), TUtf8String("a/b.png"));
    EXPECT_EQ(scene.GetPoint(test::kPoint), wxPoint(3, 4));
    EXPECT_EQ(scene.GetRect(test::kRect).height, 4);
    TIntList ints;
    // The list getter fills the caller's list and returns its length, so one call yields both.
    EXPECT_EQ(scene.GetIntList(test::kIntList, ints), 3);
    EXPECT_EQ(scene.GetListCount(test::kIntList), 3);
    TTextList* texts = nullptr;
    EXPECT_EQ(scene.GetTextListRef(test::kTextList, texts), 1);
    EXPECT_EQ(texts->at(0).language, 2);
    TStringList paths{TUtf8String("x")};
    EXPECT_TRUE(scene.SetPathList(test::kPathList, paths, 0));
    // GetListCount gives 0 for this field even right after a list with one path was accepted, so
    // here a 0 is no sign that nothing was set.
    EXPECT_EQ(scene.GetListCount(test::kPathList), 0);
}

// A setter of the wrong type, or for a field of another table, is refused. The matching getters
// return 0, which differs from the -1 of an unset integer field. Text set on a path field is the
// one mixture accepted here.
TEST_F(ObjectTest, KindMismatchesAndMissingFields) {
    EXPECT_FALSE(scene.SetInt(test::kFloat, 1, 0));
    EXPECT_TRUE(scene.SetString(test::kPath, wxString(u"p"), 0));
    EXPECT_FALSE(scene.SetInt(test::kItemInt, 1, 0));
    EXPECT_EQ(scene.GetInt(test::kItemInt), 0);
    EXPECT_EQ(scene.GetInt(test::kFloat), 0);
    EXPECT_EQ(scene.GetUtf8String(test::kInt), TUtf8String());
    EXPECT_EQ(scene.GetFieldType(test::kItemInt), -1);
}

// The integer and the float field are two views of one value, and writing either updates the
// other. Going to the integer drops the fraction toward zero, so -2.7 gives -2 and not -3.
TEST_F(ObjectTest, ValueFieldsMirrorEachOther) {
    scene.SetInt(test::kValueInt, 7, 2);
    EXPECT_EQ(scene.GetFloat(test::kValueFloat), 7.0f);
    scene.SetFloat(test::kValueFloat, -2.7f, 2);
    EXPECT_EQ(scene.GetInt(test::kValueInt), -2);
    // 1e20 doesn't fit in 32 bits, and a plain C++ conversion would be undefined, so the value has
    // to be clamped to the largest integer.
    scene.SetFloat(test::kValueFloat, 1e20f, 2);
    EXPECT_EQ(scene.GetInt(test::kValueInt), INT32_MAX);
}

// The mode governs notification, not storage. Mode 0 notifies even when 5 replaces 5, mode 1 only
// when the value differs, and mode 2 stays silent even when 6 becomes 7. In each of them the value
// is stored and the project is marked modified, also for an equal value.
TEST_F(ObjectTest, ChangeModesDecideStoreAndNotify) {
    std::vector<std::string> log;
    Recorder listener(&log, "L");
    scene.AddListener(&listener, false);
    struct Case {
        int32_t value, mode;
        // The rows build on each other: each is compared with the value its predecessor left, so
        // reordering them changes the expected counts.
        size_t notifications;
    } cases[] = {{5, 0, 1}, {5, 0, 1}, {5, 1, 0}, {6, 1, 1}, {6, 2, 0}, {7, 2, 0}};
    for (const Case& c : cases) {
        log.clear();
        // Cleared on each pass so that the flag found afterwards must come from this very call.
        project.SetModified(false);
        EXPECT_TRUE(scene.SetInt(test::kInt, c.value, c.mode));
        EXPECT_EQ(log.size(), c.notifications) << c.value << " mode " << c.mode;
        EXPECT_TRUE(project.IsModified());
        EXPECT_EQ(scene.GetInt(test::kInt), c.value);
    }
    // Floats compare as numbers in the modes that compare: -0 equals 0, NaN equals nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct FloatCase {
        float value;
        int32_t mode;
        size_t notifications;
    } floatCases[] = {{0.5f, 1, 1}, {0.5f, 1, 0}, {0.0f, 1, 1}, {-0.0f, 1, 0}, {nan, 1, 1}, {nan, 1, 1}, {nan, 0, 1}};
    for (const FloatCase& c : floatCases) {
        log.clear();
        EXPECT_TRUE(scene.SetFloat(test::kFloat, c.value, c.mode));
        EXPECT_EQ(log.size(), c.notifications) << c.value << " mode " << c.mode;
    }
    // The silent row stores false, and the mode 1 row after it expects no notification for false.
    // That proves the silent store really took place, since true was there before.
    struct BoolCase {
        bool value;
        int32_t mode;
        size_t notifications;
    } boolCases[] = {{true, 1, 1}, {true, 1, 0}, {false, 2, 0}, {false, 1, 0}, {true, 0, 1}};
    for (const BoolCase& c : boolCases) {
        log.clear();
        EXPECT_TRUE(scene.SetBool(test::kBool, c.value, c.mode));
        EXPECT_EQ(log.size(), c.notifications) << c.value << " mode " << c.mode;
        EXPECT_EQ(scene.GetBool(test::kBool), c.value);
    }
    // The recorder is a local and dies before the fixture's scene, so it has to be unregistered or
    // the scene would be left with a dangling pointer.
    scene.RemoveListener(&listener);
}

// Adding a listener that is already registered moves it to the end instead of adding it twice.
// Registering A, B and A again therefore gives one call to B, then one to A.
TEST_F(ObjectTest, ListenersInRegistrationOrder) {
    std::vector<std::string> log;
    Recorder a(&log, "A"), b(&log, "B");
    scene.AddListener(&a, false);
    scene.AddListener(&b, false);
    scene.AddListener(&a, false);
    // This address was never registered and is not a listener at all, so removal may only compare
    // the pointer and must not call through it.
    scene.RemoveListener(reinterpret_cast<TEventHandlerInterface*>(&log));
    scene.SetInt(test::kInt, 1, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"B:201:null", "A:201:null"}));
    scene.RemoveListener(&a);
    scene.RemoveListener(&b);
}

// The object passed along is the target that was replaced, not the new one. The first link on 208
// replaces nothing and reports null, the second reports "first", and the link on 210 again has no
// predecessor.
TEST_F(ObjectTest, LinkNotificationsCarryThePreviousTarget) {
    TQelObjRef first = project.NewItem(scene, test::kItems), second = project.NewItem(scene, test::kItems);
    first.SetName(TUtf8String("first"));
    std::vector<std::string> log;
    Recorder listener(&log, "L");
    scene.AddListener(&listener, false);
    scene.AddLink(test::kLink, first, true);
    scene.AddLink(test::kLink, second, true);
    scene.AddLink(test::kRefs, first, true);
    EXPECT_EQ(log, (std::vector<std::string>{"L:208:null", "L:208:first", "L:210:null"}));
    scene.RemoveListener(&listener);
}

// The project's empty object and a handle that holds no object must behave alike: getters return
// defaults and every setter tried here refuses. The float default is 0, unlike the -1 of an unset
// float field on a live object.
TEST_F(ObjectTest, EmptyObjectDefaultsAndRefusals) {
    TQelObjRef empty = project.GetEmptyObject();
    TQelObjRef none;
    for (const TQelObjRef& handle : {empty, none}) {
        EXPECT_TRUE(handle.IsEmpty());
        EXPECT_EQ(handle.GetInt(test::kInt), -1);
        EXPECT_EQ(handle.GetFloat(test::kFloat), 0.0f);
        EXPECT_EQ(handle.GetPoint(test::kPoint), wxPoint(0, 0));
        EXPECT_FALSE(handle.SetInt(test::kInt, 1, 0));
        EXPECT_FALSE(handle.SetName(TUtf8String("x")));
        EXPECT_FALSE(handle.AddLink(test::kLink, scene, false));
        EXPECT_EQ(handle.GetLinkTargetTable(test::kLink), -2);
        EXPECT_EQ(handle.GetFieldType(test::kInt), -1);
        EXPECT_EQ(handle.GetId(), TObjectId(-1, -1));
        EXPECT_TRUE(handle.GetSprite(test::kSprite).IsEmpty());
    }
    EXPECT_EQ(empty.GetLinksMaxOrder(test::kRefs), 0);
    // Despite the same answers the two are not equal, so emptiness has to be tested with IsEmpty
    // and not by comparing with the empty object.
    EXPECT_FALSE(empty == none);
}

TEST_F(ObjectTest, IdentityAndLastModified) {
    TQelObjRef other = project.NewScene();
    EXPECT_FALSE(scene == other);
    EXPECT_TRUE(project.GetAnyObject() == project.GetAnyObject());
    EXPECT_FALSE(project.GetAnyObject() == project.GetEmptyObject());
    // The stamp survives only as a signed 24-bit number, from -8388608 to 8388607. 16777216 is 2
    // to the 24th and wraps to 0; 8388608 is one past the top and comes back as -8388608.
    const int32_t cases[][2] = {{16777216, 0}, {8388608, -8388608}, {-1, -1}, {8388607, 8388607}};
    for (const auto& c : cases) {
        scene.SetLastModified(c[0]);
        EXPECT_EQ(scene.GetLastModified(), c[1]);
    }
    scene.DeleteObject();
    other.DeleteObject();
    // Deleted objects are empty, whatever table they were in.
}

// Each change moves the changed object's stamp past the count before it and leaves a bystander's.
TEST_F(ObjectTest, ChangeStampsFollowEachObjectsOwnChanges) {
    // Not const, unlike the bystander, because the last row deletes the object through this
    // handle.
    TQelObjRef item = project.NewItem(scene, test::kItems);
    const TQelObjRef bystander = project.NewScene();
    const struct {
        const char* what;
        std::function<TQelObjRef()> change; // the object that must have moved
    } cases[] = {
        {"made", [&] { return project.NewScene(); }},
        {"int",
         [&] {
             scene.SetInt(test::kInt, 7, 0);
             return scene;
         }},
        {"quiet string",
         [&] {
             // A change that notifies nobody must still move the stamp.
             scene.SetString(test::kString, wxString(u"x"), TQuelvarineObject::kQuietIfDifferent);
             return scene;
         }},
        {"name",
         [&] {
             scene.SetName(TUtf8String("Hall"));
             return scene;
         }},
        {"order",
         [&] {
             item->SetOrder(5);
             return item;
         }},
        {"link added",
         [&] {
             // Adding a link changes the object that holds it, so the scene is expected to move
             // and not the item it points to.
             scene.AddLink(test::kRefs, item, false);
             return scene;
         }},
        {"child made",
         [&] {
             // A new child is entered in its parent's list, which makes this a change of the scene
             // as well.
             project.NewItem(scene, test::kItems);
             return scene;
         }},
        {"linked item deleted",
         [&] {
             // The scene holds this item as a child and, since an earlier row, as a reference.
             // Deleting it takes entries out of the scene's own fields. Rows above still use the
             // item, so this one has to stay last.
             item.DeleteObject();
             return scene;
         }},
    };
    for (const auto& c : cases) {
        // The count is project-wide and read before the change, so a larger stamp can't stem from
        // an earlier row.
        const uint64_t before = GetProjectChangeCount();
        const uint64_t bystanderStamp = bystander->GetChangeStamp();
        const TQelObjRef changed = c.change();
        EXPECT_GT(changed->GetChangeStamp(), before) << c.what;
        EXPECT_EQ(bystander->GetChangeStamp(), bystanderStamp) << c.what;
    }
}

// The argument is the number of ancestors to put in front. With 1 the key becomes "Box: Key"; with
// 5 the climb ends at the scene, which has no further ancestor to name.
TEST_F(ObjectTest, QualifiedNames) {
    TQelObjRef item = project.NewItem(scene, test::kItems);
    TQelObjRef child = project.NewItem(item, test::kItemChildren);
    scene.SetName(TUtf8String("Hall"));
    item.SetName(TUtf8String("Box"));
    child.SetName(TUtf8String("Key"));
    EXPECT_EQ(child.GetQualifiedName(0), wxString(u"Key"));
    EXPECT_EQ(child.GetQualifiedName(1), wxString(u"Box: Key"));
    EXPECT_EQ(child.GetQualifiedName(5), wxString(u"Hall: Box: Key"));
    EXPECT_EQ(scene.GetQualifiedName(2), wxString(u"Hall"));
}

TEST_F(ObjectTest, HandleCountsThroughCopySelfAssignmentAndDeletion) {
    TQuelvarineObject* object = scene.Get();
    // Read rather than assumed, because the project holds references of its own beside the
    // fixture's handle.
    const int32_t base = object->GetReferenceCount();
    {
        TQelObjRef copy(scene);
        EXPECT_EQ(object->GetReferenceCount(), base + 1);
        // Self-assignment must not release the old reference before taking the new one in a way
        // that shows in the count.
        copy = copy;
        EXPECT_EQ(object->GetReferenceCount(), base + 1);
        // Assigning the raw pointer of the object already held leaves the count as it was, just
        // like assigning the handle.
        copy = object;
        EXPECT_EQ(object->GetReferenceCount(), base + 1);
        // Moving hands the reference over, so the total stays at one above the base although two
        // handles are in scope.
        TQelObjRef moved(std::move(copy));
        EXPECT_EQ(object->GetReferenceCount(), base + 1);
    }
    EXPECT_EQ(object->GetReferenceCount(), base);

    TQelObjRef second(scene);
    scene.SetName(TUtf8String("Kept"));
    // Deletion clears the handle it is called on, while other handles keep the object in memory.
    // Through them it counts as empty: fields fall back to defaults, yet the name can still be
    // read.
    scene.DeleteObject();
    EXPECT_EQ(scene.Get(), nullptr);
    EXPECT_TRUE(second.IsEmpty());
    EXPECT_EQ(second.GetInt(test::kInt), -1);
    EXPECT_STREQ(second.GetName().CStr(), "Kept");
    // Only this handle is left, which shows that the table and the parent structures gave up their
    // references.
    EXPECT_EQ(second->GetReferenceCount(), 1);
    EXPECT_EQ(project.GetObjectCount(test::kSceneTable), 0);
    TQelObjRef third(second);
    EXPECT_TRUE(third == second);
    // The last reference may be assigned to its own handle without freeing the object.
    second = second.Get();
    EXPECT_STREQ(second.GetName().CStr(), "Kept");
}

// The last argument decides whether an empty handle may be stored. It is skipped with false and
// appended with true, but the result is null both times, so the return value doesn't tell whether
// the list grew.
TEST_F(ObjectTest, HandleLists) {
    std::vector<TQelObjRef> list;
    EXPECT_EQ(AddRefToList(list, TQelObjRef(), false), nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(AddRefToList(list, TQelObjRef(), true), nullptr);
    EXPECT_EQ(AddRefToList(list, scene, false), scene.Get());
    InsertRefToList(list, 0, scene, false);
    // The list now holds scene, empty handle, scene: one appended empty handle, the scene appended
    // after it, and the scene inserted at the front.
    EXPECT_EQ(list.size(), 3u);
    // The handle at index 1 is empty, so the comparison must cope with a missing object and
    // doesn't place it before the scene.
    EXPECT_FALSE(CompareObjectsByOrder(list[1], list[0]));
    AddObjectToList(list, nullptr);
    EXPECT_EQ(list.size(), 3u);
}
