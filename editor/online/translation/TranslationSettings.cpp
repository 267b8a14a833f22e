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

// An older editor kept the key in the settings file: it moves into the store, and the file is
// saved twice so that the backup of the previous version no longer holds it either.
void MoveKeyOutOfSettingsFile() {
    TIniFile* settings = GetEditorSettings();
    wxString key;
    if (!settings || !settings->Read(u"Translate/Key", key)) return;
    std::string stored;
    if (!key.empty() && !GetCredentialStore().Read(kKeyName, stored)) GetCredentialStore().Write(kKeyName, key.ToUtf8());
    settings->Remove(u"Translate/Key");
    settings->Save();
}

} // namespace

TranslationSettings ReadTranslationSettings() {
    MoveKeyOutOfSettingsFile();
    TranslationSettings read;
    GetCredentialStore().Read(kKeyName, read.key);
    read.model = ReadSetting(u"Translate/Model", kDefaultTranslationModel);
    read.prompt = ReplaceEveryText(ReadSetting(u"Translate/Prompt", kDefaultTranslationPrompt), "\\n", "\n");
    read.baseAddress = ReadSetting(u"Translate/Address", kDefaultTranslationAddress);
    return read;
}

void WriteTranslationSettings(const std::string& key, const std::string& model, const std::string& prompt) {
    if (key.empty())
        GetCredentialStore().Erase(kKeyName);
    else
        GetCredentialStore().Write(kKeyName, key);
    TIniFile* settings = GetEditorSettings();
    if (!settings) return;
    settings->Write(u"Translate/Model", Utf8ToWxString(model));
    settings->Write(u"Translate/Prompt", Utf8ToWxString(ReplaceEveryText(prompt, "\n", "\\n")));
}

bool HasTranslationKey() {
    return !ReadTranslationSettings().key.empty();
}
