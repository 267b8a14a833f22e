// The object choosers: the options and labels the valid-link rules give, the walk that finds
// an object's owner at the end of a filter, the no-target message, the one-list, two-list and
// bus-tree modes with their searches, and a link chosen through the link control, undone and
// redone.
#include "editor/controls/LinkChooser.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/dialogs/DlgChooseQelObj.h"
#include "editor/dialogs/DlgChooseQelObjAdv.h"
#include "editor/dialogs/LinkChooserDialogs.h"
#include "editor/dialogs/ObjectChoiceOptions.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/RadioButtonCollector.h"
#include "gui/widgets/TextBox.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Tests the path from a link field's rules to the object a user picks. Rules in a shared table say
// which owners may link to which targets; the matching ones become options with labels, and the
// dialog lists the objects that each option allows. The fixture adds an action with one part in
// the scene Hall, plus a second scene with an object of its own, so lists can be checked across
// owners. Rules, language texts and the chooser factory outlive a single test, so SetUp and
// TearDown both reset them.
class ObjectChoice : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ClearValidLinkRules();
        ClearLanguageTexts();
        action = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
        part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        // The rules in these tests filter their owner on this value: those asking for 23 match the
        // part, those asking for 99 do not.
        part.SetInt(XmlId::ActionPartCommand, 23, 0);
        cellar = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        cellar.SetName(TUtf8String("Cellar"));
        barrel = game.CreateObject(TableId::Objects, cellar, XmlId::SceneObjects, false);
        barrel.SetName(TUtf8String("Barrel"));
        root.SetRect({0, 0, 1000, 800});
        SetLinkChooserFactory({});
    }
    // The rules hold filters built with a pointer to this fixture's game, so they must not stay in
    // the shared table after it. The actions document is emptied as well, since one test adds to
    // it.
    void TearDown() override {
        ActionsDocument().clear();
        SetLinkChooserFactory({});
        ClearValidLinkRules();
        ClearLanguageTexts();
        ControlTest::TearDown();
    }
    // Appends one rule to the list kept for the field, whose table is looked up from the field
    // itself. Calling it again adds a further rule and replaces nothing; each target path becomes
    // one target filter, in the order given.
    void AddRule(const char* ownerPath, std::vector<const char*> targets, int32_t field = XmlId::ActionPartLink) {
        ValidLinkRule rule;
        rule.ownerFilter = TQelObjFilter(&game, ownerPath);
        for (const char* target : targets)
            rule.targetFilters.push_back(TQelObjFilter(&game, target));
        GetValidLinkRules(FindTableID(game, field), field).push_back(rule);
    }
    // Shows the dialog over the root before Init fills it, and hands back Init's result in ready.
    // The result given to Close later arrives in closedWith.
    DlgChooseQelObjAdv* Open(const TQelObjRef& owner, bool& ready) {
        auto* dialog = new DlgChooseQelObjAdv(&root);
        dialog->ShowModal(&root, [this](int32_t result) { closedWith = result; });
        ready = dialog->Init(XmlId::ActionPartLink, owner);
        return dialog;
    }
    // Reads the texts of the rows that are shown. Rows can be present but hidden, so each index is
    // tested before its text is taken.
    static std::vector<std::string> Rows(QelObjListCtrl& list) {
        std::vector<std::string> rows;
        for (uint64_t row = 0; row < list.GetCount(false); ++row)
            if (list.IsItemShown(row)) rows.push_back(list.GetText(row));
        return rows;
    }

    BaseContainer root;
    TQelObjRef action, part, cellar, barrel, hero;
    // Starts at a value that no test closes a dialog with, so a callback that never ran can be
    // told from Cancel, which gives 0.
    int32_t closedWith = -1;
};

