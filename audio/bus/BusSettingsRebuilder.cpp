// Rebuilding stored buses and mixers for the project upgrade.
#include "audio/bus/BusSettingsRebuilder.h"

#include "audio/bus/AudioMixer.h"
#include "audio/bus/BusFactory.h"
#include "data/game/GameXmlIds.h"

namespace soundengine {

// Builds a bus or mixer from its object, lets it write its settings, and hands back the ids of the
// objects that the text refers to. A failed build returns false before either output is touched.
bool BusSettingsRebuilder::Rebuild(const TQelObjRef& object, std::string& settings,
                                   std::vector<TObjectId>& linkedObjects) {
    LinkedObjects linked;
    const int32_t kind = object.GetInt(XmlId::AudioBusType);
    if (kind == kMixerBus || kind == kEffectBus) {
        std::unique_ptr<AudioMixer> mixer = BuildMixer(object);
        if (!mixer) return false;
        mixer->SaveSettings(settings, linked);
    } else {
        std::unique_ptr<AudioBus> bus = BuildBusTree(object);
        if (!bus) return false;
        SettingsToText(*bus, settings, linked);
    }
    // The ids keep the order of linked, because an "sx" in the settings text is a position in that
    // list.
    linkedObjects.clear();
    for (const TQelObjRef& entry : linked)
        linkedObjects.push_back(entry.GetId());
    return true;
}

} // namespace soundengine
