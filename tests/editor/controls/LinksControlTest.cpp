// The links control: its rows from a filter, the checks it reads from the field, and the one
// command each toggle writes, which keeps links to objects that are not rows.
#include "ControlTestGame.h"
#include "editor/controls/QelLinksCtrl.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/widgets/CheckListBox.h"

namespace {

// Fixture with one audio bus, whose link field is edited, and a control placed in the test's
// window. The bus is filled and the filter set by the tests themselves, so a test decides which
// links exist before the control first reads the field.
class LinksControl : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        bus = game.CreateObject(TableId::AudioBusses, game.GetGameObject(), XmlId::GameAudioMixLinks, false);
        bus.SetName(TUtf8String("Music"));
        control = Place(new QelLinksCtrl);
        control->SetFlags(AutoRefresh);
    }
    // Stands in for a click. The callbacks receive just the row number, so the new check state has
    // to be in the list before they run. The flush then delivers the notifications of the command
    // that was written.
    void Toggle(size_t row) {
        CheckListBox& list = *control->GetCheckList();
        list.SetChecked(row, !list.IsChecked(row));
        for (const auto& callback : list.checkCallbacks)
            callback(int64_t(row));
        FlushLinkNotifications();
    }
    std::vector<bool> Checks() {
        std::vector<bool> checks;
        for (size_t row = 0; row < control->GetRowObjects().size(); ++row)
            checks.push_back(control->GetCheckList()->IsChecked(row));
        return checks;
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (size_t row = 0; row < control->GetRowObjects().size(); ++row)
            rows.push_back(control->GetCheckList()->GetItemText(row));
        return rows;
    }

    TQelObjRef bus;
    QelLinksCtrl* control = nullptr;
    const TQelObjFilter sceneObjects{&game, "\\eScenes\\VSceneObjects\\eObjects"};
};

TEST_F(LinksControl, TogglesWriteTheCheckedRowsThenTheUnseenLinks) {
    // The animation is linked but is no row: no toggle may drop it.
    bus.AddLink(XmlId::AudioBusLinkedObjects, animation, false);
    ASSERT_TRUE(control->SetFilter(&sceneObjects, 1, TQelObjRef()));
    // The field already holds the animation here, yet no row shows it, so both checks start out
    // false.
    control->SetObject(bus, XmlId::AudioBusLinkedObjects);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Door", "Key"}));
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false}));

    // The checks go from {} to {Key}, {Door, Key}, {Door} and back to {}. The commands list the
    // checked rows in row order, not in click order, and put the animation last.
    Toggle(1);
    Toggle(0);
    Toggle(1);
    Toggle(0);
    const std::string target = "," + Ref(bus) + ")";
    EXPECT_EQ(History(),
              (std::vector<std::string>{
                  "setValue(VAudioBusLinkedObjects,{" + Ref(key) + "," + Ref(animation) + "}" + target,
                  "setValue(VAudioBusLinkedObjects,{" + Ref(door) + "," + Ref(key) + "," + Ref(animation) +
                      "}" + target,
                  "setValue(VAudioBusLinkedObjects,{" + Ref(door) + "," + Ref(animation) + "}" + target,
                  "setValue(VAudioBusLinkedObjects,{" + Ref(animation) + "}" + target,
              }));
    std::vector<TQelObjRef> links;
    bus.GetLinks(XmlId::AudioBusLinkedObjects, 0, links);
    EXPECT_EQ(links, (std::vector<TQelObjRef>{animation}));

    // Without unseen links, the last uncheck writes an empty list.
    ASSERT_TRUE(Run("setValue(VAudioBusLinkedObjects,{" + Ref(key) + "}," + Ref(bus) + ")"));
    // The command came from outside the control, so the checks change when its notification is
    // delivered.
    FlushLinkNotifications();
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true})) << "the checks follow the field";
    Toggle(1);
    EXPECT_EQ(History().back(), "setValue(VAudioBusLinkedObjects,{}" + target);
    // Undo brings back the list with the key, and the flush carries that into the checks.
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true}));
}

TEST_F(LinksControl, SourcesOrderAndRefusals) {
    // Sort mode 2 lists by id; the key was made after the door.
    TQelObjRef early = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    early.SetName(TUtf8String("Early"));
    ASSERT_TRUE(early.Move(2)); // to the front
    ASSERT_TRUE(control->SetFilter(&sceneObjects, 1, hall));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Early", "Door", "Key"}));
    // Early has the newest id, so it drops from the first row to the last, which tells the two
    // sort modes apart.
    ASSERT_TRUE(control->SetFilter(&sceneObjects, 2, hall));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Door", "Key", "Early"}));

    const TQelObjFilter objects(&game, "\\eObjects");
    EXPECT_FALSE(control->SetFilter(&objects, 0, hall)) << "one segment cannot start at an owner";
    // A refused filter leaves no rows of the previous one behind.
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(control->SetFilter(nullptr, 0, TQelObjRef()));
    // The same single segment is accepted once no owner is given, and it finds the door, the key
    // and Early.
    EXPECT_TRUE(control->SetFilter(&objects, 0, TQelObjRef()));
    EXPECT_EQ(Rows().size(), 3u);

    // A rename refills and keeps the checks the field holds.
    control->SetObject(bus, XmlId::AudioBusLinkedObjects);
    bus.AddLink(XmlId::AudioBusLinkedObjects, key, false);
    // The link was added after SetObject and without a command, so the checks are read from the
    // field again before the rename.
    control->ReadValue();
    ASSERT_TRUE(Run("setName(" + Ref(key) + ",'Lock')"));
    FlushLinkNotifications();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Door", "Lock", "Early"}));
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false}));
}

} // namespace
