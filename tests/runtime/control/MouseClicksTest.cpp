// The player's clicks as the game control takes them: text skipping, the dialog box before the
// text, the game's own mouse actions and what reaches the interaction.
#include "ControlTestFixture.h"

#include "runtime/actionparts/ActionParts.h"
#include "runtime/texts/TGText.h"
#include "tests/data/game/GameProjectFixture.h"

namespace {

constexpr int32_t kLeftDown = 3, kDoubleClick = 2, kHoldReleased = 5, kRightDown = 8, kMiddleDown = 10,
                  kWheelUp = 12, kWheelDown = 13;
constexpr int32_t kNotify = 2;

class ClickTest : public ControlTest {
protected:
    TQelObjRef GameObject() { return game.GetGameObject(); }
    TQelObjRef NewAction(const char* name) {
        TQelObjRef action = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
        action.SetName(TUtf8String(name));
        return action;
    }
    // A left click on the game: its log lines of the interaction.
    std::vector<std::string> LeftClick() {
        log.clear();
        control.HandleMouse(kLeftDown, 1);
        return Only(log, "Interact");
    }
    wxString CurrentLine(const TGText& text) { return text.GetString(XmlId::TextCurrentText); }
};

} // namespace

TEST_F(ClickTest, AClickSkipsASpokenLineWhenTheGameAllowsItAndIsTakenByIt) {
    const struct {
        bool alwaysAllow, cutscene, skipped;
    } rows[] = {{false, false, true}, {false, true, false}, {true, false, true}, {true, true, true}};
    for (const auto& row : rows) {
        GameObject().SetBool(XmlId::GameAlwaysAllowSkipText, row.alwaysAllow, kNotify);
        if (row.cutscene)
            GameObject().StoreLink(XmlId::GameCutsceneAction, NewAction("cutscene"), false, false);
        else
            GameObject().StoreEmptyLink(XmlId::GameCutsceneAction, false);
        const TQelObjRef hello = Text("Hello");
        control.ShowText(hello, TQelObjRef());
        clock.ticks += 1000;
        // Neither a skipping click nor one in a cutscene reaches the interaction.
        EXPECT_TRUE(LeftClick().empty()) << row.alwaysAllow << row.cutscene;
        EXPECT_EQ(control.IsTextShown(), !row.skipped) << row.alwaysAllow << row.cutscene;
        control.RemoveText(hello);
    }
    // Without a text the click is the game's.
    GameObject().StoreEmptyLink(XmlId::GameCutsceneAction, false);
    EXPECT_EQ(LeftClick(), std::vector<std::string>{"Interact 4294967295 1"});
}

TEST_F(ClickTest, AQuickSecondClickIsTakenWithoutSkippingAndPauseTagsWaitOrCount) {
    GameObject().SetInt(XmlId::GameMinDelayBetweenTextSkips, 200, kNotify);
    TGText* text = control.ShowText(Text("one<p>two<p>three<p>four"), TQelObjRef());
    ASSERT_NE(text, nullptr);
    // <p> waits for a skip however long it takes.
    for (int i = 0; i < 100; ++i)
        Frame(100);
    EXPECT_EQ(CurrentLine(*text), wxString(u"one"));
    EXPECT_TRUE(LeftClick().empty());
    EXPECT_EQ(CurrentLine(*text), wxString(u"two"));
    // Held long, the skipping press is no hold on the game either.
    log.clear();
    control.HandleMouse(kHoldReleased, 4);
    EXPECT_TRUE(Only(log, "Interact").empty());
    clock.ticks += 50;
    EXPECT_TRUE(LeftClick().empty());
    EXPECT_EQ(CurrentLine(*text), wxString(u"two"));
    clock.ticks += 150;
    LeftClick();
    EXPECT_EQ(CurrentLine(*text), wxString(u"three"));

    // Escape skips too, outside cutscenes; a held key's repeats do not.
    clock.ticks += 200;
    TKeyEvent escape;
    escape.type = 1;
    escape.key = 27;
    escape.repeat = true;
    control.HandleKey(escape);
    EXPECT_EQ(CurrentLine(*text), wxString(u"three"));
    escape.repeat = false;
    log.clear();
    control.HandleKey(escape);
    EXPECT_EQ(CurrentLine(*text), wxString(u"four"));
    EXPECT_TRUE(Only(log, "GameKeys").empty());

    // Numbers count seconds, "ms" milliseconds, at the text speed 100.
    GameObject().SetInt(XmlId::GameTextSpeed, 100, kNotify);
    Frame(10); // the clicks' time goes by before the text starts
    TGText* timed = control.ShowText(Text("a<p2>b<p250ms>c<p>"), TQelObjRef());
    ASSERT_NE(timed, nullptr);
    // Frames stay short: a long one counts as 50 ms.
    const auto after = [&](int32_t ms) {
        for (; ms > 0; ms -= 10)
            Frame(10);
        return CurrentLine(*timed);
    };
    EXPECT_EQ(after(1990), wxString(u"a"));
    EXPECT_EQ(after(20), wxString(u"b"));
    EXPECT_EQ(after(230), wxString(u"b"));
    EXPECT_EQ(after(20), wxString(u"c"));
}

