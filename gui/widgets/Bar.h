// Bar: a plain container 25 pixels thick whose children stand in a row or a column.
#pragma once

#include "gui/core/Container.h"

class Bar : public Container {
public:
    // Orientation as for AlignSizer: 0 row, 1 column.
    explicit Bar(int32_t orientation);
};
