/*
 * Forwards each setting to the graphics sub-tool that exists at the moment of the call. The
 * overrides all go through Steer, which finds the sub-tool and hands the call a temporary adapter
 * around it.
 */
#include "editor/workspaces/ObjectsToolSteering.h"

#include "editor/canvas/TGraphicsTool.h"
#include "editor/canvas/TObjectsTool.h"

TGraphicsTool* ObjectsToolSteering::Graphics() const {
    // The cast gives null both when there is no sub-tool and when the current one is of another
    // type.
    return dynamic_cast<TGraphicsTool*>(tool.GetSubTool());
}

template <class Call> void ObjectsToolSteering::Steer(Call call) const {
    if (TGraphicsTool* graphics = Graphics()) {
        // The adapter lives for this one call only; keeping it would leave a reference to a
        // sub-tool that may since have been dropped.
        TGraphicsToolSteering steering(*graphics);
        call(steering);
    }
}

void ObjectsToolSteering::SetItemVisibility(int32_t percent) {
    Steer([&](GraphicsToolSteering& to) { to.SetItemVisibility(percent); });
}

void ObjectsToolSteering::SetSpriteMode(int32_t mode) {
    Steer([&](GraphicsToolSteering& to) { to.SetSpriteMode(mode); });
}

void ObjectsToolSteering::SetConditionMode(int32_t mode) {
    Steer([&](GraphicsToolSteering& to) { to.SetConditionMode(mode); });
}

void ObjectsToolSteering::SetElementVisible(int32_t row, bool shown) {
    Steer([&](GraphicsToolSteering& to) { to.SetElementVisible(row, shown); });
}

void ObjectsToolSteering::PickElement(int32_t row) {
    Steer([&](GraphicsToolSteering& to) { to.PickElement(row); });
}

void ObjectsToolSteering::SetConditionState(int32_t row, bool state) {
    Steer([&](GraphicsToolSteering& to) { to.SetConditionState(row, state); });
}

void ObjectsToolSteering::SetElementPosition(const wxPoint& position) {
    Steer([&](GraphicsToolSteering& to) { to.SetElementPosition(position); });
}
