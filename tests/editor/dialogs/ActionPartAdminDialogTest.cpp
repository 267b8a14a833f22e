// The action-part administration over the editor's own definitions file: a form edit saved
// and read back equal (and well formed), a save that cannot write keeping the old file and its
// backup, a reload of a damaged file keeping the live definitions, removes and moves of parts
// with equal names and ids acting on the selected one, stored keys the language table lacks,
// and the valid-link rule of a command's link.
#include <cstdlib>
#include <filesystem>

#include "editor/dialogs/ActionPartDefinitions.h"
#include "editor/dialogs/DlgAdminActionParts.h"
#include "editor/dialogs/DlgValidLinks.h"
#include "editor/dialogs/wxLangComboBox.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/TextBox.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Runs the action-part dialog over the definitions in the source tree's xml/actionParts.xml, which
// are held in one global document and one global set of templates. The fixture loads and sorts the
// document before it makes the dialog, and TearDown empties it again, so each test starts from the
// file on disk. The tests drive the dialog through its form members and methods and then check the
// XML elements themselves, mostly by address. The saves called here go to a temporary folder.
class ActionPartAdmin : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The texts and the link rules are global too. After this only the two keys set below are
        // known, which makes a name such as newActionPart one that the table lacks.
        ClearLanguageTexts();
        ClearValidLinkRules();
        SetLanguageText("ChangeScene", "Change scene");
        SetLanguageText("SceneLabel", "Scene");
        source = std::string(QEL_SOURCE_DIR) + "/xml/actionParts.xml";
        // A failed load leaves SetUp here with dialog still null. The test framework then skips
        // the test body but still runs TearDown.
        ASSERT_TRUE(LoadTemplateXML(ActionPartDocument(), ActionPartTemplates(), Utf8ToWxString(source)));
        SortActionParts(ActionPartDocument());
        root.SetRect({0, 0, 1900, 1000});
        dialog = new DlgAdminActionParts;
        // ShowModal returns while the dialog is open, so the tests go on by calling its methods.
        // The fixture keeps a plain pointer and never deletes the dialog; each test ends by
        // closing it.
        dialog->ShowModal(&root, nullptr);
    }
    void TearDown() override {
        ActionPartDocument().clear();
        ActionPartTemplates().clear();
        ClearLanguageTexts();
        ClearValidLinkRules();
        ControlTest::TearDown();
    }
    // Gives the parts in document order as borrowed pointers. The list is a snapshot: after an
    // add, a move or a remove it has to be taken again.
    std::vector<TXMLElement*> Parts() {
        std::vector<TXMLElement*> parts;
        for (const std::unique_ptr<TXMLElement>& part : dialog->GetPartsElement()->children)
            parts.push_back(part.get());
        return parts;
    }
    // Looks through the two levels of the tree, groups and then the parts in them, and matches by
    // address, because names and ids may be shared. Null means that no group lists the part.
    TreeItem* ItemOf(const TXMLElement* part) {
        for (TreeItem* group : dialog->GetTree()->GetRootItem()->children)
            for (TreeItem* item : group->children)
                if (dialog->GetItemPart(item) == part) return item;
        return nullptr;
    }
    // Makes a part the current one by way of its tree item. The selection handler is called by
    // hand afterwards. A failed assertion leaves only this helper, so the calling test would go
    // on.
    void Select(const TXMLElement* part) {
        ASSERT_NE(ItemOf(part), nullptr);
        dialog->GetTree()->SelectItem(ItemOf(part));
        dialog->OnTreeSelection();
    }

    std::string source;
    BaseContainer root;
    DlgAdminActionParts* dialog = nullptr;
};

