// The Steam client service wrapper.
#include "player/gameclient/TSteamSDK.h"

#include "platform/TDynamicLibrary.h"
#include "player/gameclient/GameClientLibrary.h"

// Binds the Steam client library's entry points into one table of function pointers, starts the
// client and forwards calls to it. Load fills the table from the library and Attach takes a ready
// one; both end in Start, which runs Init and then fetches the interface handles. The other
// methods depend on that order: they test a handle or the loaded flag, and the entry point, before
// calling, so before a successful start they give a fallback value or do nothing. Statistic and
// achievement writes go through Store, which commits them at once.
TSteamSDK::TSteamSDK() = default;

// Shuts the client down only if Start got past Init, so a failed start is not paired with a
// Shutdown call. The body runs before the members are destroyed, so the library object still
// exists while its Shutdown is called.
TSteamSDK::~TSteamSDK() {
    if (loaded && api.Shutdown) api.Shutdown();
}

// Looks up the entry points by name and starts the client only if the library was obtained.
bool TSteamSDK::Load(const wxString& programFolder) {
    // Each row ties an exported name to the field that receives its address. A new entry point
    // needs both a field in TSteamEntryPoints and a row here, and the field's signature must match
    // the export, since a lookup by name cannot check it.
    const TEntryPoint entries[] = {
        {"SteamClient_Init", Slot(api.Init)},
        {"SteamClient_Shutdown", Slot(api.Shutdown)},
        {"SteamClient_RunCallbacks", Slot(api.RunCallbacks)},
        {"SteamClient_UserStats", Slot(api.UserStats)},
        {"SteamClient_Friends", Slot(api.Friends)},
        {"SteamClient_User", Slot(api.User)},
        {"SteamClient_Utils", Slot(api.Utils)},
        {"SteamClient_Apps", Slot(api.Apps)},
        {"SteamClient_RemotePlay", Slot(api.RemotePlay)},
        {"SteamClient_Input", Slot(api.Input)},
        {"SteamStats_GetAchievement", Slot(api.GetAchievement)},
        {"SteamStats_SetAchievement", Slot(api.SetAchievement)},
        {"SteamStats_ClearAchievement", Slot(api.ClearAchievement)},
        {"SteamStats_GetStat", Slot(api.GetStat)},
        {"SteamStats_SetStat", Slot(api.SetStat)},
        {"SteamStats_ResetAllStats", Slot(api.ResetAllStats)},
        {"SteamStats_StoreStats", Slot(api.StoreStats)},
        {"SteamFriends_OpenOverlayWebPage", Slot(api.OpenOverlayWebPage)},
        {"SteamUser_GetUserId", Slot(api.GetUserId)},
        {"SteamUtils_IsRunningOnDeck", Slot(api.IsRunningOnDeck)},
        {"SteamApps_GetCurrentGameLanguage", Slot(api.GetCurrentGameLanguage)},
        {"SteamRemotePlay_GetSessionCount", Slot(api.GetSessionCount)},
        {"SteamRemotePlay_GetSessionId", Slot(api.GetSessionId)},
        {"SteamRemotePlay_GetSessionClientFormFactor", Slot(api.GetSessionClientFormFactor)},
        {"SteamInput_GetConnectedControllers", Slot(api.steamInput.GetConnectedControllers)},
        {"SteamInput_GetControllerForGamepadIndex", Slot(api.steamInput.GetControllerForGamepadIndex)},
        {"SteamInput_GetGamepadIndexForController", Slot(api.steamInput.GetGamepadIndexForController)},
        {"SteamInput_ActivateActionSet", Slot(api.steamInput.ActivateActionSet)},
        {"SteamInput_GetActionSetHandle", Slot(api.steamInput.GetActionSetHandle)},
        {"SteamInput_GetDigitalActionHandle", Slot(api.steamInput.GetDigitalActionHandle)},
        {"SteamInput_GetAnalogActionHandle", Slot(api.steamInput.GetAnalogActionHandle)},
        {"SteamInput_GetCurrentActionSet", Slot(api.steamInput.GetCurrentActionSet)},
        {"SteamInput_GetDigitalActionOrigins", Slot(api.steamInput.GetDigitalActionOrigins)},
        {"SteamInput_GetAnalogActionOrigins", Slot(api.steamInput.GetAnalogActionOrigins)},
        {"SteamInput_GetGlyphForActionOrigin_Legacy", Slot(api.steamInput.GetGlyphForActionOrigin_Legacy)},
        {"SteamInput_GetStringForActionOrigin", Slot(api.steamInput.GetStringForActionOrigin)},
        {"SteamInput_GetDigitalActionData", Slot(api.steamInput.GetDigitalActionData)},
        {"SteamInput_GetAnalogActionData", Slot(api.steamInput.GetAnalogActionData)},
        {"SteamInput_GetMotionData", Slot(api.steamInput.GetMotionData)},
        {"SteamInput_ShowBindingPanel", Slot(api.steamInput.ShowBindingPanel)},
    };
    // Kept in a member because the pointers in api lead into this library and are used for as long
    // as the object lives.
    library = LoadClientLibrary(programFolder, kLibrary, entries);
    // A null library ends the expression here, so Start does not run and loaded stays false.
    return library && Start();
}

