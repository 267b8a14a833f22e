/*
 * Hands the orientation unchanged to an AlignSizer, which arranges the children.
 */
#include "gui/widgets/Bar.h"

#include "gui/core/AlignSizer.h"

Bar::Bar(int32_t orientation) : Container("bar") {
    minSize.first = preferredSize.first = 25;
    auto* align = new AlignSizer;
    align->vertical = orientation;
    SetSizer(align);
}
