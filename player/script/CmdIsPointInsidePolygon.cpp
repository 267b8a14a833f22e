// CmdIsPointInsidePolygon: the polygon geometry's test.
#include "player/script/CmdIsPointInsidePolygon.h"

#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"

// Tests whether a point lies inside a single polygon and pushes the bool answer to Lua. Run copies
// both arguments into members, and Execute leaves the geometry to IsPointInPolygon.
void CmdIsPointInsidePolygon::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.2");
    syntax.SetDescription(u"Tests if a point is inside polygon.");
    syntax.AddArgument(TScriptValue::kPoint, true);
    syntax.AddArgumentDoc(u"point", u"");
    syntax.AddArgument(TScriptValue::kPointList, true);
    syntax.AddArgumentDoc(u"polygon",
                          u"A single polygon. Bear in mind that a field containing multiple polygons "
                          u"(e.g. a way border or object polygon) must first be split into single "
                          u"polygons and tested separately.");
    syntax.AddExample(
        u"", u"local inside = isPointInsidePolygon({x = 10, y = 10}, {{x = 0, y = 0}, {x = 20, y = 0}, "
             u"{x = 20, y = 20}, {x = 0, y = 20}})");
    syntax.SetNameAndGroup(u"isPointInsidePolygon", u"QelPlayerCmds");
}

bool CmdIsPointInsidePolygon::Run() {
    TScriptValue value;
    parser.GetArgument(0, &value);
    point = value.GetPoint();
    // Reuses the same value object, so the point has to be taken out before this call.
    parser.GetArgument(1, &value);
    polygon = value.GetPointList();
    return Execute();
}

bool CmdIsPointInsidePolygon::Execute() {
    TScriptValue& result = GetCommandResult();
    // In the documented example, the point (10, 10) lies in the middle of a square from 0 to 20,
    // which gives true. How a point exactly on an edge counts is up to the called function.
    result.SetBool(IsPointInPolygon(point, polygon));
    result.PushToLua(GetLuaState());
    return true;
}
