// The main window's rules without a window: shortcut texts of menu entries, a tab's
// navigation history, the stored workspace layouts and the player's command line.
#include <gtest/gtest.h>

#include <cstdint>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/app/MenuShortcut.h"
#include "editor/app/NavigationHistory.h"
#include "editor/app/PlayerCommandLine.h"
#include "editor/app/WorkspaceLayouts.h"
#include "platform/ChildProcess.h"

namespace {

// The expected keys of the F texts fit 84 plus the digit after the F: F5 gives 89, F8 gives 92,
// and F10 gives 85 because its 1 is read and its 0 is not. DEL keeps its text for display but gets
// key 0.
TEST(MenuShortcuts, EntryTextsGiveTheirKeysAndCtrl) {
    struct Case {
        const char* text;
        const char* display;
        bool control;
        uint32_t key;
    } cases[] = {
        {"CTRL+S", "Ctrl+S", true, 18},
        {"F5", "F5", false, 89},
        {"DEL", "DEL", false, 0},
        // Only the second character counts.
        {"F10", "F10", false, 85},
        {"CTRL+F8", "Ctrl+F8", true, 92},
    };
    for (const Case& c : cases) {
        const ShortcutText parsed = ParseShortcutText(c.text);
        EXPECT_EQ(parsed.display, c.display) << c.text;
        EXPECT_EQ(parsed.control, c.control) << c.text;
        EXPECT_EQ(parsed.key, c.key) << c.text;
    }
    std::string shown, shortcut;
    EXPECT_TRUE(SplitMenuLabel("Save\tCTRL+S", shown, shortcut));
    EXPECT_EQ(shown, "Save");
    EXPECT_EQ(shortcut, "CTRL+S");
    // Without a tab the split returns false yet still fills in the shown text, so a caller can use
    // it whatever the result.
    EXPECT_FALSE(SplitMenuLabel("Options", shown, shortcut));
    EXPECT_EQ(shown, "Options");
}

// Matches takes the key, then Control, then two further modifiers. An extra modifier blocks the
// shortcut just as a missing Control does.
TEST(MenuShortcuts, FireOnlyWithTheirExactModifiers) {
    int runs = 0;
    MenuShortcut save;
    save.hasEntry = true;
    save.control = true;
    save.key = 18;
    save.entryCallbacks.push_back([&] { ++runs; });
    EXPECT_TRUE(save.Matches(18, true, false, false));
    EXPECT_FALSE(save.Matches(18, true, false, true));
    EXPECT_FALSE(save.Matches(18, true, true, false));
    EXPECT_FALSE(save.Matches(18, false, false, false));
    save.Run();
    EXPECT_EQ(runs, 1);
}

class NavigationHistoryTest : public ::testing::Test {
protected:
    // The assertion here ends a test before its body runs if the game could not be set up, since
    // Scene creates its objects in that game.
    void SetUp() override { ASSERT_TRUE(game.InitNewGame()); }
    // Distinct objects: history entries compare by what they hold.
    TQelObjRef Scene(const char* name) {
        TQelObjRef scene =
            game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        scene.SetName(name);
        return scene;
    }
    // Declared before the tab, so it is destroyed after it: the history's references go while the
    // game that made their objects still exists.
    TQuelvarineGame game;
    WorkspaceTab tab;
    // Steps back from the newest entry, not an index: 0 is the newest, and the entry shown is
    // history[size - 1 - position].
    int32_t position = 0;
};

TEST_F(NavigationHistoryTest, HoldsTheNewest41AndIgnoresPushesWhileReplaying) {
    std::vector<TQelObjRef> scenes;
    for (int i = 0; i < 45; ++i) {
        scenes.push_back(Scene(("S" + std::to_string(i)).c_str()));
        EXPECT_TRUE(PushNavigationEntry(tab, scenes.back(), false, position));
        EXPECT_EQ(position, 0);
        const HistoryButtons buttons = NavigationButtonStates(tab, position);
        EXPECT_FALSE(buttons.forward);
    }
    // 45 pushes into 41 places drop the four oldest, S0 to S3, so S4 is now at the front.
    ASSERT_EQ(tab.history.size(), 41u);
    EXPECT_EQ(tab.history.front().object, scenes[4]);
    EXPECT_EQ(tab.history.back().object, scenes[44]);

    // A push three steps back appends; the entries ahead stay.
    position = 3;
    EXPECT_TRUE(PushNavigationEntry(tab, scenes[0], false, position));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(tab.history.back().object, scenes[0]);
    EXPECT_EQ(tab.history[tab.history.size() - 2].object, scenes[44]);

    const size_t count = tab.history.size();
    // The third argument marks a replay, a move through the history itself. Such a push returns
    // false and adds nothing.
    EXPECT_FALSE(PushNavigationEntry(tab, scenes[1], true, position));
    EXPECT_EQ(tab.history.size(), count);
}

TEST_F(NavigationHistoryTest, DetailsGoToTheShownEntryAndAtTheNewestToTheWorkspace) {
    const TQelObjRef a = Scene("A"), b = Scene("B"), c = Scene("C"), detail = Scene("D");
    for (const TQelObjRef& scene : {a, b, c})
        PushNavigationEntry(tab, scene, false, position);
    // With three entries, two steps back is index 3 - 1 - 2 = 0, the entry of A. The 4 is the
    // workspace id under which lastObjects keeps its object.
    SetNavigationDetail(tab, 2, 4, detail);
    EXPECT_EQ(tab.history[0].detail, detail);
    EXPECT_FALSE(tab.history[2].detail.IsSet());
    // Looked up with count, because operator[] would insert the missing id.
    EXPECT_FALSE(tab.lastObjects.count(4));
    SetNavigationDetail(tab, 0, 4, detail);
    EXPECT_EQ(tab.history[2].detail, detail);
    EXPECT_EQ(tab.lastObjects[4], detail);
    // The addresses are compared to show that the target is a reference into the entry itself: its
    // detail where one is set, otherwise its object.
    EXPECT_EQ(&NavigationTarget(tab.history[0]), &tab.history[0].detail);
    EXPECT_EQ(&NavigationTarget(tab.history[1]), &tab.history[1].object);
}

TEST_F(NavigationHistoryTest, BackThreeTimesAndForwardTwiceWithTheirButtons) {
    std::vector<TQelObjRef> scenes;
    for (int i = 0; i < 5; ++i) {
        scenes.push_back(Scene(("S" + std::to_string(i)).c_str()));
        PushNavigationEntry(tab, scenes.back(), false, position);
    }
    // Five entries put S4 at position 0, so three steps back show S3, S2 and S1. S0 still lies
    // behind S1, which is why the back button stays enabled throughout.
    const size_t backs[] = {3, 2, 1};
    for (size_t index : backs) {
        ASSERT_TRUE(StepNavigationBack(tab, position));
        EXPECT_EQ(NavigationEntryAt(tab, position)->object, scenes[index]);
        EXPECT_TRUE(NavigationButtonStates(tab, position).forward);
        EXPECT_TRUE(NavigationButtonStates(tab, position).back);
    }
    const size_t forwards[] = {2, 3};
    for (size_t index : forwards) {
        ASSERT_TRUE(StepNavigationForward(position));
        EXPECT_EQ(NavigationEntryAt(tab, position)->object, scenes[index]);
    }
    // A step returns false at the end of the history, which ends the loop. Going back needs the
    // tab for the number of entries; going forward stops at 0 and needs the position alone.
    while (StepNavigationBack(tab, position)) {
    }
    EXPECT_EQ(NavigationEntryAt(tab, position)->object, scenes[0]);
    EXPECT_FALSE(NavigationButtonStates(tab, position).back);
    while (StepNavigationForward(position)) {
    }
    EXPECT_FALSE(NavigationButtonStates(tab, position).forward);
    EXPECT_EQ(position, 0);
}

// The arguments are the index and the number of tabs left: index 2 with two tabs left becomes 1,
// the last one.
TEST(Tabs, ClosingClampsTheCurrentIndex) {
    EXPECT_EQ(ClampTabIndex(1, 1), 0u);
    EXPECT_EQ(ClampTabIndex(2, 2), 1u);
    EXPECT_EQ(ClampTabIndex(0, 2), 0u);
}

// Ids and layouts alternate between tildes, so a tilde inside a layout is written %7E and a
// percent sign %25. Without the second rule a layout holding the literal text %7E would read back
// as a tilde. Ids wrap modulo 2^32: 14286915960 - 3 * 4294967296 = 1402014072.
TEST(WorkspaceLayoutStore, RoundTripKeepsTildesInsideLayouts) {
    const WorkspaceLayoutMap layouts = {{-2, ""}, {0, "?1,2]}"}, {4, "a~b%7Ec%"}};
    const wxString text = FormatWorkspaceLayouts(layouts);
    EXPECT_EQ(text, u"-2~~0~?1,2]}~4~a%7Eb%257Ec%25");
    EXPECT_EQ(ParseWorkspaceLayouts(text), layouts);
    EXPECT_EQ(FormatWorkspaceLayouts({}), u"");
    // A trailing id without its layout is ignored; "-" alone is 0.
    EXPECT_EQ(ParseWorkspaceLayouts(u"-~x~7"), (WorkspaceLayoutMap{{0, "x"}}));
    // Ids past the 32 bits overflowed a signed sum; they wrap, and the extreme ids read back.
    EXPECT_EQ(ParseWorkspaceLayouts(u"14286915960~a~-2147483648~b~2147483647~c"),
              (WorkspaceLayoutMap{{1402014072, "a"}, {INT32_MIN, "b"}, {INT32_MAX, "c"}}));
}

TEST(PlayerCommandLines, FollowThePlayerSettings) {
    struct Case {
        // The last member is the log level: it is written in lower case after -ll, and Max, like
        // the default settings, adds no -ll at all.
        PlayerSettings settings;
        const char16_t* expected;
    } cases[] = {
        {{}, u"\"/e/qelplayer\" -w \"/g/demo.qed\""},
        {{true, true, true, true, u"Warning"},
         u"\"/e/qelplayer\" -tc -r Desktop -ns -nv -ll warning \"/g/demo.qed\""},
        {{false, false, true, false, u"info"}, u"\"/e/qelplayer\" -w -ns -ll info \"/g/demo.qed\""},
        {{false, false, false, false, u"Max"}, u"\"/e/qelplayer\" -w \"/g/demo.qed\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildPlayerCommandLine(u"/e/qelplayer", c.settings, "", u"\\g\\demo.qed"), c.expected);
    // Extra options go between the switches and the project. They bring their own trailing space,
    // so none is added after them.
    EXPECT_EQ(BuildPlayerCommandLine(u"/e/qelplayer", {}, "-deb 127.0.0.1:40001 -prof frame ", u"\\g\\d.qed"),
              u"\"/e/qelplayer\" -w -deb 127.0.0.1:40001 -prof frame \"/g/d.qed\"");
    // Paths go to the player as the system writes them, each one argument however it is named.
    const std::vector<wxString> words =
        SplitCommandLine(BuildPlayerCommandLine(u"\\opt\\qel player", {}, "", u"\\g\\a \"b\".qed"));
    EXPECT_EQ(words, (std::vector<wxString>{u"/opt/qel player", u"-w", u"/g/a \"b\".qed"}));
}

// The names cover what quoting can break: spaces, quotes, a backslash just before the closing
// quote and one before an inner quote. The option is appended directly to the line, so it has to
// supply its own separating space.
TEST(PlayerCommandLines, ASceneNameArrivesAsOneArgument) {
    for (const char16_t* name : {u"Forest", u"The \"old\" mill", u"ends in \\", u"a\\\"b"}) {
        const wxString line =
            BuildPlayerCommandLine(u"/e/qelplayer", {}, "", u"\\g\\d.qed") + PlayerSceneOption(name);
        const std::vector<wxString> words = SplitCommandLine(line);
        // The five words are the player, -w, the project, -sc and the name. A fatal assertion,
        // since the checks below index words 3 and 4.
        ASSERT_EQ(words.size(), 5u) << line.ToUtf8();
        EXPECT_EQ(words[3], u"-sc");
        EXPECT_EQ(words[4], name) << line.ToUtf8();
    }
    // The copy stays in the project's folder, with _tmp_ before its name, the extension qeb and
    // backslashes as separators.
    EXPECT_EQ(TemporaryProjectCopyPath(u"/games/demo.qed"), u"\\games\\_tmp_demo.qeb");
}

TEST_F(NavigationHistoryTest, TheCurrentSceneIsTheLastSceneOfTheHistory) {
    // An empty history gives an empty name. Only the tab is passed, so stepping back through the
    // history does not change the answer.
    EXPECT_EQ(CurrentSceneName(tab), u"");
    const TQelObjRef a = Scene("A"), b = Scene("B");
    for (const TQelObjRef& object : {a, b, game.GetGameObject(), a})
        PushNavigationEntry(tab, object, false, position);
    EXPECT_EQ(CurrentSceneName(tab), u"A");
}

} // namespace
