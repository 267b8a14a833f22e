// The texture pages as the developer tools see them: figures and a drawn page.
#include <cstdint>

#include "graphics/Matrix3.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/TTexturePage.h"
#include "graphics/render/TTiledSprite.h"

namespace {

// Reports on the shared page list, either as summed text lines or as one page drawn with its tiles
// marked. Both methods take sizes and fill from the same two helpers, so their figures agree, and
// neither measures a slot that has no texture. Drawing moves the caller's position down, so
// repeated calls stack pages in a column.
constexpr uint32_t kIdleTileColor = 0xCCCCCC, kUsedTileColor = 0x0000FF, kUsedTileOutline = 0xFF00FF;

// Bytes a page's texture takes, and the share of them its tiles use.
int64_t PageNeededBytes(const TTexturePage& page) {
    // Multiplied in 64 bits: 1024 x 1024 at 4 bytes is 4194304, shown as 4096 KB.
    return int64_t(page.height) * page.bytesPerTexel * int64_t(page.width);
}

double PageFill(const TTexturePage& page) {
    const double texels = double(page.width) * double(page.height);
    // A page without area counts as empty instead of dividing by zero.
    return texels > 0 ? double(page.usedArea) / texels : 0.0;
}

} // namespace

void GraphicsInterface::GetTexturePageStatistics(std::vector<wxString>& lines) const {
    int64_t needed = 0, used = 0;
    int32_t withTexture = 0, without = 0;
    for (const TTexturePage& page : TexturePages()) {
        if (!page.texture) {
            ++without;
            continue;
        }
        ++withTexture;
        const int64_t bytes = PageNeededBytes(page);
        needed += bytes;
        used += int64_t(PageFill(page) * double(bytes));
    }
    lines.push_back(
        wxString::Format(u"Total Number Of Used Textures: %d (Unused: %d)", withTexture, without));
    lines.push_back(wxString::Format(u"Total Needed Texture Size: %lld KB", (long long)(needed >> 10)));
    lines.push_back(wxString::Format(u"Total Used Texture Size: %lld KB", (long long)(used >> 10)));
    // Weighted by bytes, not by page: a full page of 4096 KB and an empty one of 1024 KB give 80,
    // not 50.
    lines.push_back(wxString::Format(u"Average Fill Ratio: %d %%",
                                     needed == 0 ? 0 : int32_t(double(used) / double(needed) * 100)));
    lines.push_back(wxString());
}

bool GraphicsInterface::DrawTextureSlot(int32_t index, wxPoint& position, uint32_t color, float alpha,
                                        wxString& text, float zoom) {
    if (index < 0 || size_t(index) >= TexturePages().size()) return false;
    const TTexturePage& page = TexturePages()[size_t(index)];
    if (!page.texture || zoom <= 0) return false;
    const int32_t w = int32_t(page.width), h = int32_t(page.height);
    // Zoom divides, so 2 draws a 512 page 256 wide; fractions are cut off.
    const auto scaled = [zoom](float value) { return int32_t(value / zoom); };
    // One pixel larger on each side, which leaves a frame in the given color around the page.
    FillRect(TRect(position.x - 1, position.y - 1, scaled(float(w)) + 2, scaled(float(h)) + 2), color, alpha);

    TTiledSprite whole;
    whole.width = w;
    whole.height = h;
    // A temporary sprite whose only tile is the whole page lets the ordinary sprite drawing show
    // it.
    whole.SetSingleTile(0, 0, w, h, index);
    const float destination[4] = {float(position.x), float(position.y), float(scaled(float(w))),
                                  float(scaled(float(h)))};
    const uint8_t white[4] = {255, 255, 255, 255};
    DrawTexture(&whole, Matrix3::Identity(), TRect(0, 0, w, h), destination, 1.0f, false, white, nullptr,
                false);

    if (const TTiledSprite* owner = page.owner) {
        const bool idle = owner->cached && owner->useCount == 1;
        for (const TSpriteTile& tile : owner->tiles) {
            // A sprite's tiles may lie on several pages; the others are not marked here.
            if (tile.page != index) continue;
            const TRect part(position.x + scaled(tile.pageX), position.y + scaled(tile.pageY),
                             scaled(float(tile.x1 - tile.x0)), scaled(float(tile.y1 - tile.y0)));
            if (idle) {
                FillRect(part, kIdleTileColor, 0.5f);
            } else {
                FillRect(part, kUsedTileColor, 0.2f);
                DrawRect(part, kUsedTileOutline, 1.0f);
            }
        }
    }

    const int32_t kilobytes = int32_t(PageNeededBytes(page) >> 10);
    const double fill = PageFill(page);
    text = wxString::Format(u"Ratio: %i%%, Memory Size: %i/%i KB, Byte/Texel: %i", int32_t(fill * 100),
                            int32_t(fill * kilobytes), kilobytes, page.bytesPerTexel);
    // The frame's two pixels are added to the drawn height. When the result is false, position and
    // text are left untouched.
    position.y += scaled(float(h)) + 2;
    return true;
}
