// TPlayerGameClients: the player's three game-client wrappers as the script commands see
// them; installed for as long as it lives.
#pragma once

#include <memory>

class TGameClientSDK;
class TScriptGameClient;

class TPlayerGameClients {
public:
    explicit TPlayerGameClients(TGameClientSDK& clients);
    ~TPlayerGameClients();
    TPlayerGameClients(const TPlayerGameClients&) = delete;
    TPlayerGameClients& operator=(const TPlayerGameClients&) = delete;

private:
    std::unique_ptr<TScriptGameClient> steam, galaxy, eos;
};
