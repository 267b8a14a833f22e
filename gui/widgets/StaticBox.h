// StaticBox: a titled group; it draws no face, only its title above its children, and asks
// its parent's sizer for room around itself.
#pragma once

#include <string>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/TextCache.h"

class StaticBox : public Container, public CssSkinnedObject {
public:
    explicit StaticBox(const std::string& title) : Container("staticbox"), title(title) {}

    void Draw() override;
    void Fit() override;

private:
    std::string title;
    TextCache cache;
};
