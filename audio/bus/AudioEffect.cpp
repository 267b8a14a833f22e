// Effect node settings: the kind and the parameters by key.
#include "audio/bus/AudioEffect.h"

#include <string>

#include <rapidjson/document.h>

#include "audio/al/AudioLayer.h"

namespace soundengine {

// Owns one effect object of the audio layer for the lifetime of the node and moves its kind and
// numbered parameters between memory and settings text. Loading appends the parameters in text
// order and saving writes them in list order, so a repeated key survives and FindParameter returns
// its first value. Saving and loading replace those of the mixer base instead of extending them,
// so volume, pan and sends are not in an effect's text.
AudioEffect::AudioEffect() : AudioMixer(6) {
    alGenEffects(1, &effectHandle);
}

AudioEffect::~AudioEffect() {
    alDeleteEffects(1, &effectHandle);
}

void AudioEffect::SaveSettings(std::string& text, LinkedObjects&) const {
    rapidjson::Document document(rapidjson::kArrayType);
    JsonAllocator& allocator = document.GetAllocator();
    JsonValue object(rapidjson::kObjectType);
    AddString(object, "type", "effect", allocator);
    AddInt(object, "effect", effectKind, allocator);
    JsonValue settings(rapidjson::kObjectType);
    for (const auto& [key, value] : parameters) {
        const std::string name = std::to_string(key);
        // JSON member names must be strings, so key 56 is written as "56" and ParseKey turns it
        // back. The allocator makes the document copy the characters, since name dies at the end
        // of each pass.
        settings.AddMember(JsonValue(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), allocator),
                           JsonValue(static_cast<double>(value)), allocator);
    }
    object.AddMember("settings", settings, allocator);
    document.PushBack(object, allocator);
    text = WriteCompact(document);
}

// A decimal name read without checks: "" and "-" give 0, reading stops at the first non-digit.
static int32_t ParseKey(const char* text) {
    const bool negative = *text == '-';
    if (negative) ++text;
    int64_t value = 0;
    // The mask keeps the low 32 bits, so a long run of digits wraps instead of overflowing the
    // 64-bit value: "4294967297" gives 1.
    for (; *text >= '0' && *text <= '9'; ++text)
        value = (value * 10 + (*text - '0')) & 0xFFFFFFFF;
    return static_cast<int32_t>(negative ? -value : value);
}

void AudioEffect::LoadSettings(const JsonValue& object, const LinkedObjects&, TQuelvarine*) {
    if (!FindMember(object, "effect")) return;
    effectKind = ReadInt(object, "effect", 0);
    const JsonValue* settings = FindMember(object, "settings");
    if (!settings || !settings->IsObject()) return;
    // Entries are added behind those already present. A value that is not a number still takes its
    // place, as 0.
    for (const auto& member : settings->GetObject())
        parameters.emplace_back(ParseKey(member.name.GetString()),
                                member.value.IsNumber() ? member.value.GetFloat() : 0.0f);
}

double AudioEffect::FindParameter(int32_t key, double fallback) const {
    for (const auto& [k, value] : parameters)
        if (k == key) return value;
    return fallback;
}

} // namespace soundengine
