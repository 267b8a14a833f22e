// EditorPictureLayer: the picture layer's drawing on the editor's renderer, so that canvases
// draw scenes, sprites and animations. Kept in a file of its own: the picture layer's headers
// and the toolkit's each name a float rectangle.
#pragma once

#include <memory>

class GraphicsInterface;
class TRendererPictures;

class EditorPictureLayer {
public:
    // Installed for the object's life; made after the renderer, gone before it.
    explicit EditorPictureLayer(GraphicsInterface& renderer);
    ~EditorPictureLayer();
    EditorPictureLayer(const EditorPictureLayer&) = delete;
    EditorPictureLayer& operator=(const EditorPictureLayer&) = delete;

private:
    std::unique_ptr<TRendererPictures> pictures;
};
