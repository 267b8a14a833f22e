// The game-client wrappers: absent libraries, the loader (program folder only, incomplete
// libraries refused), and each wrapper's rules over fake entry points.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "player/gameclient/TGameClientSDK.h"
#include "tests/platform/LogRecorder.h"

namespace {

// The kind is appended without a separator, so QEL_FAKE_CLIENTS must already end in one. The
// temporary string lives until the conversion has returned, which keeps the c_str pointer valid.
wxString FakeFolder(const char* kind) { return Utf8CStringToWxString((std::string(QEL_FAKE_CLIENTS) + kind + "/").c_str()); }

// Matches a part of a line, so whatever the log puts around the message does not matter.
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(GameClients, AbsentLibrariesAnswerFalseOrMinusOne) {
    TGameClientSDK clients;
    clients.Load(u"/nonexistent-qel-folder/");
    TSteamSDK& steam = clients.Steam();
    EXPECT_FALSE(steam.IsLoaded());
    EXPECT_FALSE(steam.IsInitialized());
    EXPECT_FALSE(steam.SetAchievement(u"a"));
    EXPECT_FALSE(steam.GetAchievement(u"a"));
    EXPECT_EQ(steam.GetStat(u"wins"), -1);
    EXPECT_FALSE(steam.OpenWebPageInOverlay(u"https://example.org"));
    EXPECT_EQ(steam.GetCurrentGameLanguage(), u"");
    EXPECT_FALSE(clients.Galaxy().IsLoaded());
    EXPECT_FALSE(clients.Galaxy().Init(u"id", u"secret"));
    EXPECT_EQ(clients.Galaxy().GetStat(u"wins"), -1);
    EXPECT_FALSE(clients.Eos().IsLoaded());
    EXPECT_FALSE(clients.Eos().EosLogin(u"a", u"b", u"c", u"d", u"e"));
    EXPECT_EQ(clients.Eos().GetStat(u"wins"), -1);
    // Nothing to compare here: the call only has to return with none of the three libraries
    // loaded.
    clients.RunCallbacks();
}

TEST(GameClients, LoadsFromTheProgramFolderOnly) {
    TSteamSDK steam;
    ASSERT_TRUE(steam.Load(FakeFolder("complete")));
    EXPECT_TRUE(steam.IsInitialized());
    EXPECT_TRUE(steam.SetAchievement(u"first"));
    EXPECT_EQ(steam.GetStat(u"wins"), 7);
    // The fake answers 0 for this name without writing a value, so the -1 is the wrapper's own
    // failure answer.
    EXPECT_EQ(steam.GetStat(u"losses"), -1);
    EXPECT_EQ(steam.GetCurrentGameLanguage(), u"german");
    EXPECT_FALSE(steam.OpenWebPageInOverlay(u"https://example.org")); // no friends interface

    // A library in the working folder is never taken, with or without a program folder.
    const auto saved = std::filesystem::current_path();
    // The working folder now holds a complete library, so a search that fell back to it would
    // succeed and make the two loads below answer true.
    std::filesystem::current_path(std::string(QEL_FAKE_CLIENTS) + "complete");
    // Fresh objects, because the one above already has its library loaded.
    TSteamSDK fromWorkingFolder, withoutFolder;
    EXPECT_FALSE(fromWorkingFolder.Load(u"/nonexistent-qel-folder/"));
    EXPECT_FALSE(withoutFolder.Load(u""));
    // The working folder belongs to the whole process, so later tests would inherit the change.
    // The checks above are EXPECT, not ASSERT, so that a failure still reaches this line.
    std::filesystem::current_path(saved);
}

TEST(GameClients, ALibraryLackingAnEntryPointIsAbsent) {
    // Must exist before Load, which is when the warning is written.
    LogRecorder log(LOG_WARNING);
    TSteamSDK steam;
    EXPECT_FALSE(steam.Load(FakeFolder("incomplete")));
    EXPECT_FALSE(steam.IsLoaded());
    EXPECT_FALSE(steam.SetAchievement(u"first"));
    // The warning names both the file and the symbol, the one that QEL_FAKE_CLIENT_INCOMPLETE
    // leaves out of the fake library.
    EXPECT_TRUE(Contains(log.Lines(), "steam_api.so lacks the entry point SteamStats_StoreStats"));
}

// A fake statistics service shared by the entry points below.
struct FakeStats {
    std::map<std::string, int32_t> stats;
    // Counts store calls whatever they answer, so a test can tell a failed store from one that was
    // never tried.
    int stores = 0;
    bool storeAnswer = true;
    bool writeAnswer = true;
    bool error = false;
    // Names of the recorded calls in order; the Galaxy and EOS fakes fill it, the Steam fakes do
    // not.
    std::vector<std::string> calls;
};
// The entry points are plain function pointers, so their lambdas cannot capture anything and reach
// the running test's state through this pointer. It is null outside a GameClientFakes test, and
// most fakes dereference it unchecked.
FakeStats* fake = nullptr;
char interfaceHandle;

// Fills in only what the tests need; Attach accepts the set, and the wrapper must answer false for
// the entries left out, such as the one for clearing an achievement.
TSteamEntryPoints SteamFakes() {
    TSteamEntryPoints api;
    api.Init = [] { return 1; };
    api.UserStats = [] { return static_cast<void*>(&interfaceHandle); };
    api.SetAchievement = [](void*, const char*) { return int(fake->writeAnswer); };
    api.SetStat = [](void*, const char* name, int32_t value) {
        // The value is kept even when writeAnswer is false; only the answer reports the failure.
        fake->stats[name] = value;
        return int(fake->writeAnswer);
    };
    api.GetStat = [](void*, const char* name, int32_t* value) {
        // Uses find, not the index operator, so that asking for an unknown name answers 0 and does
        // not create the entry.
        const auto it = fake->stats.find(name);
        if (it == fake->stats.end()) return 0;
        *value = it->second;
        return 1;
    };
    api.StoreStats = [](void*) {
        ++fake->stores;
        return int(fake->storeAnswer);
    };
    return api;
}

class GameClientFakes : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so the state starts with empty maps and
    // zero counts every time.
    void SetUp() override { fake = &state; }
    void TearDown() override { fake = nullptr; }
    FakeStats state;
};

