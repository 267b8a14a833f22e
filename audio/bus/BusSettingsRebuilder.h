// BusSettingsRebuilder: the audio system's side of the project upgrade's rebuilder seam.
// It builds a stored bus or mixer and saves it again in the current settings form.
#pragma once

#include "data/game/TAudioBusRebuilder.h"

namespace soundengine {

class BusSettingsRebuilder : public TAudioBusRebuilder {
public:
    bool Rebuild(const TQelObjRef& bus, std::string& settings, std::vector<TObjectId>& linkedObjects) override;
};

} // namespace soundengine
