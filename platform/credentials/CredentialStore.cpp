/*
 * Hands out one process-wide store, chosen anew at each call, so a reference taken before
 * SetCredentialStore still names the earlier one.
 */
#include "platform/credentials/CredentialStore.h"

namespace {

CredentialStore* installed = nullptr;

} // namespace

bool MemoryCredentialStore::Read(const std::string& name, std::string& secret) {
    const auto found = secrets.find(name);
    secret = found == secrets.end() ? std::string() : found->second;
    // A stored empty secret gives true: the result, not the text, tells presence.
    return found != secrets.end();
}

void MemoryCredentialStore::Write(const std::string& name, const std::string& secret) {
    secrets[name] = secret;
}

void MemoryCredentialStore::Erase(const std::string& name) {
    secrets.erase(name);
}

CredentialStore& GetCredentialStore() {
    static MemoryCredentialStore memory;
    return installed ? *installed : memory;
}

void SetCredentialStore(CredentialStore* store) {
    installed = store;
}