// Leaves the library member alone: whoever supplies the pointers must keep them valid until this
// object is destroyed, as the destructor may still call Shutdown. Pointers other than Init may be
// null.
bool TSteamSDK::Attach(const TSteamEntryPoints& entries) {
    api = entries;
    return Start();
}

// Succeeds as soon as Init does, even if some interfaces turn out null. With a null UserStats
// result, for example, IsLoaded answers true while IsInitialized answers false.
bool TSteamSDK::Start() {
    // A missing Init counts as a failed one. Nothing has been fetched yet, so the handles keep
    // their null defaults on a first start.
    if (!api.Init || !api.Init()) return false;
    // From here on the destructor owes the client a Shutdown.
    loaded = true;
    // A missing getter gives a null handle, the same as a getter that returns null, so later
    // methods need only one test for both.
    const auto get = [](void* (*getter)()) { return getter ? getter() : nullptr; };
    stats = get(api.UserStats);
    friends = get(api.Friends);
    user = get(api.User);
    utils = get(api.Utils);
    apps = get(api.Apps);
    remotePlay = get(api.RemotePlay);
    steamInput.Attach(get(api.Input), api.steamInput);
    return true;
}

void TSteamSDK::RunCallbacks() {
    if (loaded && api.RunCallbacks) api.RunCallbacks();
}

// Takes the result of the write call: 0 means the write failed and nothing is stored. It does not
// test stats itself; the callers do that before they write.
bool TSteamSDK::Store(int written) { return written && api.StoreStats && api.StoreStats(stats) != 0; }

bool TSteamSDK::GetAchievement(const wxString& name) {
    int achieved = 0;
    // Both the call's result and the flag must be nonzero, so false covers an achievement not yet
    // earned as well as a failed query.
    return stats && api.GetAchievement && api.GetAchievement(stats, name.ToUtf8().c_str(), &achieved) && achieved;
}

bool TSteamSDK::SetAchievement(const wxString& name) {
    return stats && api.SetAchievement && Store(api.SetAchievement(stats, name.ToUtf8().c_str()));
}

bool TSteamSDK::ClearAchievement(const wxString& name) {
    return stats && api.ClearAchievement && Store(api.ClearAchievement(stats, name.ToUtf8().c_str()));
}

int32_t TSteamSDK::GetStat(const wxString& name) {
    int32_t value = 0;
    // The value is used only after the call reports success; a missing interface, a missing entry
    // point and a failed read share the one answer.
    if (!stats || !api.GetStat || !api.GetStat(stats, name.ToUtf8().c_str(), &value)) return -1;
    return value;
}

bool TSteamSDK::SetStat(const wxString& name, int32_t value) {
    return stats && api.SetStat && Store(api.SetStat(stats, name.ToUtf8().c_str(), value));
}

bool TSteamSDK::ResetAllStats(bool achievementsToo) {
    // The library takes an int flag, so the bool is passed as 1 or 0. The reset is stored at once
    // like any other write.
    return stats && api.ResetAllStats && Store(api.ResetAllStats(stats, achievementsToo ? 1 : 0));
}

// The entry point returns nothing, so true means only that the request was handed over, not that a
// page was shown.
bool TSteamSDK::OpenWebPageInOverlay(const wxString& address) {
    if (!friends || !api.OpenOverlayWebPage) return false;
    api.OpenOverlayWebPage(friends, address.ToUtf8().c_str());
    return true;
}

uint64_t TSteamSDK::GetUserId() { return user && api.GetUserId ? api.GetUserId(user) : 0; }

bool TSteamSDK::IsSteamRunningOnSteamDeck() { return utils && api.IsRunningOnDeck && api.IsRunningOnDeck(utils); }

wxString TSteamSDK::GetCurrentGameLanguage() {
    // Null stands for a missing interface, a missing entry point or no answer from the library,
    // and the next line turns each of them into an empty string.
    const char* language = apps && api.GetCurrentGameLanguage ? api.GetCurrentGameLanguage(apps) : nullptr;
    return language ? Utf8CStringToWxString(language) : wxString();
}

uint32_t TSteamSDK::GetSessionCount() {
    return remotePlay && api.GetSessionCount ? api.GetSessionCount(remotePlay) : 0;
}

uint32_t TSteamSDK::GetSessionID(int32_t index) {
    // The index is passed on unchecked; 0 is the answer only when the interface or entry point is
    // missing, or when the library itself gives 0.
    return remotePlay && api.GetSessionId ? api.GetSessionId(remotePlay, index) : 0;
}

int32_t TSteamSDK::GetSessionClientFormFactor(uint32_t session) {
    // The fallback is -1 here, unlike the 0 used for the session count and id.
    return remotePlay && api.GetSessionClientFormFactor ? api.GetSessionClientFormFactor(remotePlay, session) : -1;
}
