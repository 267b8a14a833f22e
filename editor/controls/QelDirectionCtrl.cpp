// The compass: picking a direction from the pointer, the pointer shapes of its rings, and the
// needle.
#include "editor/controls/QelDirectionCtrl.h"

#include <cmath>
#include <numbers>

#include "devtools/SkinFolders.h"
#include "editor/objects/EditorCursors.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "platform/Event.h"
#include "platform/TIniFile.h"

namespace {

constexpr float kCompassSize = 60;
constexpr double kClearRadius = 5;
constexpr double kFreeRingRadius = 22;
constexpr double kCompassRadius = 33;
constexpr double kNeedleLength = 28;

// Read anew for each pick, so a changed setting applies from the next pick on; 45 stands when
// there are no editor settings.
int32_t DirectionStepSize() {
    int32_t step = 45;
    if (TIniFile* settings = GetEditorSettings()) settings->ReadInt(u"General/DirectionStepSize", step);
    return step;
}

// The pointer shape of each ring; null outside the compass (and before the pictures load).
CustomCursor* CompassCursor(double distance) {
    if (distance < 6) return GetEditorCursor("noangle");
    if (distance < 23) return GetEditorCursor("bcross");
    if (distance < kCompassRadius) return GetEditorCursor("angle");
    return nullptr;
}

} // namespace

CompassPick PickCompassDirection(double dx, double dy, int32_t step) {
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Written as a negated comparison so that a NaN distance also counts as outside.
    if (!(distance < kCompassRadius)) return {false, 0};
    if (distance < kClearRadius) return {true, -1};
    // The clear radius has been handled, so distance is at least 5 and cannot divide by zero. acos
    // covers just 0 to 180, and a pointer below the centre (positive dy) is mirrored: dx 0 and dy
    // 10 give 90, then 270.
    double angle = std::acos(dx / distance) * 180 / std::numbers::pi;
    if (std::asin(dy / distance) > 0) angle = 360 - angle;
    if (distance > kFreeRingRadius) {
        // Half a sector of 11.25 is added so that floor rounds to the nearest point: 100 becomes
        // 111.25 and gives 90, while 350 becomes 361.25, wraps to 1.25 and gives 0.
        double shifted = angle + 11.25;
        if (shifted >= 360) shifted -= 360;
        angle = std::floor(shifted / 22.5) * 22.5;
    }
    // The cast drops the half degree of points such as 22.5, and the step rounding below applies
    // to the outer ring too: with step 45, 22 goes to 0.
    int32_t degrees = int32_t(angle);
    if (step >= 1 && step <= 180) {
        const int32_t remainder = degrees % step;
        // Halves round up, and the modulo turns a full circle into 0: with step 45, 340 leaves 25,
        // goes up to 360 and ends as 0.
        degrees = (remainder * 2 >= step ? degrees - remainder + step : degrees - remainder) % 360;
    }
    return {true, degrees};
}

QelDirectionCtrl::QelDirectionCtrl() : Component("directionctrl"), compass(new Bitmap) {
    CssSkinnedObject::component = this;
    Init(this);
    compass->Load(GetSkinIconDirectory() + "compass.png", "");
    // Logical units: the toolkit applies the display scale.
    SetPreferredSize(kCompassSize, kCompassSize);
}

QelDirectionCtrl::~QelDirectionCtrl() {
    delete compass;
}

void QelDirectionCtrl::Layout() {
    const float scale = GetUiScale();
    // The 20 units beyond the picture are for the text that Draw puts at 62.
    rect.width = 80 * scale;
    rect.height = kCompassSize * scale;
    compass->SetRect({0, 0, kCompassSize * scale, kCompassSize * scale});
}

bool QelDirectionCtrl::ReadValue() {
    if (GetObject().IsEmpty()) return true;
    direction = GetObject().GetInt(fieldId);
    return true;
}

bool QelDirectionCtrl::WriteValue() {
    return RunWrite([&](bool groupStart) { link->SetValueInt(direction, groupStart, wxString()); });
}

bool QelDirectionCtrl::HandleEvent(Event* event) {
    TrackEvent(event);
    if (event->type == kEventQelLink) {
        RouteLinkEvent(event);
        return true;
    }
    // Relies on the pointer event types being numbered in one run from kEventLeftDown to
    // kEventWheelDown.
    if (event->type < kEventLeftDown || event->type > kEventWheelDown) return true;
    if (!QelControl::enabled) return false;
    const double centre = kCompassSize * GetUiScale() / 2;
    const double dx = event->x - centre, dy = event->y - centre;
    if (CustomCursor* shape = CompassCursor(std::sqrt(dx * dx + dy * dy)))
        SetCustomCursor(shape);
    else
        SetCursor(0);
    // Moving with the button held changes the shown direction alone; the field is written when the
    // button goes up or the pointer leaves with it held.
    if (event->type == kEventLeftDown || event->left) {
        const CompassPick pick = PickCompassDirection(dx, dy, DirectionStepSize());
        if (pick.inside) direction = pick.direction;
    }
    if (event->type == kEventLeftUp || (event->type == kEventLeave && event->left)) WriteValue();
    return true;
}

void QelDirectionCtrl::Draw() {
    UpdateTooltip();
    const GuiDrawOrigin origin = DrawOrigin();
    if (font) font->textColor = GetTextColor();
    compass->Draw();
    GuiGraphics* graphics = GetGuiGraphics();
    if (!QelControl::enabled || !graphics) return;
    const float scale = GetUiScale();
    const float labelX = origin.x + 62 * scale;
    if (direction == -1) {
        if (font) font->DrawText(labelX, origin.y, "-", 1, nullptr);
        return;
    }
    const double theta = direction * std::numbers::pi / 180;
    const int32_t cx = int32_t(origin.x + kCompassSize * scale / 2),
                  cy = int32_t(origin.y + kCompassSize * scale / 2);
    const int32_t tipX = cx + int32_t(kNeedleLength * std::cos(theta));
    // Screen y grows downwards, hence the minus: 90 degrees puts the tip 28 pixels above the
    // centre.
    const int32_t tipY = cy - int32_t(kNeedleLength * std::sin(theta));
    // Three pixels wide: the seam draws one-pixel lines.
    for (int32_t offset = -1; offset <= 1; ++offset)
        graphics->DrawLine(cx + offset, cy, tipX + offset, tipY, 0x0080FF, 1);
    if (font) font->DrawText(labelX, origin.y, std::to_string(direction) + "\xC2\xB0", 1, nullptr);
}
