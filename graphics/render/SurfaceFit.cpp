// The fitting of the render size into the surface.
#include "graphics/render/SurfaceFit.h"

namespace {
// Fits the render size into the surface by comparing aspects, and centers the resulting viewport.
bool aspectUnlocked = false;
}

bool IsAspectRatioUnlocked() { return aspectUnlocked; }
void SetAspectRatioUnlocked(bool unlocked) { aspectUnlocked = unlocked; }

SurfaceFit FitRenderSize(int32_t W, int32_t H, int32_t w, int32_t h, bool unlocked) {
    SurfaceFit fit{w, h, {}};
    const double sw = W, sh = H;
    double shownW, shownH;
    // For 800 x 600 in 1920 x 1080, 0.75 exceeds 0.5625: the viewport is 1440 wide with 240 free
    // on each side. Unlocked, it fills the surface and the render width becomes 1066.
    if (double(h) / w > sh / sw) {
        shownW = sh / h * w;
        shownH = sh;
        if (unlocked) {
            fit.renderWidth = int32_t(h / (sh / sw));
            shownW = sw;
        }
    } else {
        shownH = sw / w * h;
        shownW = sw;
        if (unlocked) {
            fit.renderHeight = int32_t(w * (sh / sw));
            shownH = sh;
        }
    }
    const auto vw = int32_t(uint64_t(shownW));
    const auto vh = int32_t(uint64_t(shownH));
    fit.viewport = TRect((W - vw) / 2, (H - vh) / 2, vw, vh);
    return fit;
}
