// A texture atlas read from its text: pages (one picture each) and the named regions in them.
// Both syntaxes are read: the older one with "xy", "size", "orig" and "offset" lines and a
// boolean "rotate", and the newer one with "bounds", "offsets" and "rotate" in degrees.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "graphics/skeleton/RendererObject.h"
#include "graphics/skeleton/TextureRegion.h"

namespace spine {

class AtlasPage : public HasRendererObject {
public:
    std::string name;
    std::string texturePath; // the atlas directory followed by the name
    int width = 0, height = 0;
    bool pma = false;
};

class AtlasRegion : public TextureRegion {
public:
    AtlasPage* page = nullptr;
    std::string name;
    int x = 0, y = 0; // top-left corner in the page, in pixels
    int index = -1;
};

class Atlas {
public:
    // Reads the text at once; a malformed text leaves the atlas without pages and with an error.
    Atlas(const char* text, size_t length, const std::string& directory);

    bool isValid() const { return error_.empty(); }
    const std::string& getError() const { return error_; }
    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return pages_; }
    const std::vector<std::unique_ptr<AtlasRegion>>& getRegions() const { return regions_; }
    // The first region of that name, or null.
    AtlasRegion* findRegion(const std::string& name) const;

private:
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<std::unique_ptr<AtlasRegion>> regions_;
    std::string error_;
};

} // namespace spine
