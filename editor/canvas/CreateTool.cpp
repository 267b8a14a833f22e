// The name map of the tool factory.
#include "editor/canvas/CreateTool.h"

#include <unordered_map>

#include "editor/canvas/TCurveTool.h"
#include "editor/canvas/TFontTool.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/canvas/TLoadGraphicTool.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TPolygonTool.h"
#include "editor/canvas/TPositionsTool.h"
#include "editor/canvas/TRectangleTool.h"
#include "editor/canvas/TSelectPosTool.h"
#include "editor/canvas/TSnoopAnimationsTool.h"
#include "editor/canvas/TWaypointsTool.h"
#include "platform/MessageLog.h"

namespace {
using ToolMaker = TTool* (*)(IPaintBox*);

// Built on the first call and kept from then on. The lambdas capture nothing, so each converts to
// the plain function pointer of ToolMaker; their spelled-out return type is needed for that, since
// each would otherwise return its own tool's pointer type.
const std::unordered_map<wxString, ToolMaker>& ToolMakers() {
    static const std::unordered_map<wxString, ToolMaker> makers = {
        {u"ObjectsTool", [](IPaintBox* box) -> TTool* { return new TObjectsTool(box); }},
        {u"CurveTool", [](IPaintBox* box) -> TTool* { return new TCurveTool(box); }},
        {u"FontTool", [](IPaintBox* box) -> TTool* { return new TFontTool(box); }},
        {u"GraphicsTool", [](IPaintBox* box) -> TTool* { return new TGraphicsTool(box); }},
        {u"LoadGraphicTool", [](IPaintBox* box) -> TTool* { return new TLoadGraphicTool(box); }},
        {u"PolygonTool", [](IPaintBox* box) -> TTool* { return new TPolygonTool(box); }},
        {u"PositionsTool", [](IPaintBox* box) -> TTool* { return new TPositionsTool(box); }},
        {u"RectangleTool", [](IPaintBox* box) -> TTool* { return new TRectangleTool(box); }},
        {u"SelectPosTool", [](IPaintBox* box) -> TTool* { return new TSelectPosTool(box); }},
        {u"SnoopAnimationsTool", [](IPaintBox* box) -> TTool* { return new TSnoopAnimationsTool(box); }},
        {u"WaypointsTool", [](IPaintBox* box) -> TTool* { return new TWaypointsTool(box); }},
        {u"ParticleSystemTool", [](IPaintBox*) -> TTool* { return nullptr; }},
    };
    return makers;
}
} // namespace

// Each successful call makes a new tool with new, and no reference to it is kept here, so its
// lifetime is up to the caller.
TTool* CreateTool(const wxString& name, IPaintBox* box) {
    const auto& makers = ToolMakers();
    auto it = makers.find(name);
    // A known name returns whatever its maker gives, null included; that is how
    // "ParticleSystemTool" avoids the warning below. A name differing only in case, such as
    // "objectsTool", is not found and does get the warning.
    if (it != makers.end()) return it->second(box);
    if (LogLevelEnabled(1)) LogPrintf(1, u"Unknown tool \"%s\"", name);
    return nullptr;
}
