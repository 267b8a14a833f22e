// TSteamSDK: the Steam client service through its client library, loaded at run time. Each
// interface the library hands out may be missing; an operation whose interface is missing
// answers false (or -1 for a statistic). Writes store the statistics at once and answer with
// the store's success.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/wxString.h"
#include "player/gameclient/TSteamInput.h"

class TDynamicLibrary;

// The library's entry points; interfaces are opaque handles, null when absent.
struct TSteamEntryPoints {
    int (*Init)() = nullptr; // nonzero: the client runs
    void (*Shutdown)() = nullptr;
    void (*RunCallbacks)() = nullptr;
    void* (*UserStats)() = nullptr;
    void* (*Friends)() = nullptr;
    void* (*User)() = nullptr;
    void* (*Utils)() = nullptr;
    void* (*Apps)() = nullptr;
    void* (*RemotePlay)() = nullptr;
    void* (*Input)() = nullptr;
    int (*GetAchievement)(void* stats, const char* name, int* achieved) = nullptr;
    int (*SetAchievement)(void* stats, const char* name) = nullptr;
    int (*ClearAchievement)(void* stats, const char* name) = nullptr;
    int (*GetStat)(void* stats, const char* name, int32_t* value) = nullptr;
    int (*SetStat)(void* stats, const char* name, int32_t value) = nullptr;
    int (*ResetAllStats)(void* stats, int achievementsToo) = nullptr;
    int (*StoreStats)(void* stats) = nullptr;
    void (*OpenOverlayWebPage)(void* friends, const char* address) = nullptr;
    uint64_t (*GetUserId)(void* user) = nullptr;
    int (*IsRunningOnDeck)(void* utils) = nullptr;
    const char* (*GetCurrentGameLanguage)(void* apps) = nullptr;
    uint32_t (*GetSessionCount)(void* remotePlay) = nullptr;
    uint32_t (*GetSessionId)(void* remotePlay, int32_t index) = nullptr;
    int32_t (*GetSessionClientFormFactor)(void* remotePlay, uint32_t session) = nullptr;
    TSteamInputEntryPoints steamInput;
};

class TSteamSDK {
public:
    static constexpr const char16_t* kLibrary = u"steam_api";

    TSteamSDK();
    ~TSteamSDK();
    TSteamSDK(const TSteamSDK&) = delete;
    TSteamSDK& operator=(const TSteamSDK&) = delete;

    // From the program's folder; false when the library is absent or incomplete.
    bool Load(const wxString& programFolder);
    // Entry points given directly (tests); starts the client as Load does.
    bool Attach(const TSteamEntryPoints& entries);
    bool IsLoaded() const { return loaded; }
    // The user-statistics interface was obtained.
    bool IsInitialized() const { return stats != nullptr; }
    void RunCallbacks();

    bool GetAchievement(const wxString& name);
    bool SetAchievement(const wxString& name);
    bool ClearAchievement(const wxString& name);
    int32_t GetStat(const wxString& name);
    bool SetStat(const wxString& name, int32_t value);
    bool ResetAllStats(bool achievementsToo);
    // True when the friends interface exists.
    bool OpenWebPageInOverlay(const wxString& address);

    // The signed-in user's id; 0 without the user interface.
    uint64_t GetUserId();
    bool IsSteamRunningOnSteamDeck();
    // Empty without the apps interface.
    wxString GetCurrentGameLanguage();
    uint32_t GetSessionCount();
    uint32_t GetSessionID(int32_t index);
    int32_t GetSessionClientFormFactor(uint32_t session);
    // Steam Input; not available without its interface.
    TSteamInput& SteamInput006() { return steamInput; }

private:
    bool Start();
    // Stores after a successful write; the answer is the store's.
    bool Store(int written);

    std::unique_ptr<TDynamicLibrary> library;
    TSteamEntryPoints api;
    bool loaded = false;
    void *stats = nullptr, *friends = nullptr, *user = nullptr, *utils = nullptr, *apps = nullptr,
         *remotePlay = nullptr;
    TSteamInput steamInput;
};
