// Starting the game's key actions and skipping cutscenes from the keyboard.
#include "player/input/GameKeyActions.h"

#include <vector>

#include "data/game/GameXmlIds.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/actions/TActionServices.h"
#include "runtime/control/TGameScripts.h"

namespace {

constexpr int32_t kKeyDown = 1;
constexpr int32_t kEscape = 27;

} // namespace

bool RunGameKeyActions(const TKeyEvent& event) {
    TActionServices* services = TActionServices::Get();
    // A held key repeats; an action runs once per press.
    if (!services || event.type != kKeyDown || event.repeat) return false;
    const TQelObjRef game = services->GetGameObject();
    if (event.key == kEscape && !game.GetLink(XmlId::GameCutsceneAction).IsEmpty()) {
        SkipCutsceneAction();
        return true;
    }
    std::vector<TQelObjRef> actions;
    game.GetLinksSorted(XmlId::GameActions, actions);
    bool started = false;
    for (const TQelObjRef& action : actions)
        if (action.GetInt(XmlId::ActionExecutionType) == event.key && StartAction(action)) started = true;
    return started;
}
