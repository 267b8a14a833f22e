// The texture page table: deciding the parts of a picture, the fallback packing into
// existing pages, and giving page space back.
#include "graphics/pictures/TTexturePageTable.h"

#include <algorithm>

#include "graphics/TSpriteHandle.h"
#include "graphics/pictures/TPictureRenderer.h"
#include "graphics/pictures/TrimFunctions.h"
#include "platform/MessageLog.h"

namespace {
void WarnPreallocatedFull() {
    QEL_LOG(LOG_WARNING, u"Preallocated textures are used but no free texture was found. You should increase the "
                         u"preallocated textures.");
}

// Counts page texels, so the overlapping borders of tiles are included. The sum is 64-bit and
// capped at INT32_MAX before narrowing.
int32_t TotalBytes(const TSpriteHandle& handle, int32_t bytesPerTexel) {
    int64_t total = 0;
    for (const auto& part : handle.parts)
        total += int64_t(part->pageX2 - part->pageX1) * (part->pageY2 - part->pageY1) * bytesPerTexel;
    return int32_t(std::min<int64_t>(total, INT32_MAX));
}
} // namespace

// Textures go back through the renderer, so the renderer must outlive this table.
TTexturePageTable::~TTexturePageTable() {
    for (auto& page : pages_)
        if (page->texture) renderer_.ReleasePageTexture(*page);
}

// Picks the first slot without a texture, or appends one. The slot counts as taken only once a
// texture is created in it, so after a failed creation the next call can return it again. Parts
// store the slot number, which stays valid because entries are never removed.
int32_t TTexturePageTable::TakeSlot(int32_t usedArea) {
    size_t slot = 0;
    while (slot < pages_.size() && pages_[slot]->texture) ++slot;
    if (slot == pages_.size()) {
        pages_.push_back(std::make_unique<TPicturePage>());
        pages_.back()->packer.Init(limit_, limit_);
    }
    pages_[slot]->usedArea = usedArea;
    return int32_t(slot);
}

// A page of its own for a picture or tile of width x height; the tile's place spans one
// free column and row more.
bool TTexturePageTable::NewPage(int32_t width, int32_t height, int32_t bytesPerTexel, int32_t usedArea, Tile& tile) {
    const int32_t slot = TakeSlot(usedArea);
    TPicturePage& page = *pages_[size_t(slot)];
    // On failure the tile is left untouched, so the caller can still try PackIntoPages with the
    // same values.
    if (!renderer_.CreatePageTexture(width, height, bytesPerTexel, page) || !page.texture) return false;
    page.packer.Place(TRect(0, 0, width + 1, height + 1));
    page.width = float(width);
    page.height = float(height);
    page.bytesPerTexel = bytesPerTexel;
    tile = Tile{slot, 0, 0, width + 1, height + 1};
    return true;
}

// A tile placed into an existing page takes, like a page of its own, one free column and
// row after its tw x th texels, so that its covered area, source rectangle and the
// rectangle given back when it is freed all agree with the space placed.
bool TTexturePageTable::PackIntoPages(int32_t& tw, int32_t& th, int32_t bytesPerTexel, bool untrimmed,
                                      bool& atRight, bool& atBottom, Tile& tile) {
    // Tries each page in slot order: first a place for the full tile, then, unless the picture is
    // untrimmed, a smaller tile in that page's largest free rectangle. Only when no page serves is
    // a new limit x limit page made. tw, th and the edge flags are changed when the tile shrinks.
    for (size_t i = 0; i < pages_.size(); ++i) {
        TPicturePage& page = *pages_[i];
        if (!page.texture || page.bytesPerTexel != bytesPerTexel || !(page.GetOccupancy() < 0.99f)) continue;
        const TRect found = page.packer.FindBestLongSideFit(tw + 1, th + 1);
        if (found.width != 0 && found.height != 0) {
            page.packer.Place(found);
            page.usedArea += found.width * found.height;
            tile = Tile{int32_t(i), found.x, found.y, found.width, found.height};
            return true;
        }
        if (untrimmed || !(page.GetOccupancy() < 0.98f)) continue;
        const TRect* largest = nullptr;
        for (const TRect& f : page.packer.GetFree())
            if (!largest || int64_t(f.width) * f.height > int64_t(largest->width) * largest->height) largest = &f;
        if (!largest) continue;
        const double area = double(largest->width) * largest->height;
        // Shrinking has to be worth another tile: for a 1000 x 1000 tile the free area must exceed
        // 300000, so 600 x 600 qualifies and 500 x 500 does not. The fixed minimums keep out small
        // or narrow scraps.
        if (area > 0.3 * double(tw) * double(th) && area > 10000 && largest->width > 100 && largest->height > 100) {
            if (largest->width < tw + 1) {
                // The narrower tile stops short of the picture's right edge, so it now needs a
                // border column there. One column of the free rectangle stays spare, hence the
                // minus one.
                atRight = false;
                tw = largest->width - 1;
            }
            if (largest->height < th + 1) {
                atBottom = false;
                th = largest->height - 1;
            }
            // Copied out before Place, which rewrites the free list that `largest` points into.
            const TRect placed(largest->x, largest->y, tw + 1, th + 1);
            page.packer.Place(placed);
            page.usedArea += placed.width * placed.height;
            tile = Tile{int32_t(i), placed.x, placed.y, placed.width, placed.height};
            return true;
        }
    }
    if (preallocated_) WarnPreallocatedFull();
    const int32_t slot = TakeSlot((tw + 1) * (th + 1));
    TPicturePage& page = *pages_[size_t(slot)];
    if (!renderer_.CreatePageTexture(limit_, limit_, bytesPerTexel, page) || !page.texture) return false;
    page.packer.Place(TRect(0, 0, tw + 1, th + 1));
    page.width = float(limit_);
    page.height = float(limit_);
    page.bytesPerTexel = bytesPerTexel;
    tile = Tile{slot, 0, 0, tw + 1, th + 1};
    return true;
}

