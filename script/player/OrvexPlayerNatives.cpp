#include "script/player/OrvexPlayerNatives.h"

#include "script/orvex/library/HostMembers.h"
#include "script/player/OrvexActionPartHooks.h"
#include "script/player/OrvexDrawScopes.h"
#include "script/player/OrvexGraphics.h"
#include "script/player/OrvexMovie.h"
#include "script/player/OrvexNetwork.h"
#include "script/player/OrvexObjectNatives.h"
#include "script/player/OrvexPicture.h"
#include "script/player/OrvexPluginParts.h"
#include "script/player/OrvexSystemNatives.h"
#include "script/player/ScriptDownloads.h"

namespace {

struct PlayerBinder {
    const char* className;
    HostMemberBinder bind;
};

constexpr PlayerBinder PlayerBinders[] = {
    {"QelObj", &AddOrvexQelObjMembers},
    {"Object", &AddOrvexObjectMembers},
    {"Object", &AddOrvexObjectMovieMembers},
    {"Movie", &AddOrvexMovieMembers},
    {"Animation", &AddOrvexAnimationMembers},
    {"ActiveAnimation", &AddOrvexActiveAnimationMembers},
    {"Character", &AddOrvexCharacterMembers},
    {"Scene", &AddOrvexSceneMembers},
    {"System", &AddOrvexCursorMembers},
    {"System", &AddOrvexActionPartHookMembers},
    {"Player", &AddOrvexPluginPartMembers},
    {"Qel", &AddOrvexQelMembers},
    {"Graphics", &AddOrvexDrawScopeMembers},
    {"Graphics", &AddOrvexGraphicsMembers},
    {"Picture", &AddOrvexPictureMembers},
    {"Network", &AddOrvexNetworkMembers},
    {"Editor", &AddOrvexEditorMembers},
    {"Dialog", &AddOrvexDialogMembers},
    {"Font", &AddOrvexFontMembers},
};

} // namespace

void InstallOrvexPlayerNatives() {
    for (const PlayerBinder& binder : PlayerBinders)
        AddHostMemberBinder(binder.className, binder.bind);
}

void ReleaseOrvexPlayerNatives() {
    ClearOrvexDrawScopes();
    ClearOrvexActionPartHooks();
    ClearOrvexPluginParts();
    CancelDownloads();
}
