// ScriptGameClients: the game-client services as the script commands see them. The player
// installs its three services; the commands ask them in the order Steam, GOG Galaxy, Epic
// Online Services and skip those that take no part.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"

struct TGameClientLogin {
    wxString clientId, clientSecret, productId, sandboxId, deploymentId;
};

class TScriptGameClient {
public:
    virtual ~TScriptGameClient() = default;
    // Steam: its statistics interface is there; the others: their library loaded.
    virtual bool TakesPart() = 0;
    // Started (complete false), or signed in with the user's statistics retrieved (true).
    virtual bool IsReady(bool complete) = 0;
    virtual bool GetAchievement(const wxString& name) = 0;
    virtual bool SetAchievement(const wxString& name) = 0;
    virtual bool ClearAchievement(const wxString& name) = 0;
    // -1 when the service cannot give it.
    virtual int32_t GetStat(const wxString& name) = 0;
    virtual bool SetStat(const wxString& name, int32_t value) = 0;
    virtual bool ResetStats(bool achievementsToo) = 0;
    virtual bool Init(const TGameClientLogin& login) = 0;
    // True when the service's overlay shows the page.
    virtual bool OpenWebPage(const wxString& address) = 0;
};

enum ScriptGameClientKind : int32_t { kGameClientSteam = 0, kGameClientGalaxy = 1, kGameClientEos = 2 };

// Null uninstalls; the caller keeps ownership.
void SetScriptGameClients(TScriptGameClient* steam, TScriptGameClient* galaxy, TScriptGameClient* eos);
// Null when not installed.
TScriptGameClient* GetScriptGameClient(ScriptGameClientKind kind);
// The installed services that take part, in asking order.
std::vector<TScriptGameClient*> GameClientsTakingPart();
