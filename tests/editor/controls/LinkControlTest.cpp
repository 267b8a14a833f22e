// The link control: what it writes for a chosen, cleared or dropped object, which drops the
// valid-link rules let through (the same answer colours the drag highlight), the tapered
// drag line, the chooser hook, and custom mode.
#include "ControlTestGame.h"
#include "editor/controls/LinkChooser.h"
#include "editor/controls/ObjectAtPoint.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/TextBox.h"

namespace {

// The fixture builds an action with one part and a valid-link rule shared by the part's link field
// and string field. Bound places a control for either field in the root, and the tests then choose
// through a stub chooser, ask about drops, or send mouse events to the link button. Rules and
// chooser factory are global, so both are cleared before and after each test. Writes show up in
// the undo history, and the control's text follows once the link notifications are flushed.
class LinkControl : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ClearValidLinkRules();
        action = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
        part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        // This value makes the part match the rule's owner filter; a test that changes it takes
        // the part out of the rule.
        part.SetInt(XmlId::ActionPartCommand, 23, 0);
        // Parts of command 23 may link the objects of a scene, nothing else.
        ValidLinkRule rule;
        // The owner filter decides whether the rule applies to the object that holds the field,
        // and the target filters decide what may be linked there.
        rule.ownerFilter = TQelObjFilter(&game, "\\eActionParts(VActionPartCommand=23)");
        rule.targetFilters.push_back(TQelObjFilter(&game, "\\eScenes\\VSceneObjects\\eObjects"));
        GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink).push_back(rule);
        GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartString).push_back(rule);
        root.SetRect({0, 0, 800, 600});
        SetLinkChooserFactory({});
    }
    void TearDown() override {
        SetLinkChooserFactory({});
        ClearValidLinkRules();
        ControlTest::TearDown();
    }
    QelLinkCtrl* Bound(int32_t field) {
        auto* control = new QelLinkCtrl;
        Adopt(root, control);
        control->SetRect({400, 10, 300, 24});
        // WriteOnChange is not set, yet choosing and clearing still write: those commands do not
        // depend on the flag.
        control->SetFlags(AutoRefresh);
        control->SetObject(part, field);
        control->Layout();
        return control;
    }
    // Positions are relative to the target. The button flag is false for a release, as the button
    // is already up by then.
    static void Mouse(Component& target, uint32_t type, int32_t x, int32_t y) {
        Event event(type);
        event.x = x;
        event.y = y;
        event.left = type != kEventLeftUp;
        target.HandleEvent(&event);
    }

    BaseContainer root;
    TQelObjRef action, part;
};

TEST_F(LinkControl, ChoosingAndClearingWriteOneCommandEachForLinkAndStringFields) {
    // The stub chooser reads this when it is called, so each Browse links whatever was put here
    // just before.
    TQelObjRef offered;
    LinkChooserRequest asked;
    SetLinkChooserFactory([&](BaseContainer*, const LinkChooserRequest& request, LinkChosen chosen) {
        asked = request;
        // The choice is reported before the factory returns, so the command is already written
        // when Browse comes back.
        chosen(offered);
        return true;
    });
    QelLinkCtrl* linkField = Bound(XmlId::ActionPartLink);
    EXPECT_FALSE(linkField->CanClear());
    offered = door;
    linkField->Browse();
    EXPECT_EQ(asked.fieldId, XmlId::ActionPartLink);
    EXPECT_EQ(asked.owner, part);
    FlushLinkNotifications();
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink), door);
    EXPECT_EQ(linkField->GetTextBox()->GetText(), "Door");
    EXPECT_TRUE(linkField->CanClear());
    linkField->Clear();
    FlushLinkNotifications();
    EXPECT_TRUE(part.GetLink(XmlId::ActionPartLink).IsEmpty());

    QelLinkCtrl* stringField = Bound(XmlId::ActionPartString);
    EXPECT_FALSE(stringField->CanClear());
    offered = key;
    stringField->Browse();
    FlushLinkNotifications();
    // A string field stores the object's id as text, and the control resolves that text again to
    // show the name "Key".
    EXPECT_EQ(part.GetString(XmlId::ActionPartString).ToUtf8(), WxStringToUtf8(GetObjectIdText(key)));
    EXPECT_EQ(stringField->GetLinkedObject(), key);
    EXPECT_EQ(stringField->GetTextBox()->GetText(), "Key");
    stringField->Clear();
    FlushLinkNotifications();
    EXPECT_EQ(part.GetString(XmlId::ActionPartString).ToUtf8(), "");

    const std::vector<std::string> history = History();
    // Link, clear, string, clear. A cleared link is written as '(-1,-1)' and a cleared string
    // field as an empty text.
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(history[0], "setValue(VActionPartLink," + Ref(door) + "," + Ref(part) + ")");
    EXPECT_EQ(history[1], "setValue(VActionPartLink,'(-1,-1)'," + Ref(part) + ")");
    EXPECT_EQ(history[3], "setValue(VActionPartString,''," + Ref(part) + ")");
    // The three undos take back the cleared string, the chosen string and the cleared link, which
    // leaves the door linked.
    ASSERT_TRUE(Queue().Undo());
    ASSERT_TRUE(Queue().Undo());
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink), door);
}

