// KContainer: the plug-in manager's frame, 1200 logical units wide plus its skin's side
// padding, centred in its parent.
#pragma once

#include <string>

#include "gui/widgets/CssContainer.h"

class KContainer : public CssContainer {
public:
    explicit KContainer(const std::string& skinClass) : CssContainer(skinClass) {}
    ~KContainer() override;

    void Layout() override;
};
