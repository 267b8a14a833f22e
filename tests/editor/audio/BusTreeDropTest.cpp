// The mixer's bus tree under drag and drop, over a real bus tree: which drops are refused, the
// one command each drop sends with its effect on the stored order, and sound files dropped on
// the tree, taken when they lie inside the project and refused outside it.
#include <string>
#include <vector>

#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/BusFactory.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "editor/audio/BusTreeDrop.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/objects/ProjectRelativePath.h"
#include "gui/editorwidgets/TreeItem.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

using namespace soundengine;

// Sets up three containers, Mix with c0 to c4, Locked with l0 and Other with o0, and the mixer
// Music with Voices below it. Drops go straight to the tree's installed handler, and the tests
// compare the command text it leaves in the undo queue with the order of the stored links.
class BusTreeDropTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        const TQelObjRef root = game.GetGameObject();
        mix = MakeBus(root, XmlId::GameAudioContainerLinks, kMixBus, "Mix");
        // The names carry the starting index, so an expected order such as c0,c4,c1,c2,c3 shows at
        // a glance which bus moved.
        for (const char* name : {"c0", "c1", "c2", "c3", "c4"})
            sounds.push_back(MakeBus(mix, XmlId::AudioBusLinks, kSoundBus, name));
        locked = MakeBus(root, XmlId::GameAudioContainerLinks, kMixBus, "Locked");
        // The lock binds the drop and not the data: the child below is still created in the locked
        // bus directly.
        locked.SetBool(XmlId::AudioBusLocked, true, TQuelvarineObject::kStoreAndNotify);
        lockedChild = MakeBus(locked, XmlId::AudioBusLinks, kSoundBus, "l0");
        other = MakeBus(root, XmlId::GameAudioContainerLinks, kMixBus, "Other");
        otherChild = MakeBus(other, XmlId::AudioBusLinks, kSoundBus, "o0");
        mixer = MakeBus(root, XmlId::GameAudioMixLinks, kMixerBus, "Music");
        mixerChild = MakeBus(mixer, XmlId::AudioBusLinks, kMixerBus, "Voices");
        tree.SetModel(u"AudioBusses");
        // Rows start closed. This matters because the lower half of a closed bus means the place
        // before it, while that of an open one means its first child.
        tree.SetExpandAll(false);
        tree.SetObject(root);
        InstallBusTreeDrop(tree);
        // Sound files are taken only while the project counts as saved, so the tests start that
        // way; the last one switches it off.
        SetProjectSaved(true);
    }
    void TearDown() override {
        SetProjectSaved(false);
        EditorCommandTest::TearDown();
    }
    // Creates the bus directly in the given link list of its owner, behind those already there.
    // The owner and field together decide whether it becomes a top-level container, a top-level
    // mixer or a child.
    TQelObjRef MakeBus(const TQelObjRef& owner, int32_t field, int32_t kind, const char* name) {
        TQelObjRef bus = game.CreateObject(TableId::AudioBusses, owner, field, false);
        bus.SetInt(XmlId::AudioBusType, kind, TQuelvarineObject::kStoreAndNotify);
        bus.SetName(TUtf8String(name));
        return bus;
    }
    // Looked up at each use instead of being kept, because a drop changes the tree's rows.
    TreeItem* Item(const TQelObjRef& object) { return FindObjectItem(tree, object); }
    // The command the drop sent, empty for none.
    std::string Drop(TreeItem* target, TreeItem* source, bool lower) {
        // A changed queue position is the sign that a command was sent. A refused drop leaves it
        // alone and gives the empty text.
        const int32_t before = Queue().GetCurrentIndex();
        tree.DropHandler(target, source, lower);
        FlushLinkNotifications();
        const int32_t now = Queue().GetCurrentIndex();
        return now == before ? "" : WxStringToUtf8(Queue().GetText(now));
    }
    // Counts the buses of the whole table, so one created under an unexpected parent would be
    // noticed too.
    int32_t BusCount() const { return game.GetTable(TableId::AudioBusses)->GetObjectCount(); }

    QelObjTreeCtrl tree;
    TQelObjRef mix, locked, lockedChild, other, otherChild, mixer, mixerChild;
    std::vector<TQelObjRef> sounds;
};