TEST_F(LinkControl, AnAnyObjectWrittenToAStringFieldIsShownAgain) {
    QelLinkCtrl* control = Bound(XmlId::ActionPartString);
    ASSERT_TRUE(Run("setValue(VActionPartString,'(-2,-2)'," + Ref(part) + ")"));
    FlushLinkNotifications();
    // The any-object counts as a link although it names no single object, so it can be cleared.
    EXPECT_TRUE(control->GetLinkedObject().IsAnyObject());
    EXPECT_TRUE(control->CanClear());
}

TEST_F(LinkControl, TheRulesDecideWhichDropsAreTaken) {
    QelLinkCtrl* control = Bound(XmlId::ActionPartLink);
    const struct {
        const char* what;
        TQelObjRef dropped;
        bool taken;
    } cases[] = {
        {"an object of a scene", door, true}, {"another one", key, true},       {"a scene", hall, false},
        {"an animation", animation, false},   {"nothing", TQelObjRef(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(control->AcceptsDrop(c.dropped), c.taken) << c.what;
    // An owner that no rule names takes nothing.
    part.SetInt(XmlId::ActionPartCommand, 24, 0);
    // The control was not bound again, so the rules are checked against the owner's present values
    // at each question.
    EXPECT_FALSE(control->AcceptsDrop(door));

    // Custom mode asks the filter's first segment.
    QelLinkCtrl custom;
    const TQelObjFilter scenes(&game, "\\eScenes");
    // There is no owner field to look up rules for; the filter alone answers, so a scene is taken
    // and an object of a scene is not.
    custom.SetCustomSource(TQelObjRef(), &scenes, nullptr);
    EXPECT_TRUE(custom.AcceptsDrop(hall));
    EXPECT_FALSE(custom.AcceptsDrop(door));
}

TEST_F(LinkControl, ALineDraggedOntoARowLinksItOnlyWhereTheRulesAllow) {
    auto* list = new QelObjListCtrl;
    Adopt(root, list);
    list->SetRect({0, 0, 300, 400});
    const TQelObjFilter everything(&game, "\\eScenes\\VSceneObjects\\eObjects");
    // With the hall as owner the rows are its objects, the door in row 0 and the key in row 1.
    ASSERT_TRUE(list->SetFilter(&everything, 1, hall));
    QelLinkCtrl* control = Bound(XmlId::ActionPartLink);
    Bitmap* button = control->GetLinkButton();
    button->SetRect({200, 0, 20, 20});

    // Two units below the row's top edge, so the point lies clearly inside the row.
    const int32_t rowY = list->GetRowOffset(1) + 2;
    TRectF rect;
    ASSERT_EQ(GetObjectAtPoint(&root, 10, float(rowY), rect), key);
    EXPECT_EQ(rect.width, 300);

    // The drag: a move installs the line painter, a release over the row writes the link.
    int32_t bx = 0, by = 0;
    // The mouse events use the button's own coordinates. Subtracting its global origin turns the
    // point (10, rowY) in the root into the position to send.
    button->LocalToGlobal(bx, by);
    Mouse(*button, kEventLeftDown, 5, 5);
    // The capture keeps the events coming to the button while the pointer is over the list.
    EXPECT_TRUE(button->HasMouseCapture());
    Mouse(*button, kEventMouseMove, 10 - bx, rowY - by);
    Mouse(*button, kEventLeftUp, 10 - bx, rowY - by);
    FlushLinkNotifications();
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink), key);
    EXPECT_FALSE(button->HasMouseCapture());

    // A row the rules refuse: the list now shows scenes.
    const TQelObjFilter scenes(&game, "\\eScenes");
    ASSERT_TRUE(list->SetFilterWithoutOwner(&scenes, 1));
    Mouse(*button, kEventLeftDown, 5, 5);
    // Row 0 is now a scene. The release comes without a move before it, and the rules still refuse
    // the target, so the key stays linked and no command is added.
    Mouse(*button, kEventLeftUp, 10 - bx, list->GetRowOffset(0) + 2 - by);
    FlushLinkNotifications();
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink), key);
    EXPECT_EQ(History().size(), 1u);

    // A release on the button itself is a click: the chooser opens.
    bool opened = false;
    SetLinkChooserFactory(
        [&](BaseContainer*, const LinkChooserRequest&, LinkChosen) { return opened = true; });
    Mouse(*button, kEventLeftDown, 5, 5);
    Mouse(*button, kEventLeftUp, 5, 5);
    EXPECT_TRUE(opened);
}

