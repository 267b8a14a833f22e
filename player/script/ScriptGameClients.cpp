// ScriptGameClients: the installed services.
#include "player/script/ScriptGameClients.h"

#include <array>

namespace {

std::array<TScriptGameClient*, 3> installedClients{};

} // namespace

void SetScriptGameClients(TScriptGameClient* steam, TScriptGameClient* galaxy, TScriptGameClient* eos) {
    installedClients = {steam, galaxy, eos};
}

TScriptGameClient* GetScriptGameClient(ScriptGameClientKind kind) {
    return installedClients[static_cast<size_t>(kind)];
}

std::vector<TScriptGameClient*> GameClientsTakingPart() {
    std::vector<TScriptGameClient*> clients;
    for (TScriptGameClient* client : installedClients)
        if (client && client->TakesPart()) clients.push_back(client);
    return clients;
}
