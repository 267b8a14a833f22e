// The generic field panels: the panel each value type gets, binding only a field of its own
// type, integers held within two billion, rebinding, edits with their undo step; the object
// panel's name and the table panel's count.
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/DataTypeCode.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelRectCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/properties/panels/PanelLinks.h"
#include "editor/properties/panels/PanelObject.h"
#include "editor/properties/panels/PanelTable.h"
#include "editor/properties/panels/SingleFieldPanels.h"
#include "gui/widgets/Label.h"
#include "platform/MessageLog.h"
#include "tests/editor/properties/PageHarness.h"

namespace {

// Uses the harness's game and its objects, and adds a font because the float cases need an object
// with a float field. The size 12.5 is set directly on the object, before a panel is bound to it.
class FieldPanels : public PageHarness {
protected:
    void SetUp() override {
        PageHarness::SetUp();
        font = game.CreateObject(TableId::Fonts, game.GetGameObject(), XmlId::GameFontLinks, false);
        font.SetName(TUtf8String("Serif"));
        font.SetFloat(XmlId::FontSize, 12.5f, 0);
    }
    // Puts the panel below the root and hands the pointer back with its own type, so a test can
    // create, place and keep a panel in one line.
    template <class Panel> Panel* Place(Panel* panel) {
        Adopt(root, panel);
        return panel;
    }
    TQelObjRef font;
};

// One row of the type table. The two fields must really differ in type on the row's object, or the
// check that a foreign field stays unbound would prove nothing; the test asserts both before it
// uses them.
struct FieldCase {
    int32_t type;
    // The panel's field of that type, and a field of another type, on the object.
    int32_t field;
    int32_t otherField;
};

// The casts are unchecked, so the type code a panel reports must match its class. A link list
// gives nullptr here: its panel is read through GetList, and the test leaves the loop round before
// it would ask for a control.
QelControl* ControlOf(PanelField* panel) {
    switch (panel->GetTypeCode()) {
    case eDataBool: return static_cast<PanelBool*>(panel)->GetControl();
    case eDataInt: return static_cast<PanelInteger*>(panel)->GetControl();
    case eDataString: return static_cast<PanelString*>(panel)->GetControl();
    case eDataPath: return static_cast<PanelPath*>(panel)->GetControl();
    case eDataFloat: return static_cast<PanelFloat*>(panel)->GetControl();
    case eDataPoint: return static_cast<PanelPoint*>(panel)->GetControl();
    case eDataRect: return static_cast<PanelRect*>(panel)->GetControl();
    case eDataLink: return static_cast<PanelLink*>(panel)->GetControl();
    default: return nullptr;
    }
}

// Runs each panel through the same course: bind its own field, offer a field of another type, bind
// again, then pass -1. A link list is judged by the number of rows it shows, the other types by
// the object their control holds.
TEST_F(FieldPanels, EachTypeGetsItsPanelAndBindsOnlyFieldsOfThatType) {
    const TQelObjRef gameObject = game.GetGameObject();
    const struct {
        FieldCase field;
        TQelObjRef object;
    } cases[] = {
        {{eDataBool, XmlId::SceneIsMenu, XmlId::SceneObjects}, title},
        {{eDataInt, XmlId::ValueInt, XmlId::ValueString}, coins},
        {{eDataString, XmlId::ValueString, XmlId::ValueInt}, coins},
        {{eDataPath, XmlId::GameIntro, XmlId::GameFirstScene}, gameObject},
        {{eDataFloat, XmlId::FontSize, XmlId::FontFont}, font},
        {{eDataPoint, XmlId::GameWindowResolution, XmlId::GameActionTextRect}, gameObject},
        {{eDataRect, XmlId::GameActionTextRect, XmlId::GameWindowResolution}, gameObject},
        {{eDataLink, XmlId::GameFirstScene, XmlId::GameSceneLinks}, gameObject},
        {{eDataLinkList, XmlId::GameSceneLinks, XmlId::GameFirstScene}, gameObject},
    };
    // Opened before the loop, so the count after it covers the bindings of all the rows.
    PageLog log(LOG_DEBUG);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.type);
        // Checks the table itself first: a row with a wrong field stops here and is not mistaken
        // for a fault of the panel.
        ASSERT_EQ(c.object.GetFieldType(c.field.field), c.field.type);
        ASSERT_NE(c.object.GetFieldType(c.field.otherField), c.field.type);
        PanelField* panel = Place(CreateFieldPanel(c.field.type));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetTypeCode(), c.field.type);
        EXPECT_EQ(panel->GetName(), "panelfield");
        if (c.field.type == eDataLinkList) {
            QelObjListCtrl* list = static_cast<PanelLinks*>(panel)->GetList();
            panel->SetField(c.object, c.field.field);
            std::vector<TQelObjRef> scenes;
            gameObject.GetLinks(XmlId::GameSceneLinks, 0, scenes);
            // At least two scenes are needed, so that the row count can be told from that of a
            // single link.
            ASSERT_GE(scenes.size(), 2u);
            EXPECT_EQ(list->GetCount(false), scenes.size());
            panel->SetField(c.object, c.field.otherField);
            EXPECT_EQ(list->GetCount(false), 0u) << "a single link shows an empty list";
            // The list is already empty after the foreign field. It is filled again so that the
            // empty list below can only come from the -1.
            panel->SetField(c.object, XmlId::GameSceneLinks);
            panel->SetField(c.object, -1);
            EXPECT_EQ(list->GetCount(false), 0u);
            continue;
        }
        QelControl* control = ControlOf(panel);
        panel->SetField(c.object, c.field.field);
        EXPECT_EQ(control->GetObject(), c.object);
        EXPECT_EQ(control->GetField(), c.field.field);
        panel->SetField(c.object, c.field.otherField);
        EXPECT_TRUE(control->GetObject().IsEmpty()) << "a field of another type leaves it unbound";
        // Bound again for the same reason as the list: an unbound control would pass the -1 check
        // without doing anything.
        panel->SetField(c.object, c.field.field);
        panel->SetField(c.object, -1);
        EXPECT_TRUE(control->GetObject().IsEmpty());
    }
    EXPECT_EQ(log.Count("QelTextCtrl"), 0) << "nothing is logged for a field the panel does not show";
    // Types without a generic panel give a null pointer, which a caller has to expect.
    for (int32_t type : {int32_t(eDataRectList), int32_t(eDataSprite), int32_t(eDataTextList), 5})
        EXPECT_EQ(CreateFieldPanel(type), nullptr);
}

