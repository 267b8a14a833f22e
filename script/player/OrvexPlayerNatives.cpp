/*
 * Builds the player's table of natives from its separate families, installs it along with the text
 * hooks, and later lets go of what scripts have registered. Releasing has two depths: the game
 * holds (handlers, hooks, draw scopes, downloads) can be dropped alone, while the full release
 * drops them first and then the plug-in parts.
 */
#include "script/player/OrvexPlayerNatives.h"

#include "script/orvex/library/EventHandlers.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/TextHookLists.h"
#include "script/player/OrvexActionPartHooks.h"
#include "script/player/OrvexBehaviourAttachment.h"
#include "script/player/OrvexDrawScopes.h"
#include "script/player/OrvexGraphics.h"
#include "script/player/OrvexMovie.h"
#include "script/player/OrvexNetwork.h"
#include "script/player/OrvexObjectNatives.h"
#include "script/player/OrvexPicture.h"
#include "script/player/OrvexPluginParts.h"
#include "script/player/OrvexSystemNatives.h"
#include "script/player/OrvexTextHooks.h"
#include "script/player/ScriptDownloads.h"

void InstallOrvexPlayerNatives() {
    GameNatives natives;
    FillOrvexObjectNatives(natives);
    FillOrvexBehaviourNatives(natives);
    FillOrvexMovieNatives(natives);
    FillOrvexSystemNatives(natives);
    FillOrvexActionPartHookNatives(natives);
    FillOrvexPluginPartNatives(natives);
    FillOrvexDrawScopeNatives(natives);
    FillOrvexNetworkNatives(natives);
    FillOrvexGraphicsNatives(natives);
    FillOrvexPictureNatives(natives);
    // The table is a local, handed over only once the Fill calls above have added their entries.
    InstallGameNatives(natives);
    InstallOrvexTextHooks();
}

void ReleaseOrvexPlayerNatives() {
    ReleaseOrvexGameHolds();
    ClearOrvexPluginParts();
}

// Leaves the plug-in parts in place; ReleaseOrvexPlayerNatives clears those too.
void ReleaseOrvexGameHolds() {
    ClearQelHandlers();
    ClearTextHooks();
    ClearOrvexDrawScopes();
    ClearOrvexActionPartHooks();
    CancelDownloads();
}
