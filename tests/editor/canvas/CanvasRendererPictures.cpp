/*
 * Builds a TRendererPictures behind a shared_ptr<void>, whose stored deleter still runs the real
 * destructor.
 */
#include "tests/editor/canvas/CanvasRendererPictures.h"

#include "graphics/render/pictures/TRendererPictures.h"

std::shared_ptr<void> InstallCanvasRendererPictures(GraphicsInterface& renderer) {
    return std::make_shared<TRendererPictures>(renderer);
}