TEST_F(ObjectChoice, OptionsAndLabelsFollowTheRulesThatMatchTheOwner) {
    // The text with the placeholder makes the title when all targets lie in one table, as in
    // "Choose Characters"; the plain one is used for mixed tables or no options at all.
    SetLanguageText("TargetTables%s", "Choose %s");
    SetLanguageText("TargetTables", "Targets");
    SetLanguageText("SceneObjects", "Scene objects");
    SetLanguageText("Items", "Items");
    // A label names what tells the options apart. Targets one level deep are named by their own
    // table, deeper ones by the owner's table, so two filters for objects in scenes both read
    // "Scenes". For animations the owner is an object, and the label says which kind: "Items"
    // where the filter asks for items, otherwise "Scene objects". When the tables are mixed, the
    // target is added in brackets: "Scenes (Objects)".
    const struct {
        const char* what;
        std::vector<const char*> targets;
        std::string title;
        std::vector<std::string> labels;
    } cases[] = {
        {"one table, one level", {"\\eCharacters"}, "Choose Characters", {"Characters"}},
        {"objects by owner kind",
         {"\\eScenes\\VSceneObjects\\eObjects(VObjectIsItem=true)", "\\eScenes\\VSceneObjects\\eObjects"},
         "Choose Objects",
         {"Scenes"  , "Scenes"}},
        {"items and scene objects",
         {"\\eGame\\VGameSceneLinks\\eScenes\\VSceneObjects\\eObjects\\VObjectAnimations\\eAnimations",
          "\\eObjects(VObjectIsItem=true)\\VObjectAnimations\\eAnimations",
          "\\eObjects\\VObjectAnimations\\eAnimations"},
         "Choose Animations",
         {"Scene objects", "Items", "Scene objects"}},
        {"mixed tables",
         {"\\eScenes\\VSceneObjects\\eObjects", "\\eCharacters"},
         "Targets",
         {"Scenes (Objects)", "Characters"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the rules of earlier cases would add to the options. After the loop only
        // the last case's rules remain: two targets plus the one for fonts, which gives the 3
        // options counted without an owner.
        ClearValidLinkRules();
        AddRule("\\eActionParts(VActionPartCommand=23)", c.targets);
        // Asks for a command the part does not have, so its target must not appear: the number of
        // options stays that of the case's own targets.
        AddRule("\\eActionParts(VActionPartCommand=99)", {"\\eFonts"});
        const std::vector<ObjectChoiceOption> options =
            CollectChoiceOptions(GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink), part);
        ASSERT_EQ(options.size(), c.targets.size());
        const ChoiceLabels labels = BuildChoiceLabels(game, options);
        EXPECT_EQ(labels.title, c.title);
        EXPECT_EQ(labels.labels, c.labels);
    }
    // Without an owner every rule counts.
    EXPECT_EQ(CollectChoiceOptions(GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink), TQelObjRef())
                  .size(),
              3u);
    EXPECT_EQ(BuildChoiceLabels(game, {}).title, "Targets");
}

