/*
 * Draws a colour curve as a strip of square keys and changes the bound curve directly as the user
 * works on it. HandleEvent is the entry: pipette mode takes every event first, then the Delete
 * key, then the child controls left of the strip, and the rest selects, adds or drags keys. A
 * press on the strip captures the mouse, moves go to DragKey, and the button-up calls Changed, so
 * a drag is reported once at its end. Hit test, drag and drawing share StripStart and StripLength,
 * which read the child rectangles set by Layout.
 */
#include "editor/particles/ColorCurveEditor.h"

#include <algorithm>

#include "devtools/SkinFolders.h"
#include "editor/particles/ScreenColorSample.h"
#include "graphics/particles/ParticleCurve.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/ColorPicker.h"

namespace {

// Times and colours are separate vectors and may differ in length; 3 times with 2 colours count as
// 2 keys, so an index below this count is valid in both.
int32_t KeyCount(const ParticleColorCurve& curve) { return int32_t(std::min(curve.times.size(), curve.colors.size())); }

// Red goes into the low byte: red 255, green 128, blue 0 gives 255 + 32768 = 0x0080FF.
uint32_t PickerColor(const ColorPicker& picker) {
    TColor colour;
    picker.GetColor(colour);
    return uint32_t(colour.red) + uint32_t(colour.green) * 256 + uint32_t(colour.blue) * 65536;
}

} // namespace

ColorCurveEditor::ColorCurveEditor()
    : Container("colorcurve"), picker(new ColorPicker),
      pipetteButton(new Bitmap(GetSkinIconDirectory() + "cursors/cur_pipette.png", "")) {
    component = this;
    SetPreferredSize(kUnsetSize, 20);
    auto* row = new AlignSizer;
    SetSizer(row);
    row->Add(picker);
    row->Add(pipetteButton);
    picker->colorChangedCallbacks.push_back([this] {
        // With no key selected the picker can still be used, but its colour goes nowhere.
        if (GetSelected() < 0) return;
        StorePickerColor();
        Changed();
    });
    pipetteButton->clickCallbacks.push_back([this] { EnterPipette(); });
    // The default sampler, which the owner may replace. Without a root window it yields 0, black;
    // the u suffix keeps both returns of one type, as the lambda's deduced return type requires.
    sampleScreen = [this](int32_t x, int32_t y) {
        BaseContainer* root = GetRoot();
        if (!root) return 0u;
        const TRectF& window = root->GetRect();
        return SampleScreenColor(x, y, int32_t(window.width), int32_t(window.height));
    };
}

ColorCurveEditor::~ColorCurveEditor() = default;

// The index is checked again on each call because the owner can bind another curve or shorten this
// one at any time: a stored 3 on a curve of 2 keys reads as -1.
int32_t ColorCurveEditor::GetSelected() const { return curve && selected >= 0 && selected < KeyCount(*curve) ? selected : -1; }

int32_t ColorCurveEditor::GetHovered() const { return curve && hovered >= 0 && hovered < KeyCount(*curve) ? hovered : -1; }

int32_t ColorCurveEditor::StripStart() const {
    return int32_t(pipetteButton->GetRect().width + picker->GetRect().width + 5);
}

// With a width of 300, picker and pipette 20 each and scale 1, the strip starts at 45 and is 300 -
// 40 - 20 - 10 = 230 long. A narrow control can give zero or less, which is why AddKey and DragKey
// test the length before dividing.
int32_t ColorCurveEditor::StripLength() const {
    const float used = picker->GetRect().width + pipetteButton->GetRect().width;
    return int32_t(rect.width - used - 20 * GetUiScale()) - 10;
}

void ColorCurveEditor::Changed() {
    for (const auto& callback : changeCallbacks) callback();
}

void ColorCurveEditor::StorePickerColor() {
    if (const int32_t key = GetSelected(); key >= 0) curve->colors[size_t(key)] = PickerColor(*picker);
}

// Needs a bound curve and a valid index; neither is checked here.
void ColorCurveEditor::ShowKey(int32_t index) { picker->SetColor(curve->colors[size_t(index)]); }

void ColorCurveEditor::EnterPipette() {
    // The capture brings in mouse events from outside this control, so a colour can be taken
    // elsewhere in the window.
    CaptureMouse();
    SetCursor(4);
    pipette = true;
}

bool ColorCurveEditor::HandlePipette(const Event& event) {
    int32_t x = event.x, y = event.y;
    // Events carry local coordinates, while sampleScreen expects window coordinates.
    LocalToGlobal(x, y);
    if (sampleScreen) picker->SetColor(sampleScreen(x, y));
    // Until a button goes up the picker follows the pointer. The left button stores the colour in
    // the selected key and reports it; the right one only leaves the mode.
    if (event.IsLeftUp() || event.type == kEventRightUp) {
        pipette = false;
        SetCursor(0);
        if (event.IsLeftUp() && GetSelected() >= 0) {
            StorePickerColor();
            Changed();
        }
        ReleaseMouse();
    }
    return true;
}

int32_t ColorCurveEditor::HitKey(float x) const {
    const float start = float(StripStart()), length = float(StripLength());
    int32_t hit = -1;
    for (int32_t i = 0; i < KeyCount(*curve); ++i) {
        const float left = start + length * curve->times[size_t(i)];
        // The square is 10 wide and its borders do not count. The loop goes on after a hit, so of
        // overlapping keys the last one wins, which is also the one drawn on top.
        if (x > left && x < left + 10) hit = i;
    }
    return hit;
}

