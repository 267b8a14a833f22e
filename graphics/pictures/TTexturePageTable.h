// TTexturePageTable: the texture pages behind every sprite handle. Pictures below the
// page-size limit get a page of their own; larger ones are cut into tiles with one-pixel
// overlapping borders; when a tile's texture cannot be made it is packed into an existing
// page. Slots whose texture was released are reused; entries are never removed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/pictures/TSpritePartHandle.h"
#include "graphics/pictures/TPicturePage.h"
#include "platform/TMutex.h"
#include "platform/wxString.h"

class TPictureRenderer;
class TSpriteHandle;

class TTexturePageTable {
public:
    // The limit is the back end's largest texture edge.
    TTexturePageTable(TPictureRenderer& renderer, int32_t limit) : renderer_(renderer), limit_(limit) {}
    ~TTexturePageTable();

    // Fills the handle's parts and total bytes; the pixels are only read for trimming.
    bool AllocateSpriteParts(int32_t width, int32_t height, int32_t bytesPerTexel, TSpriteHandle& handle,
                             bool untrimmed, const uint8_t* pixels);
    // A page of exactly that size for a sprite made without pixels; page index -1 when the
    // texture cannot be made.
    TSpritePartHandle AllocateEmptyPart(int32_t width, int32_t height, int32_t bytesPerTexel);
    void FreeSpriteParts(TSpriteHandle& handle);
    void FreePart(const TSpritePartHandle& part);
    // Pages of limit x limit at four bytes per texel, made at game load for the fallback.
    void PreallocateTexturePages(int32_t count);
    // Empties every page's packer (the sprite cache lets go of everything).
    void ClearPackers();
    // Four lines for the developer overlay (pages with and without texture, needed and used
    // kilobytes, fill ratio) and an empty line.
    void GetTexturePageStatistics(std::vector<wxString>& lines);

    int32_t GetLimit() const { return limit_; }
    const std::vector<std::unique_ptr<TPicturePage>>& GetPages() const { return pages_; }

private:
    struct Tile {
        int32_t page = -1;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    int32_t TakeSlot(int32_t usedArea);
    bool NewPage(int32_t width, int32_t height, int32_t bytesPerTexel, int32_t usedArea, Tile& tile);
    bool PackIntoPages(int32_t& tw, int32_t& th, int32_t bytesPerTexel, bool untrimmed, bool& atRight,
                       bool& atBottom, Tile& tile);
    void FailAllocation(TSpriteHandle& handle);

    TPictureRenderer& renderer_;
    int32_t limit_;
    std::vector<std::unique_ptr<TPicturePage>> pages_;
    bool preallocated_ = false;
    TMutex lock_;
};
