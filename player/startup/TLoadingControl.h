// TLoadingControl: the loading screen between the game's two load passes. It paints the
// game's loading picture (the sprite of the game's Loadings object) stretched over the game's
// screen, as one whole frame: begin (clear, layer 0), the picture, end (present, compose).
#pragma once

#include <memory>

#include "data/model/TQelObjRef.h"
#include "graphics/render/TPaintControl.h"

class GraphicsInterface;
class TPictureIO;

class TLoadingControl final : public TPaintControl {
public:
    // Renderer null: the picture is drawn without a frame around it.
    TLoadingControl(GraphicsInterface* renderer, const TQelObjRef& gameObject, const wxPoint& screenSize);
    ~TLoadingControl();

    void Paint() override;
    bool HasPicture() const { return picture != nullptr; }

private:
    GraphicsInterface* renderer;
    std::unique_ptr<TPictureIO> picture;
    wxPoint screenSize;
};
