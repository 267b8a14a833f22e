// The system table's configuration functions over an installed configuration.
#include "PlayerTestGame.h"

#include <map>

#include "player/script/LuaConfigFunctions.h"

namespace {

// Checks the script functions that read, set and write the configuration, using a map in memory as
// the store. Tests install it with SetScriptConfig or leave it out, then compare script results
// with the map and the write counter.
class FakeConfig final : public TScriptConfig {
public:
    bool Get(const wxString& key, wxString& value) const override {
        const auto found = values.find(key.ToUtf8());
        // A missing key leaves value untouched; the script sees nil.
        if (found == values.end()) return false;
        value = Utf8ToWxString(found->second);
        return true;
    }
    void Set(const wxString& key, const wxString& value) override { values[key.ToUtf8()] = value.ToUtf8(); }
    bool Write() override {
        // Counts attempts, including those answered with false.
        ++writes;
        return writable;
    }
    std::map<std::string, std::string> values;
    int writes = 0;
    bool writable = true;
};

class LuaConfigTest : public PlayerGameTest {
protected:
    void TearDown() override {
        // Uninstalls the store first, because it is a member of the fixture and dies with it.
        SetScriptConfig(nullptr);
        PlayerGameTest::TearDown();
    }
    FakeConfig config;
};

TEST_F(LuaConfigTest, GetSetAndWriteGoToTheInstalledConfiguration) {
    SetScriptConfig(&config);
    config.values["LANGUAGE"] = "Deutsch";
    EXPECT_EQ(Eval("system.configGet('LANGUAGE')"), "Deutsch");
    EXPECT_EQ(Eval("system.configGet('INTRO')"), "nil");
    EXPECT_EQ(Run("system.configSet('SoundVolume', 40)"), "ok");
    // The script passed the number 40; it is stored as text.
    EXPECT_EQ(config.values["SoundVolume"], "40");
    EXPECT_EQ(Eval("system.configWrite()"), "true");
    config.writable = false;
    EXPECT_EQ(Eval("system.configWrite()"), "false");
    EXPECT_EQ(config.writes, 2);
}

TEST_F(LuaConfigTest, WithoutAConfigurationNothingIsFoundOrWritten) {
    EXPECT_EQ(Eval("system.configGet('LANGUAGE')"), "nil");
    // Setting without a configuration is silently accepted, while writing reports false.
    EXPECT_EQ(Run("system.configSet('LANGUAGE', 'Deutsch')"), "ok");
    EXPECT_EQ(Eval("system.configWrite()"), "false");
}

TEST_F(LuaConfigTest, BadArgumentsRaiseAndUnknownNamesAreNil) {
    SetScriptConfig(&config);
    EXPECT_NE(Run("system.configGet()").find("bad argument #1"), std::string::npos);
    EXPECT_NE(Run("system.configSet('LANGUAGE')").find("bad argument #2"), std::string::npos);
    // The call with a missing value raised its error before anything was stored.
    EXPECT_TRUE(config.values.empty());
    EXPECT_EQ(Eval("system.noSuchFunction"), "nil");
    EXPECT_EQ(Eval("system[1]"), "nil");
    // Neither the errors nor the lookups may leave values on the Lua stack.
    EXPECT_EQ(lua_gettop(state), 0);
}

} // namespace
