// Key codes, callback lists, the callback component and the skin folders.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <string>
#include <vector>

#include "devtools/OverrideableComponent.h"
#include "devtools/SkinFolders.h"
#include "devtools/ToolkitCallbacks.h"
#include "gui/core/InputTranslator.h"

// These tests cover small helpers that share no objects, though the skin folders are process-wide
// settings that last from one call to the next. Callback lists run front to back and hand back a
// result. The component forwards events, drawing and its own destruction to optional callbacks.
// Path setters accept mixed separators, and the getters return one settled form.
TEST(ToolkitGlue, KeysThatGameToolsRelyOn) {
    // Return and the keypad's Enter have different codes, so a tool that compares with 58 alone
    // misses the keypad.
    EXPECT_EQ(ToolkitKeyCode(SDLK_RETURN), 58u);
    EXPECT_EQ(ToolkitKeyCode(SDLK_KP_ENTER), 103u);
    EXPECT_EQ(ToolkitKeyCode(SDLK_MINUS), 255u);
    EXPECT_EQ(ToolkitKeyCode(SDLK_MENU), 45u);
}

TEST(ToolkitGlue, CallbackListsRunInOrder) {
    EXPECT_FALSE(InvokeCallbacks({}));
    std::vector<std::string> calls;
    const BoolCallbackList list = {[&] {
                                       calls.push_back("a");
                                       return true;
                                   },
                                   [&] {
                                       calls.push_back("b");
                                       return false;
                                   }};
    // The first callback returns true, yet the second still runs and its false is the answer:
    // results are neither combined nor used to stop early.
    EXPECT_FALSE(InvokeCallbacks(list)); // the last result
    InvokeCallbacksWithInt({[&](int32_t v) { calls.push_back("i" + std::to_string(v)); },
                            [&](int32_t v) { calls.push_back("j" + std::to_string(v)); }},
                           7);
    InvokeCallbacksWithObject(
        {[&](TQelObjRef object) { calls.push_back(object.IsEmpty() ? "empty" : "set"); }}, TQelObjRef());
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "i7", "j7", "empty"}));
}

TEST(ToolkitGlue, OverrideableComponentTakesEveryEventAndCallsBack) {
    std::vector<std::string> calls;
    {
        OverrideableComponent bare;
        Event event(2);
        EXPECT_TRUE(bare.HandleEvent(&event)); // without a callback, too
        // Drawing without a callback must simply return.
        bare.Draw();
    }
    {
        // The inner block ends the component's life before the comparison, so "destroy" is already
        // recorded. The list is declared outside because the callbacks refer to it until then.
        OverrideableComponent component;
        component.onEvent = [&](Event*) { calls.push_back("event"); };
        component.onDraw = [&] { calls.push_back("draw"); };
        component.onDestroy = [&] { calls.push_back("destroy"); };
        Event event(2);
        EXPECT_TRUE(component.HandleEvent(&event));
        component.Draw();
        // The component was given no size, yet it answers for this point itself.
        EXPECT_EQ(component.GetComponentAt(5, 5), &component);
        EXPECT_EQ(component.GetFocusedComponent(), &component);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"event", "draw", "destroy"}));
}

TEST(ToolkitGlue, SkinFolders) {
    SetSkinRoot(u"C:\\game");
    EXPECT_EQ(GetSkinIconDirectory(), "C:\\game\\skins/0/png/");
    SetSkinRoot(u"C:/game//");
    // Slashes in the root become backslashes, while the part after "skins" keeps its forward
    // slashes.
    EXPECT_EQ(GetSkinIconDirectory(), "C:\\game\\skins/0/png/"); // three separators collapse too
    SetSkinIndex(1);
    EXPECT_EQ(GetSkinIconDirectory(), "C:\\game\\skins/1/png/");
    // The index outlives this test, so it goes back to 0.
    SetSkinIndex(0);
    SetUIResourceRoot("/opt/qel/ui");
    // The closing slash is added when the given root lacks one.
    EXPECT_EQ(UIResourceRoot(), "/opt/qel/ui/");
}
