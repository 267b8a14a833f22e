// The fader: its two scales and the pointer, wheel and release handling.
#include "editor/controls/QelFaderCtrl.h"

#include <algorithm>
#include <cmath>

#include "devtools/SkinFolders.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "platform/Event.h"
#include "platform/wxString.h"

namespace {

constexpr float kFaderWidth = 300;
constexpr float kFaderHeight = 30;

// Null without graphics; Draw tests each picture and leaves out a missing one.
std::shared_ptr<GuiPicture> LoadFaderPicture(const char* name) {
    GuiGraphics* graphics = GetGuiGraphics();
    return graphics ? graphics->LoadPicture(GetSkinIconDirectory() + name, GetUiScale()) : nullptr;
}

} // namespace

// Three straight pieces that meet at their ends: 0 to -12 decibels over the first 0.3 of the
// travel, down to -36 at 0.6 and to -96 at 1, so the loud end gets the most room per decibel. The
// bends at 0.3 and 0.6 must stay matched with -12 and -36 in FaderDecibelsToPosition, or the knob
// would leave the pointer.
double FaderPositionToDecibels(double t) {
    if (t < 0.3) return -40 * t;
    if (t < 0.6) return 12 - 80 * t;
    return 54 - 150 * t;
}

double FaderDecibelsToPosition(double decibels) {
    if (decibels >= -12) return -decibels / 40;
    if (decibels >= -36) return 0.15 - decibels / 80;
    return 0.36 - decibels / 150;
}

double FaderLevelAt(double offset, double width, bool decibelMode) {
    // Both fractions straight from the pixels: 1 - 0.7 is not 0.3 in doubles, and the bend's
    // boundaries would then land a decibel low.
    if (decibelMode) return std::floor(std::floor(4 * FaderPositionToDecibels((width - offset) / width)) / 4);
    const double p = offset / width;
    // Zero has no finite logarithm, so the left end and beyond are silent. Elsewhere the level is
    // rounded down: offset 150 of 300 is half amplitude, about -6.02 decibels, and becomes -7.
    return p <= 0 ? QelFaderCtrl::kSilent : std::floor(20 * std::log10(p));
}

QelFaderCtrl::QelFaderCtrl(bool decibelMode) : Component("horizontalfader"), decibelMode(decibelMode) {
    component = this;
    Init(this);
    Component::Layout();
    knobPicture = LoadFaderPicture("smallfader.png");
    groovePicture = LoadFaderPicture("faderbgv.png");
    SetPreferredSize(kFaderWidth * GetUiScale(), kFaderHeight * GetUiScale());
}

QelFaderCtrl::~QelFaderCtrl() = default;

void QelFaderCtrl::Fit() {
    // Padding is added here because SetLevelFromPointer and Draw take it off again, which leaves
    // the track its full 300 units.
    SetPreferredSize(kFaderWidth * GetUiScale() + paddingLeft + paddingRight,
                     kFaderHeight * GetUiScale() + paddingTop + paddingBottom);
}

bool QelFaderCtrl::ReadValue() {
    if (GetObject().IsEmpty()) return true;
    level = GetObject().GetInt(fieldId);
    return true;
}

bool QelFaderCtrl::WriteValue() {
    // Pointer levels are floored and the wheel moves by 1, so the cast loses no fraction.
    return RunWrite([&](bool groupStart) { link->SetValueInt(int32_t(level), groupStart, wxString()); });
}

bool QelFaderCtrl::SetLevelFromPointer(int32_t x) {
    const double width = double(rect.width) - paddingLeft - paddingRight;
    // A track without width has no position to take (and would divide by zero).
    if (!(width > 0)) return false;
    level = FaderLevelAt(double(x) - paddingLeft, width, decibelMode);
    return true;
}

