// Running the game's definition scripts at start-up.
#include "player/startup/StartupScripts.h"

#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/ObjectLuaCode.h"
#include "data/model/TQuelvarine.h"
#include "lua/ScriptRunners.h"
#include "script/orvex/library/GameScripts.h"

namespace {

constexpr int32_t eScriptTypeDefinition = 1;

} // namespace

int RunStartupScripts(const TQelObjRef& gameObject) {
    // Every container of the table, not only those the game lists: the editor makes an action
    // part's Orvex code a container owned by the part alone.
    std::vector<TQelObjRef> containers;
    if (TQuelvarine* project = gameObject.GetProject())
        project->GetObjects(TableId::BlockContainers, containers, false);
    CompileGameScripts(containers);

    std::vector<TQelObjRef> scripts;
    gameObject.GetLinksSorted(XmlId::GameScriptLinks, scripts);
    int ran = 0;
    for (const TQelObjRef& script : scripts) {
        if (script.GetInt(XmlId::ScriptType) != eScriptTypeDefinition) continue;
        if (RunLuaChunk(ObjectLuaCode(script), script.GetId().ToUtf8Text())) ++ran;
    }
    return ran;
}
