// TGalaxySDK: the GOG Galaxy client service through its client library, loaded at run time.
// Statistics and achievements answer false (or -1) until the library reports them retrieved;
// every call is followed by a look at the library's error state. The client id and secret
// are handed to the library only, never logged.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/wxString.h"

class TDynamicLibrary;

// Listener kinds of SetListener's callback.
constexpr int32_t kGalaxyStatsRetrieved = 1, kGalaxySignedIn = 2, kGalaxyOverlayState = 3;

struct TGalaxyEntryPoints {
    int (*Init)(const char* clientId, const char* clientSecret) = nullptr; // nonzero: failed
    void (*Shutdown)() = nullptr;
    void (*ProcessData)() = nullptr;
    int (*HasError)() = nullptr; // the error state of the last call
    // Interfaces, null when absent.
    void* (*User)() = nullptr;
    void* (*Stats)() = nullptr;
    void* (*Utils)() = nullptr;
    void* (*Apps)() = nullptr;
    // Listener callbacks: (kind, value: success or initialised state, user data).
    void (*SetListener)(int32_t kind, void (*callback)(int32_t kind, int32_t value, void* data), void* data) = nullptr;
    void (*SignIn)(void* user) = nullptr;
    void (*RequestStats)(void* stats) = nullptr;
    int (*GetAchievement)(void* stats, const char* name) = nullptr;
    int32_t (*GetStat)(void* stats, const char* name) = nullptr;
    void (*SetAchievement)(void* stats, const char* name) = nullptr;
    void (*ClearAchievement)(void* stats, const char* name) = nullptr;
    void (*SetStat)(void* stats, const char* name, int32_t value) = nullptr;
    void (*ResetStats)(void* stats) = nullptr;
    void (*StoreStats)(void* stats) = nullptr;
    void (*ShowOverlayWebPage)(void* utils, const char* address) = nullptr;
    const char* (*GetCurrentGameLanguage)(void* apps) = nullptr;
};

class TGalaxySDK {
public:
    static constexpr const char16_t* kLibrary = u"Galaxy64";

    TGalaxySDK();
    ~TGalaxySDK();
    TGalaxySDK(const TGalaxySDK&) = delete;
    TGalaxySDK& operator=(const TGalaxySDK&) = delete;

    bool Load(const wxString& programFolder);
    void Attach(const TGalaxyEntryPoints& entries);
    bool IsLoaded() const { return loaded; }
    // Loaded, and once the statistics listener exists, the statistics retrieved.
    bool IsReady() const { return loaded && (!listening || statsRetrieved); }
    // False when initialised already or when the library reports an error.
    bool Init(const wxString& clientId, const wxString& clientSecret);
    void RunCallbacks();

    bool GetAchievement(const wxString& name);
    int32_t GetStat(const wxString& name);
    bool SetAchievement(const wxString& name);
    bool ClearAchievement(const wxString& name);
    bool SetStat(const wxString& name, int32_t value);
    bool ResetStats();
    bool ShowWebPage(const wxString& address);
    wxString GetCurrentGameLanguage();

private:
    static void OnListener(int32_t kind, int32_t value, void* data);
    bool StatsUsable() const { return loaded && statsRetrieved && stats; }
    bool Ok() const { return !api.HasError || !api.HasError(); }
    bool StoreAfter();

    std::unique_ptr<TDynamicLibrary> library;
    TGalaxyEntryPoints api;
    bool loaded = false;
    bool initialised = false;
    bool listening = false;
    bool statsRetrieved = false;
    bool overlayInitialised = false;
    void *user = nullptr, *stats = nullptr, *utils = nullptr;
};
