// The renderer's picture layer for the canvas window test, made in a file of its own: the
// picture layer's headers and the toolkit's name one float rectangle each.
#pragma once

#include <memory>

class GraphicsInterface;

// Installs the picture layer on the renderer for the returned object's life.
std::shared_ptr<void> InstallCanvasRendererPictures(GraphicsInterface& renderer);
