// The editor's own action-part definitions and valid-link rules (xml/): a sound part, a
// character walk and a scene change show their rows under their own captions, and the drop
// menu of drag-to-link offers each of them for the objects its links take, in the field the
// rules name; a chosen entry creates the part linked to the dropped object in one undo step.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/actions/ActionPartDefinitions.h"
#include "editor/actions/ActionPartLinkOffers.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/blocks/view/QelBlockCtrl.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/commands/ObjectListHooks.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelDirectionCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/objects/ActionNaming.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/widgets/Label.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

constexpr int32_t kChangeScene = 10;
constexpr int32_t kPlaySound = 24;
constexpr int32_t kCharacterGoto = 31;
constexpr int32_t kIfOrvex = 171;
constexpr int32_t kExecOrvex = 172;

class ShippedDefinitions : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        const std::string xml = std::string(QEL_SOURCE_DIR) + "/xml/";
        ASSERT_TRUE(LoadTemplateXML(ActionPartDocument(), ActionPartTemplates(),
                                    Utf8ToWxString(xml + "actionParts.xml")));
        SortActionParts(ActionPartDocument());
        ASSERT_TRUE(LoadLanguage(Utf8ToWxString(xml + "language.2.english.xml")));
        ASSERT_TRUE(
            LoadTemplateXML(ActionsDocument(), ActionsTemplates(), Utf8ToWxString(xml + "actions.xml")));
        ClearValidLinkRules();
        ASSERT_TRUE(LoadValidLinks(Utf8ToWxString(xml + "validlinks.xml")));
        hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        hero.SetName(TUtf8String("Hero"));
        action = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
        root.SetRect({0, 0, 1000, 800});
    }
    void TearDown() override {
        ClearValidLinkRules();
        ActionPartDocument().clear();
        ActionPartTemplates().clear();
        ActionsDocument().clear();
        ActionsTemplates().clear();
        ClearLanguageTexts();
        ControlTest::TearDown();
    }
    // The display text of the command's definition.
    static std::string CommandText(int32_t command) {
        TXMLElement* parts = FindXMLElement("ActionParts", ActionPartDocument(), false);
        TXMLElement* definition = parts ? parts->FindChildByAttribute("id", std::to_string(command)) : nullptr;
        return definition ? ActionPartDisplayText(*definition) : std::string();
    }
    // An action page of the context, laid out over the root and showing the action.
    EditorActionProperties* ShowPage(const char* context, const TQelObjRef& shown) {
        auto* page = new EditorActionProperties(context);
        Adopt(root, page);
        page->SetRect({0, 0, 1000, 600});
        page->SetObject(shown);
        page->Layout();
        return page;
    }
    std::vector<TQelObjRef> Parts() {
        std::vector<TQelObjRef> parts;
        action.GetLinks(XmlId::ActionActionParts, 1, parts);
        return parts;
    }

    BaseContainer root;
    TQelObjRef hero, action;
};

using Captions = std::vector<std::pair<int32_t, std::string>>;

// Each shown row with its caption: the row's label, or for a check box row its box's text.
Captions ShownCaptions(EditorActionPartProperties& page) {
    Captions captions;
    for (int32_t row = 1; row < 12; ++row) {
        if (page.GetRowLabel(row).IsVisible()) {
            captions.emplace_back(row, page.GetRowLabel(row).GetText());
            continue;
        }
        if (row == 5 || row == 7 || row == 8) {
            const auto& integers = page.GetIntegerRow(row == 5 ? 0 : row == 7 ? 1 : 2);
            if (integers.check->IsVisible()) captions.emplace_back(row, integers.check->GetLabel());
        }
    }
    return captions;
}