TEST_F(GameClientFakes, SteamWritesStoreOnceAndAnswerWithTheStore) {
    TSteamSDK steam;
    ASSERT_TRUE(steam.Attach(SteamFakes()));
    EXPECT_TRUE(steam.SetStat(u"wins", 3));
    EXPECT_EQ(state.stores, 1);
    EXPECT_EQ(steam.GetStat(u"wins"), 3);
    state.storeAnswer = false;
    // The write answers 1 and the store 0, so the wrapper's answer is false while the store count
    // still rises from 1 to 2.
    EXPECT_FALSE(steam.SetAchievement(u"first")); // written, but the store failed
    EXPECT_EQ(state.stores, 2);
    state.writeAnswer = false;
    EXPECT_FALSE(steam.SetAchievement(u"first")); // a failed write is not stored
    EXPECT_EQ(state.stores, 2);
    EXPECT_EQ(steam.GetStat(u"missing"), -1);
    // Interfaces the fake lacks answer false.
    EXPECT_FALSE(steam.ClearAchievement(u"first"));
    EXPECT_FALSE(steam.IsSteamRunningOnSteamDeck());
    EXPECT_EQ(steam.GetUserId(), 0u);
}

TEST_F(GameClientFakes, SteamWithoutTheStatisticsInterfaceIsNotInitialized) {
    TSteamEntryPoints api = SteamFakes();
    api.UserStats = [] { return static_cast<void*>(nullptr); };
    TSteamSDK steam;
    // Attach succeeds although UserStats gives null: being loaded depends on the entry points,
    // being initialized on the interface as well.
    ASSERT_TRUE(steam.Attach(api));
    EXPECT_TRUE(steam.IsLoaded());
    EXPECT_FALSE(steam.IsInitialized());
    EXPECT_FALSE(steam.SetStat(u"wins", 1));
    EXPECT_EQ(state.stores, 0);
}