TEST_F(FieldPanels, LabelsAreFixedEnglishWords) {
    const struct {
        int32_t type;
        const char* label;
    } cases[] = {{eDataInt, "Integer"}, {eDataString, "Text"}, {eDataPath, "Path"}, {eDataFloat, "Float"},
                 {eDataLink, "Link"},   {eDataLinkList, "Links"}};
    // The caption is looked for as the first child, so a panel that adds something before its
    // label fails here.
    for (const auto& c : cases) {
        PanelField* panel = Place(CreateFieldPanel(c.type));
        ASSERT_FALSE(panel->GetChildren().empty());
        auto* label = dynamic_cast<Label*>(panel->GetChildren().front());
        ASSERT_NE(label, nullptr) << c.label;
        EXPECT_EQ(label->GetText(), c.label);
    }
    // Stands apart from the table because this panel has a single child instead of a caption
    // followed by its control. Unbound, its box is unticked.
    auto* boolean = Place(new PanelBool);
    EXPECT_EQ(boolean->GetChildren().size(), 1u);
    EXPECT_FALSE(boolean->GetControl()->IsChecked());
}

TEST_F(FieldPanels, IntegersStayWithinTwoBillionAndEditsAreOneUndoStep) {
    auto* panel = Place(new PanelInteger);
    panel->SetField(coins, XmlId::ValueInt);
    QelSpinCtrl* spin = panel->GetControl();
    EXPECT_EQ(spin->GetValue(), 5);
    // Both typed numbers still fit into 32 bits, whose limit is 2147483647, so it is the panel's
    // own range that cuts 2100000000 down to 2000000000, not an overflow. The negative case comes
    // last, as the key press below starts from its result.
    for (const auto& [typed, stored] : {std::pair{"2100000000", 2000000000}, {"-2100000000", -2000000000}}) {
        spin->SetText("");
        // The caret is put back to the start of the emptied text, so that the typed digits do not
        // go in at a position left from the longer text.
        spin->carets[0] = {0, 0, 0, 0};
        TypeText(*spin, typed);
        EXPECT_EQ(coins.GetInt(XmlId::ValueInt), stored);
    }
    // One step up from -2000000000 gives -1999999999, and the whole change must be a single
    // command.
    EXPECT_EQ(ExpectOneUndoStep([&] { SendKey(*spin, kKeyUp); }),
              std::vector<std::string>{"setValue(VValueInt,-1999999999," + Ref(coins) + ")"});
}

