/*
 * Runs a Python generator to write a demo project into a temporary folder, loads it and registers
 * the built-in library, all on the first call of Game and once per process. Tests share that one
 * game, so a change made by one is seen by later ones unless it is undone. Run wraps a script body
 * in a class, compiles it in the mode of the test parameter and executes it.
 */
#include "tests/script/orvex/library/DemoLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "platform/MessageLog.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "tests/platform/TempFolder.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

struct LoadedDemo {
    TempFolder folder;
    TQuelvarineGame game;

    LoadedDemo() {
        const std::string command = std::string(QEL_PYTHON) + " " + QEL_DEMO_GENERATOR + " " + folder.Os();
        EXPECT_EQ(std::system(command.c_str()), 0);
        const wxString path = folder.Engine("Demo.qed");
        EXPECT_TRUE(game.Load(path, u"", false, 0, nullptr, nullptr, nullptr));
        EXPECT_EQ(LoadGame(game, path, u"", 1, false, nullptr, nullptr), 1);
        EXPECT_EQ(RegisterBuiltinLibrary(game), 0);
    }
    // The destructor body runs before the members are destroyed, so the library lets go of the
    // project while game still exists; folder, declared first, goes last.
    ~LoadedDemo() { ReleaseBuiltinLibraryProject(); }
};

} // namespace

TQuelvarineGame& DemoLibrary::Game() {
    static LoadedDemo demo;
    return demo.game;
}

TQelObjRef DemoLibrary::Named(const char16_t* name, int32_t table) {
    TQelObjRef object;
    EXPECT_TRUE(Game().FindObjectByName(name, table, object)) << wxString(name).ToUtf8();
    return object;
}

int64_t DemoScriptTest::Run(const std::string& body) {
    CompiledUnit unit("class T { static int Run() { " + body + " } }", GetParam());
    EXPECT_TRUE(unit.compiled) << body;
    return unit.compiled ? unit.Run("T", "Run") : -1;
}

std::string DemoScriptModeName(const testing::TestParamInfo<bool>& info) {
    return info.param ? "Interpreted" : "MachineCode";
}