// Galaxy fakes: the listener is kept and called by ProcessData, as the library does.
void (*galaxyListener)(int32_t, int32_t, void*) = nullptr;
// Context given along with the listener; it has to be handed back unchanged with each event, and
// only while the wrapper that registered it is alive.
void* galaxyListenerData = nullptr;

TGalaxyEntryPoints GalaxyFakes() {
    TGalaxyEntryPoints api;
    // Here 0 means success, unlike the Steam fakes, where 1 does.
    api.Init = [](const char*, const char*) { return 0; };
    api.HasError = [] { return int(fake->error); };
    api.User = [] { return static_cast<void*>(&interfaceHandle); };
    api.Stats = [] { return static_cast<void*>(&interfaceHandle); };
    // A single slot: the kind of listener is ignored and a later registration replaces the earlier
    // one.
    api.SetListener = [](int32_t, void (*callback)(int32_t, int32_t, void*), void* data) {
        galaxyListener = callback;
        galaxyListenerData = data;
    };
    api.SignIn = [](void*) { fake->calls.push_back("SignIn"); };
    api.RequestStats = [](void*) { fake->calls.push_back("RequestStats"); };
    // The index operator creates a missing entry as 0, so this fake never reports an unknown name;
    // a -1 in the Galaxy test comes from the wrapper.
    api.GetStat = [](void*, const char* name) { return fake->stats[name]; };
    api.SetStat = [](void*, const char* name, int32_t value) { fake->stats[name] = value; };
    // Returns nothing, so the wrapper can learn of a failure only through HasError.
    api.StoreStats = [](void*) { ++fake->stores; };
    return api;
}

TEST_F(GameClientFakes, GalaxyAnswersNothingUntilTheStatisticsArrive) {
    TGalaxySDK galaxy;
    galaxy.Attach(GalaxyFakes());
    EXPECT_TRUE(galaxy.IsReady()); // loaded, no listener yet
    EXPECT_FALSE(galaxy.SetStat(u"wins", 1));
    ASSERT_TRUE(galaxy.Init(u"id", u"secret"));
    EXPECT_FALSE(galaxy.Init(u"id", u"secret")); // once only
    EXPECT_FALSE(galaxy.IsReady());
    EXPECT_EQ(galaxy.GetStat(u"wins"), -1);
    // A single entry also shows that the refused second Init did not sign in again.
    EXPECT_EQ(state.calls, std::vector<std::string>{"SignIn"});

    // The test plays the library and delivers the events itself. Signing in makes the wrapper
    // request the statistics, and only their arrival makes it ready, so the order of the two
    // events matters.
    galaxyListener(kGalaxySignedIn, 1, galaxyListenerData);
    EXPECT_EQ(state.calls.back(), "RequestStats");
    galaxyListener(kGalaxyStatsRetrieved, 1, galaxyListenerData);
    EXPECT_TRUE(galaxy.IsReady());
    EXPECT_TRUE(galaxy.SetStat(u"wins", 4));
    EXPECT_EQ(state.stores, 1);
    EXPECT_EQ(galaxy.GetStat(u"wins"), 4);
    state.error = true; // the library's error state turns the answers
    EXPECT_FALSE(galaxy.SetStat(u"wins", 5));
    // The fake still holds a value for this name, so the -1 is due to the error state alone.
    EXPECT_EQ(galaxy.GetStat(u"wins"), -1);
    EXPECT_FALSE(galaxy.ShowWebPage(u"https://example.org")); // overlay not initialised
}

TEST_F(GameClientFakes, GalaxyInitFailsOnALibraryError) {
    TGalaxyEntryPoints api = GalaxyFakes();
    // Only the answer of Init changes; HasError still reports no error, so the refusal rests on
    // that answer.
    api.Init = [](const char*, const char*) { return 1; };
    TGalaxySDK galaxy;
    galaxy.Attach(api);
    EXPECT_FALSE(galaxy.Init(u"id", u"secret"));
}

// EOS fakes: the login completes on the next tick.
void (*eosLoginDone)(int, void*) = nullptr;
void* eosLoginData = nullptr;

