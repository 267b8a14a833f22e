// The valid links dialog over the rule store: owners and their targets, the parent-link flag,
// adds and edits through the filter path dialog that count only on OK, deletes and the row
// selected after them, and the single-rule mode.
#include "editor/dialogs/DlgFilterPath.h"
#include "editor/dialogs/DlgValidLinks.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Runs the valid links dialog over a rule store that outlives a single test, so the rules are
// cleared before and after each one. SetUp stores two rules for one field and opens the dialog. A
// test then picks the field or hands over a single rule, works the owner and link lists, and
// compares the rows with the rules behind them. Adding and editing open a path dialog as the top
// layer of the root, and closing that with 1 or 0 decides whether the rule changes.
class ValidLinksDialog : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The tests address rules by index, so the store has to hold exactly the two added below.
        // The base SetUp comes first because the filters are built on its game.
        ClearValidLinkRules();
        root.SetRect({0, 0, 1000, 800});
        ValidLinkRule rule;
        rule.ownerFilter = TQelObjFilter(&game, "\\eActionParts(VActionPartCommand=23)");
        rule.targetFilters = {TQelObjFilter(&game, "\\eScenes"), TQelObjFilter(&game, "\\eCharacters"),
                              TQelObjFilter(&game, "\\eFonts")};
        // push_back stores a copy, so the same local can be refilled for the second rule. Only
        // that one gets parentLink set.
        Rules().push_back(rule);
        rule.ownerFilter = TQelObjFilter(&game, "\\eActionParts(VActionPartCommand=71)");
        rule.parentLink = true;
        rule.targetFilters = {TQelObjFilter(&game, "\\eTexts")};
        Rules().push_back(rule);
        dialog = new DlgValidLinks;
        dialog->ShowModal(&root, nullptr);
    }
    void TearDown() override {
        // The stored filters were built with a pointer to the game, so they go before the base
        // class tears down.
        ClearValidLinkRules();
        ControlTest::TearDown();
    }
    // Returns a reference to the store's own vector, so changes made through the dialog show up in
    // the next call.
    std::vector<ValidLinkRule>& Rules() { return GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink); }
    static std::vector<std::string> Rows(ListBox* list) {
        // The cast is unchecked: it is valid only for lists whose provider is a
        // StringVecDataProvider.
        return static_cast<StringVecDataProvider*>(list->GetDataProvider())->GetItems();
    }
    // Fetches the path dialog that is open now, or null if the top layer is something else. Each
    // add or edit opens it anew, so the tests call this again rather than keep the pointer.
    DlgFilterPath* PathDialog() {
        auto* path = dynamic_cast<DlgFilterPath*>(root.GetTopLayer());
        EXPECT_EQ(path, dialog->GetPathDialog());
        return path;
    }

    BaseContainer root;
    DlgValidLinks* dialog = nullptr;
};

TEST_F(ValidLinksDialog, OwnersTargetsAndTheParentLinkFlag) {
    dialog->SetField(TableId::ActionParts, XmlId::ActionPartLink);
    EXPECT_EQ(Rows(dialog->GetOwnerList()), (std::vector<std::string>{"\\eActionParts(VActionPartCommand=23)",
                                                                      "\\eActionParts(VActionPartCommand=71)"}));
    // SetField selects the first owner by itself, which is why the link list already shows that
    // rule's three targets.
    EXPECT_EQ(dialog->GetOwnerList()->GetSelection(), 0);
    EXPECT_EQ(Rows(dialog->GetLinkList()), (std::vector<std::string>{"\\eScenes", "\\eCharacters", "\\eFonts"}));
    EXPECT_FALSE(dialog->GetParentLinkBox()->IsChecked());
    dialog->GetOwnerList()->ToggleSelection(1, true);
    // Clearing between the two toggles leaves row 1 as the only selected owner when the link list
    // is read.
    dialog->GetOwnerList()->ClearSelection();
    dialog->GetOwnerList()->ToggleSelection(1, true);
    EXPECT_EQ(Rows(dialog->GetLinkList()), (std::vector<std::string>{"\\eTexts"}));
    EXPECT_TRUE(dialog->GetParentLinkBox()->IsChecked());
    // The flag goes straight into the selected owner's rule, with no confirmation in between.
    dialog->SetParentLink(false);
    EXPECT_FALSE(Rules()[1].parentLink);

    // Deleting the first link selects none, any other the one before it.
    dialog->GetOwnerList()->ClearSelection();
    dialog->GetOwnerList()->ToggleSelection(0, true);
    // Deleting row 2 moves the selection to 2 - 1 = 1. Deleting row 0 afterwards gives -1, which
    // is no selection, although one row is left.
    dialog->GetLinkList()->SetSelection(2);
    dialog->DeleteLink();
    EXPECT_EQ(Rows(dialog->GetLinkList()), (std::vector<std::string>{"\\eScenes", "\\eCharacters"}));
    EXPECT_EQ(dialog->GetLinkList()->GetSelection(), 1);
    dialog->GetLinkList()->SetSelection(0);
    dialog->DeleteLink();
    EXPECT_EQ(Rules()[0].targetFilters.size(), 1u);
    EXPECT_EQ(dialog->GetLinkList()->GetSelection(), -1);

    // Deselecting the owner keeps the rows but disables what needs an owner.
    dialog->GetOwnerList()->ClearSelection();
    EXPECT_FALSE(dialog->HasOwnerSelected());
    EXPECT_FALSE(dialog->CanDeleteOwner());
    EXPECT_EQ(Rows(dialog->GetLinkList()).size(), 1u);
    // Needs an owner again after the clear above. Row 1 goes, and the selection falls back to row
    // 0.
    dialog->GetOwnerList()->ToggleSelection(1, true);
    dialog->DeleteOwner();
    EXPECT_EQ(Rules().size(), 1u);
    EXPECT_EQ(dialog->GetOwnerList()->GetSelection(), 0);
}