TEST_F(BusTreeDropTest, RefusedDropsSendNothing) {
    // The row above Mix is a category that stands for a list of buses and has no bus of its own.
    // It can be neither a target nor a source.
    TreeItem* containers = Item(mix)->parent;
    ASSERT_NE(containers, nullptr);
    // The flag names the half of the target row: the upper half means into the bus, the lower half
    // beside it. That is why the closed locked bus refuses the upper half, which would change its
    // children, but accepts the lower half, which places the sound before it in the parent's list.
    const struct {
        const char* what;
        TreeItem* target;
        TreeItem* source;
        bool lower;
        bool allowed;
    } cases[] = {
        {"a sibling's lower half", Item(sounds[1]), Item(sounds[4]), true, true},
        {"a sibling's upper half", Item(sounds[1]), Item(sounds[4]), false, true},
        {"another container's child", Item(otherChild), Item(sounds[0]), true, true},
        {"a category row", containers, Item(sounds[0]), true, false},
        {"a category row dragged", Item(mix), containers, true, false},
        {"nothing under the pointer", nullptr, Item(sounds[0]), true, false},
        {"onto itself", Item(mix), Item(mix), false, false},
        {"onto its own child", Item(sounds[2]), Item(mix), false, false},
        {"from the containers to the mixers", Item(mixer), Item(sounds[0]), false, false},
        {"from the mixers to the containers", Item(mix), Item(mixerChild), true, false},
        {"out of a locked bus", Item(mix), Item(lockedChild), false, false},
        {"beside a bus in a locked bus", Item(lockedChild), Item(sounds[0]), true, false},
        {"onto a locked bus as its child", Item(locked), Item(sounds[0]), false, false},
        {"before a closed locked bus", Item(locked), Item(sounds[0]), true, true},
    };
    // Allowed drops are only asked about and not carried out. The row pointers in the table and
    // the order of the buses therefore hold for every case.
    for (const auto& c : cases) {
        EXPECT_EQ(BusTreeCanDrop(c.target, c.source, c.lower), c.allowed) << c.what;
        if (!c.allowed) {
            EXPECT_EQ(Drop(c.target, c.source, c.lower), "") << c.what;
        }
    }
    // Checks the stored order as well, in case a refused drop changed it without a command.
    EXPECT_EQ(LinkedNames(mix, XmlId::AudioBusLinks), "c0,c1,c2,c3,c4");
}

TEST_F(BusTreeDropTest, SiblingsAreReorderedByTheirDistance) {
    // Target and source are indices into the sounds; -1 stands for the row of Mix itself, whose
    // lower half puts the source first among its children.
    const struct {
        int32_t target;
        int32_t source;
        const char* direction;
        int32_t amount;
        const char* order;
    } cases[] = {
        {1, 4, "up", 3, "c0,c4,c1,c2,c3"},
        {4, 1, "down", 3, "c0,c2,c3,c4,c1"},
        {-1, 3, "up", 3, "c3,c0,c1,c2,c4"},
    };
    // The amount is the distance between the old and the new index. Dragging c4 to c1 goes from 4
    // to 1, three up, and lands before c1; dragging c1 to c4 goes from 1 to 4, three down, and
    // lands after c4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        TreeItem* target = c.target < 0 ? Item(mix) : Item(sounds[size_t(c.target)]);
        const TQelObjRef& source = sounds[size_t(c.source)];
        EXPECT_EQ(Drop(target, Item(source), true), std::string("changeOrder('") + c.direction + "'," + Ref(source) +
                                                         ",{flags=1,amount=" + std::to_string(c.amount) + "})");
        EXPECT_EQ(LinkedNames(mix, XmlId::AudioBusLinks), c.order);
        // Besides testing the undo, this puts the children back in their first order, which the
        // indices of the next case rely on.
        ASSERT_TRUE(EditorUndo());
        FlushLinkNotifications();
        EXPECT_EQ(LinkedNames(mix, XmlId::AudioBusLinks), "c0,c1,c2,c3,c4") << "one undo step";
    }
}

