// Running the game's definition scripts at start-up.
#include "player/startup/StartupScripts.h"

#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/game/ObjectLuaCode.h"
#include "lua/ScriptRunners.h"
#include "script/orvex/library/GameScripts.h"

namespace {

constexpr int32_t eScriptTypeDefinition = 1;

} // namespace

int RunStartupScripts(const TQelObjRef& gameObject) {
    std::vector<TQelObjRef> containers;
    gameObject.GetLinksSorted(XmlId::GameBlockContainers, containers);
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