void ColorCurveEditor::AddKey(float x) {
    const float length = float(StripLength());
    // Taking off 5, half a square, centres the key under the pointer: with start 45 and length
    // 230, x = 165 gives 115 / 230 = 0.5.
    const float position = length > 0 ? std::clamp((x - float(StripStart()) - 5) / length, 0.0f, 1.0f) : 0;
    const int32_t count = KeyCount(*curve);
    // Cuts the longer vector down, so that the insertions below keep each time beside its colour.
    curve->times.resize(size_t(count));
    curve->colors.resize(size_t(count));
    int32_t at = 0;
    uint32_t colour = 0xFFFFFF;
    if (count == 0) {
        // The first key is put at 0 wherever the click was, in white.
        curve->times.push_back(0);
        curve->colors.push_back(colour);
    } else {
        while (at < count && curve->times[size_t(at)] <= position) ++at;
        // Before the first key there is no left neighbour: the new key takes the first key's colour.
        colour = curve->colors[size_t(at == 0 ? 0 : at - 1)];
        curve->times.insert(curve->times.begin() + at, position);
        curve->colors.insert(curve->colors.begin() + at, colour);
    }
    // The new key is selected at once, so the same press can go on to drag it.
    selected = hovered = at;
    ShowKey(at);
}

void ColorCurveEditor::DragKey(float x) {
    const int32_t key = GetSelected();
    // Covers both no selection and the first key, which stays where it is.
    if (key <= 0) return;
    const float length = float(StripLength());
    float position = length > 0 ? (x - float(StripStart()) - 5) / length : 0;
    position = std::min(position, 1.0f);
    // A key keeps 0.01 from its neighbours, so dragging never changes the order: between 0.2 and
    // 0.6 it can move from 0.21 to 0.59. The left limit also makes a separate check against 0
    // unnecessary.
    position = std::max(position, curve->times[size_t(key - 1)] + 0.01f);
    if (key + 1 < KeyCount(*curve)) position = std::min(position, curve->times[size_t(key + 1)] - 0.01f);
    curve->times[size_t(key)] = position;
}

bool ColorCurveEditor::HandleEvent(Event* event) {
    if (pipette) return HandlePipette(*event);
    if (curve && event->type == kEventKeyUp && event->key == kKeyDelete && GetSelected() >= 0) {
        // GetSelected has just confirmed the index against both vectors, so both erasures are in
        // range.
        curve->times.erase(curve->times.begin() + selected);
        curve->colors.erase(curve->colors.begin() + selected);
        selected = -1;
        Changed();
        return true;
    }
    const float overStrip = picker->GetRect().width + pipetteButton->GetRect().width;
    // A drag that leaves the strip still ends with its button-up here, so the capture is released.
    const bool captured = HasMouseCapture() && event->IsMouseEvent();
    // Without a curve, or for events other than a mouse event over the strip, the picker and
    // pipette get their turn through Container.
    if (!curve || (!captured && (!event->IsMouseEvent() || float(event->x) <= overStrip))) {
        hovered = -1;
        Container::HandleEvent(event);
        return true;
    }
    const float x = float(event->x);
    if (event->IsLeftUp()) {
        Changed();
        ReleaseMouse();
    } else if (HasMouseCapture()) {
        DragKey(x);
    } else if (event->IsLeftDown()) {
        // Takes the focus so that a later Delete key reaches this control.
        SetFocus();
        const int32_t hit = HitKey(x);
        if (hit >= 0) {
            selected = hit;
            ShowKey(hit);
        } else {
            AddKey(x);
        }
        CaptureMouse();
    } else {
        hovered = HitKey(x);
    }
    return true;
}

void ColorCurveEditor::Layout() {
    ApplySkin();
    if (parent) rect.width = parent->GetRect().width;
    const float s = GetUiScale();
    picker->Fit();
    pipetteButton->Fit();
    const auto [pickerWidth, pickerHeight] = picker->GetPreferredSize();
    // A preferred size of kUnsetSize or more means the picker asks for none, so it gets a scaled
    // 20 instead.
    const float width = pickerWidth >= kUnsetSize ? 20 * s : pickerWidth;
    const float height = pickerHeight >= kUnsetSize ? 20 * s : pickerHeight;
    picker->SetRect(TRectF{0, 0, width, height});
    picker->Layout();
    pipetteButton->SetRect(TRectF{width, 0, 20 * s, 20 * s});
    pipetteButton->Layout();
}

void ColorCurveEditor::Draw() {
    Container::Draw();
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics || !curve) return;
    const GuiDrawOrigin origin = DrawOrigin();
    const float used = picker->GetRect().width + pipetteButton->GetRect().width;
    DrawSkin(TRectF{origin.x + used, origin.y, float(int32_t(rect.width - used - 20 * GetUiScale())), rect.height},
             true, false, false, false);
    const int32_t start = StripStart(), length = StripLength();
    const int32_t middle = int32_t(origin.y + rect.height / 2);
    const int32_t ox = int32_t(origin.x);
    graphics->DrawLine(ox + start, middle, ox + start + length, middle, 0, 1.0f);
    for (int32_t i = 0; i < KeyCount(*curve); ++i) {
        // The 10 wide square begins at the key's position, matching the range HitKey tests.
        const TRect square(ox + int32_t(float(start) + float(length) * curve->times[size_t(i)]), middle - 5, 10, 10);
        graphics->FillRect(square, curve->colors[size_t(i)], 1.0f);
        // Selection goes before hover: green for the selected key, red for the hovered one, black
        // otherwise.
        const uint32_t outline = i == GetSelected() ? 0x00FF00u : i == GetHovered() ? 0xFFu : 0u;
        graphics->DrawRect(square, outline, 1.0f);
    }
}
