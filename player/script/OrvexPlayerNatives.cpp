/*
 * Sets up the script natives at start and drops what scripts left behind at the end. Installing
 * has each module fill one shared table, then passes that table to the library. Releasing comes in
 * two depths: the full one does everything that the change of game does and also clears the
 * plug-ins' parts.
 */
#include "player/script/OrvexPlayerNatives.h"

#include "player/script/OrvexActionPartHooks.h"
#include "player/script/OrvexBehaviourAttachment.h"
#include "player/script/OrvexDrawScopes.h"
#include "player/script/OrvexGraphics.h"
#include "player/script/OrvexMovie.h"
#include "player/script/OrvexNetwork.h"
#include "player/script/OrvexObjectNatives.h"
#include "player/script/OrvexPicture.h"
#include "player/script/OrvexPluginParts.h"
#include "player/script/OrvexSystemNatives.h"
#include "player/script/OrvexTextHooks.h"
#include "player/script/ScriptDownloads.h"
#include "script/orvex/library/EventHandlers.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/TextHookLists.h"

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
    // Comes after the fillers, so that the library receives their entries in one complete table.
    InstallGameNatives(natives);
    InstallOrvexTextHooks();
}

void ReleaseOrvexPlayerNatives() {
    ReleaseOrvexGameHolds();
    // Kept out of ReleaseOrvexGameHolds, because plug-in parts must survive when only the game is
    // replaced.
    ClearOrvexPluginParts();
}

void ReleaseOrvexGameHolds() {
    ClearQelHandlers();
    ClearTextHooks();
    ClearOrvexDrawScopes();
    ClearOrvexActionPartHooks();
    CancelDownloads();
}
