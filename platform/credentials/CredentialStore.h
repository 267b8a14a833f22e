// CredentialStore: the user's secrets (service keys), read, written and erased by name. The
// programs install the desktop's store at start-up; until then, and in tests, secrets live in
// memory for the run.
#pragma once

#include <map>
#include <string>

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // False, with secret emptied, when the name holds nothing.
    virtual bool Read(const std::string& name, std::string& secret) = 0;
    virtual void Write(const std::string& name, const std::string& secret) = 0;
    virtual void Erase(const std::string& name) = 0;
    // False where no store answers, so that a secret written would last only as long as the
    // program: its user then keeps it elsewhere.
    virtual bool IsAvailable() { return true; }
};

class MemoryCredentialStore : public CredentialStore {
public:
    bool Read(const std::string& name, std::string& secret) override;
    void Write(const std::string& name, const std::string& secret) override;
    void Erase(const std::string& name) override;

private:
    std::map<std::string, std::string> secrets;
};

// The installed store, else one in memory for the process.
CredentialStore& GetCredentialStore();
// Not owned; null puts the memory store back.
void SetCredentialStore(CredentialStore* store);