TEST_F(ShippedDefinitions, ASoundAWalkAndASceneChangeShowTheirOwnRowCaptions) {
    auto* page = new EditorActionPartProperties;
    Adopt(root, page);
    page->SetRect({0, 0, 800, 700});
    // An Orvex part's code is its own block container's, written in the block control's Orvex
    // code pane: the game runs that container's code, and the script row's Lua services would
    // mark every Orvex declaration as a Lua error.
    const struct {
        int32_t command;
        Captions rows;
        bool blockCode;
    } cases[] = {
        {kExecOrvex, {{2, "Orvex code"}}, true},
        {kIfOrvex, {{2, "Orvex condition"}, {8, "Else if"}}, true},
        {kPlaySound,
         {{1, "Sound"}, {2, "Sound source"}, {5, "Volume"}, {7, "Balance"}, {8, "Wait until it ends"}},
         false},
        {kCharacterGoto, {{2, "Character"}, {3, "Walk to object"}, {5, "Wait until the character arrives"}}, false},
        {kChangeScene,
         {{2, "Destination object"}, {3, "Character"}, {5, "Change flag"}, {7, "Direction on arrival"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, c.command, 0);
        page->SetObject(part);
        EXPECT_EQ(ShownCaptions(*page), c.rows);
        EXPECT_EQ(page->GetBlockCtrl().IsVisible(), c.blockCode);
    }
    // The editors behind the captions: the sound's path and sliders, the walk's and the scene
    // change's link controls, the arrival's compass.
    EXPECT_TRUE(page->GetLinkCtrl(0).IsVisible());
    EXPECT_TRUE(page->GetLinkCtrl(1).IsVisible());
    EXPECT_TRUE(page->GetIntegerRow(1).direction->IsVisible());
    EXPECT_FALSE(page->GetPathCtrl().IsVisible());
}

// An action added to an object's list runs on a left click, the trigger a game without an
// interface of commands also has; its page shows the trigger among the object's others, and
// a command trigger opens the command row.
TEST_F(ShippedDefinitions, AnObjectsNewActionStartsOnALeftClickShownOnItsPage) {
    const TQelObjRef added = game.CreateObject(TableId::Actions, door, XmlId::ObjectActions, false);
    InitNewAction(added);
    FlushLinkNotifications();
    EXPECT_EQ(added.GetInt(XmlId::ActionExecutionType), 7);
    EXPECT_EQ(added.GetName().ToStdString(), "Left click");
    EditorActionProperties* page = ShowPage("Object", added);
    EXPECT_TRUE(page->GetExecutionTypeLabel().IsVisible());
    EXPECT_EQ(page->GetExecutionTypeLabel().GetText(), "Starts on");
    QelComboBox& types = page->GetExecutionTypeControl();
    ASSERT_TRUE(types.IsVisible());
    ASSERT_GE(types.GetSelection(), 0);
    EXPECT_EQ(types.GetSelectedItem().text, "Left click");
    EXPECT_FALSE(page->GetCommandControl().IsEnabled());
    std::vector<std::string> captions;
    for (int32_t i = 0; i < types.GetCount(); ++i)
        captions.push_back(types.GetItem(i).text);
    for (const char* caption : {"Command (walks there first)", "Right click, at once", "Pointer enters"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), caption), captions.end()) << caption;
    added.SetInt(XmlId::ActionExecutionType, 6, 0);
    page->ApplyLinkControls();
    EXPECT_TRUE(page->GetCommandControl().IsEnabled());
}

// The item triggers start when a dragged item is let go over the object; their caption says so,
// so that they are not taken for the Use command with an item (a command trigger with an item).
TEST_F(ShippedDefinitions, AnItemTriggerSaysTheItemIsDroppedOnTheObject) {
    const TQelObjRef dropped = game.CreateObject(TableId::Actions, door, XmlId::ObjectActions, false);
    dropped.SetInt(XmlId::ActionExecutionType, 3, 0);
    EditorActionProperties* page = ShowPage("Object", dropped);
    QelComboBox& types = page->GetExecutionTypeControl();
    ASSERT_GE(types.GetSelection(), 0);
    EXPECT_EQ(types.GetSelectedItem().text, "Item dropped on it (walks there first)");
    EXPECT_TRUE(page->GetItemControl().IsEnabled());
}

// A key action of the game starts on a key that the page shows and lets the author choose
// (SDL's key codes, as the player compares them); the chosen key names the action.
TEST_F(ShippedDefinitions, AGameKeyActionShowsItsKeyAndTakesAnother) {
    const TQelObjRef keyAction = game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
    keyAction.SetInt(XmlId::ActionExecutionType, 'h', 0);
    EditorActionProperties* page = ShowPage("Keys", keyAction);
    QelComboBox& keys = page->GetExecutionTypeControl();
    ASSERT_TRUE(keys.IsVisible());
    ASSERT_GE(keys.GetSelection(), 0);
    EXPECT_EQ(keys.GetSelectedItem().text, "Key H");
    int32_t f5 = -1;
    for (int32_t i = 0; i < keys.GetCount(); ++i)
        if (keys.GetItem(i).text == "Key F5") f5 = i;
    ASSERT_GE(f5, 0);
    keys.Select(f5);
    FlushLinkNotifications();
    EXPECT_EQ(keyAction.GetInt(XmlId::ActionExecutionType), 0x4000003E); // SDLK_F5
    EXPECT_EQ(keyAction.GetName().ToStdString(), "Key F5");
}

// A command action's name says the item it is used with, so that the door's "Use" and its
// "Use Key" are two rows that read apart.
TEST_F(ShippedDefinitions, ACommandActionsNameSaysTheItemItIsUsedWith) {
    const TQelObjRef use = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    use.SetName(TUtf8String("Use"));
    const struct {
        int32_t type;
        bool withKey;
        const char* name;
    } cases[] = {{6, true, "Use Key"}, {6, false, "Use"}, {17, true, "Use Key, at once"}, {17, false, "Use, at once"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TQelObjRef used = game.CreateObject(TableId::Actions, door, XmlId::ObjectActions, false);
        used.SetInt(XmlId::ActionExecutionType, c.type, 0);
        used.StoreLink(XmlId::ActionCommand, use, false, false);
        if (c.withKey) used.StoreLink(XmlId::ActionFixture, key, false, false);
        EXPECT_EQ(WxStringToUtf8(BuildActionName(used, nullptr)), c.name);
    }
}

TEST_F(ShippedDefinitions, TheDropMenuOffersEachCommandForTheObjectsItsLinksTake) {
    const struct {
        const TQelObjRef* object;
        int32_t command;
        bool offered;
        bool altLink;
    } cases[] = {
        {&door, kPlaySound, true, false},      {&hero, kPlaySound, true, false},
        {&hall, kPlaySound, false, false},     {&hero, kCharacterGoto, true, false},
        {&door, kCharacterGoto, true, true},   {&hall, kCharacterGoto, false, false},
        {&door, kChangeScene, true, false},    {&hero, kChangeScene, true, true},
        {&hall, kChangeScene, false, false},   {&animation, kChangeScene, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object->GetName().ToStdString() + " " + std::to_string(c.command));
        const std::vector<ActionPartLinkOffer> offers = GetActionPartLinkOffers(*c.object, 0);
        const ActionPartLinkOffer* found = nullptr;
        for (const ActionPartLinkOffer& offer : offers)
            if (offer.commandId == c.command) found = &offer;
        ASSERT_EQ(found != nullptr, c.offered);
        if (found) {
            EXPECT_EQ(found->altLink, c.altLink);
        }
    }

    auto* page = new EditorActionProperties("Object");
    Adopt(root, page);
    page->SetRect({0, 0, 1000, 600});
    page->Layout();
    page->SetObject(action);
    std::unique_ptr<Menu> menu(page->CreateLinkMenu(hero, 0));
    const Menu::Item* walk = nullptr;
    for (const Menu::Item& item : menu->GetItems())
        if (item.entry->GetLabel() == CommandText(kCharacterGoto)) walk = &item;
    ASSERT_NE(walk, nullptr) << CommandText(kCharacterGoto);
    menu->InvokeItemCallbacks(walk->entry);
    FlushLinkNotifications();
    ASSERT_EQ(Parts().size(), 1u);
    EXPECT_EQ(Parts()[0].GetInt(XmlId::ActionPartCommand), kCharacterGoto);
    EXPECT_EQ(Parts()[0].GetLink(XmlId::ActionPartLink), hero);
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_TRUE(Parts().empty());
}

} // namespace
