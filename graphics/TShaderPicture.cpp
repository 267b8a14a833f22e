// The installed picture factory.
#include "graphics/TShaderPicture.h"

namespace {
// Keeps the one factory that creates pictures; until it is installed, creation yields null.
ShaderPictureFactory pictureFactory = nullptr;
}

void SetShaderPictureFactory(ShaderPictureFactory factory) { pictureFactory = factory; }

TShaderPicture* NewShaderPicture() { return pictureFactory ? pictureFactory() : nullptr; }