TEST_F(ValidLinksDialog, PathsCountOnlyWhenThePathDialogClosesWithOk) {
    dialog->SetField(TableId::ActionParts, XmlId::ActionPartLink);
    dialog->AddOwner();
    ASSERT_NE(PathDialog(), nullptr);
    // A new owner starts from the plain path of the field's table. Confirmed unchanged further
    // down, it becomes a third rule without targets.
    EXPECT_EQ(PathDialog()->GetFilter().ToString(), u"\\eActionParts");
    PathDialog()->Close(0);
    EXPECT_EQ(Rules().size(), 2u);
    dialog->AddOwner();
    PathDialog()->Close(1);
    ASSERT_EQ(Rules().size(), 3u);
    EXPECT_EQ(dialog->GetOwnerList()->GetSelection(), 2);
    EXPECT_TRUE(Rows(dialog->GetLinkList()).empty());
    // An owner path that exists already adds no rule; the last row is selected all the same.
    dialog->AddOwner();
    PathDialog()->SetFilter(TQelObjFilter(&game, "\\eActionParts(VActionPartCommand=23)"), false);
    PathDialog()->Close(1);
    EXPECT_EQ(Rules().size(), 3u);
    EXPECT_EQ(dialog->GetOwnerList()->GetSelection(), 2);

    dialog->GetOwnerList()->ClearSelection();
    dialog->GetOwnerList()->ToggleSelection(0, true);
    dialog->AddLink();
    // A new link starts from \eGame, not from the field's table as a new owner does.
    EXPECT_EQ(PathDialog()->GetFilter().ToString(), u"\\eGame");
    PathDialog()->Close(0);
    EXPECT_EQ(Rules()[0].targetFilters.size(), 3u);
    dialog->AddLink();
    PathDialog()->SetFilter(TQelObjFilter(&game, "\\eButtons"), false);
    PathDialog()->Close(1);
    EXPECT_EQ(Rows(dialog->GetLinkList()).back(), "\\eButtons");
    // Adding a link must not move the owner selection, or the edits below would reach another
    // rule.
    EXPECT_EQ(dialog->GetOwnerList()->GetSelection(), 0);

    dialog->GetLinkList()->SetSelection(1);
    dialog->EditLink();
    EXPECT_EQ(PathDialog()->GetFilter().ToString(), u"\\eCharacters");
    // The path is changed before the cancel, so the check shows that the new value is dropped and
    // not merely that nothing was entered.
    PathDialog()->SetFilter(TQelObjFilter(&game, "\\eInterfaces"), false);
    PathDialog()->Close(0);
    EXPECT_EQ(Rules()[0].targetFilters[1].ToString(), u"\\eCharacters");
    // The row is selected again, so the second edit does not depend on what the cancelled one left
    // selected.
    dialog->GetLinkList()->SetSelection(1);
    dialog->EditLink();
    PathDialog()->SetFilter(TQelObjFilter(&game, "\\eInterfaces"), false);
    PathDialog()->Close(1);
    EXPECT_EQ(Rules()[0].targetFilters[1].ToString(), u"\\eInterfaces");
    EXPECT_EQ(dialog->GetLinkList()->GetSelection(), 1);
}

TEST_F(ValidLinksDialog, ASingleRuleIsTheOnlyOwner) {
    ValidLinkRule rule;
    rule.ownerFilter = TQelObjFilter(&game, "\\eActionParts(VActionPartCommand=180)");
    rule.targetFilters = {TQelObjFilter(&game, "\\eScenes")};
    // The dialog works on this local rule through the pointer, so the rule has to outlive its use
    // there. The added link appears in it directly, while the store keeps its two rules.
    dialog->SetRule(&rule);
    EXPECT_EQ(Rows(dialog->GetOwnerList()).size(), 1u);
    EXPECT_EQ(dialog->GetOwnerList()->GetSelection(), 0);
    EXPECT_FALSE(dialog->IsFieldMode());
    EXPECT_FALSE(dialog->CanDeleteOwner());
    dialog->AddOwner();
    // With a single rule AddOwner opens nothing, so the dialog itself is still the top layer.
    EXPECT_EQ(root.GetTopLayer(), dialog);
    dialog->AddLink();
    // Confirming the path as offered is enough to add it, taking the targets from 1 to 2.
    PathDialog()->Close(1);
    EXPECT_EQ(rule.targetFilters.size(), 2u);
    EXPECT_EQ(Rules().size(), 2u);
}

TEST_F(ValidLinksDialog, AFieldWithoutRulesOffersOnlyAnOwner) {
    // SetUp stores rules for another field only, so this one has no owners. Field mode is on all
    // the same: it depends on how the dialog was set up, not on rules being there.
    dialog->SetField(TableId::Objects, XmlId::ObjectAnimations);
    EXPECT_TRUE(Rows(dialog->GetOwnerList()).empty());
    EXPECT_TRUE(dialog->IsFieldMode());
    EXPECT_FALSE(dialog->HasOwnerSelected());
    EXPECT_FALSE(dialog->HasLinkSelected());
}

} // namespace
