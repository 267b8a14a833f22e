// TGameClientSDK: the three game-client service wrappers, always present; each takes part
// only when its library loaded. Their callbacks are pumped once a frame.
#pragma once

#include "player/gameclient/TEosSDK.h"
#include "player/gameclient/TGalaxySDK.h"
#include "player/gameclient/TSteamSDK.h"

class TGameClientSDK {
public:
    // Every library from the program's folder; logs which services are there.
    void Load(const wxString& programFolder);
    void RunCallbacks();

    TSteamSDK& Steam() { return steam; }
    TGalaxySDK& Galaxy() { return galaxy; }
    TEosSDK& Eos() { return eos; }

private:
    TSteamSDK steam;
    TGalaxySDK galaxy;
    TEosSDK eos;
};
