// The GOG Galaxy client service wrapper.
#include "player/gameclient/TGalaxySDK.h"

#include "platform/TDynamicLibrary.h"
#include "player/gameclient/GameClientLibrary.h"

// Wraps the GOG Galaxy client behind a table of function pointers that Load or Attach fills. Init
// starts the client, fetches its interfaces, registers one listener for three kinds of notice and
// signs the user in. RunCallbacks then lets the client process its data. A successful sign-in
// leads OnListener to request the statistics, and their arrival opens the achievement and
// statistic calls. Each change to them is followed by a store through StoreAfter.
TGalaxySDK::TGalaxySDK() = default;

TGalaxySDK::~TGalaxySDK() {
    // Shutdown is paired with a successful Init; a library that was merely loaded is not shut
    // down.
    if (initialised && api.Shutdown) api.Shutdown();
}

bool TGalaxySDK::Load(const wxString& programFolder) {
    const TEntryPoint entries[] = {
        {"GalaxyClient_Init", Slot(api.Init)},
        {"GalaxyClient_Shutdown", Slot(api.Shutdown)},
        {"GalaxyClient_ProcessData", Slot(api.ProcessData)},
        {"GalaxyClient_HasError", Slot(api.HasError)},
        {"GalaxyClient_User", Slot(api.User)},
        {"GalaxyClient_Stats", Slot(api.Stats)},
        {"GalaxyClient_Utils", Slot(api.Utils)},
        {"GalaxyClient_Apps", Slot(api.Apps)},
        {"GalaxyClient_SetListener", Slot(api.SetListener)},
        {"GalaxyUser_SignIn", Slot(api.SignIn)},
        {"GalaxyStats_Request", Slot(api.RequestStats)},
        {"GalaxyStats_GetAchievement", Slot(api.GetAchievement)},
        {"GalaxyStats_GetStat", Slot(api.GetStat)},
        {"GalaxyStats_SetAchievement", Slot(api.SetAchievement)},
        {"GalaxyStats_ClearAchievement", Slot(api.ClearAchievement)},
        {"GalaxyStats_SetStat", Slot(api.SetStat)},
        {"GalaxyStats_Reset", Slot(api.ResetStats)},
        {"GalaxyStats_Store", Slot(api.StoreStats)},
        {"GalaxyUtils_ShowOverlayWebPage", Slot(api.ShowOverlayWebPage)},
        {"GalaxyApps_GetCurrentGameLanguage", Slot(api.GetCurrentGameLanguage)},
    };
    // On failure the loader has set every slot in api to null, and loaded turns false.
    library = LoadClientLibrary(programFolder, kLibrary, entries);
    loaded = library != nullptr;
    return loaded;
}

void TGalaxySDK::Attach(const TGalaxyEntryPoints& entries) {
    api = entries;
    loaded = true;
}

bool TGalaxySDK::Init(const wxString& clientId, const wxString& clientSecret) {
    if (!loaded || initialised || !api.Init) return false;
    // Two signs of failure are checked: a nonzero result and the library's error state.
    if (api.Init(clientId.ToUtf8().c_str(), clientSecret.ToUtf8().c_str()) != 0 || !Ok()) return false;
    initialised = true;
    // The interfaces are fetched before the listener is registered, because OnListener needs stats
    // to request the statistics.
    user = api.User ? api.User() : nullptr;
    stats = api.Stats ? api.Stats() : nullptr;
    utils = api.Utils ? api.Utils() : nullptr;
    if (api.SetListener) {
        for (const int32_t kind : {kGalaxyStatsRetrieved, kGalaxySignedIn, kGalaxyOverlayState})
            api.SetListener(kind, &TGalaxySDK::OnListener, this);
        // From here IsReady waits for the statistics; without SetListener it depends on loaded
        // alone.
        listening = true;
    }
    // Comes last, so that the listener is already in place when the sign-in is answered.
    if (user && api.SignIn) api.SignIn(user);
    return true;
}

void TGalaxySDK::OnListener(int32_t kind, int32_t value, void* data) {
    auto* self = static_cast<TGalaxySDK*>(data);
    switch (kind) {
    case kGalaxySignedIn:
        // Statistics can be asked for once the user is signed in.
        if (value && self->stats && self->api.RequestStats) self->api.RequestStats(self->stats);
        break;
    case kGalaxyStatsRetrieved:
        // The latest notice counts: a value of 0 after an earlier 1 closes the statistic calls
        // again.
        self->statsRetrieved = value != 0;
        break;
    case kGalaxyOverlayState:
        self->overlayInitialised = value != 0;
        break;
    default:
        break;
    }
}

void TGalaxySDK::RunCallbacks() {
    if (initialised && api.ProcessData) api.ProcessData();
}

bool TGalaxySDK::StoreAfter() {
    // The setters return nothing, so the error state is how a failed change shows; after such a
    // failure nothing is stored.
    if (!Ok() || !api.StoreStats) return false;
    api.StoreStats(stats);
    // This second look covers the store itself, so true means that both the change and the store
    // went without an error.
    return Ok();
}

bool TGalaxySDK::GetAchievement(const wxString& name) {
    if (!StatsUsable() || !api.GetAchievement) return false;
    const bool unlocked = api.GetAchievement(stats, name.ToUtf8().c_str()) != 0;
    // The error state is read after the query, since it describes the last call.
    return Ok() && unlocked;
}

int32_t TGalaxySDK::GetStat(const wxString& name) {
    if (!StatsUsable() || !api.GetStat) return -1;
    const int32_t value = api.GetStat(stats, name.ToUtf8().c_str());
    // -1 covers both unusable statistics and a failed query, so a stored value of -1 looks the
    // same.
    return Ok() ? value : -1;
}

bool TGalaxySDK::SetAchievement(const wxString& name) {
    if (!StatsUsable() || !api.SetAchievement) return false;
    api.SetAchievement(stats, name.ToUtf8().c_str());
    return StoreAfter();
}

bool TGalaxySDK::ClearAchievement(const wxString& name) {
    if (!StatsUsable() || !api.ClearAchievement) return false;
    api.ClearAchievement(stats, name.ToUtf8().c_str());
    return StoreAfter();
}

bool TGalaxySDK::SetStat(const wxString& name, int32_t value) {
    if (!StatsUsable() || !api.SetStat) return false;
    api.SetStat(stats, name.ToUtf8().c_str(), value);
    return StoreAfter();
}

bool TGalaxySDK::ResetStats() {
    if (!StatsUsable() || !api.ResetStats) return false;
    api.ResetStats(stats);
    return StoreAfter();
}

bool TGalaxySDK::ShowWebPage(const wxString& address) {
    // Depends on the overlay's notice, not on the statistics, so a page can open before they
    // arrive.
    if (!overlayInitialised || !utils || !api.ShowOverlayWebPage) return false;
    api.ShowOverlayWebPage(utils, address.ToUtf8().c_str());
    return Ok();
}

wxString TGalaxySDK::GetCurrentGameLanguage() {
    // Asks only that the library is loaded, and answers an empty string when the language cannot
    // be had.
    if (!loaded || !api.Apps || !api.GetCurrentGameLanguage) return wxString();
    void* apps = api.Apps();
    const char* language = apps ? api.GetCurrentGameLanguage(apps) : nullptr;
    return language ? Utf8CStringToWxString(language) : wxString();
}
