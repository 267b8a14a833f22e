// InterfaceCanvasModes: the four exclusive editing modes of the interfaces canvas (button
// polygons, interface border, action-text area, graphics) over its pinned objects tool, the
// resolution frame and the animation playback switch.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

class TToolBox;
class TTool;

class InterfaceCanvasModes {
public:
    enum Button { kButtonPolygons = 0, kInterfaceBorder = 1, kActionText = 2, kGraphics = 3, kResolution = 4,
                  kPlayAnimations = 5 };

    // The objects tool is pinned and stays in the box.
    InterfaceCanvasModes(TToolBox& box, TTool& objectsTool);

    // The toolbar has already toggled the button; checked is its new state.
    void ButtonClicked(int32_t button, bool checked);

    bool IsChecked(int32_t button) const { return checked[size_t(button)]; }

    // After any change of the checked buttons.
    std::function<void()> toolbarChanged;

private:
    void SwitchObjectsToolOff();

    TToolBox& box;
    TTool& objectsTool;
    std::array<bool, 6> checked{};
};
