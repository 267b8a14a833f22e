// The condition, mouse and area action pages: the condition's rows by kind and its title, the
// mouse page bound to the game at once with its behaviour radios, and the area action page
// handing the embedded action page the action linked when the area action was set.
#include "PageHarness.h"
#include "editor/controls/QelActionLinkCtrl.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelObjLinksCtrl.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/ValidLinkRules.h"
#include "editor/properties/EditorAreaAction.h"
#include "editor/properties/EditorCondition.h"
#include "editor/properties/EditorMouseProperties.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "platform/PathFunctions.h"

namespace {

// Two conditions in the harness's hall, one of each kind: lit holds a value of its own, both
// combines others. AreaActionPage builds on this fixture as well.
class InteractionPages : public PageHarness {
protected:
    void SetUp() override {
        PageHarness::SetUp();
        lit = MakeCondition("Lit", true);
        both = MakeCondition("Both", false);
    }
    // The condition is created as a child of the hall and its values are set on the object itself,
    // not by a command text given to Run.
    TQelObjRef MakeCondition(const char* name, bool variable) {
        TQelObjRef condition = game.CreateObject(TableId::Conditions, hall, XmlId::SceneConditions, false);
        condition.SetName(TUtf8String(name));
        condition.SetBool(XmlId::ConditionIsVariable, variable, 0);
        return condition;
    }
    // Only the release is sent, without a press before it, because the release is what makes these
    // radio buttons act.
    static void Click(Component& button) { Send(button, kEventLeftUp); }

    TQelObjRef lit, both;
};

// The whole sequence runs twice on the same condition, once for the full page and once for the
// compact one, so the first pass has to put back the name and the kind it changed.
TEST_F(InteractionPages, TheConditionShowsTheRowsOfItsKind) {
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "full");
        EditorCondition* page = Open(new EditorCondition(compact));
        // The compact page has no subheading at all, so the pointer is null there and must be
        // tested before use, as is done further down.
        EXPECT_EQ(page->GetSubHeading() == nullptr, compact);
        const struct {
            const char* name;
            TQelObjRef object;
            bool variable;
            const char* title;
        } cases[] = {{"variable", lit, true, "Lit"}, {"combined", both, false, "Both"}, {"empty", {}, false, ""}};
        // The last row gives the page an empty object: it then shows the rows of a combined
        // condition, with an empty title.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            page->SetObject(c.object);
            EXPECT_EQ(page->GetTitle()->GetText(), c.title);
            EXPECT_TRUE(page->GetIsVariable()->IsVisible());
            for (Component* row : std::initializer_list<Component*>{page->GetValueTrue(), page->GetValueFalse()}) {
                EXPECT_EQ(row->IsVisible(), c.variable);
                // Visibility follows the kind alone, while the value radios also need an object to
                // be enabled.
                EXPECT_EQ(row->IsEnabled(), c.variable && !c.object.IsEmpty());
            }
            for (Component* row : std::initializer_list<Component*>{page->GetConditions(), page->GetOperatorAnd(),
                                                                     page->GetOperatorOr(), page->GetNegateResult()})
                EXPECT_EQ(row->IsVisible(), !c.variable);
            if (!compact) {
                EXPECT_EQ(page->GetSubHeading()->IsVisible(), !c.variable);
            }
        }
        // The page was last given the empty object. Selecting lit brings it back by way of the
        // selection, so the clicks below act on lit.
        Select(lit);
        EXPECT_EQ(ExpectOneUndoStep([&] { Click(*page->GetIsCombined()); }),
                  std::vector<std::string>{"setValue(VConditionIsVariable,false," + Ref(lit) + ")"});
        EXPECT_TRUE(page->GetConditions()->IsVisible()) << "the rows switch at once";
        EXPECT_FALSE(page->GetValueTrue()->IsVisible());
        EXPECT_EQ(ExpectOneUndoStep([&] { Click(*page->GetOperatorOr()); }),
                  std::vector<std::string>{"setValue(VConditionOperator,1," + Ref(lit) + ")"});
        EXPECT_TRUE(page->GetOperatorOr()->IsSelected());
        EXPECT_FALSE(page->GetOperatorAnd()->IsSelected());
        // The rename is run as a command outside the page, so the title can learn of it only
        // through the notifications that the flush delivers.
        ASSERT_TRUE(Run("setName(" + Ref(lit) + ",'Bright')"));
        FlushLinkNotifications();
        EXPECT_EQ(page->GetTitle()->GetText(), "Bright") << "a rename elsewhere reaches the title";
        // The second pass expects "Lit" and the variable rows again, so both are restored.
        // Deselecting then lets the next page start without a selection, as the first one did.
        ASSERT_TRUE(Run("setName(" + Ref(lit) + ",'Lit')"));
        ASSERT_TRUE(Run("setValue(VConditionIsVariable,true," + Ref(lit) + ")"));
        Deselect(lit);
    }
}

