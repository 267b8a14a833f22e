#include "editor/blocks/BlockClasses.h"

#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "editor/blocks/BlockSymbols.h"
#include "script/orvex/library/EventHandlers.h"
#include "script/orvex/library/GameScripts.h"
#include "script/orvex/library/TextHookLists.h"

namespace {

// The process-wide handlers and hook lists may hold the units' functions: they go first, as
// the player's do at its shutdown. The blocks' symbol tables may name the units' classes.
void UnloadGameUnits() {
    ReleaseBlockSymbols();
    ClearQelHandlers();
    ClearTextHooks();
    UnloadGameScripts();
}

} // namespace

int RebuildBlockClasses(TQuelvarine& project) {
    UnloadGameUnits();
    std::vector<TQelObjRef> containers;
    project.GetGameObject().GetLinksSorted(XmlId::GameBlockContainers, containers);
    CompileGameScripts(containers);
    return CompiledGameUnits();
}

void ReleaseBlockClasses() {
    UnloadGameUnits();
}
