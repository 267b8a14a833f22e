// The player's natives of the Orvex library, called from units compiled against a small game
// with a game control installed, on machine code and interpreted: field tweens, entities,
// animations, draw scopes, action-part hooks, callback tweens, the cursor, the editor's message,
// dialogs and the fonts.
#include <SDL2/SDL.h>

#include "data/game/AnimationMedia.h"
#include "data/game/TCurve.h"
#include "graphics/TGraphicsSubSystem.h"
#include "player/script/OrvexActionPartHooks.h"
#include "player/script/OrvexDrawScopes.h"
#include "player/script/OrvexPluginParts.h"
#include "player/script/PlayerAnimations.h"
#include "player/script/ScriptAnimationRuns.h"
#include "player/script/ScriptRenderer.h"
#include "player/script/TLuaActionScriptHost.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/entities/ComponentHooks.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/scenes/THScene.h"
#include "runtime/texts/TextHandlers.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/QelObj.h"
#include "tests/player/script/OrvexPlayerFixture.h"

namespace {

using OrvexPlayerNatives = OrvexPlayerFixture;

// Frame pictures that have loaded as 4 x 3 pixels.
class OrvexPlayerNativesLoadedPicture final : public AnimationPicture {
public:
    // Copies the sprite and sets the size on the copy, so the size tests below can count on 4 by 3
    // without a picture file.
    explicit OrvexPlayerNativesLoadedPicture(const TSprite& from) : sprite(from) { sprite.SetSize(4, 3); }
    const TSprite& GetSprite() const override { return sprite; }
    bool EnsureLoaded() override { return true; }
    void ReleaseTexture() override {}
    void QueueForLoading(int32_t) override {}
    TSprite sprite;
};
// Media whose pictures need no files. Models and skeletons are answered with null, so it suits
// animations made of sprites only.
class LoadedMedia final : public AnimationMedia {
public:
    std::unique_ptr<AnimationPicture> CreatePicture(const TSprite& sprite, bool) override {
        return std::make_unique<OrvexPlayerNativesLoadedPicture>(sprite);
    }
    ModelAnimation* CreateModelAnimation(const wxString&, const TQelObjRef&, const TStringList&, int32_t) override {
        return nullptr;
    }
    void ReleaseModelAnimation(ModelAnimation*) override {}
    AnimationSkeleton* LoadSkeleton(const wxString&) override { return nullptr; }
    AnimationSkeleton* LoadSkeletonFromFiles(const TObjectId&, const TStringList&) override { return nullptr; }
    void ReleaseSkeleton(AnimationSkeleton*) override {}
};

// A choice list of three options that records its confirmations.
class ChoiceList final : public TDialogDisplay {
public:
    void Build(const TQelObjRef&) override {}
    void Clear() override {}
    void Draw() override {}
    void Update(int32_t) override {}
    void UpdateHover(const wxPoint&) override {}
    // Notes which option was selected at that moment, so a confirmation that runs before the
    // selection would show the old index.
    void Select() override { selections.push_back(selected); }
    void WheelScroll(int32_t) override {}
    void SetSelectedPart(int32_t index) override { selected = index; }
    int32_t GetSelectedPart() const override { return selected; }
    void SetScrollPosition(int32_t line) override { scroll = line; }
    int32_t GetScrollPosition() const override { return scroll; }
    int32_t GetOptionCount() const override { return 3; }
    int32_t selected = 0, scroll = 0;
    std::vector<int32_t> selections;
};

TEST_P(OrvexPlayerNatives, ToTweensPointIntAndFloatFields) {
    // Fixes the start values, from which the halfway values below follow.
    score.SetInt(XmlId::ValueInt, 0, 0);
    crate.SetFloat(XmlId::ObjectScale, 2.0f, 0);
    ASSERT_EQ(Run("Object c = Objects.Index(\"Crate\"); c.To(QelField.ObjectPosition, point(200, 10), 0.25, "
                  "Ease.LinearInOut); c.To(QelField.ObjectScale, 4.0, 0.25, Ease.LinearIn);"
                  "Value v = Values.Index(\"Score\"); v.To(QelField.ValueInt, 10, 0.25, Ease.LinearIn); return 1;"),
              1);
    const std::vector<TObjectTween>& tweens = control->GetTweens().ObjectTweens();
    ASSERT_EQ(tweens.size(), 3u);
    // The script gives seconds and the tween keeps milliseconds: 0.25 becomes 250.
    EXPECT_DOUBLE_EQ(tweens[0].a.duration, 250.0);
    // Half the duration, where both easings are halfway: (100, 50) to (200, 10) gives (150, 30),
    // the scale goes from 2 to 3 and the score from 0 to 5.
    Frame(125);
    EXPECT_EQ(crate.GetPoint(XmlId::ObjectPosition), wxPoint(150, 30));
    EXPECT_FLOAT_EQ(crate.GetFloat(XmlId::ObjectScale), 3.0f);
    EXPECT_EQ(score.GetInt(XmlId::ValueInt), 5);
    // Reaches the 250 ms exactly. The fields then hold their targets, and the finished tweens are
    // off the list.
    Frame(125);
    EXPECT_EQ(crate.GetPoint(XmlId::ObjectPosition), wxPoint(200, 10));
    EXPECT_FLOAT_EQ(crate.GetFloat(XmlId::ObjectScale), 4.0f);
    EXPECT_EQ(score.GetInt(XmlId::ValueInt), 10);
    EXPECT_TRUE(control->GetTweens().ObjectTweens().empty());
}

// An easing number outside the table (-1 for a name it lacks) is linear, and a second tween of
// the field replaces the first.
TEST_P(OrvexPlayerNatives, ToOutsideTheEasingsIsLinearAndReplacesTheRunningTween) {
    score.SetInt(XmlId::ValueInt, 0, 0);
    // The two tweens differ in target and easing, so the value later tells which is running:
    // QuadIn to 1000 would be at 62 after a quarter of the time, the linear one to 100 is at 25.
    ASSERT_EQ(Run("Value v = Values.Index(\"Score\"); v.To(QelField.ValueInt, 1000, 1.0, Ease.QuadIn);"
                  "v.To(QelField.ValueInt, 100, 1.0, Ease.Index(\"no such easing\")); return 1;"),
              1);
    ASSERT_EQ(control->GetTweens().ObjectTweens().size(), 1u);
    // The -1 is not kept; 17 is stored in its place, and the value after 250 of 1000 ms shows that
    // it moves linearly.
    EXPECT_EQ(control->GetTweens().ObjectTweens()[0].easeA, 17);
    Frame(250);
    EXPECT_EQ(score.GetInt(XmlId::ValueInt), 25);
}

// Each frame passes the eased value; the tween releases its callback at its end, or when the
// game control drops its tweens; a failing callback does not end the tween.
TEST_P(OrvexPlayerNatives, TweenHandsEasedValuesToItsCallbackAndReleasesIt) {
    const int64_t live = LiveScriptObjects();
    // The callback records its value first and then fails: a has one element, and T.calls is 1 or
    // 2 by the time it is the index. The second tween has no callback at all.
    ASSERT_TRUE(Compile("static float last; static int calls;"
                        "static int Start() { Qel.Tween(0.25, 10.0, 20.0, Ease.Index(\"none\"), (float v) {"
                        "  T.last = v; T.calls = T.calls + 1; int[] a = new int[](1); a[T.calls] = 1; });"
                        "  Qel.Tween(1.0, 0.0, 1.0, Ease.LinearIn, null); return 0; }"
                        "static int Long() { Qel.Tween(10.0, 0.0, 1.0, Ease.QuadIn, (float v) { }); return 0; }"
                        "static int Last() { return (int)(T.last * 10.0); } static int Calls() { return calls; }"));
    Call("Start");
    // One, not two: a tween given null is not kept.
    EXPECT_EQ(control->GetTweens().CallbackTweenCount(), 1u);
    CapturedLog log;
    Frame(125);
    // Halfway from 10 to 20 is 15, and the script returns tenths.
    EXPECT_EQ(Call("Last"), 150);
    Frame(125);
    EXPECT_EQ(Call("Last"), 200);
    // The failure in the first frame has not stopped the second call.
    EXPECT_EQ(Call("Calls"), 2);
    EXPECT_EQ(control->GetTweens().CallbackTweenCount(), 0u);
    EXPECT_EQ(LiveScriptObjects(), live);
    Call("Long");
    // 125 ms of 10 seconds leave the tween running, so the release checked below can come from
    // Clear alone.
    Frame(125);
    EXPECT_EQ(control->GetTweens().CallbackTweenCount(), 1u);
    control->GetTweens().Clear();
    EXPECT_EQ(LiveScriptObjects(), live);
}

TEST_P(OrvexPlayerNatives, EntitiesOfObjectsWithoutARuntimeObjectAreMinusOne) {
    EXPECT_EQ(Run("Object c = Objects.Index(\"Crate\"); return c.GetEntity() == -1 && c.EntityId == -1 ? 1 : 0;"),
              1);
}

TEST_P(OrvexPlayerNatives, DrawScopesAreKeptOnceCalledInOrderAndRemoveThemselves) {
    const int64_t live = LiveScriptObjects();
    // Each scope adds its own digit to order, so the number spells out the sequence. The second
    // scope removes itself while the list is being run.
    ASSERT_TRUE(Compile(
        "static int calls; static int order;"
        "static int Add() {"
        "  Func<void> once = () { T.calls = T.calls + 1; T.order = T.order * 10 + 1; };"
        "  Func<void> self = () { T.order = T.order * 10 + 2; Graphics.RemoveDrawFunc(); };"
        "  Graphics.AddDrawFunc(once, 0); Graphics.AddDrawFunc(once, 0); Graphics.AddDrawFunc(self, 0);"
        "  Graphics.AddDrawFunc(once, 1); Graphics.AddDrawFunc(once, -1); Graphics.AddDrawFunc(once, 2);"
        "  return 0; }"
        "static int Calls() { return calls; } static int Order() { return order; }"
        "static int RemoveAll() { Func<void> none = () { }; Graphics.RemoveDrawFunc(none); return 0; }"));
    Call("Add");
    // Of the six adds, the repeated one at 0 is dropped and the one at 2 has no list, which leaves
    // one, two and one.
    EXPECT_EQ(OrvexDrawScopeCount(-1), 1u);
    EXPECT_EQ(OrvexDrawScopeCount(0), 2u);
    EXPECT_EQ(OrvexDrawScopeCount(1), 1u);
    RunOrvexDrawScopes(0);
    // The digit 1 stands before 2: scopes run in the order they were added.
    EXPECT_EQ(Call("Order"), 12);
    EXPECT_EQ(OrvexDrawScopeCount(0), 1u); // the second scope removed itself
    RunOrvexDrawScopes(0);
    RunOrvexDrawScopes(2);
    // One call for each run of 0. The run of 2 finds nothing, and the scopes at 1 and -1 were not
    // asked to run.
    EXPECT_EQ(Call("Calls"), 2);
    ReleaseOrvexPlayerNatives();
    EXPECT_EQ(OrvexDrawScopeCount(0) + OrvexDrawScopeCount(1) + OrvexDrawScopeCount(-1), 0u);
    // The release let go of the functions along with the lists; those at 1 and -1 had held the
    // same object as the one at 0.
    EXPECT_EQ(LiveScriptObjects(), live);
}

TEST_P(OrvexPlayerNatives, RemoveDrawFuncTakesTheScopeFromAllThreeLists) {
    // Keeps the function in a static field, so that Remove can hand in the very object that Add
    // has put in the three lists.
    ASSERT_TRUE(Compile("static Func<void> scope;"
                        "static int Add() { scope = () { }; Graphics.AddDrawFunc(scope, -1);"
                        "  Graphics.AddDrawFunc(scope, 0); Graphics.AddDrawFunc(scope, 1); return 0; }"
                        "static int Remove() { Graphics.RemoveDrawFunc(scope); scope = null; return 0; }"));
    Call("Add");
    EXPECT_EQ(OrvexDrawScopeCount(-1) + OrvexDrawScopeCount(0) + OrvexDrawScopeCount(1), 3u);
    Call("Remove");
    EXPECT_EQ(OrvexDrawScopeCount(-1) + OrvexDrawScopeCount(0) + OrvexDrawScopeCount(1), 0u);
}

// A failing scope ends only its own call.
TEST_P(OrvexPlayerNatives, AFailingDrawScopeEndsOnlyItsCall) {
    // The failing function is added first, so the other one is reached only if the run goes on
    // after the failure.
    ASSERT_TRUE(Compile("static int after;"
                        "static int Add() { Func<void> bad = () { int[] a = new int[](1); a[5] = 1; };"
                        "  Func<void> good = () { T.after = T.after + 1; };"
                        "  Graphics.AddDrawFunc(bad, 1); Graphics.AddDrawFunc(good, 1); return 0; }"
                        "static int After() { return after; }"));
    Call("Add");
    CapturedLog log;
    RunOrvexDrawScopes(1);
    RunOrvexDrawScopes(1);
    // Two runs, two calls: the failure stopped neither run.
    EXPECT_EQ(Call("After"), 2);
    EXPECT_NE(log.Text().find("fail"), std::string::npos) << log.Text();
}

TEST_P(OrvexPlayerNatives, ActionPartHooksReplaceRemoveAndAnswer) {
    const TQelObjRef action = game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
    const TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
    // Taken after the objects are made and before a script touches them, as the wrapper of the
    // part is created on first use and stays.
    const int64_t live = LiveScriptObjects();
    ASSERT_TRUE(Compile(
        "static int seen;"
        "static int First() { System.RegisterActionPartHook(ActionCommand.Else, (ActionPart p) { T.seen = 1;"
        "  return false; }); return 0; }"
        "static int Second() { System.RegisterActionPartHook(ActionCommand.Else, (ActionPart p) {"
        "  T.seen = p.Id + 100; return true; }); return 0; }"
        "static int Remove() { System.RegisterActionPartHook(ActionCommand.Else, null); return 0; }"
        "static int Seen() { return seen; }"));
    TLuaActionScriptHost host;
    // No value means that no hook is there, which the caller must be able to tell from a hook that
    // answered false.
    EXPECT_FALSE(host.CallOrvexHook(5, part).has_value());
    Call("First");
    // Command 5 is where the hook for ActionCommand.Else is found, and its false comes back as a
    // value.
    EXPECT_EQ(host.CallOrvexHook(5, part), std::optional<bool>(false));
    EXPECT_EQ(Call("Seen"), 1);
    Call("Second");
    // Second took the place of First; one command holds one hook.
    EXPECT_EQ(OrvexActionPartHookCount(), 1u);
    EXPECT_EQ(host.CallOrvexHook(5, part), std::optional<bool>(true));
    // The id shows that the hook was handed this very part.
    EXPECT_EQ(Call("Seen"), part.GetId().id + 100);
    EXPECT_FALSE(host.CallOrvexHook(6, part).has_value());
    Call("Remove");
    EXPECT_EQ(OrvexActionPartHookCount(), 0u);
    EXPECT_FALSE(host.CallOrvexHook(5, part).has_value());
    // The part's wrapper stays cached in its object; nothing else is left.
    EXPECT_EQ(LiveScriptObjects(), live + 1);
}

// Plug-in parts are registered under their custom part's name; the answer is the wait flag.
TEST_P(OrvexPlayerNatives, PluginActionPartsAreFoundByTheActionInterpreter) {
    // A custom part's number is 1000 plus its place in this list: Shake is 1000 and Count is 1001.
    game.GetGameObject().SetStringList(XmlId::GameCustomActionParts, TStringList{u"Shake", u"Count"}, 0);
    const TQelObjRef action = game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
    const TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
    const TQelObjRef run = Named(TableId::ActiveActions, "Running");
    const int64_t live = LiveScriptObjects();
    ASSERT_TRUE(Compile(
        "static int seen;"
        "static int Count() { Player.RegisterActionPart(\"Count\", (ActiveAction a, ActionPart p) {"
        "  T.seen = p.Id * 10 + (a.Name == \"Running\" ? 1 : 0); return true; }); return 0; }"
        "static int Again() { Player.RegisterActionPart(\"Count\", (ActiveAction a, ActionPart p) {"
        "  T.seen = -1; return false; }); return 0; }"
        "static int Failing() { Player.RegisterActionPart(\"Shake\", (ActiveAction a, ActionPart p) {"
        "  int[] n = new int[](1); return n[5] > 0; }); return 0; }"
        "static int Wrong() { Player.RegisterActionPart(\"Jump\", (ActiveAction a, ActionPart p) { return true; });"
        "  Player.RegisterActionPart(\"Shake\", null); return 0; }"
        "static int Seen() { return seen; }"));
    TLuaActionScriptHost host;
    EXPECT_FALSE(host.CallOrvexPlugin(1001, run, part).registered);
    Call("Count");
    TPluginPartOutcome outcome = host.CallOrvexPlugin(1001, run, part);
    // The answer true arrives as the wait flag, apart from the flags for being found and for
    // running to its end.
    EXPECT_TRUE(outcome.registered && outcome.succeeded && outcome.wait);
    // The last digit is 1 because the function saw the run by its name; the rest is the id of the
    // part.
    EXPECT_EQ(Call("Seen"), part.GetId().id * 10 + 1);
    EXPECT_FALSE(host.CallOrvexPlugin(1000, run, part).registered);
    Call("Again");
    EXPECT_EQ(OrvexPluginPartCount(), 1u);
    outcome = host.CallOrvexPlugin(1001, run, part);
    EXPECT_TRUE(outcome.registered && outcome.succeeded && !outcome.wait);
    EXPECT_EQ(Call("Seen"), -1);
    Call("Failing");
    outcome = host.CallOrvexPlugin(1000, run, part);
    // Reading n[5] of one element fails the function: it was found but did not succeed, and its
    // wait flag is not looked at.
    EXPECT_TRUE(outcome.registered && !outcome.succeeded);
    {
        // The inner scope ends the capture before the rest of the test.
        CapturedLog log;
        Call("Wrong");
        EXPECT_NE(log.Text().find("Player.RegisterActionPart: no custom action part is named Jump"), std::string::npos)
            << log.Text();
        EXPECT_NE(log.Text().find("Player.RegisterActionPart: no function given for Shake"), std::string::npos);
    }
    // Both refused calls changed nothing: Jump was not added, and null for Shake did not take away
    // the function registered before.
    EXPECT_EQ(OrvexPluginPartCount(), 2u);
    ReleaseOrvexPlayerNatives();
    EXPECT_EQ(OrvexPluginPartCount(), 0u);
    EXPECT_FALSE(host.CallOrvexPlugin(1001, run, part).registered);
    // The wrappers of the part and the run stay cached in their objects; nothing else is left.
    EXPECT_EQ(LiveScriptObjects(), live + 2);
}

// An answer of true keeps the run on the part: it is executed again the next frame.
TEST_P(OrvexPlayerNatives, APluginActionPartWaitsWhileItAnswersTrue) {
    game.GetGameObject().SetStringList(XmlId::GameCustomActionParts, TStringList{u"Knock"}, 0);
    const TQelObjRef action = game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
    const TQelObjRef part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
    // 1000 is the first custom part, here Knock.
    part.SetInt(XmlId::ActionPartCommand, 1000, 0);
    ASSERT_TRUE(Compile("static int calls;"
                        "static int Register() { Player.RegisterActionPart(\"Knock\", (ActiveAction a, ActionPart p) {"
                        "  T.calls = T.calls + 1; return T.calls < 3; }); return 0; }"
                        "static int Calls() { return calls; }"));
    Call("Register");
    TLuaActionScriptHost host;
    // The interpreter reaches the script functions through the installed host. It is a local
    // object, so it has to be taken out again before the test ends.
    TActionScriptHost::Install(&host);
    ASSERT_NE(StartAction(action), nullptr);
    std::vector<int64_t> calls;
    for (int frame = 0; frame < 5; ++frame) {
        UpdateActions(10, false);
        calls.push_back(Call("Calls"));
    }
    // The third call returns 3 < 3, false, so the run moves past the part and the last two frames
    // call nothing.
    EXPECT_EQ(calls, (std::vector<int64_t>{1, 2, 3, 3, 3}));
    RemoveFinishedActions();
    EXPECT_EQ(FindRunningAction(action), nullptr);
    StopAllActions();
    TActionScriptHost::Install(nullptr);
}

TEST_P(OrvexPlayerNatives, CursorPosReadsTheGameControlsCursor) {
    control->SetCursorPosition(wxPoint(12, 34));
    EXPECT_EQ(Run("point p = System.CursorPos; return p.x * 1000 + p.y;"), 12034);
}

// Writing the cursor moves the pointer over the game picture, not the window; a game without a
// window resolution has no scale and is skipped with a log line.
TEST_P(OrvexPlayerNatives, CursorPosWritesThroughTheGamePicture) {
    // Chosen before the video system starts, since the driver is picked then; the test runs
    // without a display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("cursor", 0, 0, 480, 360, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SetApplicationWindow(window);
    // Off the window's corner and half the size of the 800 by 600 resolution, so that both the
    // offset and the scale matter.
    const TRect picture{40, 30, 400, 300};
    // Passes the address of a local, which is why it is reset to null below.
    SetScriptDisplayRectangle(&picture);
    struct Case {
        wxPoint resolution;
        const char* target;
        bool moves;
        wxPoint window;
    };
    // The point (400, 300) lands at 40 + 400 / 2 = 240 and 30 + 300 / 2 = 180. The last two rows
    // have a width of 0 and a height of -1, with which no scale can be worked out.
    const Case cases[] = {
        {{800, 600}, "point(0, 0)", true, {40, 30}},
        {{800, 600}, "point(400, 300)", true, {240, 180}},
        {{0, 600}, "point(10, 10)", false, {}},
        {{800, -1}, "point(10, 10)", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        game.GetGameObject().SetPoint(XmlId::GameWindowResolution, c.resolution, 0);
        // Throws away motion left by the window or by the case before, which could otherwise pass
        // for this one's.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        CapturedLog log;
        EXPECT_EQ(Run(std::string("System.CursorPos = ") + c.target + "; return 1;"), 1);
        bool moved = false;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_MOUSEMOTION && event.motion.x == c.window.x && event.motion.y == c.window.y)
                moved = true;
        EXPECT_EQ(moved, c.moves);
        // The log line has to appear exactly when the pointer does not move.
        EXPECT_EQ(log.Text().find("System.CursorPos: the game's window resolution") != std::string::npos, !c.moves)
            << log.Text();
    }
    // The pointers to the rectangle and the window are cleared first, so nothing refers to them
    // once they are gone.
    SetScriptDisplayRectangle(nullptr);
    SetApplicationWindow(nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

TEST_P(OrvexPlayerNatives, DisplayResolutionIsThePartOfTheWindowShowingTheGame) {
    const std::string read = "rect r = %s.DisplayResolution; return r.x * 1000000 + r.y * 10000 + r.w * 100 + r.h;";
    const TRect picture{4, 3, 40, 30};
    for (const char* cls : {"System", "Qel"}) {
        SCOPED_TRACE(cls);
        char body[128];
        std::snprintf(body, sizeof body, read.c_str(), cls);
        EXPECT_EQ(Run(body), 0) << "no window";
        SetScriptDisplayRectangle(&picture);
        // 4, 3, 40 and 30 packed as 4000000 + 30000 + 4000 + 30.
        EXPECT_EQ(Run(body), 4034030);
        SetScriptDisplayRectangle(nullptr);
    }
}

TEST_P(OrvexPlayerNatives, ExecuteObjectRunsTheCurrentInteraction) {
    EXPECT_EQ(Run("Qel.ExecuteObject(); return 1;"), 1); // nothing installed: nothing happens
    int executed = 0;
    // Captures a local by reference, so it must be removed before the test ends.
    SetCurrentInteractionExecutor([&] { ++executed; });
    EXPECT_EQ(Run("Qel.ExecuteObject(); Qel.ExecuteObject(); return 1;"), 1);
    SetCurrentInteractionExecutor(nullptr);
    EXPECT_EQ(executed, 2);
}

TEST_P(OrvexPlayerNatives, EditorMessageIsLoggedAndItsOtherMembersDoNothing) {
    CapturedLog log;
    EXPECT_EQ(Run("Editor.Message(\"Title\", \"the text\"); Editor.Translation(1, \"a\", \"b\");"
                  "Editor.RegisterActionPart(\"part\", null); return 1;"),
              1);
    EXPECT_NE(log.Text().find("Title: the text"), std::string::npos) << log.Text();
}

// Without a current font or a running dialog the members answer their empty values.
TEST_P(OrvexPlayerNatives, FontsAndDialogsWithoutThemGiveEmptyValues) {
    EXPECT_EQ(Run("Font f = Font.Current; return f == null ? 1 : 0;"), 1);
    Named(TableId::Fonts, "Plain");
    // The font is a bare project object with nothing loaded for it. The calls still go through,
    // and the dimension and line height are 0.
    EXPECT_EQ(Run("Font f = Fonts.Index(\"Plain\"); point d = f.Dimension(\"text\"); f.Draw(\"text\", point(1, 2), 1.0);"
                  "return d.x + d.y + f.LineHeight;"),
              0);
    // The write of 3 is dropped. CurrentOption then reads -1 and the other two 0, so the sum is
    // -10.
    EXPECT_EQ(Run("Dialog d = Dialogs.Index(\"Talk\"); d.SelectOption(); d.CurrentOption = 3;"
                  "return d.CurrentOption * 10 + d.ScrollPosition + d.OptionCount;"),
              -10);
}

TEST_P(OrvexPlayerNatives, DialogMembersReachTheChoiceList) {
    ChoiceList choices;
    control->SetDialogDisplay(&choices);
    EXPECT_EQ(Run("Dialog d = Dialogs.Index(\"Talk\"); d.CurrentOption = 2; d.ScrollPosition = 1; d.SelectOption();"
                  "return d.OptionCount * 100 + d.CurrentOption * 10 + d.ScrollPosition;"),
              321);
    EXPECT_EQ(choices.selections, std::vector<int32_t>{2});
    control->SetDialogDisplay(nullptr);
}

// Stands outside the test because the functions below capture nothing. It lasts through both
// modes, so the test clears it before use.
std::vector<std::string> orvexPlayerNativesAnimationCalls;

TEST_P(OrvexPlayerNatives, AnimationStartAndStopReachTheAnimationRuntime) {
    PlayerAnimationFunctions functions;
    functions.start = [](const TQelObjRef& animation, bool reverse) {
        orvexPlayerNativesAnimationCalls.push_back("start " + animation.GetName().ToStdString() +
                                                   (reverse ? " reversed" : ""));
        return TQelObjRef();
    };
    functions.stop = [](const TQelObjRef& animation) {
        orvexPlayerNativesAnimationCalls.push_back("stop " + animation.GetName().ToStdString());
    };
    SetPlayerAnimationFunctions(functions);
    orvexPlayerNativesAnimationCalls.clear();
    Named(TableId::Animations, "Wave");
    // Start without an argument is the same as Start(false).
    EXPECT_EQ(Run("Animation a = Animations.Index(\"Wave\"); a.Start(); a.Start(true); a.Start(false); a.Stop(); return 1;"),
              1);
    EXPECT_EQ(orvexPlayerNativesAnimationCalls,
              (std::vector<std::string>{"start Wave", "start Wave reversed", "start Wave", "stop Wave"}));
    SetPlayerAnimationFunctions({});
}

TEST_P(OrvexPlayerNatives, AnActiveAnimationMeasuresThePictureItsRunShows) {
    LoadedMedia media;
    // Set before the animation starts, which takes its pictures from here.
    SetAnimationMedia(&media);
    const TQelObjRef walk = Named(TableId::Animations, "Walk");
    walk.SetInt(XmlId::AnimationPause, 100, 0);
    TSpriteList sprites(2);
    for (int32_t i = 0; i < 2; ++i) {
        sprites[i].SetPath(wxString::Format(u"pics\\walk%d.png", i));
        sprites[i].SetPause(100);
    }
    walk.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    TGAnimation* run = StartAnimation(walk, -1, false, 100, -1);
    ASSERT_NE(run, nullptr);
    UpdateAnimations(100);
    // The script finds a run by the name of its state object, so the state gets one.
    run->state.SetName(TUtf8String("Walking"));
    EXPECT_EQ(Run("ActiveAnimation a = ActiveAnimations.Index(\"Walking\"); point s = a.GetSize(); return s.x * 10 + s.y;"),
              43);
    // Which of the two frames is up after the update is asked of the runtime, not assumed; the
    // script has to name the same one, 10 or 11.
    const int64_t frame = CurrentPictureOfObject(run->state)->GetSprite().GetPath() == u"pics\\walk1.png" ? 1 : 0;
    EXPECT_EQ(Run("sprite s = ActiveAnimations.Index(\"Walking\").GetCurrentSprite();"
                  "if (s.GetPath() == \"pics\\\\walk0.png\") { return 10; }"
                  "if (s.GetPath() == \"pics\\\\walk1.png\") { return 11; }"
                  "return 0;"),
              10 + frame);
    // The runs go first, while the media that made their pictures is still installed.
    DeleteAllAnimations();
    SetAnimationMedia(nullptr);
}

TEST_P(OrvexPlayerNatives, AnActiveAnimationWithoutARunHasNoPictureSizes) {
    Named(TableId::ActiveAnimations, "Wave");
    EXPECT_EQ(Run("ActiveAnimation a = ActiveAnimations.Index(\"Wave\"); point s = a.GetSize(); rect r = a.GetInnerSize();"
                  "return s.x + s.y + r.x + r.y + r.w + r.h;"),
              0);
    EXPECT_EQ(Run("sprite s = ActiveAnimations.Index(\"Wave\").GetCurrentSprite();"
                  "if (s.GetPath() == \"\") { return 1; } return 0;"),
              1);
}

TEST_P(OrvexPlayerNatives, CharactersWithoutARuntimeCharacterHaveNoTextPlaceOrAnimation) {
    EXPECT_EQ(Run("Character c = Characters.Index(\"Hero\"); point p = c.TextPosition;"
                  "return p.x == 0 && p.y == 0 && c.CurrentAnimation == null ? 1 : 0;"),
              1);
}

// Only the shown scene has active objects: those one can interact with (here: with a polygon).
TEST_P(OrvexPlayerNatives, ActiveObjectsListTheInteractiveObjectsOfTheShownScene) {
    RegisterComponentHooks(GetEntityRegistry());
    const TQelObjRef hall = Named(TableId::Scenes, "Hall");
    Named(TableId::Scenes, "Cellar");
    TQelObjRef objects[2];
    const char* const names[] = {"Door", "Wall"};
    for (int i = 0; i < 2; ++i) {
        objects[i] = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        objects[i].SetName(TUtf8String(names[i]));
    }
    // Gives a polygon to Door alone; Wall belongs to the same scene but stays off the list.
    objects[0].SetPointList(XmlId::ObjectPolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0);
    // AddWritesNowhere reads ActiveObjects twice: the list is built for the reader, so adding Wall
    // to one leaves the next at length 1.
    const std::string count =
        "static int Count(string name) { QelObjList l = Scenes.Index(name).ActiveObjects; return l.Len(); }"
        "static int Hall() { return Count(\"Hall\"); } static int Cellar() { return Count(\"Cellar\"); }"
        "static int DoorFirst() { QelObjList l = Scenes.Index(\"Hall\").ActiveObjects;"
        "  return l.Index(0) == Objects.Index(\"Door\") ? 1 : 0; }"
        "static int AddWritesNowhere() { Scenes.Index(\"Hall\").ActiveObjects.Add(Objects.Index(\"Wall\"));"
        "  return Scenes.Index(\"Hall\").ActiveObjects.Len(); }";
    ASSERT_TRUE(Compile(count));
    EXPECT_EQ(Call("Hall"), 0) << "no scene is shown";
    {
        // The block bounds the life of the shown scene, which is left and detached before it is
        // destroyed.
        THScene shown;
        shown.Attach(hall);
        shown.Start();
        EXPECT_EQ(Call("Hall"), 1);
        EXPECT_EQ(Call("Cellar"), 0);
        EXPECT_EQ(Call("DoorFirst"), 1);
        EXPECT_EQ(Call("AddWritesNowhere"), 1);
        shown.Leave();
        shown.Detach();
    }
}

// The members sample the project curve as the curve model does, at a share of its length; the
// script scales each fraction by 1000 and truncates it, as the expectation does.
TEST_P(OrvexPlayerNatives, CurveMembersSampleTheProjectCurve) {
    // Curves are kept by the model between tests, so the test starts and ends with none.
    ClearCurves();
    const TQelObjRef bend = Named(TableId::Curves, "Bend");
    bend.SetInt(XmlId::CurveType, 0, 0);
    bend.SetPointList(XmlId::CurvePoints, {{0, 0}, {100, 0}, {200, 100}, {300, 100}, {400, 0}}, 0);
    Named(TableId::Curves, "Dot").SetPointList(XmlId::CurvePoints, {{5, 5}}, 0);
    const TCurve* curve = GetCurve(bend);
    ASSERT_NE(curve, nullptr);
    const auto scaled = [](double value) { return int64_t(int32_t(value * 1000.0)); };
    for (const char* t : {"0.0", "0.3", "0.5", "0.75", "1.0"}) {
        const std::string at = std::string("(") + t + "d)";
        ASSERT_TRUE(Compile("static Curve Bend() { return Curves.Index(\"Bend\"); }"
                            "static int X() { return Bend().CurveAt" + at + ".x; }"
                            "static int Y() { return Bend().CurveAt" + at + ".y; }"
                            "static int Direction() { return int(Bend().CurveDirection" + at + " * 1000.0d); }"
                            "static int Dx() { return int(double(Bend().CurveDerivate" + at + ".x) * 1000.0d); }"
                            "static int Dy() { return int(double(Bend().CurveDerivate" + at + ".y) * 1000.0d); }"
                            "static int Dot() { point p = Curves.Index(\"Dot\").CurveAt" + at + ";"
                            "  vec2 v = Curves.Index(\"Dot\").CurveDerivate" + at + ";"
                            "  return p.x == 0 && p.y == 0 && v.x == 0.0 && v.y == 0.0 ? 1 : 0; }"))
            << t;
        const float u = float(std::stod(t));
        const wxPoint point = curve->GetPoint(u);
        const CurvePoint derivative = curve->GetDerivative(u);
        EXPECT_EQ(Call("X"), point.x) << t;
        EXPECT_EQ(Call("Y"), point.y) << t;
        EXPECT_EQ(Call("Direction"), scaled(curve->GetDirection(u))) << t;
        EXPECT_EQ(Call("Dx"), scaled(derivative.x)) << t;
        EXPECT_EQ(Call("Dy"), scaled(derivative.y)) << t;
        EXPECT_EQ(Call("Dot"), 1) << "a curve of one point samples as the origin, at " << t;
    }
    // Guards the comparisons above, which two zeros would also satisfy.
    EXPECT_NE(scaled(curve->GetDirection(0.3f)), 0) << "the bend turns";
    ClearCurves();
}

// The game's hook lists reach the running texts: each hook hears of a line and may draw the text
// itself; one taken off the list hears nothing more, and nothing of it stays alive.
TEST_P(OrvexPlayerNatives, TextHooksHearOfLinesAndMayDrawTheText) {
    const TQelObjRef state = Named(TableId::ActiveTexts, "Spoken");
    // The text closes class T itself and goes on with two hook classes. The last of them is left
    // open, because Compile adds the closing brace.
    ASSERT_TRUE(Compile("static Lines lines; static Drawer drawer;"
                        "  static int Add() { lines = new Lines(); drawer = new Drawer();"
                        "    TextTextHookList l = Game.TextTextHook; l += lines; l += lines;"
                        "    TextRenderHookList r = Game.TextRenderHook; r += drawer; return 1; }"
                        "  static int Heard() { return lines.count * 100 + (lines.name == \"Spoken\" ? 1 : 0); }"
                        "  static int Drawn() { return drawer.seen; }"
                        "  static int Remove() { TextTextHookList l = Game.TextTextHook; l -= lines;"
                        "    TextRenderHookList r = Game.TextRenderHook; r -= drawer; lines = null; drawer = null; return 1; } }"
                        "class Lines : TextTextHook { int count; string name;"
                        "  void TextText(ActiveText text) { count = count + 1; name = text.Name; } }"
                        "class Drawer : TextRenderHook { int seen;"
                        "  bool TextRender(ActiveText text, string[] strs, int[] widths, point point, TextAlignment alignment,"
                        "                  float alpha) { seen = strs.Len * 1000 + widths[1] * 10 + point.x + int(alpha * 2.0);"
                        "    return strs[1] == \"two\"; }"));
    // The state's wrapper stays cached in its slot from here on.
    ReleaseScriptObject(CreateQelObj(state));
    // Counted after the wrapper of the state has been made, so the end can be compared without
    // allowing for it.
    const int64_t live = LiveScriptObjects();
    ASSERT_EQ(Call("Add"), 1);
    const auto takeLine = [&] {
        for (const TextTextCallback& callback : TextTextCallbacks())
            callback(state);
    };
    // Calls each hook even after one has drawn: the call stands before the || and so is not
    // skipped, and true from one of them is enough.
    const auto draw = [&] {
        wxPoint at(7, 9);
        bool drew = false;
        for (const TextRenderCallback& callback : TextRenderCallbacks())
            drew = callback(state, {u"one", u"two"}, {30, 40}, at, 0, 0xFFFFFF, 0.5f) || drew;
        return drew;
    };
    takeLine();
    // Two calls make 200 and the matching name 1.
    EXPECT_EQ(Call("Heard"), 201) << "a hook added twice is told twice";
    EXPECT_TRUE(draw());
    // Two strings give 2000, the second width 40 gives 400, x is 7 and the alpha 0.5 doubled is 1:
    // 2408.
    EXPECT_EQ(Call("Drawn"), 2000 + 400 + 7 + 1);
    // Takes each hook off once, though lines was added twice. The equal count at the end shows
    // that one removal is enough, as a remaining entry would keep the object alive.
    ASSERT_EQ(Call("Remove"), 1);
    takeLine();
    EXPECT_FALSE(draw());
    EXPECT_EQ(LiveScriptObjects(), live);
}

// Runs each test twice, false for machine code and true for interpreted, and names it by the mode.
INSTANTIATE_TEST_SUITE_P(Modes, OrvexPlayerNatives, testing::Values(false, true), OrvexModeName);

} // namespace
