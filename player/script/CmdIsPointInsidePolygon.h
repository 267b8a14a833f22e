// CmdIsPointInsidePolygon: isPointInsidePolygon(point, polygon): even-odd, the boundary outside.
#pragma once

#include "lua/PolygonGeometry.h"
#include "platform/wxPoint.h"

#include "script/commands/TCommand.h"

class TArgSyntax;

class CmdIsPointInsidePolygon : public TCommand {
public:
    static constexpr char kName[] = "isPointInsidePolygon";
    static void BuildSyntax(TArgSyntax& syntax);

    bool Run() override;
    bool Execute() override;

private:
    wxPoint point{0, 0};
    TPointList polygon;
};
