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

private:
    // What the service could not take, and names it lost.
    MemoryCredentialStore unsaved;
};