TEST_F(InteractionPages, TheMousePageEditsTheGameWithoutASelection) {
    // Nothing is selected in this test: the page finds the game object itself. The values are
    // therefore set before it is opened, since no later SetObject call would bring them in.
    const TQelObjRef gameObject = game.GetGameObject();
    gameObject.SetInt(XmlId::GameRightClickBehaviour, 1, 0);
    gameObject.SetInt(XmlId::GameHoldTime, 750, 0);
    // Kept to show later that a click in the right button's group leaves the left button's
    // behaviour alone.
    const int32_t left = gameObject.GetInt(XmlId::GameLeftClickBehaviour);
    EditorMouseProperties* page = Open(new EditorMouseProperties);
    using M = EditorMouseProperties;
    EXPECT_EQ(page->GetHoldTime()->GetValue(), 750);
    for (int32_t value = 0; value < 3; ++value)
        EXPECT_EQ(page->GetBehaviour(M::kRightBehaviour, value)->IsSelected(), value == 1) << value;
    EXPECT_EQ(ExpectOneUndoStep([&] { Click(*page->GetBehaviour(M::kRightBehaviour, 2)); }),
              std::vector<std::string>{"setValue(VGameRightClickBehaviour,2," + Ref(gameObject) + ")"});
    // The three radios exclude one another: after the click only value 2 may be selected, and the
    // former value 1 must have let go.
    for (int32_t value = 0; value < 3; ++value)
        EXPECT_EQ(page->GetBehaviour(M::kRightBehaviour, value)->IsSelected(), value == 2) << value;
    EXPECT_EQ(gameObject.GetInt(XmlId::GameLeftClickBehaviour), left) << "the other radio groups write nothing";
    EXPECT_EQ(page->GetHoldTime()->GetMaximum(), 10000);
    for (int32_t event = 0; event < M::kEventCount; ++event)
        EXPECT_EQ(page->GetAction(event)->GetObject(), gameObject) << event;
    // The two hold fields are easy to swap: kHoldPressed belongs to GameLeftHoldingAction,
    // kHoldReleased to GameLeftHoldAction.
    EXPECT_EQ(page->GetAction(M::kHoldPressed)->GetField(), XmlId::GameLeftHoldingAction);
    EXPECT_EQ(page->GetAction(M::kHoldReleased)->GetField(), XmlId::GameLeftHoldAction);
}

// Stands in for the action page: records what it is given.
class RecordingActionPage : public QelEditor {
public:
    // The vector belongs to the test fixture and is only pointed to, so it has to live as long as
    // the page can still be given objects.
    explicit RecordingActionPage(std::vector<TQelObjRef>* given) : given(given) {}
    // Empty objects are recorded too, because an emptied page is one of the results the test looks
    // for. The base call keeps the page behaving as a normal editor.
    void SetObject(const TQelObjRef& object) override {
        given->push_back(object);
        QelEditor::SetObject(object);
    }
    std::vector<TQelObjRef>* given;
};