TEST_F(LinkControl, TheDragLineTapersAndTheTargetShowsGreenOrRed) {
    QelLinkCtrl* control = Bound(XmlId::ActionPartLink);
    // Drops what binding and layout may have drawn, so the indexes below count only the drag
    // lines.
    graphics.calls.clear();
    control->PaintDragLine({100, 100}, {300, 200}, door, {10, 20, 30, 40});
    control->PaintDragLine({100, 100}, {301, 201}, hall, {10, 20, 30, 40});
    control->PaintDragLine({100, 100}, {300, 200}, TQelObjRef(), {10, 20, 30, 40});
    // The door and the hall give a line and a fill each, the empty reference a line alone. The
    // colours keep red in the low byte: 65280 is 0xFF00, green for the allowed door, and 255 is
    // red for the refused hall.
    ASSERT_EQ(graphics.calls.size(), 5u) << "no fill without an object under the pointer";
    // The midpoint (200,150) moved by 5 % of (200,100) turned a quarter: (5,-10).
    EXPECT_EQ(graphics.calls[0], "polyline 100,100/10 205,140/7 195,160/4 300,200/1 33023 1");
    EXPECT_EQ(graphics.calls[1], "fill 10 20 30 40 65280 1.000000");
    EXPECT_EQ(graphics.calls[3], "fill 10 20 30 40 255 1.000000");
}

TEST_F(LinkControl, TheDefaultChooserListsTheRuleTargetsAndCustomModeReportsChoices) {
    LinkChooserRequest request;
    request.fieldId = XmlId::ActionPartLink;
    request.owner = part;
    // The candidates come from the rule's target filter, in the order of the scene's objects.
    EXPECT_EQ(CollectLinkCandidates(request), (std::vector<TQelObjRef>{door, key}));
    request.owner = hall; // no rule for a scene as owner
    EXPECT_TRUE(CollectLinkCandidates(request).empty());

    auto* custom = new QelLinkCtrl;
    Adopt(root, custom);
    int32_t reported = 0;
    custom->choiceCallbacks.push_back([&] { ++reported; });
    const TQelObjFilter scenes(&game, "\\eScenes");
    // The option is read while the source is set, so it has to be on before the call.
    settings.WriteBool(u"General/ShowPathAsToolTip", true);
    custom->SetCustomSource(hall, &scenes, nullptr);
    EXPECT_EQ(custom->GetTextBox()->GetText(), "Hall");
    const std::string hallPath = custom->GetTextBox()->GetTooltip();
    EXPECT_NE(hallPath.find("Hall"), std::string::npos);
    // With the option off the tooltip keeps its earlier text.
    settings.WriteBool(u"General/ShowPathAsToolTip", false);
    custom->SetCustomSource(door, nullptr, nullptr);
    EXPECT_EQ(custom->GetTextBox()->GetText(), "Door");
    EXPECT_EQ(custom->GetTextBox()->GetTooltip(), hallPath);
    custom->SetCustomSource(hall, nullptr, nullptr);
    EXPECT_TRUE(custom->CanClear());
    custom->Clear();
    // Setting the source three times reported nothing; only the user's clearing counts as a
    // choice.
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(custom->CanClear());
    EXPECT_TRUE(History().empty()) << "custom mode writes nothing";
}

} // namespace
