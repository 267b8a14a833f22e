// TRendererPictures: page textures of the picture layer's page table, made on the device.
#include "graphics/pictures/TTexturePage.h"

#include "graphics/GraphicsTypes.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/pictures/TRendererPictures.h"

// Makes and drops device textures for the picture layer's pages. Creation refuses a missing
// device, an empty size or a texel size other than 3 (RGB) or 4 (RGBA) bytes, and fills the page
// only once the texture exists; release drops the texture and leaves the size fields.
bool TRendererPictures::CreatePageTexture(int32_t width, int32_t height, int32_t bytesPerTexel, TTexturePage& page) {
    TGraphicsSubSystem* device = renderer.GetDevice();
    if (!device || (bytesPerTexel != 3 && bytesPerTexel != 4) || width <= 0 || height <= 0) return false;
    std::unique_ptr<TTexture> texture(device->CreateTexture());
    if (!texture) return false;
    texture->Create(false, false, false, false, bytesPerTexel == 4 ? PIXEL_RGBA : PIXEL_RGB, width, height);
    page.texture = std::move(texture);
    page.width = float(width);
    page.height = float(height);
    page.bytesPerTexel = bytesPerTexel;
    return true;
}

void TRendererPictures::ReleasePageTexture(TTexturePage& page) {
    page.texture.reset();
}