TEST_F(ActionPartAdmin, AFormEditSavesAndReadsBackEqual) {
    dialog->SelectActionPart("Scene", 10);
    TXMLElement* part = dialog->GetCurrentPart();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->name, "ChangeScene");
    EXPECT_EQ(dialog->idBox->GetValue(), 10);
    EXPECT_EQ(dialog->namePicker->GetKey(""), "ChangeScene");
    dialog->idBox->SetValue(4711);
    // The blank line and the closing line break give no values, so the two children checked below
    // are "one" and "two".
    dialog->integers[0].values->SetText("one\n\ntwo\n");
    // The form's arrays count from 0 and the element names from 1: integers[0] is written to
    // integer1 and links[1] to link2.
    dialog->links[1].use->SetChecked(true);
    dialog->WriteForm();
    EXPECT_EQ(part->GetInt("id", 0), 4711);
    ASSERT_EQ(part->GetChild("integer1")->children.size(), 2u);
    EXPECT_EQ(part->GetChild("integer1")->children[1]->name, "two");

    TempFolder folder;
    ASSERT_TRUE(SaveActionPartDefinitions(folder.Engine("actionParts.xml")));
    // Needs xmllint on the path; without it the command returns non-zero and the test fails.
    EXPECT_EQ(std::system(("xmllint --noout " + folder.Os("actionParts.xml")).c_str()), 0);
    const std::string first = ReadBytes(folder.Os("actionParts.xml"));
    ASSERT_TRUE(ReloadActionPartDefinitions(folder.Engine("actionParts.xml")));
    // The parts are looked up afresh in the document. The pointer taken before the reload is not
    // used after it.
    TXMLElement* parts = FindXMLElement("ActionParts", ActionPartDocument(), false);
    ASSERT_NE(parts, nullptr);
    TXMLElement* reread = parts->FindChildByAttribute("id", "4711");
    ASSERT_NE(reread, nullptr);
    EXPECT_TRUE(reread->GetChild("link2")->GetBool("use", false));
    ASSERT_TRUE(SaveActionPartDefinitions(folder.Engine("again.xml")));
    // Saving what was read back must give the same bytes, so the round trip neither drops nor
    // reorders anything.
    EXPECT_EQ(ReadBytes(folder.Os("again.xml")), first);
    dialog->Close(0);
}

TEST_F(ActionPartAdmin, AFailedSaveOrReloadKeepsWhatThereWas) {
    TempFolder folder;
    ASSERT_TRUE(SaveActionPartDefinitions(folder.Engine("actionParts.xml")));
    // The second save finds a file already there and so leaves a backup. Both saves write the same
    // definitions, which is why one string serves for the file and its .bak below.
    ASSERT_TRUE(SaveActionPartDefinitions(folder.Engine("actionParts.xml")));
    const std::string saved = ReadBytes(folder.Os("actionParts.xml"));
    {
        // The limit is far below the size of the definitions, so the write cannot finish. The
        // block ends it before the damaged file is written.
        FileSizeLimit limit(64);
        EXPECT_FALSE(SaveActionPartDefinitions(folder.Engine("actionParts.xml")));
    }
    EXPECT_EQ(ReadBytes(folder.Os("actionParts.xml")), saved);
    EXPECT_EQ(ReadBytes(folder.Os("actionParts.xml.bak")), saved);

    WriteBytes(folder.Os("damaged.xml"), saved.substr(0, saved.size() / 2));
    TXMLElement* parts = dialog->GetPartsElement();
    const size_t count = parts->children.size();
    EXPECT_FALSE(ReloadActionPartDefinitions(folder.Engine("damaged.xml")));
    // Compares addresses: the live element itself must survive, not an equal copy, because the
    // dialog still refers to it.
    EXPECT_EQ(FindXMLElement("ActionParts", ActionPartDocument(), false), parts);
    EXPECT_EQ(parts->children.size(), count);
    dialog->Close(0);
}