TEST_F(ClickTest, WhileADialogWaitsItsBoxTakesTheClickAndTheTextStays) {
    RecordingDialogDisplay box;
    control.SetDialogDisplay(&box);
    control.ShowText(Text("Still talking"), TQelObjRef());
    ASSERT_TRUE(control.StartDialog(game.CreateObject(TableId::Dialogs, TQelObjRef(), -1, false)));
    box.calls.clear();
    EXPECT_TRUE(LeftClick().empty());
    EXPECT_EQ(Only(box.calls, "Select"), std::vector<std::string>{"Select"});
    EXPECT_TRUE(control.IsTextShown());
    control.EndDialog();
    control.SetDialogDisplay(nullptr);
}

TEST_F(ClickTest, EachMouseEventStartsTheGamesActionOnceAndItsBehaviourDecidesTheInteraction) {
    const struct {
        int32_t code, kind, actionField, behaviourField;
    } events[] = {
        {kLeftDown, 1, XmlId::GameLeftClickAction, XmlId::GameLeftClickBehaviour},
        {kDoubleClick, 3, XmlId::GameLeftDblClickAction, XmlId::GameLeftClickBehaviour},
        {kHoldReleased, 4, XmlId::GameLeftHoldAction, XmlId::GameLeftHoldBehaviour},
        {kRightDown, 2, XmlId::GameRightClickAction, XmlId::GameRightClickBehaviour},
        {kMiddleDown, 7, XmlId::GameMiddleClickAction, XmlId::GameMiddleClickBehaviour},
        {kWheelUp, 8, XmlId::GameMouseWheelUpAction, -1},
        {kWheelDown, 9, XmlId::GameMouseWheelDownAction, -1},
    };
    for (const auto& event : events) {
        const TQelObjRef action = NewAction("mouse");
        GameObject().StoreLink(event.actionField, action, false, false);
        for (const int32_t behaviour : {0, 1, 2}) {
            if (event.behaviourField == -1 && behaviour != 0) continue;
            if (event.behaviourField != -1) GameObject().SetInt(event.behaviourField, behaviour, kNotify);
            DestroyAllActions();
            log.clear();
            control.HandleMouse(event.code, event.kind);
            ASSERT_EQ(GetRunningActions().size(), 1u) << event.code;
            EXPECT_EQ(GetRunningActions()[0]->GetSourceAction(), action) << event.code;
            // Behaviour 0 does not send the character: the action takes the interaction's place.
            const bool follows = event.behaviourField == -1 || behaviour != 0;
            EXPECT_EQ(Only(log, "Interact").size(), follows ? 1u : 0u) << event.code << " " << behaviour;
        }
        GameObject().StoreEmptyLink(event.actionField, false);
    }

    // Holding the left button for the hold time starts the holding action once; a cutscene
    // starts none of them.
    const TQelObjRef holding = NewAction("holding");
    // It waits a minute, so that it is seen running.
    TQelObjRef pause = game.CreateObject(TableId::ActionParts, holding, XmlId::ActionActionParts, false);
    pause.SetInt(XmlId::ActionPartCommand, 30, kNotify);
    pause.SetInt(XmlId::ActionPartInt, 60000, kNotify);
    GameObject().StoreLink(XmlId::GameLeftHoldingAction, holding, false, false);
    GameObject().SetInt(XmlId::GameHoldTime, 300, kNotify);
    DestroyAllActions();
    control.SetLeftButtonDown(true);
    Frame(200);
    EXPECT_FALSE(IsActionRunning(holding));
    Frame(200);
    EXPECT_TRUE(IsActionRunning(holding));
    DestroyAllActions();
    Frame(200);
    EXPECT_FALSE(IsActionRunning(holding));
    control.SetLeftButtonDown(false);
    GameObject().StoreLink(XmlId::GameLeftClickAction, NewAction("click"), false, false);
    GameObject().StoreLink(XmlId::GameCutsceneAction, NewAction("cutscene"), false, false);
    DestroyAllActions();
    EXPECT_TRUE(LeftClick().empty());
    EXPECT_TRUE(GetRunningActions().empty());
}

