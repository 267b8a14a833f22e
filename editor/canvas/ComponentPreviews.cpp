#include "editor/canvas/ComponentPreviews.h"

namespace {
ComponentPreviewDrawer installed = nullptr;
}

void SetComponentPreviewDrawer(ComponentPreviewDrawer drawer) {
    installed = drawer;
}

ComponentPreviewDrawer GetComponentPreviewDrawer() {
    return installed;
}