TEST_F(ObjectChoice, TheWalkFromBelowFindsTheOwnerOfAnObject) {
    // Depth counts the levels compared from the end of the filter. The door against scenes and
    // their objects gives 2, and its animation against the path one level longer gives 3. A
    // mismatch at the very last level stops there, with depth 1 and no match.
    const struct {
        const char* filter;
        TQelObjRef* object;
        bool matches;
        int32_t depth;
    } cases[] = {
        {"\\eScenes\\VSceneObjects\\eObjects", &door, true, 2},
        {"\\eScenes\\VSceneObjects\\eObjects", &animation, false, 1},
        {"\\eScenes\\VSceneObjects\\eObjects\\VObjectAnimations\\eAnimations", &animation, true, 3},
        {"\\eObjects", &door, true, 1},
        {"\\eGame\\VGameSceneLinks\\eScenes\\VSceneObjects\\eObjects", &door, true, 3},
        // A result marker: the walk goes back to the end once and stops early, still a match.
        {"\\eScenes\\VSceneObjects\\\\eObjects\\VObjectAnimations\\eAnimations", &animation, true, 2},
        {"\\eCharacters", &door, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        const TQelObjFilter filter(&game, c.filter);
        const FilterMatch match = MatchFromBelow(filter, *c.object);
        EXPECT_EQ(match.matches, c.matches);
        EXPECT_EQ(match.depth, c.depth);
    }
    // Two steps up from the animation lead over the door to the hall. Asking for more steps than
    // there are owners gives an empty reference, not the topmost object.
    EXPECT_EQ(AncestorOf(animation, 2), hall);
    EXPECT_TRUE(AncestorOf(animation, 10).IsEmpty());
    EXPECT_EQ(TargetNameDepth(TQelObjFilter(&game, "\\eScenes\\VSceneObjects\\eObjects")), 0);
    EXPECT_EQ(TargetNameDepth(TQelObjFilter(&game, "\\eGame\\VGameSceneLinks\\eScenes\\VSceneActions\\eActions")), 1);
    // A level is a table together with the field that leads to it, so two levels keep the game and
    // its scenes and drop the scene objects.
    EXPECT_EQ(CopyFirstLevels(TQelObjFilter(&game, "\\eGame\\VGameSceneLinks\\eScenes\\VSceneObjects\\eObjects"), 2)
                  ->ToString(),
              u"\\eGame\\VGameSceneLinks\\eScenes");
}

TEST_F(ObjectChoice, AFieldWithoutRulesSaysSoAndDoesNotOpen) {
    // Starts as true so that the check proves Init reported the failure.
    bool ready = true;
    Open(part, ready);
    EXPECT_FALSE(ready);
    // The message must be the top layer; a chooser left open above it would make this cast give
    // null.
    auto* message = dynamic_cast<MessageDialog*>(root.GetTopLayer());
    ASSERT_NE(message, nullptr);
    std::string text;
    for (Component* child : message->GetContent()->GetChildren())
        if (auto* label = dynamic_cast<Label*>(child)) text = label->GetText();
    EXPECT_EQ(text, "Can't choose a link-target, no valid targets have been set.");
}

TEST_F(ObjectChoice, TwoListsShowOwnersAndTheTargetsOfTheSelectedOne) {
    // Targets become options in this order: 0 for objects in scenes, 1 for characters. The first
    // needs two lists, owners and their targets, while the second needs only one.
    AddRule("\\eActionParts(VActionPartCommand=23)", {"\\eScenes\\VSceneObjects\\eObjects", "\\eCharacters"});
    hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    hero.SetName(TUtf8String("Hero"));
    // A link that is already set decides what is selected on opening: the key belongs to option 0
    // and lies in the hall, so both are chosen without any click.
    part.StoreLink(XmlId::ActionPartLink, key, false, false);
    bool ready = false;
    DlgChooseQelObjAdv* dialog = Open(part, ready);
    ASSERT_TRUE(ready);
    EXPECT_EQ(dialog->GetCurrentOption(), 0);
    EXPECT_EQ(dialog->GetOptionGroup()->GetSelection(), 0);
    EXPECT_TRUE(dialog->IsTargetListShown());
    EXPECT_FALSE(dialog->GetOwnerSearch()->IsVisible());
    EXPECT_EQ(Rows(*dialog->GetOwnerList()), (std::vector<std::string>{"Hall", "Cellar"}));
    EXPECT_EQ(Rows(*dialog->GetTargetList()), (std::vector<std::string>{"Door", "Key"}));
    EXPECT_EQ(dialog->GetSelectedObject(), key);
    EXPECT_TRUE(dialog->IsSelectionValid());

    // Another owner lists its own targets and nothing is chosen until a target is.
    dialog->GetOwnerList()->SelectObject(cellar);
    // The key was selected a moment ago. It is not in the cellar, so the selection must become
    // invalid instead of keeping an object that is no longer listed.
    EXPECT_EQ(Rows(*dialog->GetTargetList()), (std::vector<std::string>{"Barrel"}));
    EXPECT_FALSE(dialog->IsSelectionValid());

    // A search lists every target of the option; choosing one selects its owner.
    dialog->GetTargetSearch()->SetText("o");
    dialog->OnTargetSearchChanged();
    EXPECT_EQ(Rows(*dialog->GetTargetList()), (std::vector<std::string>{"Door"}));
    dialog->GetTargetSearch()->SetText("e");
    dialog->OnTargetSearchChanged();
    EXPECT_EQ(Rows(*dialog->GetTargetList()), (std::vector<std::string>{"Barrel", "Key"}));
    dialog->GetTargetList()->SelectObject(key);
    TQelObjRef shownOwner;
    // The cellar was selected until now, so finding the hall here shows that the owner list
    // followed the chosen target.
    ASSERT_TRUE(dialog->GetOwnerList()->GetSelectedObject(shownOwner));
    EXPECT_EQ(shownOwner, hall);
    EXPECT_EQ(dialog->GetSelectedObject(), key);

    // The characters option is one list with its own search box.
    dialog->GetOptionGroup()->Select(1);
    EXPECT_FALSE(dialog->IsTargetListShown());
    EXPECT_TRUE(dialog->GetOwnerSearch()->IsVisible());
    EXPECT_EQ(Rows(*dialog->GetOwnerList()), (std::vector<std::string>{"Hero"}));
    EXPECT_FALSE(dialog->IsSelectionValid());
    dialog->GetOwnerList()->SelectObject(hero);
    EXPECT_EQ(dialog->GetSelectedObject(), hero);
    dialog->Close(0);
    EXPECT_EQ(closedWith, 0);
}

// Actions rarely have names of their own: their rows read as in the workspace lists, and the
// rows of another table keep their names.
TEST_F(ObjectChoice, ActionRowsReadAsTheWorkspaceListsShowThem) {
    // Builds a small actions document: for actions reached through a scene it maps the execution
    // type 0 to the label OnClick, whose language text is "On click".
    auto actions = std::make_unique<TXMLElement>();
    actions->name = "Actions";
    TXMLElement& structure = actions->AddChild("SceneAction", nullptr);
    structure.SetString("filter", "\\eScenes\\VSceneActions\\eActions");
    structure.AddChild("labels", nullptr).AddChild("OnClick", nullptr).SetInt("value", 0);
    ActionsDocument().push_back(std::move(actions));
    SetLanguageText("OnClick", "On click");
    action.SetInt(XmlId::ActionExecutionType, 0, 0);
    // With an empty name and type 0 the row must come from the label. The second action has type
    // 5, for which there is no label, and shows its own name "Mine".
    action.SetName(TUtf8String(""));
    const TQelObjRef mine = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
    mine.SetInt(XmlId::ActionExecutionType, 5, 0);
    mine.SetName(TUtf8String("Mine"));
    AddRule("\\eActionParts(VActionPartCommand=23)",
            {"\\eScenes\\VSceneActions\\eActions", "\\eScenes\\VSceneObjects\\eObjects"});
    bool ready = false;
    DlgChooseQelObjAdv* dialog = Open(part, ready);
    ASSERT_TRUE(ready);
    dialog->SelectOptionAndRestore(0);
    ASSERT_TRUE(dialog->GetOwnerList()->SelectObject(hall));
    EXPECT_EQ(Rows(*dialog->GetTargetList()), (std::vector<std::string>{"On click", "Mine"}));
    // Switching to the objects of the same scene checks that the action labels do not stay in use
    // for rows of another table.
    dialog->GetOptionGroup()->Select(1);
    ASSERT_TRUE(dialog->GetOwnerList()->SelectObject(hall));
    EXPECT_EQ(Rows(*dialog->GetTargetList()), (std::vector<std::string>{"Door", "Key"}));
    dialog->Close(0);
}

TEST_F(ObjectChoice, TheCurrentValueChoosesItsOptionAndRow) {
    AddRule("\\eActionParts(VActionPartCommand=23)", {"\\eScenes\\VSceneObjects\\eObjects", "\\eCharacters"});
    hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    // The hero is a character and fits only the second target, so the dialog must open on option 1
    // and not on the first one.
    part.StoreLink(XmlId::ActionPartLink, hero, false, false);
    bool ready = false;
    DlgChooseQelObjAdv* dialog = Open(part, ready);
    ASSERT_TRUE(ready);
    EXPECT_EQ(dialog->GetCurrentOption(), 1);
    EXPECT_EQ(dialog->GetOptionGroup()->GetSelection(), 1);
    EXPECT_EQ(dialog->GetSelectedObject(), hero);
    dialog->Close(0);
}

// The part belongs to an action of the hall, so the owner list starts there. Only the owner is
// preselected: with no target chosen, the selection is not valid yet.
TEST_F(ObjectChoice, WithoutACurrentValueTheOwnersSceneIsPreselected) {
    AddRule("\\eActionParts(VActionPartCommand=23)", {"\\eScenes\\VSceneObjects\\eObjects"});
    bool ready = false;
    DlgChooseQelObjAdv* dialog = Open(part, ready);
    ASSERT_TRUE(ready);
    TQelObjRef shownOwner;
    ASSERT_TRUE(dialog->GetOwnerList()->GetSelectedObject(shownOwner));
    EXPECT_EQ(shownOwner, hall);
    EXPECT_FALSE(dialog->IsSelectionValid());
    dialog->Close(0);
}

TEST_F(ObjectChoice, AnOwnerThatNoRuleMatchesGetsNoOptionAndASearchFindsNothing) {
    AddRule("\\eActionParts(VActionPartCommand=99)", {"\\eScenes\\VSceneObjects\\eObjects"});
    bool ready = false;
    DlgChooseQelObjAdv* dialog = Open(part, ready);
    // Differs from a field without any rules: there is a rule, it just does not match this owner,
    // so the dialog opens with no options.
    ASSERT_TRUE(ready);
    EXPECT_TRUE(dialog->GetOptions().empty());
    // There is no filter to list by, so the search and the explicit fill that follow must cope
    // with null and leave the list empty.
    EXPECT_EQ(dialog->GetTargetFilter(), nullptr);
    dialog->GetTargetSearch()->SetText("Door");
    dialog->OnTargetSearchChanged();
    dialog->FillTargetList();
    EXPECT_EQ(dialog->GetTargetList()->GetCount(false), 0u);
    EXPECT_FALSE(dialog->IsSelectionValid());
    EXPECT_TRUE(dialog->GetSelectedObject().IsEmpty());
    dialog->Close(0);
}

TEST_F(ObjectChoice, BusTargetsShowTheBusTree) {
    // A target in the bus table switches the dialog to a tree instead of the lists; nothing is
    // linked yet, so no bus counts as chosen.
    AddRule("\\eActionParts(VActionPartCommand=23)", {"\\eAudioBusses(VAudioBusType=1)"});
    bool ready = false;
    DlgChooseQelObjAdv* dialog = Open(part, ready);
    ASSERT_TRUE(ready);
    EXPECT_TRUE(dialog->IsBusTreeShown());
    EXPECT_FALSE(dialog->IsTargetListShown());
    EXPECT_NE(dialog->GetBusTree()->GetModel(), nullptr);
    EXPECT_FALSE(dialog->IsSelectionValid());
    dialog->Close(0);
}

TEST_F(ObjectChoice, TheLinkControlWritesTheChosenTargetAsOneUndoStep) {
    AddRule("\\eActionParts(VActionPartCommand=23)", {"\\eScenes\\VSceneObjects\\eObjects"});
    // Registers the real dialogs, as SetUp left the factory empty; Browse then opens one as the
    // root's top layer.
    InstallLinkChooserDialogs();
    auto* control = new QelLinkCtrl;
    Adopt(root, control);
    control->SetFlags(AutoRefresh);
    control->SetObject(part, XmlId::ActionPartLink);
    control->Browse();
    auto* dialog = dynamic_cast<DlgChooseQelObjAdv*>(root.GetTopLayer());
    ASSERT_NE(dialog, nullptr);
    dialog->GetTargetList()->SelectObject(key);
    // Result 1 accepts the choice and makes the control write the link. The flush comes first so
    // that pending link notifications are handled before the value is read, and again after each
    // undo and redo.
    dialog->Close(1);
    FlushLinkNotifications();
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink), key);
    // A single undo must take the field back to empty, so writing the link may not leave several
    // steps in the queue.
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_TRUE(part.GetLink(XmlId::ActionPartLink).IsEmpty());
    ASSERT_TRUE(Queue().Redo());
    FlushLinkNotifications();
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink), key);

    // Cancel writes nothing.
    control->Browse();
    dialog = dynamic_cast<DlgChooseQelObjAdv*>(root.GetTopLayer());
    ASSERT_NE(dialog, nullptr);
    dialog->GetTargetList()->SelectObject(door);
    // Counted after the door is selected and just before closing. The door differs from the stored
    // key, so a Cancel that wrote anyway would change both the count and the link.
    const int32_t commands = Queue().Count();
    dialog->Close(0);
    EXPECT_EQ(Queue().Count(), commands);
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink), key);
}

TEST_F(ObjectChoice, ThePlainChooserListsTheFilterAndClosesOnADoubleClick) {
    auto* dialog = new DlgChooseQelObj;
    dialog->ShowModal(&root, [this](int32_t result) { closedWith = result; });
    const TQelObjFilter filter(&game, "\\eScenes");
    // The last argument is the current value: the cellar is selected at once, though it is the
    // second row.
    dialog->SetFilter(&filter, 1, TQelObjRef(), cellar);
    EXPECT_EQ(Rows(*dialog->GetList()), (std::vector<std::string>{"Hall", "Cellar"}));
    EXPECT_TRUE(dialog->IsSelectionValid());
    TQelObjRef selected;
    ASSERT_TRUE(dialog->GetList()->GetSelectedObject(selected));
    EXPECT_EQ(selected, cellar);
    Event doubleClick(kEventDoubleClick);
    // A double-click on the list closes with 1, the same result as accepting, and needs no button.
    dialog->GetList()->HandleEvent(&doubleClick);
    EXPECT_EQ(closedWith, 1);
}

} // namespace