// Gives back the tiles already placed for this picture, so that a half-built handle does not keep
// page space.
void TTexturePageTable::FailAllocation(TSpriteHandle& handle) {
    for (const auto& part : handle.parts) FreePart(*part);
    handle.parts.clear();
    handle.memorySize = 0;
}

bool TTexturePageTable::AllocateSpriteParts(int32_t width, int32_t height, int32_t bytesPerTexel,
                                            TSpriteHandle& handle, bool untrimmed, const uint8_t* pixels) {
    int32_t tx = 0, ty = 0;
    // Trimming shrinks width and height in place; tx and ty are added to the source rectangles
    // later, so these still refer to the untrimmed picture.
    if (bytesPerTexel == 4 && width > 0 && height > 0 && !untrimmed && pixels)
        TrimTransparentImage(pixels, tx, ty, width, height);
    handle.memorySize = 0;
    // A fully transparent picture ends here after trimming, with success, no new parts and a
    // memory size of 0.
    if (width <= 0 || height <= 0) return true;

    TMutexLock lock(lock_);
    // The comparison is strict because the place taken in the packer is one column and row larger,
    // and that must still fit into limit x limit.
    if (width < limit_ && height < limit_) {
        Tile tile;
        if (!NewPage(width, height, bytesPerTexel, width * height, tile)) {
            FailAllocation(handle);
            return false;
        }
        auto part = std::make_shared<TSpritePartHandle>();
        part->sourceX1 = tx;
        part->sourceY1 = ty;
        part->sourceX2 = tx + width;
        part->sourceY2 = ty + height;
        part->pageX2 = width;
        part->pageY2 = height;
        part->pageIndex = tile.page;
        handle.parts.push_back(part);
    } else {
        // This packer covers the picture, not a page: its free rectangles are the areas no tile
        // covers yet, and the loop ends when none is left.
        TRectPacker coverage(width, height);
        while (!coverage.GetFree().empty()) {
            // A copy, since placing the covered area below changes the free list.
            const TRect f = coverage.GetFree().front();
            // The three extra columns are a border on each side and the spare one after the
            // texels. A side on the picture's edge needs no border and takes one off again. With
            // limit 1024 and a 2000 x 1500 picture, the first tile has w = 1024, loses the left
            // border to become 1023, and so gets tw = 1022.
            int32_t w = std::min(limit_, f.width + 3);
            int32_t h = std::min(limit_, f.height + 3);
            bool atRight = f.x + w >= width;
            if (atRight) --w;
            bool atBottom = f.y + h >= height;
            if (atBottom) --h;
            const bool atLeft = f.x == 0;
            if (atLeft) --w;
            const bool atTop = f.y == 0;
            if (atTop) --h;
            int32_t tw = w - 1, th = h - 1;
            Tile tile;
            // Each tile first asks for a texture of its own; existing pages are searched only when
            // that fails.
            if (!NewPage(tw, th, bytesPerTexel, tw * th, tile) &&
                !PackIntoPages(tw, th, bytesPerTexel, untrimmed, atRight, atBottom, tile)) {
                FailAllocation(handle);
                return false;
            }
            // Worked out from the tile rather than from w, because PackIntoPages may have shrunk
            // it. In the example tile.width is 1023, less the spare column and the right border:
            // 1021 columns covered.
            const int32_t cw = tile.width - (atRight ? 1 : 2) - (atLeft ? 0 : 1);
            const int32_t ch = tile.height - (atBottom ? 1 : 2) - (atTop ? 0 : 1);
            if (cw <= 0 || ch <= 0) {
                // A tile too small to cover anything would never end the loop.
                FailAllocation(handle);
                return false;
            }
            // Only the covered area is marked, without borders, so the neighbouring tile starts at
            // column 1021 and repeats column 1020 as its own left border.
            coverage.Place(TRect(f.x, f.y, cw, ch));
            auto part = std::make_shared<TSpritePartHandle>();
            part->sourceX1 = tx + f.x - (atLeft ? 0 : 1);
            part->sourceY1 = ty + f.y - (atTop ? 0 : 1);
            part->sourceX2 = tx + f.x + cw + (atRight ? 0 : 1);
            part->sourceY2 = ty + f.y + ch + (atBottom ? 0 : 1);
            part->pageX = float(tile.x);
            part->pageY = float(tile.y);
            part->pageX1 = tile.x;
            part->pageY1 = tile.y;
            // Leaves out the spare column, so the page rectangle has the size of the source
            // rectangle: 1022 columns in the example, 0 to 1022 in both.
            part->pageX2 = tile.x + tile.width - 1;
            part->pageY2 = tile.y + tile.height - 1;
            part->pageIndex = tile.page;
            part->borderFlags = uint8_t((atLeft ? 0 : TSpritePartHandle::kBorderLeft) |
                                        (atRight ? 0 : TSpritePartHandle::kBorderRight) |
                                        (atTop ? 0 : TSpritePartHandle::kBorderTop) |
                                        (atBottom ? 0 : TSpritePartHandle::kBorderBottom));
            handle.parts.push_back(part);
        }
    }
    handle.memorySize = TotalBytes(handle, bytesPerTexel);
    return true;
}

