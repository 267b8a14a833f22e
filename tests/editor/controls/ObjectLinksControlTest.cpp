// The object links control as the condition list: links, negation flags and settings written
// as one undo step, Lua texts stored exactly, row texts, and the clipboard; as a plain list,
// the add button asking the link chooser for the field's targets.
#include "ControlTestGame.h"
#include "data/game/GameTableIds.h"
#include "editor/controls/LinkChooser.h"
#include "editor/controls/ObjectAtPoint.h"
#include "editor/controls/QelObjLinksCtrl.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScriptEditor.h"
#include "platform/TClipboard.h"

namespace {

// The fixture binds the control to the condition Open, whose row data is spread over three
// parallel fields: links, negation flags and settings. An edit must keep entry n of one field
// matched to entry n of the others, which is why tests compare all three through Stored. The
// clipboard, the toolbar and the callbacks are driven directly, and notifications are flushed
// before results are read.
class ObjectLinks : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The order matters to the tests: conditions[0] is the one being edited, and conditions[1]
        // is used as a link inside it.
        for (const char* name : {"Open", "Lit"}) {
            conditions.push_back(game.CreateObject(TableId::Conditions, hall, XmlId::SceneConditions, false));
            conditions.back().SetName(TUtf8String(name));
        }
        value = game.CreateObject(TableId::Values, hall, XmlId::SceneValues, false);
        value.SetName(TUtf8String("Coins"));
        control = Place(new QelObjLinksCtrl);
        // The path ends in conditions reached through another condition's list, so a value or a
        // scene does not pass it.
        const TQelObjFilter filter(&game, "\\eConditions\\VConditionConditions\\eConditions");
        EXPECT_TRUE(control->SetFilter(&filter, 0, game.GetGameObject()));
        control->SetNegationField(XmlId::ConditionConditionsNegate);
        control->SetObject(conditions[0], XmlId::ConditionConditions);
    }
    // Links, flags and settings as stored, one text.
    std::string Stored() const {
        // The text has three parts divided by bars. A linked condition followed by a Lua entry
        // gives the id, then "(-1,-1) | false false | [] []".
        std::vector<TQelObjRef> links;
        conditions[0].GetLinks(XmlId::ConditionConditions, 0, links);
        std::vector<bool> flags;
        conditions[0].GetBoolList(XmlId::ConditionConditionsNegate, flags);
        TStringList settings;
        conditions[0].GetStringList(XmlId::ConditionSettings, settings);
        std::string text;
        for (const TQelObjRef& link : links)
            text += WxStringToUtf8(GetObjectIdText(link)) + " ";
        text += "|";
        for (bool flag : flags)
            text += flag ? " true" : " false";
        text += " |";
        // The brackets keep an empty setting visible, so a missing setting and an empty one give
        // different texts.
        for (const TUtf8String& setting : settings)
            text += " [" + setting.ToStdString() + "]";
        return text;
    }
    // Sets the row in the list box and then calls the control's handler itself, so that the
    // negation box and the script editor act on this row.
    void Select(int64_t row) {
        control->GetListBox()->SetSelection(row);
        control->OnSelectionChanged({uint64_t(row)});
    }

    std::vector<TQelObjRef> conditions;
    TQelObjRef value;
    QelObjLinksCtrl* control = nullptr;
};

// The add button asks the chooser: a bound list for its field's own targets, a list the owner
// fills itself for what its filter offers; the chosen object joins the list and is written.
TEST_F(ObjectLinks, TheAddButtonAppendsTheObjectTheChooserGives) {
    // Requests are copied here, because the checks read them after the chooser callback has
    // returned.
    std::vector<LinkChooserRequest> asked;
    SetLinkChooserFactory([&](BaseContainer*, const LinkChooserRequest& request, LinkChosen chosen) {
        asked.push_back(request);
        // The answer comes while the click is still being handled, so the new entry can be checked
        // straight after clickAdd.
        chosen(value);
        return true;
    });
    const auto clickAdd = [](QelObjLinksCtrl& links) {
        // The toolbar identifies a button by its bitmap, and button 0 is the add button.
        links.GetToolbar()->OnButtonClicked(links.GetToolbar()->GetButtonBitmap(0));
    };
    const TQelObjRef gameObject = game.GetGameObject();
    QelObjLinksCtrl* kept = Place(new QelObjLinksCtrl);
    const TQelObjFilter sceneValues(&game, "\\eScenes\\VSceneValues\\eValues");
    ASSERT_TRUE(kept->SetFilter(&sceneValues, 1, gameObject));
    // Binding an object and a field is what sets this list apart from the second one: its request
    // names the field and owner, and the result is written as a command.
    kept->SetObject(gameObject, XmlId::GameConfigValues);
    clickAdd(*kept);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].fieldId, XmlId::GameConfigValues);
    EXPECT_EQ(asked[0].owner, gameObject);
    // The command writes the complete list in braces, here with its single new entry.
    EXPECT_EQ(History().back(), "setValue(VGameConfigValues,{" + Ref(value) + "}," + Ref(gameObject) + ")");

    QelObjLinksCtrl* own = Place(new QelObjLinksCtrl);
    const TQelObjFilter values(&game, "\\eValues");
    // This list never gets an object, so the request carries a filter and the owner learns of the
    // change through the listener below.
    ASSERT_TRUE(own->SetFilter(&values, 0, TQelObjRef()));
    int32_t told = 0;
    own->beforeWriteListeners.push_back([&] { ++told; });
    clickAdd(*own);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].filter, nullptr);
    std::vector<TQelObjRef> entries;
    own->GetEntries(entries);
    EXPECT_EQ(entries, std::vector<TQelObjRef>{value});
    // One click tells the owner once.
    EXPECT_EQ(told, 1);
    // The factory is shared by all controls and captures local variables by reference, so it has
    // to be removed before they go out of scope.
    SetLinkChooserFactory({});
}

