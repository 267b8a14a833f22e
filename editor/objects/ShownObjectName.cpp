/*
 * Swaps a built-in volume bus's stored name for its language text, after checking both the
 * object's table and its name.
 */
#include "editor/objects/ShownObjectName.h"

#include <cstring>
#include <iterator>

#include "data/game/GameTableIds.h"
#include "editor/objects/LanguageTexts.h"

namespace {

// The stored names, which are also their language keys.
const char* const kVolumeBusKeys[] = {"eSoundVolume", "eMusicVolume", "eSpeechVolume", "eMovieVolume"};

// The comparison is exact, including case; the result indexes kVolumeBusKeys, or is -1 for other
// names.
int32_t VolumeBusIndex(const char* name) {
    for (size_t i = 0; i < std::size(kVolumeBusKeys); ++i)
        if (std::strcmp(name, kVolumeBusKeys[i]) == 0) return int32_t(i);
    return -1;
}

} // namespace

bool IsBuiltInVolumeBus(const std::string& name) {
    return VolumeBusIndex(name.c_str()) >= 0;
}

std::string ShownObjectName(const TQelObjRef& object) {
    const std::string name = object.GetName().CStr();
    // The table check comes first, so an object of another table that happens to be called
    // eMusicVolume keeps its own name.
    if (object.IsEmpty() || object.GetId().table != TableId::AudioBusses) return name;
    const int32_t index = VolumeBusIndex(name.c_str());
    return index < 0 ? name : GetLanguageText(kVolumeBusKeys[index]);
}

bool IsNameFixed(const TQelObjRef& object) {
    return !object.IsEmpty() && object.GetId().table == TableId::AudioBusses &&
           IsBuiltInVolumeBus(object.GetName().CStr());
}
