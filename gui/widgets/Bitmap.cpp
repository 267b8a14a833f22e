/*
 * Loads up to two pictures through the drawing seam, sizes the widget from the main one plus
 * padding, and draws whichever suits the enabled state. Load drives the sizing: it stores the
 * scaled picture size and calls Fit, while Draw reuses that size. Clicks come from a left release
 * or the release of Space and run the same callbacks.
 */
#include "gui/widgets/Bitmap.h"

#include "gui/core/KeyCodes.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxString.h"

namespace {
// The skin's paths are UTF-8 with either separator; the drawing seam takes native ones.
std::shared_ptr<GuiPicture> LoadNative(const std::string& path) {
    GuiGraphics* graphics = GetGuiGraphics();
    // An empty path ends here, which is how a Bitmap without a disabled picture comes to have
    // none.
    if (!graphics || path.empty()) return nullptr;
    wxString wide;
    wide.AssignUtf8(path.data(), int(path.size()));
    MakeNativePath(wide);
    return graphics->LoadPicture(wide.ToUtf8(), GetUiScale());
}

bool EndsWithSvg(const std::string& path) {
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}
} // namespace

Bitmap::Bitmap() : Component("bitmap") {}

Bitmap::Bitmap(const std::string& mainPath, const std::string& disabledPath) : Component("bitmap") {
    Load(mainPath, disabledPath);
}

void Bitmap::Load(const std::string& mainPath, const std::string& disabledPath) {
    picture.reset();
    disabledPicture = LoadNative(disabledPath);
    path = mainPath;
    picture = LoadNative(mainPath);
    // Zeroed first, so a failed load leaves a box made of padding alone instead of the former
    // picture's size.
    pictureWidth = pictureHeight = 0;
    if (!picture) {
        LogPrintf(LOG_ERROR, u"couldn't load %s", ToShownPath(Utf8ToWxString(mainPath)));
    } else {
        // The size of an .svg is taken as it stands, while other pictures are multiplied here. At
        // scale 1.5 a 40 wide PNG takes 60, and an SVG reporting 40 keeps 40.
        const float scale = EndsWithSvg(mainPath) ? 1.0f : GetUiScale();
        pictureWidth = float(picture->width) * scale;
        pictureHeight = float(picture->height) * scale;
    }
    Fit();
}

void Bitmap::Fit() {
    minSize = preferredSize = {paddingLeft + pictureWidth + paddingRight,
                               pictureHeight + paddingTop + paddingBottom};
}

void Bitmap::Draw() {
    // Must come before IsEnabled is read below, so that the skin and the picture choice follow the
    // current condition.
    enableCondition.Apply(*this);
    UpdateTooltip();
    const GuiDrawOrigin origin = DrawOrigin();
    const bool enabled = IsEnabled();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, enabled, hovered, active, HasFocus());
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics || !picture) return;
    TRectF place{origin.x + paddingLeft, origin.y + paddingTop, pictureWidth, pictureHeight};
    // Vector pictures are centred in the box the skin gives.
    if (path.size() >= 2 && path[path.size() - 2] == 'v') {
        place.x = origin.x + float(currentFace.width / 2) - pictureWidth * 0.5f;
        place.y = origin.y + float(currentFace.height / 2) - pictureHeight * 0.5f;
    }
    const auto draw = [&](GuiPicture& shown, const GuiRecolor& recolor, float alpha) {
        // The source rectangle is in the picture's own pixels and place in scaled ones, so the
        // difference between them stretches the picture.
        graphics->DrawPicture(shown, place, {0, 0, float(shown.width), float(shown.height)}, 0xFFFFFF, alpha,
                              recolor, false);
    };
    if (enabled) {
        draw(*picture, GetRecolorShader(), opacity);
    } else if (disabledPicture) {
        draw(*disabledPicture, GetRecolorShader(), opacity);
    } else {
        GuiRecolor grey;
        grey.program = GuiRecolor::kGrayscale;
        draw(*picture, grey, opacity * 0.5f);
    }
}

bool Bitmap::HandleEvent(Event* event) {
    if (Component::HandleEvent(event)) return true;
    TrackEvent(event);
    // A disabled bitmap still reports the event as handled, but neither its hover state changes
    // nor a callback runs.
    if (!IsEnabled()) return true;
    switch (event->type) {
    case kEventEnter:
    case kEventLeave:
        hovered = event->type == kEventEnter;
        Refresh();
        break;
    case kEventLeftUp:
        RunClickCallbacks(clickCallbacks);
        break;
    case kEventKeyUp:
        if (event->key == kKeySpace) RunClickCallbacks(clickCallbacks);
        break;
    default:
        break;
    }
    return true;
}
