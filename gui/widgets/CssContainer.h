// CssContainer: a container with a skin, whose padding becomes its sizer's padding.
#pragma once

#include <string>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

class CssContainer : public Container, public CssSkinnedObject {
public:
    explicit CssContainer(const std::string& skinClass) : Container(skinClass) {}

    void Draw() override;
    void Layout() override;
    void Fit() override;

    // Logical pixels.
    void SetWidth(int32_t width);

private:
    int32_t fixedWidth = -1;
};
