// What every page shares: parameters, binding, and which notifications refresh it.
#include <memory>

#include "PageHarness.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/QelEditor.h"
#include "platform/MessageLog.h"

namespace {

using PageFrame = PageHarness;

// A page that counts its refreshes and records its parameters.
class CountingPage : public QelEditor {
public:
    void Refresh() override { ++refreshes; }
    void SetParameter(const wxString& name, const wxString& value) override {
        // Joining both halves with a bar lets one string comparison cover name and value: "a=b" is
        // recorded as "a|b".
        parameters.push_back(WxStringToUtf8(name) + "|" + WxStringToUtf8(value));
    }
    int32_t refreshes = 0;
    std::vector<std::string> parameters;
};

TEST_F(PageFrame, ParametersWithExactlyOneEqualsSignApply) {
    CountingPage* page = Open(new CountingPage);
    PageLog log(LOG_WARNING);
    // An empty name is accepted and an empty value is not, so "=v" arrives as "|v" while "a=" is
    // refused like "a=b=c" with its two signs.
    page->SetParameters({TUtf8String("a=b"), TUtf8String("a=b=c"), TUtf8String("a="), TUtf8String("=v")});
    EXPECT_EQ(page->parameters, (std::vector<std::string>{"a|b", "|v"}));
    // The count of the bare prefix limits the warnings to two in all; the next two lines tie each
    // of them to its text.
    EXPECT_EQ(log.Count("Invalid parameter for editor: "), 2);
    EXPECT_EQ(log.Count("Invalid parameter for editor: 'a=b=c'"), 1);
    EXPECT_EQ(log.Count("Invalid parameter for editor: 'a='"), 1);
}

TEST_F(PageFrame, ABoundControlIsListedOnceWithItsLastField) {
    CountingPage* page = Open(new CountingPage);
    auto* spin = new QelSpinCtrl(0, 100, 0);
    Adopt(*page, spin);
    page->BindControl(spin, XmlId::ValueInt);
    // Binding the same control again replaces its field and adds no second entry to the list.
    page->BindControl(spin, XmlId::ValueRandomMax);
    ASSERT_EQ(page->GetBoundControls().size(), 1u);
    EXPECT_EQ(spin->GetField(), XmlId::ValueRandomMax);
    Select(dice);
    // The harness gives dice a ValueRandomMax of 6, and the spin control started at 0, so a 6 can
    // only have come through the later binding.
    EXPECT_EQ(spin->GetValue(), 6);
}

TEST_F(PageFrame, OnlyChangesOfTheEditedObjectRefreshThePage) {
    CountingPage* page = Open(new CountingPage);
    Select(coins);
    const struct {
        const char* name;
        std::string command;
        int32_t refreshes;
    } cases[] = {
        {"another object's field", "setValue(VValueInt,9," + Ref(dice) + ")", 0},
        {"another object's name", "setName(" + Ref(dice) + ",'Die')", 0},
        {"a field", "setValue(VValueInt,9," + Ref(coins) + ")", 1},
        {"the name", "setName(" + Ref(coins) + ",'Gold')", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count starts again for each case, so the refresh caused by selecting coins or by the
        // case before is not included. The two cases that expect 1 also prove that the flush
        // delivers something, which the zeros alone would not.
        page->refreshes = 0;
        ASSERT_TRUE(Run(c.command));
        FlushLinkNotifications();
        EXPECT_EQ(page->refreshes, c.refreshes);
    }
    page->refreshes = 0;
    // This change is reported directly, with no command run, and has to refresh the page once as
    // well.
    QelObjectChanged(coins, -1, nullptr);
    FlushLinkNotifications();
    EXPECT_EQ(page->refreshes, 1) << "an object change";
}

TEST_F(PageFrame, ADeselectOfAnotherObjectKeepsThePageBound) {
    CountingPage* page = Open(new CountingPage);
    Select(coins);
    // The event is handed straight to the page, past the object list, because the list would not
    // send a deselect for an object it has not selected.
    QelLinkEvent other;
    other.kind = ON_DESELECTED;
    other.object = dice;
    EXPECT_TRUE(page->HandleEvent(&other));
    EXPECT_EQ(page->GetObject(), coins);
    // A deselect that names no object unbinds the page, whichever object it holds.
    QelLinkEvent empty;
    empty.kind = ON_DESELECTED;
    EXPECT_TRUE(page->HandleEvent(&empty));
    EXPECT_TRUE(page->GetObject().IsEmpty());
    Select(coins);
    Deselect(coins);
    EXPECT_TRUE(page->GetObject().IsEmpty());
}

TEST_F(PageFrame, APageDeletedWhileNotificationsAreDispatchedIsNotRefreshedAfterwards) {
    // Whichever of the two is told first, the deleting page removes the other during the
    // dispatch; the sanitizer sees any call that reaches it afterwards.
    struct DeletingPage : QelEditor {
        CountingPage** target = nullptr;
        Container* parent = nullptr;
        int32_t refreshes = 0;
        void Refresh() override {
            ++refreshes;
            // Once the other page is gone the target is null and further refreshes are only
            // counted. The check for an empty object keeps refreshes without an object from
            // deleting anything.
            if (!*target || GetObject().IsEmpty()) return;
            // The page leaves its parent before it is deleted, so that the root keeps no pointer
            // to it.
            parent->RemoveChild(*target);
            delete *target;
            *target = nullptr;
        }
    };
    CountingPage* doomed = Open(new CountingPage);
    DeletingPage* deleter = Open(new DeletingPage);
    // The target is the address of the test's own variable, so the deletion also sets doomed to
    // null here.
    deleter->target = &doomed;
    deleter->parent = &root;
    Select(TQelObjRef());
    // This page must be bound first: as soon as the deleter holds an object, its next refresh may
    // delete this one, and the call would go through a null pointer.
    doomed->SetObject(coins);
    deleter->SetObject(coins);
    ASSERT_TRUE(Run("setValue(VValueInt,11," + Ref(coins) + ")"));
    FlushLinkNotifications();
    EXPECT_EQ(doomed, nullptr);
    // A second change, with a new value, would reach the deleted page if it were still registered
    // for coins.
    ASSERT_TRUE(Run("setValue(VValueInt,12," + Ref(coins) + ")"));
    FlushLinkNotifications();
    // A lower bound, because refreshes from before the two changes may be counted too.
    EXPECT_GE(deleter->refreshes, 2);
}

} // namespace
