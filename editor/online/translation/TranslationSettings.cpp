#include "editor/online/translation/TranslationSettings.h"

#include "editor/controls/TextUpdateEdits.h"
#include "editor/objects/EditorSettings.h"
#include "platform/TIniFile.h"
#include "platform/credentials/CredentialStore.h"

namespace {

constexpr char kKeyName[] = "Translate/Key";

std::string ReadSetting(const char16_t* name, const char* fallback) {
    const TIniFile* settings = GetEditorSettings();
    wxString value;
    if (!settings || !settings->Read(name, value)) return fallback;
    return value.ToUtf8();
}

// An older editor kept the key in the settings file: where a store answers it moves there, and
// the file is saved twice so that the backup of the previous version no longer holds it either.
// Without a store it stays where it was, the file closed to everyone but its user.
std::string KeyOfSettingsFile() {
    TIniFile* settings = GetEditorSettings();
    wxString key;
    if (!settings || !settings->Read(u"Translate/Key", key)) return {};
    if (TranslationKeyInSettingsFile()) {
        settings->MakePrivate();
        return key.ToUtf8();
    }
    std::string stored;
    if (!key.empty() && !GetCredentialStore().Read(kKeyName, stored)) GetCredentialStore().Write(kKeyName, key.ToUtf8());
    settings->Remove(u"Translate/Key");
    settings->Save();
    return {};
}

} // namespace

bool TranslationKeyInSettingsFile() {
    return !GetCredentialStore().IsAvailable();
}

TranslationSettings ReadTranslationSettings() {
    TranslationSettings read;
    read.key = KeyOfSettingsFile();
    if (!TranslationKeyInSettingsFile()) GetCredentialStore().Read(kKeyName, read.key);
    read.model = ReadSetting(u"Translate/Model", kDefaultTranslationModel);
    read.prompt = ReplaceEveryText(ReadSetting(u"Translate/Prompt", kDefaultTranslationPrompt), "\\n", "\n");
    read.baseAddress = ReadSetting(u"Translate/Address", kDefaultTranslationAddress);
    return read;
}

void WriteTranslationSettings(const std::string& key, const std::string& model, const std::string& prompt) {
    TIniFile* settings = GetEditorSettings();
    if (TranslationKeyInSettingsFile()) {
        if (!settings) return;
        // Made and closed before the key goes in, so that it is never readable by others.
        settings->Save();
        settings->MakePrivate();
        if (key.empty())
            settings->Remove(u"Translate/Key");
        else
            settings->Write(u"Translate/Key", Utf8ToWxString(key));
    } else if (key.empty()) {
        GetCredentialStore().Erase(kKeyName);
    } else {
        GetCredentialStore().Write(kKeyName, key);
    }
    if (!settings) return;
    settings->Write(u"Translate/Model", Utf8ToWxString(model));
    settings->Write(u"Translate/Prompt", Utf8ToWxString(ReplaceEveryText(prompt, "\n", "\\n")));
}

bool HasTranslationKey() {
    return !ReadTranslationSettings().key.empty();
}
