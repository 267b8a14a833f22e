// SimpleBar: the inspector's figures bar: a container that draws its skin under its
// children. Clicks over it reach the game.
#pragma once

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

class SimpleBar final : public Container, public CssSkinnedObject {
public:
    SimpleBar() : Container("menubar") {}
    void Draw() override;
};
