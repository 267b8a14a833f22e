// The installed page allocator and the page list.
#include "graphics/render/TPageAllocator.h"

#include "graphics/render/TTexturePage.h"

namespace {
TPageAllocator* allocator = nullptr;
}

TPageAllocator* GetPageAllocator() { return allocator; }
void SetPageAllocator(TPageAllocator* a) { allocator = a; }

std::vector<TTexturePage>& TexturePages() {
    static std::vector<TTexturePage> pages;
    return pages;
}