// Adds an area in the hall with one area action, and one action linked to that, and replaces the
// embedded action page by the recording one.
class AreaActionPage : public InteractionPages {
protected:
    void SetUp() override {
        InteractionPages::SetUp();
        // The valid link rules are shared state, loaded here from the source tree and cleared
        // again in TearDown. If loading fails, the assertion ends SetUp and the test body does not
        // run.
        ASSERT_TRUE(LoadValidLinks(FromOsPath(std::string(QEL_SOURCE_DIR) + "/xml/validlinks.xml")));
        // The factory is static and the lambda holds this fixture, so it must be set before a page
        // is built and taken back in TearDown; a later test would otherwise call into a fixture
        // that is gone.
        EditorAreaAction::SetActionPageFactory([this](const std::string& name) {
            contextName = name;
            return new RecordingActionPage(&given);
        });
        area = game.CreateObject(TableId::ActionAreas, hall, XmlId::SceneActionAreas, false);
        area.SetName(TUtf8String("Porch"));
        areaAction = game.CreateObject(TableId::AreaActions, area, XmlId::ActionAreaActions, false);
        areaAction.SetName(TUtf8String("Enter"));
        // Creating the action under AreaActionAction also links it there, which is how the page
        // finds it.
        action = game.CreateObject(TableId::Actions, areaAction, XmlId::AreaActionAction, false);
    }
    void TearDown() override {
        EditorAreaAction::SetActionPageFactory({});
        ClearValidLinkRules();
        InteractionPages::TearDown();
    }
    std::vector<TQelObjRef> given;
    std::string contextName;
    TQelObjRef area, areaAction, action;
};

TEST_F(AreaActionPage, TheEmbeddedPageKeepsTheActionGivenWithTheAreaAction) {
    EditorAreaAction* page = Open(new EditorAreaAction);
    // The page names its context to the factory while it is being built, so the name is known
    // before anything is selected.
    EXPECT_EQ(contextName, "Area");
    Select(areaAction);
    ASSERT_FALSE(given.empty());
    EXPECT_EQ(given.back(), action);
    EXPECT_EQ(page->GetCharacter()->GetObject(), areaAction);
    // The character combo has no empty entry: the any entry comes first.
    page->GetCharacter()->FillList();
    // Checked first, because the lines below read entries 0 and 1.
    ASSERT_GT(page->GetCharacter()->GetCount(), 1);
    EXPECT_EQ(page->GetCharacter()->GetItem(0).text, "AnyLink");
    EXPECT_EQ(page->GetCharacter()->GetItem(1).text, "Hero");

    // A second action created in the same field takes over the link. The embedded page still holds
    // the first one until SetObject runs again, and then gets the new one.
    const TQelObjRef other = game.CreateObject(TableId::Actions, areaAction, XmlId::AreaActionAction, false);
    FlushLinkNotifications();
    EXPECT_EQ(given.back(), action) << "a later link reaches the page only with the next SetObject";
    EXPECT_EQ(ExpectOneUndoStep([&] { Click(*page->GetAlways()); }),
              std::vector<std::string>{"setValue(VAreaActionExecuteAlways,true," + Ref(areaAction) + ")"});
    EXPECT_FALSE(page->GetOnCurrentScene()->IsSelected());
    page->SetObject(areaAction);
    EXPECT_EQ(given.back(), other);

    // Deselecting has to reach the controls and the embedded page alike, or they would go on
    // editing an object that is no longer selected.
    Deselect(areaAction);
    EXPECT_TRUE(given.back().IsEmpty()) << "deselecting empties the embedded page";
    EXPECT_TRUE(page->GetCharacter()->GetObject().IsEmpty());
    EXPECT_TRUE(page->GetCondition()->GetObject().IsEmpty());

    // With its link emptied, the area action itself is still a valid object, but the embedded page
    // must be given an empty one and not keep the action from before.
    areaAction.StoreEmptyLink(XmlId::AreaActionAction, false);
    Select(areaAction);
    EXPECT_TRUE(given.back().IsEmpty()) << "no action linked";
}

} // namespace
