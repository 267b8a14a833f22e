// The game properties and information pages: resolution presets, the folder-name warning under
// the name boxes, action-text rows by mode, the loading sprite's binding, the language list's
// deletion question, and the project's kind and revision.
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelComboBoxPoint.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelRectCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/ConfirmLanguageDeletion.h"
#include "editor/properties/EditorGameInfo.h"
#include "editor/properties/EditorGameProperties.h"
#include "gui/skin/SkinValue.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/Tooltip.h"
#include "tests/editor/properties/PageHarness.h"

namespace {

// The tests share one harness game. gameObject is its root object, fetched again in SetUp because
// the base SetUp has to build the game first. Values are written straight into gameObject to set a
// stage, and read back from it to see what a page really stored.
class GamePages : public PageHarness {
protected:
    void SetUp() override {
        PageHarness::SetUp();
        gameObject = game.GetGameObject();
    }
    // Looks the dialog up afresh on each call and gives null when the top layer is something other
    // than a MessageDialog. Call it again after opening or closing one instead of keeping the
    // pointer.
    MessageDialog* Question() const { return dynamic_cast<MessageDialog*>(root.GetTopLayer()); }
    // Replaces the text the way a user would, one key at a time, so the box's checks run on each
    // intermediate text and not just on the final one. Typing "a:b" passes through "a" and "a:",
    // which is why a name can be stored halfway. The flush at the end delivers the pending
    // notifications before the caller looks at the game.
    void Retype(TextBox& box, const std::string& text) {
        box.SetText("");
        // The caret is set to the start by hand, so typing does not depend on where the previous
        // text left it.
        box.carets[0] = {0, 0, 0, 0};
        // One step is one UTF-16 unit, not one byte: the five UTF-8 bytes of "\xC3\xA9t\xC3\xA9"
        // are typed as three characters.
        for (const char16_t unit : Utf8ToWxString(text))
            TypeUnit(box, unit);
        FlushLinkNotifications();
    }
    TQelObjRef gameObject;
};

// The stored point is compared with the presets. 1366 x 768 is one of them and is shown by its
// text; 1000 x 700 and 0 x 0 match none and fall back to the dashes.
TEST_F(GamePages, StoredResolutionsShowTheirPresetOrDashes) {
    const struct {
        int32_t x, y;
        const char* shown;
    } cases[] = {{1366, 768, "1366 x 768"}, {1000, 700, "---"}, {320, 200, "320 x 200"}, {0, 0, "---"}};
    for (const auto& c : cases) {
        // The point is stored before the page is opened, so the new page's first reading of the
        // game is what is tested.
        gameObject.SetPoint(XmlId::GameWindowResolution, wxPoint(c.x, c.y), 0);
        EditorGameProperties* page = Open(new EditorGameProperties);
        QelComboBoxPoint* combo = page->GetResolution();
        // The 18 entries are the dashes at index 0 and 17 presets after them.
        ASSERT_EQ(combo->GetCount(), 18);
        EXPECT_EQ(combo->GetSelectedItem().text, c.shown) << c.x << " x " << c.y;
    }
}

TEST_F(GamePages, EveryPresetIsOneUndoStepAndDashesWriteNothing) {
    EditorGameProperties* page = Open(new EditorGameProperties);
    QelComboBoxPoint* combo = page->GetResolution();
    // Starts at 1 because entry 0 is the dashes, which stand for no resolution and have no numbers
    // to take apart.
    for (int32_t index = 1; index < combo->GetCount(); ++index) {
        const std::string text = combo->GetItem(index).text;
        // The expected numbers come from the shown text itself. In "1366 x 768" the first space is
        // at 4, giving "1366", and the last is at 6, so "768" starts at 7.
        const std::string x = text.substr(0, text.find(' ')), y = text.substr(text.rfind(' ') + 1);
        EXPECT_EQ(ExpectOneUndoStep([&] { combo->Select(index); }),
                  std::vector<std::string>{"setValue(VGameWindowResolution,{x=" + x + ",y=" + y + "}," +
                                           Ref(gameObject) + ")"});
    }
    // A size outside the presets, read back by ReadValue, puts the combo on the dashes before the
    // counting starts.
    gameObject.SetPoint(XmlId::GameWindowResolution, wxPoint(1000, 700), 0);
    combo->ReadValue();
    const int32_t before = Queue().Count();
    // Entry 1 is 320 x 200 and accounts for the single added command. Going back to the dashes
    // must add none and must leave 320 x 200 stored.
    combo->Select(1);
    combo->Select(0);
    EXPECT_EQ(Queue().Count(), before + 1) << "choosing --- runs no command";
    EXPECT_EQ(gameObject.GetPoint(XmlId::GameWindowResolution), wxPoint(320, 200));
}

// A name that is not allowed is warned of and not stored: the game keeps its last allowed name,
// so that no folder of the player or of an export is made from a path.
TEST_F(GamePages, AForbiddenCharacterInANameIsWarnedOfAndNotStoredUntilItIsGone) {
    EditorGameProperties* page = Open(new EditorGameProperties);
    QelTextCtrl* name = page->GetGameName();
    const struct {
        const char* typed;
        bool warned;
        const char* stored;
    } cases[] = {{"Quest", false, "Quest"},
                 {":", true, "Quest"},
                 // Typed a letter at a time: the last name allowed is the "a" before the colon.
                 {"a:b/c", true, "a"},
                 {"\xC3\xA9t\xC3\xA9", false, "\xC3\xA9t\xC3\xA9"},
                 {"a<b", true, "a"}};
    // The rows share one page and one game, so their order matters: ":" expects the "Quest" stored
    // by the row before it. This also shows that emptying the box in Retype does not overwrite the
    // stored name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Retype(*name, c.typed);
        EXPECT_EQ(name->GetText(), c.typed) << "the box shows what was typed";
        EXPECT_EQ(WxStringToUtf8(gameObject.GetString(XmlId::GameGameName)), c.stored);
        // The warning bubble is a layer of the root, so its being shown is tested by asking the
        // root and not the page.
        EXPECT_EQ(root.HasLayer(page->GetWarning()), c.warned);
        // Both colour overrides have to go back to unset once a name is allowed; otherwise the box
        // would keep its warning colours after a good name.
        EXPECT_EQ(name->GetNormalBorderOverride(), c.warned ? 0xFFu : kSkinColorUnset);
        EXPECT_EQ(name->GetNormalBackgroundOverride(), c.warned ? 0x55u : kSkinColorUnset);
    }
    Retype(*name, "a:b");
    ASSERT_TRUE(root.HasLayer(page->GetWarning()));
    EXPECT_GE(page->GetWarning()->GetRect().y, name->GetRect().height) << "the bubble stands under the box";
    // The first Backspace leaves "a:", which is still forbidden; the second leaves "a", and with
    // it the warning ends.
    SendKey(*name, kKeyBackspace);
    SendKey(*name, kKeyBackspace);
    FlushLinkNotifications();
    EXPECT_EQ(WxStringToUtf8(gameObject.GetString(XmlId::GameGameName)), "a");
    EXPECT_FALSE(root.HasLayer(page->GetWarning())) << "the colon is gone";
    EXPECT_EQ(name->GetNormalBorderOverride(), kSkinColorUnset);

