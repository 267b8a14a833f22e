// TEosSDK: the Epic Online Services client through its library, loaded at run time. Login
// and writes are asynchronous: they answer false and the results arrive through callbacks
// pumped once a frame. After login the unlocked achievements and the statistics are cached
// and answered from there. Ids and secrets go to the library only, never to the log.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/wxString.h"

class TDynamicLibrary;

struct TEosEntryPoints {
    // Null when the platform cannot be created.
    void* (*PlatformCreate)(const char* clientId, const char* clientSecret, const char* productId,
                            const char* sandboxId, const char* deploymentId) = nullptr;
    void (*PlatformRelease)(void* platform) = nullptr;
    void (*PlatformTick)(void* platform) = nullptr;
    // done(success, data) arrives from PlatformTick.
    void (*Login)(void* platform, void (*done)(int success, void* data), void* data) = nullptr;
    int32_t (*UnlockedAchievementCount)(void* platform) = nullptr;
    const char* (*UnlockedAchievementName)(void* platform, int32_t index) = nullptr;
    int32_t (*StatCount)(void* platform) = nullptr;
    const char* (*StatName)(void* platform, int32_t index) = nullptr;
    int32_t (*StatValue)(void* platform, int32_t index) = nullptr;
    void (*UnlockAchievement)(void* platform, const char* name) = nullptr;
    void (*IngestStat)(void* platform, const char* name, int32_t amount) = nullptr;
};

class TEosSDK {
public:
    static constexpr const char16_t* kLibrary = u"EOSSDK";

    TEosSDK();
    ~TEosSDK();
    TEosSDK(const TEosSDK&) = delete;
    TEosSDK& operator=(const TEosSDK&) = delete;

    bool Load(const wxString& programFolder);
    void Attach(const TEosEntryPoints& entries);
    bool IsLoaded() const { return loaded; }
    bool HasPlatform() const { return platform != nullptr; }
    // The platform exists and the login succeeded.
    bool IsReady() const { return platform && loggedIn; }
    // Creates the platform and starts the login when loaded and no platform exists; false.
    bool EosLogin(const wxString& clientId, const wxString& clientSecret, const wxString& productId,
                  const wxString& sandboxId, const wxString& deploymentId);
    void RunCallbacks();

    bool GetAchievement(const wxString& name) const;
    int32_t GetStat(const wxString& name) const;
    // Sent; the answer comes later, so both are false.
    bool UnlockAchievement(const wxString& name);
    bool IngestStat(const wxString& name, int32_t amount);
    bool ClearAchievement(const wxString&) { return false; }
    bool ResetStats() { return false; }
    bool OpenWebPage(const wxString&) { return false; }

private:
    static void OnLogin(int success, void* data);
    void FillCaches();

    std::unique_ptr<TDynamicLibrary> library;
    TEosEntryPoints api;
    bool loaded = false;
    void* platform = nullptr;
    bool loggedIn = false;
    std::set<std::string> unlocked;
    std::map<std::string, int32_t> statValues;
};
