// The fuzz step of the bus settings text.
#include "FuzzBusSettingsInput.h"

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "audio/bus/AudioMixer.h"
#include "audio/bus/BusFactory.h"
#include "audio/bus/BusSettingsText.h"
#include "platform/MessageLog.h"

// Feeds arbitrary bytes as settings text to the bus and mixer builders and discards what they
// build, so a run can fail only by crashing or by a sanitizer's report. The log level is lowered
// meanwhile and restored at the end.
void FuzzBusSettingsInput(const uint8_t* data, size_t size) {
    const std::string stored(reinterpret_cast<const char*>(data), size);
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    const soundengine::LinkedObjects linked(3);
    if (std::unique_ptr<soundengine::AudioBus> bus =
            soundengine::CreateBusFromText(stored, linked, nullptr)) {
        std::string text;
        // Filled together with the text, so the second read takes this list and not linked.
        soundengine::LinkedObjects written;
        SettingsToText(*bus, text, written);
        soundengine::CreateBusFromText(text, written, nullptr);
    }
    rapidjson::Document document;
    if (soundengine::ParseSettingsArray(stored, document))
        for (const soundengine::JsonValue& element : document.GetArray())
            if (element.IsObject()) soundengine::CreateMixer(element, linked, nullptr);
    SetLogLevel(level);
}