TSpritePartHandle TTexturePageTable::AllocateEmptyPart(int32_t width, int32_t height, int32_t bytesPerTexel) {
    if ((width > limit_ || height > limit_) && preallocated_) WarnPreallocatedFull();
    TSpritePartHandle part;
    const int32_t slot = TakeSlot(width * height);
    TPicturePage& page = *pages_[size_t(slot)];
    // The part returned here still has page index -1, which FreePart ignores.
    if (!renderer_.CreatePageTexture(width, height, bytesPerTexel, page) || !page.texture) return part;
    page.packer.Place(TRect(0, 0, width, height));
    page.width = float(width);
    page.height = float(height);
    page.bytesPerTexel = bytesPerTexel;
    part.sourceX2 = width;
    part.sourceY2 = height;
    part.pageX2 = width;
    part.pageY2 = height;
    part.pageIndex = slot;
    return part;
}

void TTexturePageTable::FreePart(const TSpritePartHandle& part) {
    if (part.pageIndex < 0 || size_t(part.pageIndex) >= pages_.size()) return;
    TPicturePage& page = *pages_[size_t(part.pageIndex)];
    // The added one restores the spare column and row of a part from AllocateSpriteParts: 100 x 50
    // texels were placed as 101 x 51, and Release looks for exactly that rectangle.
    const TRect given(part.pageX1, part.pageY1, part.pageX2 - part.pageX1 + 1, part.pageY2 - part.pageY1 + 1);
    page.packer.Release(given);
    page.usedArea -= given.width * given.height;
    // Once the texture is released, TakeSlot can hand the slot out again.
    if (page.GetOccupancy() <= 0 && page.texture) renderer_.ReleasePageTexture(page);
}

void TTexturePageTable::FreeSpriteParts(TSpriteHandle& handle) {
    for (const auto& part : handle.parts) FreePart(*part);
    handle.parts.clear();
}

void TTexturePageTable::PreallocateTexturePages(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // A used area of 0 and nothing placed: the page is left for PackIntoPages to fill.
        const int32_t slot = TakeSlot(0);
        TPicturePage& page = *pages_[size_t(slot)];
        // Stops at the first texture that cannot be made and keeps the pages made before it.
        if (!renderer_.CreatePageTexture(limit_, limit_, 4, page) || !page.texture) return;
        page.width = float(limit_);
        page.height = float(limit_);
        page.bytesPerTexel = 4;
        preallocated_ = true;
    }
}

void TTexturePageTable::ClearPackers() {
    for (auto& page : pages_) page->packer.Clear();
}

void TTexturePageTable::GetTexturePageStatistics(std::vector<wxString>& lines) {
    TMutexLock lock(lock_);
    int64_t needed = 0, used = 0;
    int32_t withTexture = 0, without = 0;
    for (const auto& page : pages_) {
        if (!page->texture) {
            ++without;
            continue;
        }
        ++withTexture;
        const int64_t pageBytes = int64_t(int32_t(page->height)) * page->bytesPerTexel * int32_t(page->width);
        needed += pageBytes;
        // Scales the page's bytes by its filled share: a 1024 x 1024 page at 4 bytes with a used
        // area of 262144 counts 1048576 of 4194304 bytes.
        used += int64_t(float(page->usedArea) / (page->height * page->width) * float(pageBytes));
    }
    // With no textures there is nothing to divide by, and the ratio is 0.
    const int32_t ratio = needed == 0 ? 0 : int32_t(double(used) / double(needed) * 100);
    lines.push_back(wxString::Format(u"Total Number Of Used Textures: %d (Unused: %d)", withTexture, without));
    lines.push_back(wxString::Format(u"Total Needed Texture Size: %d KB", int32_t(needed >> 10)));
    lines.push_back(wxString::Format(u"Total Used Texture Size: %d KB", int32_t(used >> 10)));
    lines.push_back(wxString::Format(u"Average Fill Ratio: %d %%", ratio));
    lines.push_back(wxString());
}