bool QelFaderCtrl::HandleEvent(Event* event) {
    if (RouteLinkEvent(event)) return true;
    TrackEvent(event);
    switch (event->type) {
    case kEventWheelUp:
        level += 1;
        break;
    case kEventWheelDown:
        level -= 1;
        break;
    case kEventLeftDown:
        // The capture keeps a drag coming here when the pointer leaves the fader; the release and
        // the double click give it back.
        CaptureMouse();
        SetLevelFromPointer(event->x);
        break;
    case kEventDoubleClick:
        level = 0;
        ReleaseMouse();
        break;
    case kEventMouseMove:
        if (event->left) SetLevelFromPointer(event->x);
        break;
    case kEventLeftUp:
        // Without this flag the new level stays in the control until WriteValue is called from
        // elsewhere.
        if (flags & WriteOnChange) WriteValue();
        ReleaseMouse();
        break;
    default:
        return true;
    }
    // Pointer positions beyond the track give levels out of range: offset 310 of 300 in decibel
    // mode gives 1, which is cut to 0 here.
    level = std::max(std::min(level, 0.0), kSilent);
    return true;
}

// Draw calls this after its test for graphics, which is needed because the marks use the pointer
// unchecked. The coordinates already include the control's origin.
void QelFaderCtrl::DrawScale(float left, float width, float bottom) {
    GuiGraphics* graphics = GetGuiGraphics();
    const GuiDrawOrigin origin = DrawOrigin();
    const auto mark = [&](float x, const std::string& label) {
        graphics->DrawLine(int32_t(x), int32_t(origin.y), int32_t(x), int32_t(bottom), 0xCCCCCC, 0.3f);
        if (font) font->DrawText(x - float(font->GetTextWidth(label)) / 2, origin.y, label, 1, nullptr);
    };
    if (decibelMode) {
        // The marks thin out with the bends: 0, -6, -12, -24, -36, -54, -72, -90.
        for (int32_t n = 0; n > kSilent; n -= n > -12 ? 6 : n > -36 ? 12 : 18)
            mark(left + float(1 - FaderDecibelsToPosition(n)) * width, std::to_string(n));
    } else {
        for (int32_t n = 100; n >= 0; n -= 20)
            mark(left + float(n) / 100 * width, std::to_string(n) + "%");
    }
}

void QelFaderCtrl::Draw() {
    UpdateTooltip();
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, IsEnabled(), false, false, false);
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    const float scale = GetUiScale();
    const float left = origin.x + paddingLeft, top = origin.y + paddingTop;
    const float width = float(int32_t(rect.width - paddingLeft - paddingRight));
    const float height = float(int32_t(rect.height - paddingTop - paddingBottom));
    // The knob's place as a fraction from the left, the reverse of FaderLevelAt: -24 sits at 0.55
    // on the decibel travel, and -6 at about 0.5 on the amplitude scale.
    const double q = decibelMode ? 1 - FaderDecibelsToPosition(level) : std::pow(10.0, level / 20);
    const float middle = top + float(int32_t(height) / 2);
    const float grooveHeight = groovePicture ? float(groovePicture->height) * scale : 0;
    if (groovePicture)
        graphics->DrawPicture(*groovePicture, {left, middle, width, grooveHeight},
                              {0, 0, float(groovePicture->width), float(groovePicture->height)}, 0xFFFFFF, 1,
                              GuiRecolor(), false);
    if (knobPicture) {
        // The seam draws pictures unrotated: the knob stands as its picture is drawn.
        const float knobWidth = float(knobPicture->width) * scale,
                    knobHeight = float(knobPicture->height) * scale;
        // The groove's top lies at middle, so the knob is centred on its lower edge.
        const float x = left + std::floor(width * float(q)), y = middle + grooveHeight;
        graphics->DrawPicture(*knobPicture, {x - knobWidth / 2, y - knobHeight / 2, knobWidth, knobHeight},
                              {0, 0, float(knobPicture->width), float(knobPicture->height)}, 0xFFFFFF, 1,
                              GuiRecolor(), false);
    }
    DrawScale(left, width, top + height);
    if (!font) return;
    const std::string label =
        decibelMode ? wxString::Format(u"%.0fdB", level).ToUtf8()
                    : wxString::Format(u"%.0f%%", std::round(std::pow(10.0, level / 20) * 100)).ToUtf8();
    font->DrawText(left + width / 2 - 10, top + height + 10, label, 1, nullptr);
}
