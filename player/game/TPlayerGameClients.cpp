// TPlayerGameClients: one adapter per wrapper. Steam is never started by a script, Galaxy
// always resets achievements with the statistics, and Epic neither clears nor resets.
#include "player/game/TPlayerGameClients.h"

#include "player/gameclient/TGameClientSDK.h"
#include "player/script/LuaGalaxyFunctions.h"
#include "player/script/LuaSteamFunctions.h"
#include "player/script/ScriptGameClients.h"

namespace {

// Puts the Steam, Galaxy and Epic wrappers behind one common interface, so that script commands
// can treat the three clients alike. Each adapter forwards to its wrapper and differs mainly in
// what it counts as taking part and as ready. TPlayerGameClients creates the adapters, registers
// them for the scripts and withdraws them when it is destroyed. The adapters hold references only,
// so the TGameClientSDK has to outlive them.
class SteamScriptClient final : public TScriptGameClient {
public:
    explicit SteamScriptClient(TSteamSDK& steam) : steam(steam) {}
    bool TakesPart() override { return steam.IsInitialized(); }
    // Steam has a single condition, so the argument makes no difference and the answer equals
    // TakesPart.
    bool IsReady(bool) override { return steam.IsInitialized(); }
    bool GetAchievement(const wxString& name) override { return steam.GetAchievement(name); }
    bool SetAchievement(const wxString& name) override { return steam.SetAchievement(name); }
    bool ClearAchievement(const wxString& name) override { return steam.ClearAchievement(name); }
    int32_t GetStat(const wxString& name) override { return steam.GetStat(name); }
    bool SetStat(const wxString& name, int32_t value) override { return steam.SetStat(name, value); }
    // The one adapter that passes the achievements flag on; the other two ignore it.
    bool ResetStats(bool achievementsToo) override { return steam.ResetAllStats(achievementsToo); }
    // The login data is ignored and false is returned, so a script cannot start Steam this way.
    bool Init(const TGameClientLogin&) override { return false; }
    bool OpenWebPage(const wxString& address) override { return steam.OpenWebPageInOverlay(address); }

private:
    TSteamSDK& steam;
};

class GalaxyScriptClient final : public TScriptGameClient {
public:
    explicit GalaxyScriptClient(TGalaxySDK& galaxy) : galaxy(galaxy) {}
    bool TakesPart() override { return galaxy.IsLoaded(); }
    // Two stages: a loaded library is enough for the plain question, while a complete one asks the
    // wrapper whether it is ready. Between loading and readiness the answers are true for false
    // and false for true.
    bool IsReady(bool complete) override { return complete ? galaxy.IsReady() : galaxy.IsLoaded(); }
    bool GetAchievement(const wxString& name) override { return galaxy.GetAchievement(name); }
    bool SetAchievement(const wxString& name) override { return galaxy.SetAchievement(name); }
    bool ClearAchievement(const wxString& name) override { return galaxy.ClearAchievement(name); }
    int32_t GetStat(const wxString& name) override { return galaxy.GetStat(name); }
    bool SetStat(const wxString& name, int32_t value) override { return galaxy.SetStat(name, value); }
    bool ResetStats(bool) override { return galaxy.ResetStats(); }
    bool Init(const TGameClientLogin& login) override {
        // Only the client id and secret are used; the other login fields do not matter here.
        return galaxy.Init(login.clientId, login.clientSecret);
    }
    bool OpenWebPage(const wxString& address) override { return galaxy.ShowWebPage(address); }

private:
    TGalaxySDK& galaxy;
};

class EosScriptClient final : public TScriptGameClient {
public:
    explicit EosScriptClient(TEosSDK& eos) : eos(eos) {}
    bool TakesPart() override { return eos.IsLoaded(); }
    // The plain question needs the platform to exist, which is a different test from the loaded
    // library that TakesPart asks for.
    bool IsReady(bool complete) override { return complete ? eos.IsReady() : eos.HasPlatform(); }
    bool GetAchievement(const wxString& name) override { return eos.GetAchievement(name); }
    bool SetAchievement(const wxString& name) override { return eos.UnlockAchievement(name); }
    bool ClearAchievement(const wxString& name) override { return eos.ClearAchievement(name); }
    int32_t GetStat(const wxString& name) override { return eos.GetStat(name); }
    // The value is handed to the wrapper's ingest call, so how it combines with an earlier value
    // is not decided here.
    bool SetStat(const wxString& name, int32_t value) override { return eos.IngestStat(name, value); }
    bool ResetStats(bool) override { return eos.ResetStats(); }
    bool Init(const TGameClientLogin& login) override {
        // All five login fields are passed on, in contrast to Galaxy's two.
        return eos.EosLogin(login.clientId, login.clientSecret, login.productId, login.sandboxId,
                            login.deploymentId);
    }
    bool OpenWebPage(const wxString& address) override { return eos.OpenWebPage(address); }

private:
    TEosSDK& eos;
};

} // namespace

TPlayerGameClients::TPlayerGameClients(TGameClientSDK& clients)
    : steam(std::make_unique<SteamScriptClient>(clients.Steam())),
      galaxy(std::make_unique<GalaxyScriptClient>(clients.Galaxy())),
      eos(std::make_unique<EosScriptClient>(clients.Eos())) {
    // The registry gets plain pointers while this object keeps ownership, so they are valid only
    // until its destructor has run.
    SetScriptGameClients(steam.get(), galaxy.get(), eos.get());
    // The Steam and Galaxy script functions also get the wrappers themselves, beside the adapters.
    SetLuaSteamClient(&clients.Steam());
    SetLuaGalaxyClient(&clients.Galaxy());
}

TPlayerGameClients::~TPlayerGameClients() {
    // The Steam adapter stands for the whole set: if another one is registered, a later instance
    // has taken over and all its registrations are left alone. Otherwise they are cleared here,
    // before the members are destroyed and the pointers would dangle.
    if (GetScriptGameClient(kGameClientSteam) != steam.get()) return;
    SetScriptGameClients(nullptr, nullptr, nullptr);
    SetLuaSteamClient(nullptr);
    SetLuaGalaxyClient(nullptr);
}
