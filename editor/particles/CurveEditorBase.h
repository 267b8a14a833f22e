// CurveEditorBase: what the float and the min/max curve editors share: the graph's scale, the
// spinners for the selected point's position and value placed below the graph, the change
// callbacks, the right-drag that scrolls the visible values, and the clipped skin background.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "editor/particles/CurveEditorScale.h"
#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

class Spinner;

class CurveEditorBase : public Container, public CssSkinnedObject {
public:
    ~CurveEditorBase() override;

    void Layout() override;
    // Only places the two spinners.
    void Fit() override;

    std::vector<std::function<void(int32_t)>> changeCallbacks;

    const CurveEditorScale& GetScale() const { return scale; }
    // Shows the curve at another scale; the value spinner takes the new limits.
    void SetScale(const CurveEditorScale& shown);
    Spinner* GetPositionSpinner() const { return positionSpinner; }
    Spinner* GetValueSpinner() const { return valueSpinner; }

protected:
    // height and spinnerTop in logical pixels: the editor's preferred height and where the
    // spinners stand; the graph is graphHeight * scale - 10 pixels high.
    CurveEditorBase(const CurveEditorScale& scale, int32_t valueDecimals, float height, float graphHeight,
                    float spinnerTop);

    float GraphHeight() const;
    void Changed();
    // Right button down and right-button moves: scrolls the visible values.
    void ScrollByRightDrag(const Event& event);
    // The background, then drawGraph inside a clip to the editor.
    void DrawClipped(const std::function<void(float x, float y)>& drawGraph);

    CurveEditorScale scale;
    Spinner* positionSpinner;
    Spinner* valueSpinner;

private:
    float graphHeight;
    float spinnerTop;
    float lastRightY = 0;
};
