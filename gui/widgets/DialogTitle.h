// DialogTitle: the skin holder of a dialog's title bar.
#pragma once

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

class DialogTitle : public CssSkinnedObject, public Component {
public:
    DialogTitle() : Component("dialogtitle") {}
};
