// The Epic Online Services wrapper.
#include "player/gameclient/TEosSDK.h"

#include "platform/TDynamicLibrary.h"
#include "player/gameclient/GameClientLibrary.h"

// Reaches Epic Online Services through a table of function pointers that Load or Attach fills.
// EosLogin creates the platform and starts the login, and RunCallbacks ticks the platform so that
// the answer can reach OnLogin. A successful login copies achievements and statistics into local
// caches, which the lookups read. Writes go to the service and need that login.
TEosSDK::TEosSDK() = default;

TEosSDK::~TEosSDK() {
    // Runs before the members are destroyed, while the library that holds PlatformRelease is still
    // there.
    if (platform && api.PlatformRelease) api.PlatformRelease(platform);
}

bool TEosSDK::Load(const wxString& programFolder) {
    const TEntryPoint entries[] = {
        {"EosPlatform_Create", Slot(api.PlatformCreate)},
        {"EosPlatform_Release", Slot(api.PlatformRelease)},
        {"EosPlatform_Tick", Slot(api.PlatformTick)},
        {"EosAuth_Login", Slot(api.Login)},
        {"EosAchievements_UnlockedCount", Slot(api.UnlockedAchievementCount)},
        {"EosAchievements_UnlockedName", Slot(api.UnlockedAchievementName)},
        {"EosStats_Count", Slot(api.StatCount)},
        {"EosStats_Name", Slot(api.StatName)},
        {"EosStats_Value", Slot(api.StatValue)},
        {"EosAchievements_Unlock", Slot(api.UnlockAchievement)},
        {"EosStats_Ingest", Slot(api.IngestStat)},
    };
    // The entries point into api, so the loader writes the table directly; one missing entry point
    // leaves all of it null.
    library = LoadClientLibrary(programFolder, kLibrary, entries);
    loaded = library != nullptr;
    return loaded;
}

void TEosSDK::Attach(const TEosEntryPoints& entries) {
    api = entries;
    loaded = true;
}

bool TEosSDK::EosLogin(const wxString& clientId, const wxString& clientSecret, const wxString& productId,
                       const wxString& sandboxId, const wxString& deploymentId) {
    // An existing platform is kept: a second call neither replaces it nor logs in again.
    if (!loaded || platform || !api.PlatformCreate) return false;
    platform = api.PlatformCreate(clientId.ToUtf8().c_str(), clientSecret.ToUtf8().c_str(),
                                  productId.ToUtf8().c_str(), sandboxId.ToUtf8().c_str(),
                                  deploymentId.ToUtf8().c_str());
    // OnLogin is static and finds its object through this pointer, so the object must still exist
    // when the answer comes.
    if (platform && api.Login) api.Login(platform, &TEosSDK::OnLogin, this);
    return false;
}

void TEosSDK::OnLogin(int success, void* data) {
    auto* self = static_cast<TEosSDK*>(data);
    self->loggedIn = success != 0;
    if (self->loggedIn) self->FillCaches();
}

void TEosSDK::FillCaches() {
    unlocked.clear();
    statValues.clear();
    // A missing count function counts as zero entries, so the loop is not entered.
    const int32_t achievements = api.UnlockedAchievementCount ? api.UnlockedAchievementCount(platform) : 0;
    for (int32_t i = 0; i < achievements && api.UnlockedAchievementName; ++i)
        if (const char* name = api.UnlockedAchievementName(platform, i)) unlocked.insert(name);
    const int32_t stats = api.StatCount ? api.StatCount(platform) : 0;
    for (int32_t i = 0; i < stats && api.StatName && api.StatValue; ++i)
        if (const char* name = api.StatName(platform, i)) statValues[name] = api.StatValue(platform, i);
}

void TEosSDK::RunCallbacks() {
    if (platform && api.PlatformTick) api.PlatformTick(platform);
}

bool TEosSDK::GetAchievement(const wxString& name) const { return unlocked.count(name.ToUtf8()) != 0; }

int32_t TEosSDK::GetStat(const wxString& name) const {
    const auto it = statValues.find(name.ToUtf8());
    // -1 stands for a statistic that is not in the cache, which is also the case before login.
    return it == statValues.end() ? -1 : it->second;
}

bool TEosSDK::UnlockAchievement(const wxString& name) {
    // A request made before the login has succeeded is dropped, not queued.
    if (IsReady() && api.UnlockAchievement) api.UnlockAchievement(platform, name.ToUtf8().c_str());
    return false;
}

bool TEosSDK::IngestStat(const wxString& name, int32_t amount) {
    if (IsReady() && api.IngestStat) api.IngestStat(platform, name.ToUtf8().c_str(), amount);
    return false;
}
