// Layout strings become the docking manager's layout documents, exactly as the views' defaults
// need them; a saved layout is restored, and one that is broken or docks nothing of the view
// gives the default instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "editor/workspaces/WorkspaceLayoutLoad.h"
#include "editor/workspaces/WorkspaceLayoutSpec.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/DockableContainer.h"
#include "gui/widgets/Label.h"
#include "tests/gui/widgets/EditTestSupport.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/DeepJson.h"

// Declared outside the unnamed namespace, because a declaration inside it would name a different
// function, local to this source file.
void FuzzWorkspaceLayout(const uint8_t* data, size_t size);

namespace {

// The opening that every layout document shares: the root container up to its list of children.
// Tests append just the children and the closers.
const std::string kPrefix =
    R"({"hierarchy":[{"hierarchy":true,"staticSizing":false,"prefSize":0,"alignment":0,"vertical":false,"subContainer":[)";

// The ids jq finds in the document: window names and tab entries, in document order.
std::string JqIds(const std::string& json) {
    TempFolder folder;
    const std::string path = folder.Os("layout.json");
    // The temporary stream is closed at the end of this statement, so jq reads a complete file.
    std::ofstream(path) << json;
    // The recursive descent visits each object, takes its name if it has one and then its tab
    // entries, and joins them with spaces. Raw output leaves no quotes to strip, and jq's errors
    // land in the compared text.
    const std::string command =
        "jq -r '[.. | objects | (.name // empty), (.tabs // empty | .[])] | join(\" \")' '" + path + "' 2>&1";
    std::string out = CommandOutput(command);
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// "180:" makes the cursors window fixed at 180. "~" opens a vertical container of size 80 whose
// unsized windows are not fixed and get 30. The two closing braces and the end of the string each
// write one "]}", three in all.
TEST(WorkspaceLayoutSpec, TheCursorsStringGivesItsExactDocument) {
    EXPECT_EQ(WorkspaceLayoutSpecToJson("180:cursors,~active_ani,inactive_ani}}", false),
              kPrefix +
                  R"({"hierarchy":false,"staticSizing":true,"prefSize":180,"alignment":0,"name":"cursors"},)"
                  R"({"hierarchy":true,"staticSizing":false,"prefSize":80,"alignment":0,"vertical":true,"subContainer":[)"
                  R"({"hierarchy":false,"staticSizing":false,"prefSize":30,"alignment":0,"name":"active_ani"},)"
                  R"({"hierarchy":false,"staticSizing":false,"prefSize":30,"alignment":0,"name":"inactive_ani"}]}]}]})");
}

// The unsized "center" writes no element of its own, so the column's list holds the 290 wide tab
// group and nothing else.
TEST(WorkspaceLayoutSpec, TheFontsColumnHoldsOneFixedTabGroupAndTheCentre) {
    EXPECT_EQ(WorkspaceLayoutSpecToJson("180:fonts,<290:[settings],center}}", false),
              kPrefix +
                  R"({"hierarchy":false,"staticSizing":true,"prefSize":180,"alignment":0,"name":"fonts"},)"
                  R"({"hierarchy":true,"staticSizing":false,"prefSize":80,"alignment":0,"vertical":true,"subContainer":[)"
                  R"({"hierarchy":false,"staticSizing":true,"prefSize":290,"alignment":0,"tabs":["settings"]}]}]}]})");
}

// The relative flag is the converter's second argument. The contains text need only occur
// somewhere in the document, so a case pins one fragment and leaves the rest open.
struct SpecFragment {
    const char* spec;
    bool relative;
    const char* contains;
};

TEST(WorkspaceLayoutSpec, TokensSizesAndModesGiveTheirFragments) {
    // "?" opens a tab list as "[" does. The string with "log" after the tabs runs in both modes,
    // because an unsized window in a "<" column gets 30 and may stretch when relative, but is
    // fixed at 250 otherwise.
    const SpecFragment cases[] = {
        // A size inside a tab list is dropped.
        {"[10:a]}", false, R"("tabs":["a"])"},
        // "300:x[": x stays pending and starts the first tab id.
        {"300:x[y]}", false, R"("prefSize":300,"alignment":0,"tabs":["xy"])"},
        {"300:[y]}", false, R"("prefSize":300,"alignment":0,"tabs":["y"])"},
        // A sized "center" is a window.
        {"200:center}", false, R"({"hierarchy":false,"staticSizing":true,"prefSize":200,"alignment":0,"name":"center"})"},
        // After "center" the column's tab group is end-aligned and fixed at 250.
        {"<center,[a]}}", false, R"({"hierarchy":false,"staticSizing":true,"prefSize":250,"alignment":1,"tabs":["a"]})"},
        {"<?fs,vs],log]}", true, R"({"hierarchy":false,"staticSizing":false,"prefSize":30,"alignment":0,"name":"log"})"},
        {"<?fs,vs],log]}", false, R"({"hierarchy":false,"staticSizing":true,"prefSize":250,"alignment":0,"name":"log"})"},
        // Doubled commas and a comma after a closer write nothing.
        {"a,,[b],,c}", false, R"("name":"a"},{"hierarchy":false,"staticSizing":true,"prefSize":250,"alignment":0,"tabs":["b"]},{"hierarchy")"},
        // '?' does not flush: the pending text starts the next token.
        {"x?a]}", false, R"("tabs":["xa"])"},
    };
    for (const SpecFragment& c : cases) {
        const std::string json = WorkspaceLayoutSpecToJson(c.spec, c.relative);
        EXPECT_NE(json.find(c.contains), std::string::npos) << c.spec << "\n" << json;
    }
    // With no tokens there is no closer to write, so the one "]}" added at the end of the string
    // follows the prefix directly.
    EXPECT_EQ(WorkspaceLayoutSpecToJson("", false), kPrefix + "]}");
}

TEST(WorkspaceLayoutSpec, UnbalancedStringsStayInBounds) {
    // These have too many closers, openers that are never closed, or tab lists left open. Only the
    // outer shape is checked: the root's opening and a final "]}".
    for (const char* spec : {"}}}}}", "]]]", "a}}b,c]", "[[[[", "?<{~", "}?", "a,}[b"}) {
        const std::string json = WorkspaceLayoutSpecToJson(spec, false);
        EXPECT_TRUE(json.starts_with(kPrefix) && json.ends_with("]}")) << spec;
    }
    // What follows the root's closer is ignored.
    EXPECT_EQ(WorkspaceLayoutSpecToJson("a}b,c", false), WorkspaceLayoutSpecToJson("a}", false));
}

// The owner labels failures. The ids are listed in document order, separated by single spaces, as
// JqIds returns them.
struct DefaultLayout {
    const char* owner;
    const char* spec;
    const char* ids;
};

TEST(WorkspaceLayoutSpec, TheViewsDefaultsParseWithTheirWindowIds) {
    const DefaultLayout cases[] = {
        {"scenes",
         "180:[scenes,scene_properties],220:[objects,way,actions,curves],<center,280:[object_settings,object_effects,"
         "object_actions,object_animations,object_conditions,object_values,sp,actions_editor,sp,action_area,"
         "waypoints_tool,editor_preview]},400:[conditions,values,components]}",
         "scenes scene_properties objects way actions curves object_settings object_effects object_actions "
         "object_animations object_conditions object_values sp actions_editor sp action_area waypoints_tool "
         "editor_preview conditions values components"},
        {"items", "180:items,?properties,action,conditions,values}}", "items properties action conditions values"},
        {"interfaces",
         "180:interfaces,300:[buttons,conditions,values,comps],<center,[button_properties,active_sprite,"
         "inactive_sprite,command_properties,button_actions,button_animations,command_group,bcomps,preview]}}",
         "interfaces buttons conditions values comps button_properties active_sprite inactive_sprite "
         "command_properties button_actions button_animations command_group bcomps preview"},
    };
    for (const DefaultLayout& c : cases) {
        const std::string json = WorkspaceLayoutSpecToJson(c.spec, false);
        // jq reads the document independently of the editor's code, so the converter is checked
        // before LayoutWindowIds is compared with the same list.
        EXPECT_EQ(JqIds(json), c.ids) << c.owner;
        std::vector<std::string> ids;
        for (const std::string& id : LayoutWindowIds(json))
            ids.push_back(id);
        std::string joined;
        for (const std::string& id : ids)
            joined += (joined.empty() ? "" : " ") + id;
        std::string expected = c.ids;
        // LayoutWindowIds leaves out the "sp" entries that the document does contain. Erasing
        // three characters of " sp " keeps one space, so "object_values sp actions_editor" becomes
        // "object_values actions_editor".
        for (size_t at; (at = expected.find(" sp ")) != std::string::npos;)
            expected.erase(at, 3);
        EXPECT_EQ(joined, expected) << c.owner;
    }
}

// The graphics member is declared before the view, so it is constructed first and destroyed last.
class WorkspaceLayoutLoadTest : public ::testing::Test {
protected:
    WorkspaceLayoutLoadTest() {
        InstallBlockFonts();
        // Layouts refer to windows by id, so each manager in these tests registers the same three
        // before it loads one.
        for (const char* id : {"list", "page", "tabs"})
            view.RegisterWindow(id, id, new Label(id));
    }
    // A fixed list of 180 beside a column with the centre and a tab group for the other two
    // windows. The same string is passed as the default when the layout is connected.
    std::string Default() const { return WorkspaceLayoutSpecToJson("180:list,<center,[page,tabs]}}", false); }

    RecordingGraphics graphics;
    DockManager view;
};

TEST_F(WorkspaceLayoutLoadTest, ADraggedEdgeIsSavedAndRestoredByTheNextView) {
    std::vector<std::string> saved;
    WorkspaceHooks hooks;
    // Collects each saved text, so the test can check both how often saving happens and what is
    // written.
    hooks.saveLayout = [&](const std::string& text) { saved.push_back(text); };
    ConnectWorkspaceLayout(view, hooks, "180:list,<center,[page,tabs]}}", false);
    ASSERT_NE(view.GetWindowContainer("list"), nullptr);
    EXPECT_EQ(view.GetWindowContainer("list")->prefSize, 180);
    // Setting the size and then running the listeners stands in for a drag, and must produce
    // exactly one save.
    view.GetWindowContainer("list")->prefSize = 240;
    view.RunLayoutListeners();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].find(R"("prefSize":240)"), std::string::npos) << saved[0];