TEST_F(FieldPanels, RebindingReadsTheNewObjectAtOnce) {
    auto* panel = Place(new PanelString);
    // Both texts are stored before the first binding, so the box can only show "bones" by reading
    // the new object when the field is set.
    coins.SetString(XmlId::ValueString, wxString(u"gold"), 0);
    dice.SetString(XmlId::ValueString, wxString(u"bones"), 0);
    panel->SetField(coins, XmlId::ValueString);
    EXPECT_EQ(panel->GetControl()->GetText(), "gold");
    panel->SetField(dice, XmlId::ValueString);
    EXPECT_EQ(panel->GetControl()->GetText(), "bones");
    const std::vector<std::string> step = ExpectOneUndoStep([&] {
        // The apostrophe matters: command arguments stand in single quotes, so an unescaped one
        // would end the text after "dice".
        panel->GetControl()->SetText("dice's");
        panel->GetControl()->WriteValue();
    });
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(WxStringToUtf8(dice.GetString(XmlId::ValueString)), "dice's");
    // The object bound earlier must keep its text; a control still tied to it would write to both
    // or to the wrong one.
    EXPECT_EQ(WxStringToUtf8(coins.GetString(XmlId::ValueString)), "gold");
}

TEST_F(FieldPanels, CheckBoxAndPointEditsAreOneUndoStepEach) {
    auto* boolean = Place(new PanelBool);
    boolean->SetField(title, XmlId::SceneIsMenu);
    EXPECT_TRUE(boolean->GetControl()->IsChecked());
    // The box toggles when the space key is released, hence the key-up event. The title starts out
    // as a menu, so the one command writes false.
    EXPECT_EQ(ExpectOneUndoStep([&] { SendKey(*boolean->GetControl(), kKeySpace, {}, kEventKeyUp); }),
              std::vector<std::string>{"setValue(VSceneIsMenu,false," + Ref(title) + ")"});
    auto* floating = Place(new PanelFloat);
    floating->SetField(font, XmlId::FontSize);
    ExpectOneUndoStep([&] {
        // Setting the text alone changes only the box; WriteValue carries it to the object, and
        // both together must make one undo step.
        floating->GetControl()->SetText("14.25");
        floating->GetControl()->WriteValue();
    });
    EXPECT_FLOAT_EQ(font.GetFloat(XmlId::FontSize), 14.25f);
}

TEST_F(FieldPanels, TheObjectPanelShowsAndRenamesItsObject) {
    auto* panel = Place(new PanelObject);
    EXPECT_EQ(panel->GetName(), "panelobject");
    EXPECT_TRUE(panel->GetLink()->IsActive());
    panel->SetObject(coins);
    EXPECT_EQ(panel->GetNameBox()->GetText(), "Coins");
    // The rename goes through a command and not through the panel. The box hears of it by link
    // notification, which waits until the flush below.
    ASSERT_TRUE(Run("setName(" + Ref(coins) + ",'Gold')"));
    FlushLinkNotifications();
    EXPECT_EQ(panel->GetNameBox()->GetText(), "Gold") << "a rename elsewhere reaches the box";
    ExpectOneUndoStep([&] {
        panel->GetNameBox()->SetText("Silver");
        panel->GetNameBox()->WriteValue();
    });
    EXPECT_EQ(coins.GetName().ToStdString(), "Silver");
    // An empty reference clears the box and unbinds it, so the text written next has no object to
    // go to and the queue must not grow.
    panel->SetObject(TQelObjRef());
    EXPECT_EQ(panel->GetNameBox()->GetText(), "");
    const int32_t before = Queue().Count();
    panel->GetNameBox()->SetText("Nobody");
    panel->GetNameBox()->WriteValue();
    EXPECT_EQ(Queue().Count(), before) << "an empty panel writes nothing";
    EXPECT_EQ(panel->GetMemoryLabel()->GetText(), "0");
}

TEST_F(FieldPanels, TheTablePanelCountsWhenItIsChosen) {
    auto* panel = Place(new PanelTable);
    EXPECT_EQ(panel->GetName(), "");
    // Fills the table up to twelve, however many values the project has already; with more than
    // twelve the next check would fail.
    while (game.GetObjectCount(TableId::Values) < 12)
        game.CreateObject(TableId::Values, hall, XmlId::SceneValues, false);
    panel->SetTable(TableId::Values);
    EXPECT_EQ(panel->GetCountLabel()->GetText(), "12");
    game.CreateObject(TableId::Values, hall, XmlId::SceneValues, false);
    // Delivers the waiting notifications, so an unchanged 12 shows that the panel ignores them,
    // not that they had yet to arrive.
    FlushLinkNotifications();
    ASSERT_EQ(game.GetObjectCount(TableId::Values), 13);
    EXPECT_EQ(panel->GetCountLabel()->GetText(), "12") << "the count waits for the next choice";
    panel->SetTable(TableId::Values);
    EXPECT_EQ(panel->GetCountLabel()->GetText(), "13");
    // An id that belongs to no table shows -1 as its count and no memory, which tells it from an
    // empty table.
    panel->SetTable(999);
    EXPECT_EQ(panel->GetCountLabel()->GetText(), "-1");
    EXPECT_EQ(panel->GetMemoryLabel()->GetText(), "0 KB");
}

} // namespace