TEST_F(ActionPartAdmin, RemoveAndMoveActOnTheSelectedPart) {
    // Without a current part a new one goes to "new actions", a group the tree does not list.
    dialog->AddActionPart();
    EXPECT_EQ(std::string(dialog->GetCurrentPart()->GetString("group", "")), "new actions");
    EXPECT_EQ(ItemOf(dialog->GetCurrentPart()), nullptr);
    dialog->SelectActionPart("Scene", 10);
    dialog->AddActionPart();
    TXMLElement* first = dialog->GetCurrentPart();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->GetString("group", "")), "Scene");
    dialog->AddActionPart();
    TXMLElement* second = dialog->GetCurrentPart();
    dialog->AddActionPart();
    TXMLElement* third = dialog->GetCurrentPart();
    ASSERT_NE(second, first);
    // All three are "newActionPart" with id 0; the moves and the remove find them by themselves.
    std::vector<TXMLElement*> parts = Parts();
    // The new parts are the last three, in the order first, second, third. Moving the third up
    // gives first, third, second; moving the first down then gives third, first, second.
    const size_t at = parts.size() - 3;
    dialog->MoveActionPartUp();
    parts = Parts();
    EXPECT_EQ(parts[at + 1], third);
    EXPECT_EQ(parts[at + 2], second);
    EXPECT_EQ(dialog->GetCurrentPart(), third);
    Select(first);
    dialog->MoveActionPartDown();
    parts = Parts();
    EXPECT_EQ(parts[at], third);
    EXPECT_EQ(parts[at + 1], first);

    Select(second);
    dialog->RemoveActionPart();
    EXPECT_EQ(dialog->GetCurrentPart(), nullptr);
    parts = Parts();
    // The removed element is now only an address to compare with; nothing may be read through this
    // pointer.
    EXPECT_EQ(std::count(parts.begin(), parts.end(), second), 0);
    EXPECT_EQ(std::count(parts.begin(), parts.end(), first), 1);
    EXPECT_EQ(std::count(parts.begin(), parts.end(), third), 1);
    EXPECT_EQ(ItemOf(second), nullptr);
    ASSERT_NE(ItemOf(first), nullptr);
    EXPECT_EQ(dialog->GetItemPart(ItemOf(first)), first);
    dialog->Close(0);
}

TEST_F(ActionPartAdmin, StoredKeysTheTableLacksAreKept) {
    dialog->SelectActionPart("Scene", 10);
    dialog->AddActionPart();
    TXMLElement* added = dialog->GetCurrentPart();
    // The new part's name is no key: the picker shows it instead of the part shown before.
    EXPECT_EQ(dialog->namePicker->GetKey(""), "newActionPart");
    // Writing the form back unedited must keep the stored name although the language table has no
    // text for it.
    dialog->WriteForm();
    EXPECT_EQ(added->name, "newActionPart");
    EXPECT_EQ(dialog->links[0].label->GetSelection(), -1);
    // The fallback "x" would come back if the label were absent, so this shows that an empty label
    // is stored.
    EXPECT_EQ(added->GetChild("link1")->GetString("label", "x"), std::string(""));
    dialog->Close(0);
}

TEST_F(ActionPartAdmin, TheValidLinksOfACommandsLink) {
    dialog->SelectActionPart("Scene", 10);
    dialog->EditValidLinks(XmlId::ActionPartLink);
    auto* links = dynamic_cast<DlgValidLinks*>(root.GetTopLayer());
    ASSERT_NE(links, nullptr);
    EXPECT_FALSE(links->IsFieldMode());
    // A reference to the live list, not a copy, so the size check after the second opening would
    // notice a rule added twice.
    const std::vector<ValidLinkRule>& rules = GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink);
    ASSERT_EQ(rules.size(), 1u);
    // The owner filter carries the id of the selected part, 10, so the rule holds for that command
    // alone.
    EXPECT_EQ(rules[0].ownerFilter.ToString(), u"\\eActionParts(VActionPartCommand=10)");
    links->Close(0);
    // A second opening finds the same rule.
    dialog->EditValidLinks(XmlId::ActionPartLink);
    EXPECT_EQ(rules.size(), 1u);
    dynamic_cast<Dialog*>(root.GetTopLayer())->Close(0);
    dialog->Close(0);
}

} // namespace
