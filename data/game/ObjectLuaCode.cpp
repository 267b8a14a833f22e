/*
 * Picks the source field by the object's table, then turns the break tags into newlines before
 * converting to UTF-8.
 */
#include "data/game/ObjectLuaCode.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"

std::string ObjectLuaCode(const TQelObjRef& object) {
    const int32_t field =
        object.GetId().table == TableId::ActionParts ? XmlId::ActionPartString : XmlId::ScriptScript;
    wxString code = object.GetString(field);
    code.Replace(u"<br/>", u"\n");
    return code.ToUtf8();
}
