// The particle editor's link to its container: setSystem, the view numbers, the single undoable
// store of each edit that does not reload the view, the reload after an outside change, the
// sub-systems, texts that must not run code in the editor's Lua state, and the preview tool's
// pick mode.
#include "editor/particles/ParticleEditorState.h"

#include "editor/particles/TCallbackTool.h"
#include "lua/ScriptRunners.h"
#include "platform/Event.h"
#include "tests/editor/particles/ParticleEditorFixture.h"
#include "tests/platform/LogRecorder.h"

TEST_F(ParticleEditorTest, SetSystemTakesOnlyAParticleHandle) {
    TParticles* first = Evaluate(kParticleContainerTemplate);
    ASSERT_TRUE(first);
    LogRecorder log;
    for (const char* call : {"setSystem(5)", "setSystem()", "setSystem({})"}) {
        EXPECT_FALSE(RunLuaString(call)) << call;
        EXPECT_EQ(CurrentParticleSystem(), first) << call;
    }
    EXPECT_EQ(log.Matching("bad argument #1 to 'setSystem'").size(), 3u);
    // A failing text keeps the global and its system alive.
    EXPECT_FALSE(EvaluateMainParticleSystem(900, "{emitter="));
    EXPECT_EQ(CurrentParticleSystem(), first);
    EXPECT_EQ(Eval("type(particle900)"), "userdata");
    EXPECT_FALSE(log.Matching("Failed to run string in Lua: ").empty());
}

TEST_F(ParticleEditorTest, SettingsTextsRunNoCode) {
    LogRecorder log;
    Run("probe = 1");
    for (const char* text : {"{maximum = (function() probe = 2; return 5 end)()}", "{maximum = os.exit(3)}",
                             "{} ; probe = 3", "{maximum = probe}"}) {
        Evaluate(text);
        EXPECT_EQ(Eval("probe"), "1") << text;
    }
    // A table with the last text's values: the global is out of reach.
    TParticles* system = Evaluate("{maximum = probe or 42}");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->maximum, 42);
}

TEST_F(ParticleEditorTest, ViewsGetConsecutiveNumbersAndSystemsOfTheirOwn) {
    ParticleEditorState first, second;
    EXPECT_EQ(second.GetViewNumber(), first.GetViewNumber() + 1);
    ASSERT_TRUE(first.system && second.system);
    EXPECT_NE(first.system, second.system);
    EXPECT_EQ(Eval("type(particle" + std::to_string(first.GetViewNumber()) + ")"), "userdata");
    // Before any container is shown, an edit stores nothing.
    const int32_t history = Queue().Count();
    first.WriteSettings();
    EXPECT_EQ(Queue().Count(), history);
}

TEST_F(ParticleEditorTest, AnEditIsOneUndoableStoreAndOnlyOutsideChangesReload) {
    ParticleEditorState view;
    int reloads = 0;
    view.containerChanged = [&] { ++reloads; };
    view.Load(fire);
    // An empty container gets the template first.
    EXPECT_EQ(Stored(), kParticleContainerTemplate);
    FlushLinkNotifications();
    EXPECT_EQ(reloads, 0);
    ASSERT_TRUE(view.system);
    const int32_t history = Queue().Count();
    view.system->emitter->centerX = 123;
    view.WriteSettings();
    EXPECT_EQ(Queue().Count(), history + 1);
    EXPECT_NE(Stored().find("center={123.000000,540.000000}"), std::string::npos) << Stored();
    view.WriteSettings();
    EXPECT_EQ(Queue().Count(), history + 1) << "the same settings again are no undo step";
    FlushLinkNotifications();
    EXPECT_EQ(reloads, 0);
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(Stored(), kParticleContainerTemplate);
}

TEST_F(ParticleEditorTest, ANewSystemStartsWhereTheViewAsks) {
    ParticleEditorState view;
    EXPECT_EQ(ParticleContainerTemplateAt(940, 540), kParticleContainerTemplate);
    view.Load(fire, std::make_pair(320, 180));
    EXPECT_EQ(Stored(), ParticleContainerTemplateAt(320, 180));
    ASSERT_TRUE(view.system);
    EXPECT_EQ(view.system->emitter->centerX, 320);
    EXPECT_EQ(view.system->emitter->centerY, 180);
    // Settings the container already holds stay as they are.
    view.Load(fire, std::make_pair(10, 10));
    EXPECT_EQ(Stored(), ParticleContainerTemplateAt(320, 180));
}

TEST_F(ParticleEditorTest, LinkedContainersRunAsSubSystems) {
    TQelObjRef sparks = game.CreateObject(TableId::ParticleContainers, game.GetGameObject(),
                                          XmlId::GameParticleContainerLinks, false);
    sparks.SetString(XmlId::ParticleContainerSettings, wxString(u"{maximum = 12}"), 0);
    TQelObjRef broken = game.CreateObject(TableId::ParticleContainers, game.GetGameObject(),
                                          XmlId::GameParticleContainerLinks, false);
    broken.SetString(XmlId::ParticleContainerSettings, wxString(u"{maximum = "), 0);
    fire.SetLinks(XmlId::ParticleContainerSubParticles, {broken, sparks}, false);
    ParticleEditorState view;
    LogRecorder log;
    view.Load(fire);
    ASSERT_TRUE(view.system);
    ASSERT_EQ(view.system->children.size(), 1u);
    EXPECT_EQ(view.system->children[0]->maximum, 12);
    // The rebuild keeps them.
    view.Rebuild();
    ASSERT_EQ(view.system->children.size(), 1u);
}

TEST_F(ParticleEditorTest, PickModeMovesTheCentreToTheDraggedCanvasPoint) {
    TParticles* system = Evaluate(kParticleContainerTemplate);
    ASSERT_TRUE(system);
    TCallbackTool tool(nullptr);
    int writes = 0, refreshes = 0;
    std::function<void(int32_t)> writeBack = [&](int32_t) { ++writes; };
    std::function<void()> refresh = [&] { ++refreshes; };
    tool.writeBack = &writeBack;
    tool.refresh = &refresh;
    tool.system = &system;
    // The tool box hands its tools whole canvas coordinates (100.7, 50.2 arrives as 100, 50).
    Event move(kEventMouseMove);
    move.x = 100;
    move.y = 50;
    move.left = true;
    EXPECT_TRUE(tool.HandleEvent(&move));
    EXPECT_EQ(system->emitter->centerX, 940);
    EXPECT_EQ(writes, 0);
    tool.pickMode = true;
    EXPECT_TRUE(tool.HandleEvent(&move));
    EXPECT_EQ(system->emitter->centerX, 100);
    EXPECT_EQ(system->emitter->centerY, 50);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(refreshes, 1);
    // A move without the button only hovers.
    move.left = false;
    move.x = 300;
    tool.HandleEvent(&move);
    EXPECT_EQ(system->emitter->centerX, 100);
    EXPECT_EQ(writes, 1);
}
