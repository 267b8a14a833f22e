/*
 * Holds one process-wide scale factor behind a getter and a setter.
 */
#include "gui/skin/UiScale.h"

namespace {
float gScale = 1.0f;
} // namespace

float GetUiScale() {
    return gScale;
}

void SetUiScale(float scale) {
    gScale = scale;
}