// An old project's right-click mode 2 became an action that selects the next command: a right
// click walks through the interface's usable commands and wraps around.
TEST(UpgradedRightClick, CyclesTheInterfacesCommands) {
    auto link = [](int id, int table, bool owned) {
        return "<Link parentLink=\"" + std::string(owned ? "T" : "F") + "\" id=\"" + std::to_string(id) +
               "\" tableId=\"" + std::to_string(table) + "\" LinkAny=\"F\"/>";
    };
    auto single = [](const std::string& field, int id, int table, bool owned) {
        return "<" + field + " parentLink=\"" + (owned ? "T" : "F") + "\" id=\"" + std::to_string(id) +
               "\" tableId=\"" + std::to_string(table) + "\" LinkAny=\"F\"/>";
    };
    auto button = [](const char* name, int id, int type) {
        return "<Button name=\"" + std::string(name) + "\" id=\"" + std::to_string(id) + "\" order=\"" +
               std::to_string(id) + "\" ButtonType=\"" + std::to_string(type) + "\"/>";
    };
    const std::string panel = "<Interface name=\"Panel\" id=\"0\" order=\"0\"><InterfaceButtons>" +
                              link(0, 2, true) + link(1, 2, true) + link(2, 2, true) + link(3, 2, true) +
                              "</InterfaceButtons>" + single("InterfaceStandardCommand", 0, 2, false) +
                              single("InterfaceActiveCommand", 0, 2, false) + "</Interface>";
    const std::string xml = ProjectXml(
        170, "GameRightMouseClick=\"2\"",
        "<GameInterfaces>" + link(0, 1, true) + "</GameInterfaces>" +
            single("GameActiveCommand", 0, 2, false),
        {{"Interfaces", 1, {panel}},
         {"Buttons",
          2,
          {button("Walk", 0, 3), button("Look", 1, 3), button("Place", 2, 0), button("Take", 3, 3)}}});
    TQuelvarineGame game;
    GameFileFixture files;
    ASSERT_NE(files.Load(game, xml), 0);
    std::vector<std::string> log;
    ManualClock clock;
    RecordingSystems systems{log};
    TGameControl control{game, clock, nullptr, &systems};
    InstallActionParts(&control);
    TQelObjRef panelObject;
    ASSERT_TRUE(game.FindObjectByName(u"Panel", TableId::Interfaces, panelObject));
    std::vector<std::string> commands;
    for (int i = 0; i < 4; ++i) {
        log.clear();
        control.HandleMouse(kRightDown, 2);
        // The upgrade leaves the right click's behaviour 0: the action alone answers it.
        EXPECT_TRUE(Only(log, "Interact").empty());
        clock.ticks += 16;
        control.MainLoop();
        commands.push_back(panelObject.GetLink(XmlId::InterfaceActiveCommand).GetName().ToStdString());
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"Look", "Take", "Walk", "Look"}));
    InstallActionParts(nullptr);
    DestroyAllActions();
}

// The behaviours of the entity under the pointer hear it come and go, and hear each button and
// wheel event (its type and button) before the scripts' mouse handlers; moves and holds, and
// clicks on nothing, reach no behaviour.
TEST_F(ClickTest, TheEntityUnderThePointerTellsItsBehavioursBeforeTheHandlers) {
    constexpr int32_t kMouseOver = 0, kMouseOut = 1, kMouseDown = 3, kMouseUp = 4, kMouseDouble = 5, kWheelUpType = 6,
                      kWheelDownType = 7;
    control.AddMouseHandler(u"watch", {kLeftDown, 4, kDoubleClick, 7, kRightDown, 9, kMiddleDown, 11, kWheelUp,
                                       kWheelDown, kHoldReleased});
    control.SetCursorPosition(wxPoint(40, 30));
    systems.entityUnderPointer = 7;
    control.RefreshHover();
    systems.entityUnderPointer = 9;
    control.RefreshHover();
    EXPECT_EQ(systems.behaviourMouse, (std::vector<std::string>{"7 " + std::to_string(kMouseOver) + " 40,30 0",
                                                                "7 " + std::to_string(kMouseOut) + " 40,30 0",
                                                                "9 " + std::to_string(kMouseOver) + " 40,30 0"}));
    const struct {
        int32_t code, type, button;
    } rows[] = {{kLeftDown, kMouseDown, 1},    {4, kMouseUp, 1},         {kDoubleClick, kMouseDouble, 1},
                {7, kMouseDouble, 3},          {kRightDown, kMouseDown, 3}, {9, kMouseUp, 3},
                {kMiddleDown, kMouseDown, 2},  {11, kMouseUp, 2},        {kWheelUp, kWheelUpType, 0},
                {kWheelDown, kWheelDownType, 0}};
    for (const auto& row : rows) {
        systems.behaviourMouse.clear();
        systems.behaviourMouseAt.clear();
        log.clear();
        control.HandleMouse(row.code, 0);
        ASSERT_EQ(systems.behaviourMouse.size(), 1u) << row.code;
        EXPECT_EQ(systems.behaviourMouse[0],
                  "9 " + std::to_string(row.type) + " 40,30 " + std::to_string(row.button)) << row.code;
        const auto handler = std::find(log.begin(), log.end(), "Mouse watch " + std::to_string(row.code));
        ASSERT_NE(handler, log.end()) << row.code;
        EXPECT_LE(systems.behaviourMouseAt[0], size_t(handler - log.begin())) << row.code;
    }
    systems.behaviourMouse.clear();
    control.HandleMouse(kHoldReleased, 0);
    Frame();
    EXPECT_TRUE(systems.behaviourMouse.empty());
    // Over nothing, a click tells no behaviour; leaving the entity does.
    systems.entityUnderPointer = 0xFFFFFFFF;
    control.RefreshHover();
    control.HandleMouse(kLeftDown, 0);
    EXPECT_EQ(systems.behaviourMouse, (std::vector<std::string>{"9 " + std::to_string(kMouseOut) + " 40,30 0"}));
}
