#include "editor/commands/SceneWayCommands.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/objects/LanguageTexts.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandString.h"
#include "script/commands/TCommand.h"

void AddSceneWayItem(const TQelObjRef& scene, int32_t childTable) {
    if (!scene.IsSet()) return;
    const wxString sceneId(GetObjectIdText(scene));
    if (childTable == TableId::ActionAreas) {
        ExecuteCommandString(wxString::Format(u"createObject(eActionAreas,'%s',VSceneActionAreas)", sceneId),
                             nullptr, TCommand::kNoMark, wxString());
        return;
    }
    const bool first = scene.GetListCount(XmlId::SceneWaySystems) == 0;
    TScriptValue* result = nullptr;
    if (!ExecuteCommandString(wxString::Format(u"createObject(eWaySystems,'%s',VSceneWaySystems)", sceneId),
                              &result, first ? TCommand::kGroupFirst : TCommand::kNoMark, wxString()) ||
        !first || !result)
        return;
    const TQelObjRef waySystem = result->GetObject();
    const wxString label = wxString::Format(
        Utf8ToWxString(GetLanguageText("CmdCreateObject%s%s")), Utf8ToWxString(GetLanguageText("WaySystem")),
        Utf8ToWxString(GetLanguageText("Scene")) + u" \"" + scene.GetName().ToWxString() + u"\"");
    ExecuteCommandString(wxString::Format(u"setValue(VSceneCurrentWaySystem,'%s','%s')",
                                          GetObjectIdText(waySystem), GetObjectIdText(scene)),
                         nullptr, TCommand::kGroupLast, label);
}
