// ItemStyle: a skin holder for parts drawn by their owner (list rows, a scroll bar's thumb,
// a dialog's close button).
#pragma once

#include <string>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

class ItemStyle : public CssSkinnedObject, public Component {
public:
    explicit ItemStyle(const std::string& skinClass) : Component(skinClass) {}
};
