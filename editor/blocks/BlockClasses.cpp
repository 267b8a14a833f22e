#include "editor/blocks/BlockClasses.h"

#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "script/orvex/library/GameScripts.h"

int RebuildBlockClasses(TQuelvarine& project) {
    UnloadGameScripts();
    std::vector<TQelObjRef> containers;
    project.GetGameObject().GetLinksSorted(XmlId::GameBlockContainers, containers);
    CompileGameScripts(containers);
    return CompiledGameUnits();
}

void ReleaseBlockClasses() {
    UnloadGameScripts();
}