    // The company name has the same rule and uses the same bubble as the game name. The bar must
    // not reach the stored name, whatever part of the text before it was kept.
    Retype(*page->GetCompanyName(), "Acme|Games");
    EXPECT_TRUE(root.HasLayer(page->GetWarning()));
    EXPECT_EQ(gameObject.GetString(XmlId::GameCompanyName).find(u'|'), wxString::npos);
    EXPECT_EQ(std::string(EditorGameProperties::kForbiddenText), "Not allowed: < > : \" / \\ | ? *");
    // The prefix "Not allowed:" has 12 characters, and nine forbidden characters with a space
    // before each add 18, which makes 30.
    EXPECT_EQ(std::string(EditorGameProperties::kForbiddenText).size(), 30u);
}

// Both names become folder names: Return in their boxes types no line break.
TEST_F(GamePages, ReturnPutsNoLineBreakIntoTheNames) {
    EditorGameProperties* page = Open(new EditorGameProperties);
    for (const auto& [box, field] : {std::pair{page->GetGameName(), XmlId::GameGameName},
                                     std::pair{page->GetCompanyName(), XmlId::GameCompanyName}}) {
        // Carriage return and line feed are both typed as keys of their own, so neither one may
        // get into the stored name.
        Retype(*box, "Quest\r\n");
        EXPECT_EQ(WxStringToUtf8(gameObject.GetString(field)), "Quest");
    }
}

// Mode 0 leaves both controls off, mode 1 turns on the font, and mode 2 turns on the font and the
// rectangle.
TEST_F(GamePages, ActionTextRowsFollowTheMode) {
    EditorGameProperties* page = Open(new EditorGameProperties);
    const struct {
        int32_t mode;
        bool font, rect;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const auto& c : cases) {
        // Another mode is selected first, so the mode under test is always reached by a change:
        // mode 0 by way of 1, modes 1 and 2 by way of 0. The enabled states checked below then
        // cannot be left over from the same mode.
        ExpectOneUndoStep([&] { page->GetDrawActionText()->Select(c.mode == 0 ? 1 : 0); });
        ExpectOneUndoStep([&] { page->GetDrawActionText()->Select(c.mode); });
        EXPECT_EQ(gameObject.GetInt(XmlId::GameDrawActionText), c.mode);
        EXPECT_EQ(page->GetActionTextFont()->IsEnabled(), c.font) << c.mode;
        EXPECT_EQ(page->GetActionTextRect()->IsEnabled(), c.rect) << c.mode;
    }
}

