// The volume fader: its scale, pointer handling and drawing.
#include "editor/audio/Fader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "devtools/SkinFolders.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "platform/Event.h"
#include "platform/wxString.h"

namespace {

// Converts between pointer height and decibels with two inverse functions; dragging uses one,
// drawing the other, so the handle and the scale marks share one scale. Events change the value
// and decide who is told: listeners during a press or drag, release listeners when the left button
// goes up. Sizes are given unscaled and multiplied by the UI scale where they are used.
constexpr float kPreferredWidth = 80;
constexpr float kPreferredHeight = 300;

// Gives null without graphics; Draw then leaves that picture out.
std::shared_ptr<GuiPicture> LoadSkinPicture(const char* name) {
    GuiGraphics* graphics = GetGuiGraphics();
    return graphics ? graphics->LoadPicture(GetSkinIconDirectory() + name, GetUiScale()) : nullptr;
}

// Stretches the whole picture into the destination. It uses the graphics unchecked, so callers
// test for null first.
void DrawWhole(GuiPicture& picture, const TRectF& destination) {
    GetGuiGraphics()->DrawPicture(picture, destination, {0, 0, float(picture.width), float(picture.height)},
                                  0xFFFFFF, 1, GuiRecolor(), false);
}

} // namespace

// The pieces meet at -12 dB (0.5) and -36 dB (0.75): the upper half of the track covers 24 dB, the
// next quarter 24 and the last quarter 60. Fractions outside 0 to 1 are extrapolated, so the
// caller clamps.
double FaderDecibelsAt(double fraction) {
    if (fraction <= 0.5) return 12 - 48 * fraction;
    if (fraction <= 0.75) return 36 - 96 * fraction;
    return 144 - 240 * fraction;
}

// Must change together with the function above. For example 0 dB gives 0.25, -12 gives 0.5, -36
// gives 0.75 and -96 gives 1.
double FaderFractionOf(double decibels) {
    if (decibels > -12) return 0.25 - decibels / 48;
    if (decibels > -36) return 0.375 - decibels / 96;
    return 0.6 - decibels / 240;
}

// With height 320 and paddings of 10, y = 100 is fraction 90 / 300 = 0.3, which is -2.4 dB and
// rounds down to -2.5.
bool FaderValueAtPointer(double y, double paddingTop, double paddingBottom, double height, double& value) {
    const double inner = height - paddingTop - paddingBottom;
    // Written as a negation so that a NaN height is refused too, before the division.
    if (!(inner > 0)) return false;
    const double decibels = std::floor(FaderDecibelsAt((y - paddingTop) / inner) * 4) / 4;
    value = std::clamp(decibels, kFaderMinimumDecibels, kFaderMaximumDecibels);
    return true;
}

Fader::Fader() : Component("fader") {
    component = this;
    Component::Layout();
    handle = LoadSkinPicture("fader.png");
    background = LoadSkinPicture("faderbg.png");
    SetPreferredSize(kPreferredWidth * GetUiScale(), kPreferredHeight * GetUiScale());
}

Fader::~Fader() = default;

void Fader::Notify() {
    for (const auto& listener : listeners)
        listener(value);
}

bool Fader::HandleEvent(Event* event) {
    const bool buttonHeld = event->left || event->right || event->middle;
    switch (event->type) {
    case kEventWheelUp:
        // Listeners are not told; the clamp at the end of the method limits the step, so 11.5
        // becomes 12.
        value += 1;
        break;
    case kEventWheelDown:
        value -= 1;
        break;
    case kEventDoubleClick:
        // Cleared before Notify so that a listener asking IsDragging sees a finished change. The
        // button release that follows then skips the release listeners.
        dragging = false;
        value = 0;
        Notify();
        ReleaseMouse();
        break;
    case kEventLeftDown:
    case kEventMouseMove:
        // A press starts the drag before the value is reported; a move counts only while some
        // button is held.
        if (event->type == kEventLeftDown) {
            CaptureMouse();
            dragging = true;
        } else if (!buttonHeld) {
            break;
        }
        if (FaderValueAtPointer(event->y, paddingTop, paddingBottom, rect.height, value)) Notify();
        break;
    case kEventLeftUp:
        ReleaseMouse();
        // Runs before the flag is cleared, so release listeners still see IsDragging as true.
        if (dragging)
            for (const auto& listener : releaseListeners)
                listener(value);
        dragging = false;
        break;
    default:
        break;
    }
    value = std::clamp(value, kFaderMinimumDecibels, kFaderMaximumDecibels);
    return true;
}

void Fader::Fit() {
    SetPreferredSize(kPreferredWidth * GetUiScale() + paddingLeft + paddingRight,
                     kPreferredHeight * GetUiScale() + paddingTop + paddingBottom);
}

void Fader::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    const float scale = GetUiScale();
    if (font) font->DrawText(origin.x + rect.width * 0.5f - 30, origin.y + 10, GetLanguageText("Volume"), 1, nullptr);
    const int32_t left = int32_t(paddingLeft), top = int32_t(paddingTop);
    const int32_t width = int32_t(rect.width - paddingLeft - paddingRight);
    const int32_t height = int32_t(rect.height - paddingTop - paddingBottom);
    const float middle = origin.x + float(left + width / 2);
    if (background)
        DrawWhole(*background, {middle, origin.y + float(top), float(background->width) * scale, float(height)});
    if (handle) {
        // The handle is raised by about half its scaled height so that it straddles the point of
        // the value. In a track 300 high, 0 dB lies 75 below the top.
        const float y = origin.y + float(top) + float(height) * float(FaderFractionOf(value)) -
                        scale * float(handle->height - 7) / 2;
        DrawWhole(*handle, {middle - 10 * scale, y, float(handle->width) * scale, float(handle->height) * scale});
    }
    // Steps of 6 from 12 down to -36, then of 18: -54, -72 and -90. The bottom end at -96 has no
    // mark.
    for (int32_t mark = 12; mark > -97; mark -= mark > -36 ? 6 : 18) {
        const int32_t y = int32_t(origin.y + float(top) + float(height) * float(FaderFractionOf(mark)));
        const int32_t x = int32_t(origin.x) + left;
        graphics->DrawLine(x, y, x + width, y, 0xCCCCCC, 0.1f);
        if (font) font->DrawText(float(x), float(y), std::to_string(mark), 1, nullptr);
    }
    if (font)
        font->DrawText(middle - 10, origin.y + float(top + height + 10),
                       wxString::Format(u"%.2fdB", value).ToUtf8(), 1, nullptr);
}
