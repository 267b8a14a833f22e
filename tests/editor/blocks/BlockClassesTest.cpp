// The block classes rebuilt for each project load: what the old units' static constructors put
// in the process-wide handlers and hook lists goes with their code.
#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/blocks/BlockClasses.h"
#include "script/orvex/library/EventHandlers.h"
#include "script/orvex/library/TextHookLists.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/player/script/OrvexGameUnits.h"

namespace {

// Each load adds a main-loop function and a text hook that count in the load's own statics.
constexpr const char* kWatcher = R"(class Lines : TextTextHook {
  void TextText(ActiveText text) { }
}
class Watch {
  static int ticks;
  static {
    Qel.MainLoop += () { Watch.ticks = Watch.ticks + 1; };
    TextTextHookList lines = Game.TextTextHook;
    lines += new Lines();
  }
})";

class BlockClasses : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        game = &DemoLibrary::Game();
        container = game->CreateObject(TableId::BlockContainers, game->GetGameObject(),
                                       XmlId::GameBlockContainers, false);
        container.SetName(TUtf8String("watch"));
        container.SetString(XmlId::BlockContainerCode, Utf8ToWxString(OrvexGameUnit("-p", kWatcher)), 0);
        SetScriptInterpreterMode(GetParam());
    }
    void TearDown() override {
        ReleaseBlockClasses();
        game->DeleteObject(container.Get(), false, true);
        SetScriptInterpreterMode(false);
    }

    TQuelvarineGame* game = nullptr;
    TQelObjRef container;
};

TEST_P(BlockClasses, AReloadLeavesOnlyTheNewUnitsHandlersAndHooks) {
    ASSERT_EQ(RebuildBlockClasses(*game), 1);
    ASSERT_EQ(TextTextHooks().size(), 1u);
    ASSERT_EQ(RebuildBlockClasses(*game), 1);
    EXPECT_EQ(TextTextHooks().size(), 1u) << "the first load's hook points into unloaded code";
    // Only the second load's function runs; the first one's code is gone.
    CallMainLoopHandler();
    ReleaseBlockClasses();
    EXPECT_TRUE(TextTextHooks().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, BlockClasses, testing::Values(false, true), DemoScriptModeName);

} // namespace
