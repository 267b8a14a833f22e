// TranslationSettings: what machine translation is driven by. The service key lives in the
// credential store under "Translate/Key", not in the settings file (a key found there is moved
// into the store and removed from the file and its backup); where the desktop has no store, it
// stays in the user's settings file, which is then readable by the user alone. The model, the
// prompt template (one line in the file, its line breaks written as backslash and "n") and the
// service's base address are editor settings.
#pragma once

#include <string>

struct TranslationSettings {
    std::string key;
    std::string model;
    std::string prompt; // with real line breaks
    std::string baseAddress;
};

inline constexpr char kDefaultTranslationModel[] = "gpt-4.1";
inline constexpr char kDefaultTranslationPrompt[] =
    "Translate the following text from %s to %s, reply only with the result and keep the number:\n%s";
inline constexpr char kDefaultTranslationAddress[] = "https://api.openai.com";

TranslationSettings ReadTranslationSettings();
// An empty key erases the stored one. Each setting is saved at once.
void WriteTranslationSettings(const std::string& key, const std::string& model, const std::string& prompt);
bool HasTranslationKey();
// True where no credential store answers and the key is kept in the settings file.
bool TranslationKeyInSettingsFile();
