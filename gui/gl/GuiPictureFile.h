// GuiPictureFile: how the toolkit's pictures (skin icons, toolbar buttons) come from files in
// the editor and in the player's inspector: the file is decoded by the engine's picture
// readers (PNG, SVG at the UI scale, and the others) into a texture of the graphics device,
// straight alpha, top row first.
#pragma once

#include <memory>
#include <string>

class GuiPicture;
class TGraphicsSubSystem;

// Null, logged by the reader, when the file cannot be read.
std::shared_ptr<GuiPicture> LoadGuiPictureFile(TGraphicsSubSystem& device, const std::string& path,
                                               float scale);
