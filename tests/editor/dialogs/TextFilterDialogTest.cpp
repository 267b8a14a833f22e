// The text filter dialog: the options exclude each other, the character choice follows its
// option, and each choice gives its object path (a character of id 0 is not "All"); the text
// preview dialog holds a text control and closes with 1.
#include "editor/controls/DlgTextPreview.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/dialogs/DlgSelectTextFilter.h"
#include "editor/dialogs/TextFilterChooserDialog.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/WidgetCallbacks.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Drives the text filter dialog, the text preview dialog and the filter button of an object list
// panel against the fixture's game. The first test sets the options and the character entry by
// hand and compares the path the dialog builds with literal strings. The last goes the whole way,
// from the toolbar button through the modal dialog to the filter and owner of the panel's list.
// Characters are created before the dialog that has to list them, and the chooser installed for
// the panel is static state that is taken out again at the end.
class TextFilterDialog : public ControlTest {};

TEST_F(TextFilterDialog, EachChoiceGivesItsPath) {
    DlgSelectTextFilter empty;
    EXPECT_EQ(empty.GetCharacterChoice()->GetCount(), 2);
    EXPECT_EQ(empty.GetFilterPath(), "");

    TQelObjRef hero =
        game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    hero.SetName(TUtf8String("Hero"));
    // The case below is worth something only if the hero really has id 0, the value that a test
    // such as "id greater than 0" would mistake for no character.
    ASSERT_EQ(hero.GetId().id, 0);
    DlgSelectTextFilter dialog;
    ASSERT_EQ(dialog.GetCharacterChoice()->GetCount(), 3);
    EXPECT_EQ(dialog.GetCharacterChoice()->GetItem(2).text, "Hero");
    EXPECT_FALSE(dialog.GetCharacterChoice()->IsEnabled());
    // The start shared by the spoken-text paths, up to the open parenthesis. Entry 0 adds no
    // condition on the character, entry 1 adds VActionPartAltLink=empty, and entry 2 adds the hero
    // as (eCharacters,0).
    const std::string spoken = "\\eTexts\\..VActionPartLink\\eActionParts(";
    const struct {
        RadioButton* option;
        int32_t entry;
        std::string path;
    } cases[] = {
        {dialog.GetAllOption(), 0, "\\eTexts"},
        {dialog.GetCharacterOption(), 0, spoken + "VActionPartCommand=23)\\VActionPartLink\\eTexts"},
        {dialog.GetCharacterOption(), 1,
         spoken + "VActionPartAltLink=empty&VActionPartCommand=23)\\VActionPartLink\\eTexts"},
        {dialog.GetCharacterOption(), 2,
         spoken + "VActionPartAltLink=(eCharacters,0)&VActionPartCommand=23)\\VActionPartLink\\eTexts"},
        {dialog.GetSpeakerOption(), 2, spoken + "VActionPartCommand=71)\\VActionPartLink\\eTexts"},
    };
    // The cases run in order on one dialog, so each step to another option also shows that the one
    // before it is let go.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        dialog.GetCharacterChoice()->SetSelection(c.entry);
        // A click is imitated by hand: the callbacks run first, then the button itself is marked.
        for (auto& callback : c.option->callbacks)
            callback(true);
        c.option->SetSelected(true);
        // IsSelected adds 0 or 1 for each option, so a sum of 1 means that exactly one of the
        // three is on.
        int32_t selected = 0;
        for (RadioButton* option :
             {dialog.GetAllOption(), dialog.GetCharacterOption(), dialog.GetSpeakerOption()})
            selected += option->IsSelected();
        EXPECT_EQ(selected, 1);
        // The enabled state is read after a draw, so the test does not demand that it change at
        // the click itself.
        dialog.Draw();
        EXPECT_EQ(dialog.GetCharacterChoice()->IsEnabled(), c.option == dialog.GetCharacterOption());
        EXPECT_EQ(dialog.GetFilterPath(), c.path);
        // The path is one the lists read back as written.
        EXPECT_EQ(TQelObjFilter(&game, c.path).ToString().ToUtf8(), c.path);
    }
    // The choice keeps its entry while another option is in effect.
    EXPECT_EQ(dialog.GetCharacterChoice()->GetSelection(), 2);
}

TEST_F(TextFilterDialog, ThePreviewHoldsATextControlAndCloses) {
    BaseContainer root;
    root.SetRect({0, 0, 800, 600});
    auto* dialog = new DlgTextPreview;
    // -1 differs from the result passed to Close, so the last check passes only if the callback
    // ran.
    int32_t closedWith = -1;
    dialog->ShowModal(&root, [&](int32_t result) { closedWith = result; });
    ASSERT_NE(dialog->GetTextControl(), nullptr);
    EXPECT_EQ(dialog->GetTextControl()->GetParent(), dialog->GetContent());
    dialog->Close(1);
    EXPECT_EQ(closedWith, 1);
}

TEST_F(TextFilterDialog, ThePanelsListFilterButtonOpensItAndTakesAConfirmedChoice) {
    for (int32_t i = 0; i < 6; ++i)
        game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    InstallTextFilterChooserDialog();
    BaseContainer root;
    root.SetRect({0, 0, 800, 600});
    auto* panel = new QelObjectList;
    root.GetChildren().push_back(panel);
    panel->SetParent(&root);
    const TQelObjFilter sceneObjects(&game, "\\eScenes\\VSceneObjects\\eObjects");
    panel->SetFilterWithOwner(&sceneObjects, 1, hall, u"");
    panel->SetListFilterType(u"text");
    // Runs the button's callbacks and takes the root's top layer as the dialog. The check inside
    // is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value;
    // callers assert on the pointer instead.
    const auto open = [&] {
        RunClickCallbacks(panel->GetToolbar()->GetButtonCallbacks(panel->GetSetFilterButton()));
        auto* dialog = dynamic_cast<DlgSelectTextFilter*>(root.GetTopLayer());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    };

    DlgSelectTextFilter* cancelled = open();
    ASSERT_NE(cancelled, nullptr);
    // An option is chosen before the cancel, so it is the result 0 that keeps the list as it was,
    // not a missing choice.
    cancelled->SelectOption(cancelled->GetAllOption());
    cancelled->Close(0);
    EXPECT_EQ(panel->GetList()->GetOwner(), hall) << "a cancel changes nothing";

    DlgSelectTextFilter* empty = open();
    ASSERT_NE(empty, nullptr);
    empty->Close(1);
    EXPECT_EQ(panel->GetList()->GetOwner(), hall) << "no option chosen";

    DlgSelectTextFilter* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->SelectOption(dialog->GetCharacterOption());
    // All, no character, then the characters 0 to 5.
    dialog->GetCharacterChoice()->SetSelection(7);
    ASSERT_EQ(dialog->GetCharacterValue(), 5);
    dialog->Close(1);
    ASSERT_NE(panel->GetList()->GetFilter(), nullptr);
    EXPECT_EQ(
        panel->GetList()->GetFilter()->ToString().ToUtf8(),
        "\\eTexts\\..VActionPartLink\\eActionParts(VActionPartAltLink=(eCharacters,5)&VActionPartCommand=23)"
        "\\VActionPartLink\\eTexts");
    // Taking the choice replaces the owner as well as the filter: hall, still there after the two
    // attempts above, is gone.
    EXPECT_TRUE(panel->GetList()->GetOwner().IsEmpty());
    // The chooser belongs to the class, not to this panel, so it is cleared to keep it from
    // reaching tests that run later in the same process.
    QelObjectList::SetTextFilterChooser(nullptr);
}

} // namespace
