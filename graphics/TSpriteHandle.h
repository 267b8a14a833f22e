// TSpriteHandle: the shared texture record of a picture. Its use count counts the pictures
// that use it plus the sprite cache; the cache learns when only it is left holding the
// handle, and when a user takes the handle up again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One rectangle of the picture on a texture page; defined with the page table.
struct TSpritePartHandle;

class TSpriteHandle {
public:
    // Increments the use count; a cached handle going from 1 to 2 leaves the release list.
    void AddRef();
    // Decrements it; a cached handle going from 2 to 1 joins the release list.
    void Release();

    std::string name; // UTF-8, set by the sprite cache
    int32_t memorySize = 0;
    int32_t useCount = 0;
    bool cached = false;

    // The picture's parts on texture pages, in allocation order, its full size before
    // trimming and the hit-test mask of its picture.
    std::vector<std::shared_ptr<TSpritePartHandle>> parts;
    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<uint8_t[]> hitMask;
    int32_t hitMaskRowBytes = 0;
};