TEST_F(BusTreeDropTest, BusesMoveBelowOrBeforeAnotherBus) {
    const TQelObjRef& c1 = sounds[1];
    const TQelObjRef root = game.GetGameObject();
    // Without a fourth argument the bus goes to the end of the new parent's children.
    EXPECT_EQ(Drop(Item(sounds[3]), Item(c1), false), "moveObject(" + Ref(c1) + "," + Ref(sounds[3]) + ",830)");
    EXPECT_EQ(LinkedNames(sounds[3], XmlId::AudioBusLinks), "c1") << "the upper half: the last child";
    // The fourth argument names the bus that the moved one is placed before. The new parent is the
    // target's parent, since the lower half means beside the target.
    EXPECT_EQ(Drop(Item(otherChild), Item(c1), true),
              "moveObject(" + Ref(c1) + "," + Ref(other) + ",830," + Ref(otherChild) + ")");
    EXPECT_EQ(LinkedNames(other, XmlId::AudioBusLinks), "c1,o0") << "the lower half: just before it";
    EXPECT_EQ(LinkedNames(mix, XmlId::AudioBusLinks), "c0,c2,c3,c4");

    // The steps build on each other: c1 now comes first in Other, so it is the bus that c2 must be
    // placed before.
    const TQelObjRef& c2 = sounds[2];
    // Sets the row's state directly, because the same drop on the same row has another meaning
    // once the row is open.
    Item(other)->expanded = true;
    EXPECT_EQ(Drop(Item(other), Item(c2), true),
              "moveObject(" + Ref(c2) + "," + Ref(other) + ",830," + Ref(c1) + ")");
    EXPECT_EQ(LinkedNames(other, XmlId::AudioBusLinks), "c2,c1,o0") << "an open bus: its first child";
    Item(other)->expanded = false;
    // With the row closed, the drop leaves Other's children alone and moves c3 into the list that
    // Other itself is in.
    const TQelObjRef& c3 = sounds[3];
    EXPECT_EQ(Drop(Item(other), Item(c3), true), "moveObject(" + Ref(c3) + "," + Ref(root) + "," +
                                                     std::to_string(XmlId::GameAudioContainerLinks) + "," +
                                                     Ref(other) + ")");
    EXPECT_EQ(LinkedNames(root, XmlId::GameAudioContainerLinks), "Mix,Locked,c3,Other") << "a closed bus: before it";
    // Takes back the last move alone; the earlier moves into Other stay.
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(LinkedNames(other, XmlId::AudioBusLinks), "c2,c1,o0");
    EXPECT_EQ(LinkedNames(root, XmlId::GameAudioContainerLinks), "Mix,Locked,Other");
}

// The name is the file name without folder and extension. The parent is the given bus, or the
// game's container list when none is given.
TEST_F(BusTreeDropTest, AProjectSoundBecomesASoundBusNamedAfterIt) {
    const int32_t before = BusCount();
    const TQelObjRef rain = CreateSoundBusFromFile(mix, u"sounds/rain.ogg", tree);
    ASSERT_TRUE(rain.IsSet());
    FlushLinkNotifications();
    EXPECT_EQ(rain.GetName().ToStdString(), "rain");
    EXPECT_EQ(rain.GetParent(), mix);
    EXPECT_EQ(rain.GetInt(XmlId::AudioBusType), kSoundBus);
    EXPECT_EQ(LinkedNames(mix, XmlId::AudioBusLinks), "c0,c1,c2,c3,c4,rain");
    const std::string settings = WxStringToUtf8(rain.GetString(XmlId::AudioBusSettings));
    // The path went in with a forward slash and is stored with a backslash, which the settings
    // text escapes by doubling it. The prefix marks a path relative to the project.
    EXPECT_NE(settings.find("'src':'qelpath:sounds\\\\rain.ogg'"), std::string::npos) << settings;
    // The built tree owns the sound that the pointer below refers to, so it has to stay alive
    // through the checks. The runtime path comes without the prefix and with a single backslash.
    const auto runtime = BuildBusTree(rain);
    const auto* sound = dynamic_cast<const AudioSourceBus*>(runtime.get());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->path, "sounds\\rain.ogg");
    EXPECT_NE(FindObjectItem(tree, rain), nullptr) << "the tree shows it";

    // A null bus stands for a drop beside the rows; the sound then becomes a container at the top
    // level.
    const TQelObjRef besideRows = CreateSoundBusFromFile(TQelObjRef(), u"sounds\\wind.wav", tree);
    ASSERT_TRUE(besideRows.IsSet());
    EXPECT_EQ(besideRows.GetParent(), game.GetGameObject());
    EXPECT_EQ(besideRows.GetParentField(), XmlId::GameAudioContainerLinks);
    EXPECT_EQ(BusCount(), before + 2);
}

TEST_F(BusTreeDropTest, SoundsOutsideTheProjectOrOfAnUnsavedOneMakeNoBus) {
    const int32_t before = BusCount();
    // Counts the recorded steps as well as the buses, so that a refused file leaves nothing behind
    // to undo.
    const int32_t steps = Queue().Count();
    // An absolute path elsewhere, a step above the project, and a path that begins inside but
    // climbs out: from sounds one step up is the project folder, and the second leaves it.
    for (const char16_t* path : {u"/nowhere/else/rain.ogg", u"..\\rain.ogg", u"sounds\\..\\..\\rain.ogg"})
        EXPECT_FALSE(CreateSoundBusFromFile(mix, path, tree).IsSet()) << WxStringToUtf8(path);
    // The path would be accepted in a saved project, so the saved state alone decides here.
    SetProjectSaved(false);
    EXPECT_FALSE(CreateSoundBusFromFile(mix, u"sounds\\rain.ogg", tree).IsSet());
    EXPECT_EQ(BusCount(), before);
    EXPECT_EQ(Queue().Count(), steps);
}

} // namespace
