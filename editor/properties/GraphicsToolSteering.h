// GraphicsToolSteering: what the graphics tool panel asks of the scene graphics tool, one call
// per user action; TGraphicsToolSteering gives the canvas's tool these calls.
#pragma once

#include <cstdint>

#include "platform/wxPoint.h"

class TGraphicsTool;

class GraphicsToolSteering {
public:
    virtual ~GraphicsToolSteering() = default;
    virtual void SetItemVisibility(int32_t percent) = 0;
    // 0 all, 1 standard, 2 none.
    virtual void SetSpriteMode(int32_t mode) = 0;
    // 0 true, 1 initial, 2 false.
    virtual void SetConditionMode(int32_t mode) = 0;
    virtual void SetElementVisible(int32_t row, bool shown) = 0;
    virtual void PickElement(int32_t row) = 0;
    virtual void SetConditionState(int32_t row, bool state) = 0;
    virtual void SetElementPosition(const wxPoint& position) = 0;
};

class TGraphicsToolSteering : public GraphicsToolSteering {
public:
    explicit TGraphicsToolSteering(TGraphicsTool& tool) : tool(tool) {}
    void SetItemVisibility(int32_t percent) override;
    void SetSpriteMode(int32_t mode) override;
    void SetConditionMode(int32_t mode) override;
    void SetElementVisible(int32_t row, bool shown) override;
    void PickElement(int32_t row) override;
    void SetConditionState(int32_t row, bool state) override;
    void SetElementPosition(const wxPoint& position) override;

private:
    TGraphicsTool& tool;
};
