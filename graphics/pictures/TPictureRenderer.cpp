// The installed renderer of the picture layer.
#include "graphics/pictures/TPictureRenderer.h"

namespace {
TPictureRenderer* installedRenderer = nullptr;
}

TPictureRenderer* GetPictureRenderer() {
    return installedRenderer;
}
void SetPictureRenderer(TPictureRenderer* renderer) {
    installedRenderer = renderer;
}