TEST_F(GamePages, TheLoadingSpriteStaysWithTheLoadingObjectOfTheStart) {
    // The loading object has to exist and be linked before the page is opened, since the page
    // takes its sprite's object from that link at the start.
    const TQelObjRef loading = game.CreateObject(TableId::Loadings, gameObject, XmlId::GameLoading, false);
    ASSERT_FALSE(loading.IsEmpty());
    EditorGameProperties* page = Open(new EditorGameProperties);
    EXPECT_EQ(page->GetLoadingSprite()->GetObject(), loading);
    EXPECT_EQ(page->GetLoadingSprite()->GetField(), XmlId::LoadingSprite);
    // With the game's link emptied, a page that followed it again in SetObject would lose the
    // loading object. The sprite control must keep the one it got when the page was opened.
    gameObject.StoreEmptyLink(XmlId::GameLoading, false);
    page->SetObject(gameObject);
    EXPECT_EQ(page->GetLoadingSprite()->GetObject(), loading);
}

// Deletion is allowed only while at least one row would remain. With 1 of 2 selected one is left
// and the question is asked; with 2 of 2, or a selection count above the row count such as 3 of 2,
// it is refused.
TEST_F(GamePages, TheLastLanguageIsNeverDeleted) {
    const struct {
        int32_t selected, rows;
        bool asks;
    } cases[] = {{1, 1, false}, {2, 2, false}, {3, 2, false}, {1, 2, true}, {2, 3, true}};
    // This container is never added to the root, which makes it the case of an anchor without a
    // window.
    Container anchor("anchor");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.selected) + " of " + std::to_string(c.rows));
        std::vector<bool> decisions;
        ConfirmLanguageDeletion(list, c.selected, c.rows, [&](bool go) { decisions.push_back(go); });
        // A dialog comes up in both cases. What differs is whether closing it runs the callback.
        ASSERT_NE(Question(), nullptr);
        Question()->Close(1);
        root.CallAfterDraw([] {});
        // A refused deletion never runs the callback, not even with false. An allowed one runs it
        // exactly once.
        EXPECT_EQ(decisions, c.asks ? std::vector<bool>{true} : std::vector<bool>{});
    }
    std::vector<bool> decisions;
    ConfirmLanguageDeletion(list, 1, 2, [&](bool go) { decisions.push_back(go); });
    // Closing the real question with 0 does run the callback, with false, so a caller can tell a
    // "no" from a refusal.
    Question()->Close(0);
    EXPECT_EQ(decisions, std::vector<bool>{false});
    ConfirmLanguageDeletion(&anchor, 1, 2, [&](bool go) { decisions.push_back(go); });
    EXPECT_EQ(decisions.size(), 1u) << "no window to ask in: nothing runs";

    const int32_t languages = game.GetObjectCount(TableId::Languages);
    EditorGameProperties* page = Open(new EditorGameProperties);
    // The page's list holds one language, so deleting its selected row is the refused 1 of 1 case,
    // now taken through the list control.
    ASSERT_EQ(page->GetLanguages()->GetCount(false), 1u);
    page->GetLanguages()->SetSelection(0);
    const int32_t before = Queue().Count();
    page->GetLanguages()->DeleteSelected(0);
    ASSERT_NE(Question(), nullptr);
    // Even the answer that confirms a real question must run no command here, so both the undo
    // queue and the language table stay as they were.
    Question()->Close(1);
    FlushLinkNotifications();
    EXPECT_EQ(Queue().Count(), before);
    EXPECT_EQ(game.GetObjectCount(TableId::Languages), languages) << "the game's one language stays";
}

// Types 0 and 1 have texts of their own, and 7 stands for a type without one, which gets the
// default text. The revision is signed, so -3 is shown with its minus.
TEST_F(GamePages, InformationShowsTheProjectsKindAndRevision) {
    const struct {
        int32_t type, revision;
        const char* typeKey;
        const char* revisionText;
    } cases[] = {{0, 0, "ProjectTypeMaster", "0"}, {1, -3, "ProjectTypeSlave", "-3"}, {7, 12, "ProjectTypeDefault", "12"}};
    for (const auto& c : cases) {
        game.SetProjectType(c.type);
        game.SetRevision(c.revision);
        EditorGameInfo* page = Open(new EditorGameInfo);
        // The expected text is looked up by its key, so the check does not depend on the wording
        // of the language texts.
        EXPECT_EQ(page->GetProjectType()->GetText(), GetLanguageText(c.typeKey));
        EXPECT_EQ(page->GetRevision()->GetText(), c.revisionText);
        EXPECT_EQ(page->GetVersion()->GetObject(), gameObject);
        // The project's kind and revision are read only while the page is built. A later change
        // does not reach an open page, which is why the loop opens a new one for each row.
        game.SetRevision(99);
        EXPECT_EQ(page->GetRevision()->GetText(), c.revisionText) << "read once, when built";
    }
    EditorGameInfo* page = Open(new EditorGameInfo);
    // Setting the text and writing it must together make a single undo step.
    ExpectOneUndoStep([&] {
        page->GetAbout()->SetText("Made with care");
        page->GetAbout()->WriteValue();
    });
    EXPECT_EQ(WxStringToUtf8(gameObject.GetString(XmlId::GameAbout)), "Made with care");
}

} // namespace
