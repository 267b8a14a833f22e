// The editor's picture layer on its renderer.
#include "editor/app/EditorPictureLayer.h"

#include "graphics/render/pictures/TRendererPictures.h"

EditorPictureLayer::EditorPictureLayer(GraphicsInterface& renderer)
    : pictures(std::make_unique<TRendererPictures>(renderer)) {}

EditorPictureLayer::~EditorPictureLayer() = default;