TEST_F(ObjectLinks, AConditionEditIsOneUndoStepOfAllThreeFields) {
    ASSERT_TRUE(StartDummyVideo());
    // The clipboard text names a condition, a value and a scene, so that one of three references
    // passes the filter.
    TClipboard::Get().SetText(
        Utf8ToWxString("{" + Ref(conditions[1]) + "," + Ref(value) + "," + Ref(hall) + "}"));
    control->Paste();
    FlushLinkNotifications();
    EXPECT_EQ(control->GetCount(false), 1u) << "only conditions pass the filter";
    EXPECT_EQ(control->GetListBox()->GetSelection(), 0);
    // A Lua entry has no object to link. It takes the id pair (-1,-1), a false flag and an empty
    // setting, which keeps the three fields the same length.
    control->AddLuaEntry();
    FlushLinkNotifications();
    const std::string before = Stored();
    EXPECT_EQ(before, WxStringToUtf8(GetObjectIdText(conditions[1])) + " (-1,-1) | false false | [] []");

    Select(0);
    control->GetNegateBox()->SetChecked(true);
    // The loop runs the box's change callbacks with the new state, as the control would receive
    // them after a click.
    for (const auto& callback : control->GetNegateBox()->changeCallbacks)
        callback(true);
    FlushLinkNotifications();
    const std::string after = Stored();
    EXPECT_NE(after.find("| true false |"), std::string::npos) << after;
    const std::vector<int32_t> marks = Marks();
    // The last three commands carry the marks 1, 0 and 2: the first opens a group, the last closes
    // it, and one undo takes back all three.
    EXPECT_EQ(std::vector<int32_t>(marks.end() - 3, marks.end()), (std::vector<int32_t>{1, 0, 2}));

    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(Stored(), before);
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_EQ(Stored(), after) << "redo brings back all three fields";
}

TEST_F(ObjectLinks, LuaTextsAreStoredExactlyAndRowsShowTheirKind) {
    control->AddLuaEntry();
    FlushLinkNotifications();
    Select(0);
    // Both kinds of quotes, a backslash, a line feed and a carriage return: characters that would
    // break or change a command string if they were not escaped.
    const std::string typed = "a'\"\\\nb\rc";
    control->GetScriptEditor()->ResetText(typed);
    // The callbacks are called by hand after the text is set, so that the control writes it to the
    // selected row.
    for (const auto& callback : control->GetScriptEditor()->textChangedCallbacks)
        callback();
    FlushLinkNotifications();
    TStringList settings;
    conditions[0].GetStringList(XmlId::ConditionSettings, settings);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].ToStdString(), typed);

    // Four rows of mixed kinds: a value, a condition and two Lua entries. The settings that follow
    // are matched to them by position.
    ASSERT_TRUE(Run("setValue(VConditionConditions,{" + Ref(value) + "," + Ref(conditions[1]) +
                    ",'(-1,-1)','(-1,-1)'}," + Ref(conditions[0]) + ")"));
    ASSERT_TRUE(Run("setValue(VConditionSettings,{\"4,-5\",\"\",\"a\\nb\\nc\",\"" + std::string(31, 'x') +
                    "\"}," + Ref(conditions[0]) + ")"));
    FlushLinkNotifications();
    // For the value row the setting "4,-5" gives the operator >= and the number -5. A condition
    // row shows its name alone, a Lua row drops its line breaks, and nullptr stands for the long
    // row.
    const char* rows[] = {"Coins >= -5", "Lit", "Lua: abc", nullptr};
    // The stored text has 31 characters, one over what a row shows, so the last one is replaced by
    // dots.
    const std::string longRow = "Lua: " + std::string(30, 'x') + "...";
    for (uint64_t row = 0; row < 4; ++row)
        EXPECT_EQ(control->GetText(row), rows[row] ? std::string(rows[row]) : longRow);
    EXPECT_TRUE(control->GetEntry(99).IsEmpty()) << "a row past the list is no object";
}

