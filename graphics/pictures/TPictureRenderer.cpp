// The installed renderer of the picture layer.
#include "graphics/pictures/TPictureRenderer.h"

namespace {
TPictureRenderer* installed = nullptr;
}

TPictureRenderer* GetPictureRenderer() { return installed; }
void SetPictureRenderer(TPictureRenderer* renderer) { installed = renderer; }
