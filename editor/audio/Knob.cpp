// The rotary knob: pointer angle to value, drawing rotated about its centre.
#include "editor/audio/Knob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "devtools/SkinFolders.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "platform/Event.h"
#include "platform/wxString.h"

namespace {

// Turns a pointer angle into a value and a value into a picture angle through the same gap and
// sweep, so the picture follows the pointer. A press or drag sets the value before the listeners
// run, while the wheel changes it without telling them. Drawing turns the picture by changing the
// shared transform for one call.
constexpr float kKnobWidth = 50;
constexpr float kKnobHeight = 90;
constexpr double kGapDegrees = 20;
constexpr double kSweepDegrees = 320;
constexpr float kPictureSize = 43;

// The model transform for a clockwise turn about (cx, cy), composed onto the current one.
GuiTransform Rotated(const GuiTransform& base, double degrees, float cx, float cy) {
    const float radians = float(degrees * std::numbers::pi / 180);
    const float c = std::cos(radians), s = std::sin(radians);
    // Screen y grows downwards, so this standard rotation turns clockwise on screen.
    const float local[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, cx - c * cx + s * cy, cy - s * cx - c * cy, 0, 1};
    GuiTransform out;
    // Matrices are stored by column, with an element at col * 4 + row. The product is base times
    // local, so a point is turned first and then goes through the current transform.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += base.m[k * 4 + row] * local[col * 4 + k];
            out.m[col * 4 + row] = sum;
        }
    return out;
}

} // namespace

// On a range of 0 to 1, a pointer straight left has angle 90 and gives 70 / 320 = 0.219, straight
// up gives 0.5 and straight right 0.781.
double KnobValueAt(double x, double y, double centre, double minimum, double maximum) {
    double angle = std::atan2(y - centre, x - centre) * 180 / std::numbers::pi - 90;
    // The angle lies between -270 and 90 here, so one added turn is enough. Zero is straight down.
    if (angle < 0) angle += 360;
    // Inside the gap the nearer end wins: below 20 degrees the minimum, above 340 the maximum. A
    // drag across straight down therefore jumps from one end to the other.
    const double fraction = std::clamp((angle - kGapDegrees) / kSweepDegrees, 0.0, 1.0);
    return minimum + fraction * (maximum - minimum);
}

// The middle of the range gives 360, a full turn, which shows the picture upright. The value is
// not clamped, so one outside the range turns past the ends.
double KnobRotation(double value, double minimum, double maximum) {
    const double span = maximum - minimum;
    const double fraction = span > 0 ? (value - minimum) / span : 0;
    return 180 + kGapDegrees + kSweepDegrees * fraction;
}

// Only the maximum decides, the minimum being ignored: a maximum of 1 shows 0.250, a maximum of 20
// shows 0.3 for the same value rounded.
std::string KnobValueText(double value, double, double maximum) {
    return wxString::Format(maximum - 1 < 0.001 ? u"%.3f" : u"%.1f", value).ToUtf8();
}

Knob::Knob() : Component("knob") {
    component = this;
    Component::Layout();
    GuiGraphics* graphics = GetGuiGraphics();
    if (graphics) picture = graphics->LoadPicture(GetSkinIconDirectory() + "knob.png", GetUiScale());
    SetPreferredSize(kKnobWidth * GetUiScale(), kKnobHeight * GetUiScale());
}

Knob::~Knob() = default;

bool Knob::HandleEvent(Event* event) {
    const bool buttonHeld = event->left || event->right || event->middle;
    bool pointed = false;
    switch (event->type) {
    case kEventWheelUp:
    case kEventWheelDown:
        // The bounds are sorted because std::clamp needs the lower one first and a knob may run
        // from a larger minimum to a smaller maximum.
        value = std::clamp(value + (event->type == kEventWheelUp ? 0.1 : -0.1), std::min(minimum, maximum),
                           std::max(minimum, maximum));
        break;
    case kEventLeftDown:
        CaptureMouse();
        // Set before the listeners run, since they may ask IsDragging to tell a drag from a
        // finished change.
        dragging = true;
        pointed = true;
        break;
    case kEventMouseMove:
        pointed = buttonHeld;
        break;
    case kEventLeftUp:
        ReleaseMouse();
        // Skipped when no left press came first. The flag is still set during the calls.
        if (dragging)
            for (const auto& listener : releaseListeners)
                listener(value);
        dragging = false;
        break;
    default:
        break;
    }
    if (pointed) {
        const double centre = 20 * GetUiScale();
        value = KnobValueAt(event->x, event->y, centre, minimum, maximum);
        for (const auto& listener : listeners)
            listener(value);
    }
    return true;
}

void Knob::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{0, 0, 0, 0}, true, false, false, false);
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    const float scale = GetUiScale();
    if (picture) {
        const float size = kPictureSize * scale;
        GuiTransform& transform = CurrentGuiTransform();
        // The transform is shared by later drawing, so it is put back after the picture; otherwise
        // the caption and the value text would be turned too.
        const GuiTransform saved = transform;
        transform = Rotated(saved, KnobRotation(value, minimum, maximum), origin.x + size / 2, origin.y + size / 2);
        graphics->DrawPicture(*picture, {origin.x, origin.y, size, size},
                              {0, 0, float(picture->width), float(picture->height)}, 0xFFFFFF, 1, GuiRecolor(), false);
        transform = saved;
    }
    if (!font) return;
    font->DrawText(origin.x, origin.y + 53 * scale, caption, 1, nullptr);
    font->DrawText(origin.x, origin.y + 70 * scale, KnobValueText(value, minimum, maximum), 1, nullptr);
}

void Knob::Fit() {
    // The width only grows: a caption 60 wide asks for 70, while a shorter one set later leaves
    // the size as it is. The height is kept.
    const float captionWidth = font ? float(font->GetTextWidth(caption)) + 10 : 0;
    SetPreferredSize(std::max(float(int32_t(preferredSize.first)), captionWidth), preferredSize.second);
}