TEST_F(ObjectLinks, CopyGivesTheReferencesOfTheSelectedRows) {
    ASSERT_TRUE(StartDummyVideo());
    ASSERT_TRUE(Run("setValue(VConditionConditions,{" + Ref(conditions[1]) + ",'(-1,-1)'," + Ref(value) +
                    "}," + Ref(conditions[0]) + ")"));
    FlushLinkNotifications();
    // Row 2 is picked before row 0, yet the copied text follows the order of the rows. The
    // unselected Lua row between them is left out.
    control->GetListBox()->ToggleSelection(2, false);
    control->GetListBox()->ToggleSelection(0, false);
    control->CopySelection();
    wxString copied;
    TClipboard::Get().GetText(copied);
    EXPECT_EQ(WxStringToUtf8(copied), "{" + Ref(conditions[1]) + "," + Ref(value) + "}");
}

TEST_F(ObjectLinks, TheObjectUnderThePointerIsTheLinkOfTheRow) {
    ASSERT_TRUE(Run("setValue(VConditionConditions,{" + Ref(conditions[1]) + "," + Ref(value) + "}," +
                    Ref(conditions[0]) + ")"));
    FlushLinkNotifications();
    parent.SetRect({0, 0, 400, 300});
    control->SetRect({0, 0, 400, 300});
    // Sizes are given by hand and laid out here, because the row offsets read below depend on it.
    control->Layout();
    ListBox* list = control->GetListBox();
    int32_t x = 0, y = 0;
    list->LocalToGlobal(x, y);
    TRectF rect{};
    // One unit below the top edge of row 1, so the point belongs to that row and not to the one
    // above.
    const float second = float(y + list->GetRowOffset(1) + 1);
    EXPECT_EQ(GetObjectAtPoint(&parent, float(x + 5), second, rect), value);
    // The rectangle starts at the row and not at the control, unlike that of a combo box.
    EXPECT_EQ(rect.y, float(y + list->GetRowOffset(1)));
    EXPECT_EQ(GetObjectAtPoint(&parent, float(x + 5), float(y + 1), rect), conditions[1]);
}

using PlainObjectLinks = ControlTest;

// A font's subtypes: each click on the add button asks the chooser for the field's targets,
// current value first; the chosen font is appended and stored, a cancelled chooser adds nothing.
TEST_F(PlainObjectLinks, TheAddButtonAppendsTheObjectTheChooserGives) {
    const auto font = [this] {
        return game.CreateObject(TableId::Fonts, game.GetGameObject(), XmlId::GameFontLinks, false);
    };
    const TQelObjRef speech = font(), bold = font();
    QelObjLinksCtrl* control = Place(new QelObjLinksCtrl);
    const TQelObjFilter fonts(&game, "\\eGame\\VGameFontLinks\\eFonts");
    ASSERT_TRUE(control->SetFilter(&fonts, 1, game.GetGameObject()));
    control->SetObject(speech, XmlId::FontSubtypes);
    // Overwritten by each click, so the checks at the end see the request of the last one, which
    // was cancelled.
    LinkChooserRequest asked;
    TQelObjRef answer = bold;
    SetLinkChooserFactory([&](BaseContainer*, const LinkChooserRequest& request, LinkChosen chosen) {
        asked = request;
        // An unset answer plays the cancelled chooser: the chooser still reports that it opened,
        // but never calls back.
        if (answer.IsSet()) chosen(answer);
        return true;
    });
    Toolbar* toolbar = control->GetToolbar();
    const auto clickAdd = [toolbar] { toolbar->OnButtonClicked(toolbar->GetButtonBitmap(0)); };
    clickAdd();
    // The same font is chosen twice and must be stored twice, as the list does not drop
    // duplicates.
    clickAdd();
    answer = TQelObjRef();
    clickAdd();
    // The factory refers to asked and answer, so it is removed while both still exist.
    SetLinkChooserFactory(nullptr);
    EXPECT_EQ(asked.fieldId, XmlId::FontSubtypes);
    EXPECT_EQ(asked.owner, speech);
    EXPECT_TRUE(asked.linkList);
    std::vector<TQelObjRef> links;
    speech.GetLinks(XmlId::FontSubtypes, 0, links);
    EXPECT_EQ(links, (std::vector<TQelObjRef>{bold, bold}));
}

} // namespace
