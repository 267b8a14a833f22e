// A numbered picture series of a region or mesh attachment: the pictures are the path followed
// by the number start + i with at least `digits` digits, i < count. A slot shows the frame that
// its sequence index names, or the setup frame.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/skeleton/TextureRegion.h"

namespace spine {

class AtlasRegion;

struct Sequence {
    int count = 0, start = 1, digits = 0, setupIndex = 0;
    // Every frame's picture, when the attachment loader found them; empty: the attachment's own
    // region stands for every frame.
    std::vector<TextureRegion> regions;
    std::vector<AtlasRegion*> atlasRegions; // null entries when the host supplies the pictures

    std::string pathOf(const std::string& basePath, int i) const;
    // The frame in `regions` for a slot's sequence index (negative: the setup frame); -1 when
    // there are no frame pictures. Inline: every region and mesh asks per frame.
    int frameOf(int sequenceIndex) const {
        if (regions.empty()) return -1;
        return std::clamp(sequenceIndex < 0 ? setupIndex : sequenceIndex, 0, int(regions.size()) - 1);
    }
};

} // namespace spine