    DockManager rebuilt;
    for (const char* id : {"list", "page", "tabs"})
        rebuilt.RegisterWindow(id, id, new Label(id));
    // The stored text must win over the default string that is passed with it: the restored width
    // is 240, where the default would give 180.
    hooks.storedLayout = saved[0];
    ConnectWorkspaceLayout(rebuilt, hooks, "180:list,<center,[page,tabs]}}", false);
    ASSERT_NE(rebuilt.GetWindowContainer("list"), nullptr);
    EXPECT_EQ(rebuilt.GetWindowContainer("list")->prefSize, 240);
    // Saving the restored view must reproduce the stored text exactly, so nothing is lost or
    // reordered on the way through.
    EXPECT_EQ(rebuilt.SaveLayout(), saved[0]);
}

TEST_F(WorkspaceLayoutLoadTest, ABrokenSavedLayoutGivesTheDefault) {
    // The texts fail at different depths: not JSON at all, very deep nesting, a missing or wrongly
    // typed hierarchy, children that are no list, a name that is no string, an unregistered
    // window, and tabs without a single string.
    const std::string broken[] = {
        "not json",
        R"({"hierarchy":[{"hierarchy":true,"subContainer":)" + MillionOpenBrackets(),
        R"({"layout":[]})",
        R"({"hierarchy":{}})",
        R"({"hierarchy":[{"hierarchy":true,"subContainer":{"name":"list"}}]})",
        R"({"hierarchy":[{"hierarchy":true,"subContainer":[{"hierarchy":false,"name":7}]}]})",
        R"({"hierarchy":[{"hierarchy":true,"subContainer":[{"hierarchy":false,"name":"gone"}]}]})",
        R"({"hierarchy":[{"hierarchy":true,"subContainer":[{"hierarchy":false,"tabs":[1,true,null]}]}]})",
        R"({"hierarchy":[{"hierarchy":true,"subContainer":[{"hierarchy":false,"staticSizing":"yes","name":"list"}]}]})",
    };
    for (const std::string& text : broken) {
        // One view takes all the texts in turn, so each load must also replace whatever layout the
        // previous one left.
        LoadWorkspaceLayout(view, text, Default());
        // The last entry docks "list" despite its odd member: it is kept.
        EXPECT_NE(view.GetWindowContainer("list"), nullptr) << text.substr(0, 80);
        // Two entries contain "list" in quotes, the fifth and the last. They are checked only for
        // the docked window; the others must match the default in full.
        if (text.find("\"list\"") == std::string::npos) {
            // The expected text comes from a fresh manager that loads the default and saves it, so
            // both sides have been through SaveLayout and can be compared as strings.
            EXPECT_EQ(view.SaveLayout(), [&] {
                DockManager fresh;
                for (const char* id : {"list", "page", "tabs"})
                    fresh.RegisterWindow(id, id, new Label(id));
                fresh.LoadLayout(Default());
                return fresh.SaveLayout();
            }()) << text.substr(0, 80);
        }
    }
}

TEST(WorkspaceLayoutFuzz, SeedsRunClean) {
    // There are no expectations here: the test passes if each call returns. The seeds cover a
    // well-formed string, surplus closers, nested arrays, 2000 openers and two zero bytes, which
    // need the explicit length because a C string would end at the first.
    for (const std::string& input :
         {std::string("180:[a,b],<center,[c]}}"), std::string("}}}]]"), std::string("{\"hierarchy\":[[[[[]]]]]}"),
          std::string(2000, '['), std::string("\0\0", 2)})
        FuzzWorkspaceLayout(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

} // namespace
