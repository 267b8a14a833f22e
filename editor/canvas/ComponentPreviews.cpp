/*
 * Holds one factory pointer for the whole process; setting it again replaces the previous one.
 */
#include "editor/canvas/ComponentPreviews.h"

namespace {
ComponentPreviewFactory installed = nullptr;
}

void SetComponentPreviewFactory(ComponentPreviewFactory factory) {
    installed = factory;
}

ComponentPreviewFactory GetComponentPreviewFactory() {
    return installed;
}
