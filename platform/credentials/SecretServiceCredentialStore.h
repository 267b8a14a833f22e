// SecretServiceCredentialStore: secrets in the desktop's secret service (libsecret), under
// the program's schema with the name as attribute. When no service answers, a secret is kept
// in memory until the program ends; it is never written to a file of ours.
#pragma once

#include "platform/credentials/CredentialStore.h"

class SecretServiceCredentialStore : public CredentialStore {
public:
    bool Read(const std::string& name, std::string& secret) override;
    void Write(const std::string& name, const std::string& secret) override;
    void Erase(const std::string& name) override;
    // Asked of the service once: whether a session bus and a secret service on it answer.
    bool IsAvailable() override;

private:
    int availability = -1; // unknown, 0 or 1
    // What the service could not take, and names it lost.
    MemoryCredentialStore unsaved;
};
