/*
 * Puts secrets in the desktop's service through libsecret's blocking calls, with a map in memory
 * as the fallback. Write fills the map only when the service refuses, and a later successful write
 * of that name removes the entry. Read asks the map first, so a value the service refused wins
 * over an older one it may still hold. Erase therefore clears both places.
 */
#include "platform/credentials/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>

#include "platform/MessageLog.h"

namespace {

const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "org.quelvarine.Credential",
        SECRET_SCHEMA_NONE,
        {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

} // namespace

bool SecretServiceCredentialStore::Read(const std::string& name, std::string& secret) {
    if (unsaved.Read(name, secret)) return true;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
    if (error) g_error_free(error);
    // The map's failed lookup has already emptied secret, as the interface promises with false.
    if (!found) return false;
    secret = found;
    // Wipes the text before releasing it, which a plain g_free would not.
    secret_password_free(found);
    return true;
}

void SecretServiceCredentialStore::Write(const std::string& name, const std::string& secret) {
    GError* error = nullptr;
    const std::string label = "Quelvarine " + name;
    const gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                       secret.c_str(), nullptr, &error, "name", name.c_str(), nullptr);
    if (error) g_error_free(error);
    if (stored) {
        unsaved.Erase(name);
        return;
    }
    unsaved.Write(name, secret);
    if (LogLevelEnabled(LOG_WARNING))
        LogPrintfUtf8(LOG_WARNING,
                      u"The desktop's secret store is not there: %s is kept only until the program ends",
                      name.c_str());
}

bool SecretServiceCredentialStore::IsAvailable() {
    if (availability < 0) {
        // A lookup that finds nothing sets no error; one that reaches no service does.
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "name", "", nullptr);
        // The answer lasts for the object's life: a service that starts later goes unnoticed here,
        // though Write still tries it each time.
        availability = error ? 0 : 1;
        if (error) g_error_free(error);
        secret_password_free(found);
    }
    return availability == 1;
}

void SecretServiceCredentialStore::Erase(const std::string& name) {
    unsaved.Erase(name);
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
    if (error) g_error_free(error);
}
