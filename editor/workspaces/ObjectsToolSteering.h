// ObjectsToolSteering: the graphics tool page's calls on the graphics sub-tool of a workspace's
// objects tool. The objects tool makes its sub-tool when it is bound to an object and drops it
// when unbound, so each call looks the sub-tool up; without one a call changes nothing.
#pragma once

#include "editor/properties/GraphicsToolSteering.h"

class TGraphicsTool;
class TObjectsTool;

class ObjectsToolSteering : public GraphicsToolSteering {
public:
    explicit ObjectsToolSteering(TObjectsTool& tool) : tool(tool) {}
    void SetItemVisibility(int32_t percent) override;
    void SetSpriteMode(int32_t mode) override;
    void SetConditionMode(int32_t mode) override;
    void SetElementVisible(int32_t row, bool shown) override;
    void PickElement(int32_t row) override;
    void SetConditionState(int32_t row, bool state) override;
    void SetElementPosition(const wxPoint& position) override;

private:
    // The sub-tool as it is now, or null.
    TGraphicsTool* Graphics() const;
    template <class Call> void Steer(Call call) const;

    TObjectsTool& tool;
};