TEosEntryPoints EosFakes() {
    TEosEntryPoints api;
    api.PlatformCreate = [](const char*, const char*, const char*, const char*, const char*) {
        fake->calls.push_back("Create");
        return static_cast<void*>(&interfaceHandle);
    };
    // Keeps the callback without calling it, so the login stays pending until the next
    // PlatformTick.
    api.Login = [](void*, void (*done)(int, void*), void* data) {
        eosLoginDone = done;
        eosLoginData = data;
    };
    api.PlatformTick = [](void*) {
        // The slot is emptied before the callback runs, so a later tick does not repeat it, and a
        // login started from inside the callback would not be wiped out.
        if (eosLoginDone) std::exchange(eosLoginDone, nullptr)(1, eosLoginData);
    };
    api.UnlockedAchievementCount = [](void*) { return 1; };
    // The index is ignored, so the count above must stay 1 or the same name would be listed
    // repeatedly.
    api.UnlockedAchievementName = [](void*, int32_t) { return "found-key"; };
    api.StatCount = [](void*) { return 1; };
    api.StatName = [](void*, int32_t) { return "wins"; };
    api.StatValue = [](void*, int32_t) { return 9; };
    api.UnlockAchievement = [](void*, const char* name) { fake->calls.push_back(std::string("Unlock ") + name); };
    // Records the name but not the value, and leaves the answer of StatValue at 9.
    api.IngestStat = [](void*, const char* name, int32_t) { fake->calls.push_back(std::string("Ingest ") + name); };
    return api;
}

TEST_F(GameClientFakes, EosSendsWritesAndAnswersFromItsCaches) {
    TEosSDK eos;
    eos.Attach(EosFakes());
    // False even though the login has started, because its result comes only with a later tick.
    EXPECT_FALSE(eos.EosLogin(u"id", u"secret", u"product", u"sandbox", u"deployment"));
    EXPECT_FALSE(eos.EosLogin(u"id", u"secret", u"product", u"sandbox", u"deployment")); // platform exists
    EXPECT_EQ(std::count(state.calls.begin(), state.calls.end(), "Create"), 1);
    EXPECT_FALSE(eos.IsReady());
    EXPECT_EQ(eos.GetStat(u"wins"), -1);
    // Ticks the platform, which completes the login; after that the wrapper knows the one
    // achievement and the one statistic the fakes list.
    eos.RunCallbacks();
    EXPECT_TRUE(eos.IsReady());
    EXPECT_TRUE(eos.GetAchievement(u"found-key"));
    EXPECT_FALSE(eos.GetAchievement(u"other"));
    EXPECT_EQ(eos.GetStat(u"wins"), 9);
    // The fake reports no completion, so false here means not yet confirmed; the call itself does
    // go out.
    EXPECT_FALSE(eos.UnlockAchievement(u"other")); // sent, answered later
    EXPECT_FALSE(eos.IngestStat(u"wins", 1));
    EXPECT_EQ(state.calls.back(), "Ingest wins");
    EXPECT_FALSE(eos.ClearAchievement(u"found-key"));
    EXPECT_FALSE(eos.ResetStats());
}

TEST_F(GameClientFakes, IdsAndSecretsNeverReachTheLog) {
    // Records down to debug level, so that detailed messages are searched too.
    LogRecorder log(LOG_DEBUG);
    TGalaxySDK galaxy;
    galaxy.Attach(GalaxyFakes());
    galaxy.Init(u"client-id-4711", u"secret-0815");
    TEosSDK eos;
    eos.Attach(EosFakes());
    eos.EosLogin(u"client-id-4711", u"secret-0815", u"product", u"sandbox", u"deployment");
    eos.RunCallbacks();
    TGameClientSDK clients;
    clients.Load(u"/nonexistent-qel-folder/");
    // Looks for the digits alone, so a line that shows just the tail of an id or secret fails as
    // well.
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("4711"), std::string::npos) << line;
        EXPECT_EQ(line.find("0815"), std::string::npos) << line;
    }
}
