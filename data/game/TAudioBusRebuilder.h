// TAudioBusRebuilder: the seam through which the project upgrade has the audio system rebuild
// a stored audio bus and save it in the current form. The audio layer installs it at start-up;
// the data layer cannot link upward to it. Without one, buses are left as stored.
#pragma once

#include <string>
#include <vector>

#include "files/TObjectId.h"

class TQelObjRef;

class TAudioBusRebuilder {
public:
    virtual ~TAudioBusRebuilder() = default;
    // Builds the bus of the object from its type and settings (mixer and effect buses for the
    // types 1 and 6, the others otherwise) and saves it again: its JSON settings and the ids of
    // the project objects it refers to. False when no bus can be built from what is stored.
    virtual bool Rebuild(const TQelObjRef& bus, std::string& settings,
                         std::vector<TObjectId>& linkedObjects) = 0;

    // The rebuilder stays owned by the caller; null uninstalls.
    static void Install(TAudioBusRebuilder* rebuilder);
    static TAudioBusRebuilder* Get();
};
