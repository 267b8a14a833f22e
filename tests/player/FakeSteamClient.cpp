// A stand-in client library for the loader tests: the statistics interface answers for one
// statistic, "wins" = 7, and every write and store succeeds; Steam Input has one controller
// with the largest handle. Built once complete and once without the store entry point.
#include <cstdint>
#include <cstring>

namespace {
// Raised by each store; it lives as long as the loaded library, so the count runs on across
// callers.
int storeCount = 0;
// Only its address matters: it is the non-null interface the accessors below hand out. One object
// can serve several interfaces because the entry points ignore their interface argument.
char handle = 0;
} // namespace

extern "C" {
int SteamClient_Init() { return 1; }
void SteamClient_Shutdown() {}
void SteamClient_RunCallbacks() {}
void* SteamClient_UserStats() { return &handle; }
// Null marks this interface as unavailable although SteamFriends_OpenOverlayWebPage below exists.
// That entry point returns nothing, so a refusal has to come from the caller noticing the null.
void* SteamClient_Friends() { return nullptr; }
void* SteamClient_User() { return &handle; }
void* SteamClient_Utils() { return nullptr; }
void* SteamClient_Apps() { return &handle; }
void* SteamClient_RemotePlay() { return nullptr; }
void* SteamClient_Input() { return &handle; }
int SteamStats_GetAchievement(void*, const char*, int* achieved) {
    *achieved = 1;
    return 1;
}
int SteamStats_SetAchievement(void*, const char*) { return 1; }
int SteamStats_ClearAchievement(void*, const char*) { return 1; }
int SteamStats_GetStat(void*, const char* name, int32_t* value) {
    // Any other name answers 0 and leaves the caller's value unwritten, so the caller must check
    // the answer before reading it.
    if (std::strcmp(name, "wins") != 0) return 0;
    *value = 7;
    return 1;
}
int SteamStats_SetStat(void*, const char*, int32_t) { return 1; }
int SteamStats_ResetAllStats(void*, int) { return 1; }
#ifndef QEL_FAKE_CLIENT_INCOMPLETE
// The count goes up before the comparison, so the first call compares 1 > 0 and answers 1. With
// QEL_FAKE_CLIENT_INCOMPLETE defined the symbol is not in the library at all, and looking it up
// fails.
int SteamStats_StoreStats(void*) { return ++storeCount > 0; }
#endif
void SteamFriends_OpenOverlayWebPage(void*, const char*) {}
uint64_t SteamUser_GetUserId(void*) { return 76561197960287930ull; }
int SteamUtils_IsRunningOnDeck(void*) { return 0; }
const char* SteamApps_GetCurrentGameLanguage(void*) { return "german"; }
uint32_t SteamRemotePlay_GetSessionCount(void*) { return 0; }
uint32_t SteamRemotePlay_GetSessionId(void*, int32_t) { return 0; }
int32_t SteamRemotePlay_GetSessionClientFormFactor(void*, uint32_t) { return -1; }
int32_t SteamInput_GetConnectedControllers(void*, uint64_t* handles) {
    // Only the first element is written, so the array needs room for at least one handle, and the
    // answer 1 tells the caller how many are valid. With all 64 bits set, a handle squeezed
    // through a narrower type no longer compares equal.
    handles[0] = UINT64_MAX;
    return 1;
}
// Inverse of the lookup below: index 0 gives UINT64_MAX, which gives index 0 again. Any other
// index gives handle 0, and any other handle gives -1.
uint64_t SteamInput_GetControllerForGamepadIndex(void*, int32_t index) { return index == 0 ? UINT64_MAX : 0; }
int32_t SteamInput_GetGamepadIndexForController(void*, uint64_t controller) { return controller == UINT64_MAX ? 0 : -1; }
void SteamInput_ActivateActionSet(void*, uint64_t, uint64_t) {}
uint64_t SteamInput_GetActionSetHandle(void*, const char*) { return 0; }
uint64_t SteamInput_GetDigitalActionHandle(void*, const char*) { return 0; }
uint64_t SteamInput_GetAnalogActionHandle(void*, const char*) { return 0; }
uint64_t SteamInput_GetCurrentActionSet(void*, uint64_t) { return 0; }
// Zero origins: the output array stays untouched, so its contents must not be read.
int32_t SteamInput_GetDigitalActionOrigins(void*, uint64_t, uint64_t, uint64_t, int32_t*) { return 0; }
int32_t SteamInput_GetAnalogActionOrigins(void*, uint64_t, uint64_t, uint64_t, int32_t*) { return 0; }
const char* SteamInput_GetGlyphForActionOrigin_Legacy(void*, int32_t) { return nullptr; }
const char* SteamInput_GetStringForActionOrigin(void*, int32_t) { return nullptr; }
void SteamInput_GetDigitalActionData(void*, uint64_t, uint64_t, void*) {}
void SteamInput_GetAnalogActionData(void*, uint64_t, uint64_t, void*) {}
void SteamInput_GetMotionData(void*, uint64_t, void*) {}
int SteamInput_ShowBindingPanel(void*, uint64_t) { return 0; }
}
