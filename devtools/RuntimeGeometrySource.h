// RuntimeGeometrySource: the debug geometry overlay's view of the running game: the entity
// registry, the shown scene with its characters and action areas, the game control's pointer
// and the characters' last unreachable walk destination.
#pragma once

#include <optional>

#include "devtools/DebugGeometrySource.h"
#include "files/TStopWatch.h"

class TGameControl;

class RuntimeGeometrySource final : public DebugGeometrySource {
public:
    explicit RuntimeGeometrySource(TGameControl& control) : control(control) {}

    wxPoint GetMousePosition() override;
    void CollectInteractionAreas(std::vector<DebugInteractionArea>& areas) override;
    bool CollectScene(DebugScene& scene) override;
    wxPoint GetLastWalkTarget() override;
    int32_t GetBlinkTime() override;

private:
    TGameControl& control;
    std::optional<TStopWatch> blink;
};
