/*
 * Draws an animation's frames as a strip of narrow cells and lets the user pick, select and drag
 * them. Mouse positions become frame numbers in FrameAt, the handlers change the current frame,
 * the onion frame or the selection, and Send reports the result. The frames themselves are never
 * changed here: moving, deleting or pasting is merely requested through an event, and the owner
 * answers by calling SetFrameCount and the other setters. Layout decides whether the cells need
 * the scroll bar, whose position shifts both drawing and hit testing.
 */
#include "editor/actions/TimelineFramesCtrl.h"

#include <algorithm>
#include <string>

#include "data/game/GameXmlIds.h"
#include "devtools/SkinFolders.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/core/SkinManager.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/ScrollBar.h"

namespace {

uint32_t SkinColor(const char* name) {
    const SkinManager* skins = GetSkinManager();
    // Keeps the three colour bytes and drops the highest one. Without a skin manager the colour is
    // black.
    return skins ? skins->GetNamedColor(name, 0) & 0xFFFFFF : 0;
}

// The strip's skin colours, looked up once per painting.
struct StripColours {
    uint32_t background = SkinColor("timeline_bg");
    uint32_t backgroundBottom = SkinColor("timeline_bgbot");
    uint32_t currentTop = SkinColor("timeline_curtop");
    uint32_t currentBottom = SkinColor("timeline_curbot");
    uint32_t actionTop = SkinColor("timeline_actiontop");
    uint32_t actionBottom = SkinColor("timeline_actionbot");
    uint32_t currentActionTop = SkinColor("timeline_curactiontop");
    uint32_t currentActionBottom = SkinColor("timeline_curactionbot");
    uint32_t dragged = SkinColor("timeline_dragged");
    uint32_t currentDragged = SkinColor("timeline_curdragged");
    uint32_t mirroredLabelBackground = SkinColor("timeline_mirroredlabelbg");
    uint32_t mirroredLabel = SkinColor("timeline_mirroredlabel");
};

void Fill(GuiGraphics& graphics, float x, float y, float width, float height, uint32_t color) {
    graphics.FillRect(TRect(int32_t(x), int32_t(y), int32_t(width), int32_t(height)), color, 1.0f);
}

void Line(GuiGraphics& graphics, float x1, float y1, float x2, float y2, uint32_t color) {
    graphics.DrawLine(int32_t(x1), int32_t(y1), int32_t(x2), int32_t(y2), color, 1.0f);
}

void TimelineFramesCtrlDrawText(GuiFont* font, float x, float y, const std::string& text, uint32_t color,
                                uint32_t background) {
    if (!font) return;
    // The font is shared, so its colours are put back after drawing; otherwise later texts
    // elsewhere would take them over.
    const uint32_t savedColor = font->textColor;
    const uint32_t savedBackground = font->backgroundColor;
    font->textColor = color;
    font->backgroundColor = background;
    font->DrawText(x, y, text, 1.0f, nullptr);
    font->textColor = savedColor;
    font->backgroundColor = savedBackground;
}

void DrawBitmapAt(Bitmap& bitmap, float x, float y) {
    // A bitmap draws at the global origin, which is moved for this one call and restored, or
    // whatever is drawn next would be displaced.
    GuiDrawOrigin& origin = DrawOrigin();
    const GuiDrawOrigin saved = origin;
    origin = {x, y};
    bitmap.Draw();
    origin = saved;
}

} // namespace

TimelineFramesCtrl::TimelineFramesCtrl()
    : Container("timelineframesctrl"),
      markerBitmap(new Bitmap(GetSkinIconDirectory() + "toolbar_anim/anim_marker.png", "")),
      onionMarkerBitmap(new Bitmap(GetSkinIconDirectory() + "toolbar_anim/anim_onionmarker.png", "")),
      scrollBar(new ScrollBar(1)) {
    // The two markers are not in the sizer and so get no size from it. They are painted by hand,
    // and the destructor releases them.
    for (Bitmap* bitmap : {markerBitmap, onionMarkerBitmap})
        bitmap->SetRect({0, 0, float(bitmap->GetImageWidth()), float(bitmap->GetImageHeight())});
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    // The large empty space takes the height above the scroll bar and so holds the bar at the
    // lower edge.
    column->Add(new EmptySpace(10000, 10000));
    column->Add(scrollBar);
    scrollBar->Hide();
    scrollBar->scrollCallbacks.push_back([this] { scrollOffset = scrollBar->position; });
    SetFrameCount(0);
    SetPreferredSize(10000, 32);
}

TimelineFramesCtrl::~TimelineFramesCtrl() {
    markerBitmap->ReleaseReference();
    onionMarkerBitmap->ReleaseReference();
}

// Ends any drag and returns the view to the start, since old positions mean nothing for a new
// number of frames. With n = 0 the current frame becomes -1, and it stays -1 when frames are added
// later until SelectFrame picks one.
void TimelineFramesCtrl::SetFrameCount(int32_t n) {
    scrollOffset = 0;
    pressed = draggingFrames = false;
    dropTarget = -1;
    frameCount = n;
    const int32_t oldCurrent = currentFrame;
    if (n <= currentFrame) currentFrame = n - 1;
    selection = {currentFrame};
    hoverFrame = -1;
    // Wrapped like a selection step: an onion frame outside the range would index past the
    // frames of whoever reads it.
    onionFrame += currentFrame - oldCurrent;
    if (n > 0) {
        onionFrame %= n;
        // The remainder keeps the sign in C++: with onion 2 in the same case, 2 - 5 = -3 stays -3
        // and becomes 2 here.
        if (onionFrame < 0) onionFrame += n;
    }
    Layout();
}

// A number past the end means the last frame; a negative one, which also results when there are no
// frames, changes nothing. No event is sent: callers that act for the user send it themselves.
void TimelineFramesCtrl::SelectFrame(int32_t i, bool keepSelection) {
    if (i >= frameCount) i = frameCount - 1;
    if (i >= 0) {
        const int32_t oldCurrent = currentFrame;
        const int32_t oldOnion = onionFrame;
        // Picking the current frame again leaves an existing selection alone, even if
        // keepSelection is false.
        if (i != currentFrame || selection.empty()) {
            const bool wasEmpty = selection.empty();
            currentFrame = i;
            if (!keepSelection || wasEmpty) selection = {i};
            // Keeps the distance between the two frames and wraps round the ends. With 10 frames,
            // current 5 and onion 4, going to frame 0 gives -1, which becomes 9. One correction is
            // enough while both frames are in range, as their distance is then below the frame
            // count.
            onionFrame = currentFrame - (oldCurrent - oldOnion);
            if (onionFrame < 0) onionFrame += frameCount;
            else if (onionFrame >= frameCount) onionFrame -= frameCount;
        }
    }
    Layout();
}

void TimelineFramesCtrl::ToggleSelection(int32_t i) {
    if (i == -1 || i >= frameCount) return;
    // The selection stays sorted. The painting searches it by halving, and the shift click takes
    // its last entry as the highest.
    const auto at = std::lower_bound(selection.begin(), selection.end(), i);
    if (at != selection.end() && *at == i) selection.erase(at);
    else selection.insert(at, i);
}

// Keeps only the frame numbers, so it has to be called again when the list changes. Order and
// duplicates do not matter to IsMarkerFrame, which searches from the front.
void TimelineFramesCtrl::SetPropertyFrames(const std::vector<TQelObjRef>& frames) {
    markerFrames.clear();
    for (const TQelObjRef& frame : frames) {
        const int32_t index = frame.GetInt(XmlId::AnimationFrameIndex);
        if (index != -1) markerFrames.push_back(index);
    }
}

int32_t TimelineFramesCtrl::FrameAt(float x) const {
    // Reverses the cell positions of DrawCells: take off the margin, add the scrolled distance,
    // divide by the cell width. Unscrolled at scale 1, x = 50 gives 47 / 9, so frame 5. Places
    // beyond the ends count as the first or last frame; without frames the result is -1.
    int32_t i = int32_t((x - 3 + float(scrollOffset)) / (GetUiScale() * 9.0));
    if (i < 0) i = 0;
    if (i >= frameCount) i = frameCount - 1;
    return i;
}

bool TimelineFramesCtrl::IsMarkerFrame(int32_t i) const {
    return std::find(markerFrames.begin(), markerFrames.end(), i) != markerFrames.end();
}

void TimelineFramesCtrl::Send(uint32_t type, int32_t value) {
    Event event(type, this);
    event.x = value;
    HandleEvent(&event);
}

void TimelineFramesCtrl::SendCommand(int32_t code) {
    Event event(kEventFrameCommand);
    // The code travels in the wheel field, not in x as with Send.
    event.wheel = code;
    HandleEvent(&event);
}

bool TimelineFramesCtrl::HandleEvent(Event* event) {
    // The container goes first, so whatever it handles never reaches the strip. Events sent by
    // Send and SendCommand enter here too and fall through to the default case if nobody took
    // them.
    if (Container::HandleEvent(event)) return true;
    switch (event->type) {
    case kEventMouseMove:
        OnMouseMove(*event);
        break;
    case kEventLeave:
        hoverFrame = -1;
        Refresh();
        break;
    case kEventLeftDown:
        OnLeftDown(*event);
        break;
    case kEventLeftUp:
        OnLeftUp();
        break;
    case kEventRightDown:
        OnRightDown(*event);
        break;
    case kEventKeyUp:
        OnKeyUp(*event);
        break;
    default:
        break;
    }
    return true;
}

void TimelineFramesCtrl::OnMouseMove(const Event& event) {
    hoverFrame = FrameAt(float(event.x));
    if (pressed) {
        if (draggingFrames) {
            // The target is a gap between frames, not a frame. Dragging frame 3 over frame 6 gives
            // 7, the gap behind it; over frame 1 it gives 1, the gap before it; over itself -1, no
            // move.
            dropTarget = hoverFrame > currentFrame ? hoverFrame + 1 : hoverFrame < currentFrame ? hoverFrame : -1;
            Refresh();
            return;
        }
        if (draggingOnion) {
            onionFrame = hoverFrame;
            Send(kEventOnionFrameChanged, onionFrame);
            Refresh();
            return;
        }
        // Dragging from another cell runs through the frames. The selection is kept, because the
        // press has already settled it.
        SelectFrame(hoverFrame, true);
        Send(kEventCurrentFrameChanged, currentFrame);
    }
    Refresh();
}

void TimelineFramesCtrl::OnLeftDown(const Event& event) {
    SetFocus();
    const int32_t i = FrameAt(float(event.x));
    // In onion mode the lower band belongs to the onion frame. In a strip 32 high the limit is 13
    // + 3 = 16, so presses from y = 20 down set it.
    if (onionMode && event.y - 3 > int32_t(rect.height - 6) / 2 + 3) {
        onionFrame = i;
        Send(kEventOnionFrameChanged, onionFrame);
        draggingOnion = true;
    } else {
        draggingOnion = false;
        // Pressing the current frame prepares to move frames, pressing another one makes it
        // current. A frame therefore has to be current before it can be dragged.
        if (i == currentFrame) {
            draggingFrames = true;
            dropTarget = -1;
        } else {
            draggingFrames = false;
            SelectFrame(i, true);
            Send(kEventCurrentFrameChanged, currentFrame);
        }
    }
    CaptureMouse();
    // In a mirrored animation a click still picks a frame, but without this flag moves only update
    // the hover cell, so no drop target arises and no move is sent.
    if (!mirrored) pressed = true;
    if (event.shift && !selection.empty()) {
        // Extends from the highest selected frame to the clicked one, leaving out the former so
        // that it is not toggled off. From {2}, a click on 5 toggles 3, 4 and 5; a click on 0
        // toggles 0 and 1.
        const int32_t last = selection.back();
        if (i < last) {
            for (int32_t k = i; k < last; ++k)
                ToggleSelection(k);
        } else {
            for (int32_t k = last + 1; k <= i; ++k)
                ToggleSelection(k);
        }
    } else if (event.control) {
        ToggleSelection(i);
    } else {
        // An empty selection stands for the current frame alone, which DrawCells paints as
        // selected in any case.
        selection.clear();
    }
    Refresh();
}

void TimelineFramesCtrl::OnLeftUp() {
    if (HasMouseCapture()) ReleaseMouse();
    // Only the gap is reported; the frames to move are the receiver's business.
    if (draggingFrames && dropTarget != -1 && dropTarget != currentFrame) Send(kEventFramesMoved, dropTarget);
    // draggingOnion may stay set, since it is read only while pressed and every press sets it
    // anew.
    pressed = draggingFrames = false;
}

void TimelineFramesCtrl::OnRightDown(const Event& event) {
    const int32_t i = FrameAt(float(event.x));
    if (i < 0 || i >= frameCount || mirrored || pressed) return;
    // Menu commands carry no frame number, so the clicked frame has to be current before the menu
    // opens.
    SelectFrame(i, true);
    Send(kEventCurrentFrameChanged, currentFrame);
    OpenContextMenu(i);
}

void TimelineFramesCtrl::OpenContextMenu(int32_t frame) {
    BaseContainer* root = GetRoot();
    if (!root) return;
    // Generated frames cannot be added, copied, pasted or loaded from the menu. Deleting remains
    // possible where a marker frame exists.
    const bool deletable = !generatedFrames || IsMarkerFrame(frame);
    const struct {
        const char* key;
        bool enabled;
        int32_t code;
    } items[] = {
        {"AnimationAddFrameTip", !generatedFrames, kFrameCommandAdd},
        {"AnimationDeleteFrameTip", deletable, kFrameCommandDelete},
        {"AnimationEditLoadFrameTip", true, kFrameCommandEdit},
        {"AnimationLoadFrameSequenceTip", !generatedFrames, kFrameCommandLoadSequence},
        {"Copy", !generatedFrames, kFrameCommandCopy},
        {"Paste", !generatedFrames, kFrameCommandPaste},
    };
    auto* menu = new Menu("", "", 0);
    for (const auto& item : items) {
        const std::string text = GetLanguageText(item.key);
        const int32_t id = menu->AddItem(text, text);
        menu->SetItemState(id, item.enabled);
        // The code is copied into the callback because the table of items is gone when the menu is
        // used.
        menu->GetItemCallbacks(id).push_back([this, code = item.code] { SendCommand(code); });
    }
    root->PopupMenu(menu);
}

void TimelineFramesCtrl::OnKeyUp(const Event& event) {
    if (event.key == kKeyDelete) {
        SendCommand(kFrameCommandDelete);
    } else if (event.key == kKeyA + 2 && event.control) {
        SendCommand(kFrameCommandCopy);
    } else if (event.key == kKeyA + 21 && event.control) {
        SendCommand(kFrameCommandPaste);
    } else if (event.key == kKeyLeft && currentFrame >= 1) {
        // The arrow keys replace the selection and stop at the ends without wrapping.
        SelectFrame(currentFrame - 1, false);
        Send(kEventCurrentFrameChanged, currentFrame);
    } else if (event.key == kKeyRight && currentFrame < frameCount - 1) {
        SelectFrame(currentFrame + 1, false);
        Send(kEventCurrentFrameChanged, currentFrame);
    }
}

void TimelineFramesCtrl::Layout() {
    const float s = GetUiScale();
    const int32_t content = int32_t(s * 9 * float(frameCount));
    // The 6 pixels are the margins on both sides. At scale 1, 50 frames need 450 pixels; in a
    // strip 306 wide, 300 are visible and the bar appears.
    if (float(content) > rect.width - 6) {
        scrollBar->visible = int32_t(rect.width - 6);
        scrollBar->total = content;
        // After frames were removed or the strip was widened, the old position may lie past the
        // new end.
        scrollBar->ClampPosition();
        scrollBar->Show();
    } else {
        scrollOffset = 0;
        scrollBar->position = 0;
        scrollBar->Hide();
    }
    Container::Layout();
}

void TimelineFramesCtrl::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    // The cells come first so that the scroll bar is painted over them.
    DrawCells(origin.x, origin.y);
    Container::Draw();
}

void TimelineFramesCtrl::DrawCells(float ox, float oy) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    GuiFont* font = GetDefaultFont();
    const float s = GetUiScale();
    const float m = float(int32_t(3 * s));
    const float width = rect.width;
    const int32_t h6 = int32_t(float(int32_t(rect.height)) - 6 * s);
    // The two bands share the inner height unevenly. At height 32 and scale 1 it is 26, split into
    // 16 above and 10 below.
    const int32_t half = h6 / 2;
    const int32_t bottom = int32_t(float(int32_t(rect.height - 1)) - 3 * s);
    const StripColours colours;
    if (!onionMode) {
        Fill(*graphics, ox + m, oy + m, width, rect.height, colours.background);
    } else {
        Fill(*graphics, ox + m, oy + m, width, float(half + 3), colours.background);
        Fill(*graphics, ox + m, oy + m + float(half + 3), width, float(half - 3), colours.backgroundBottom);
    }
    // Only the cells inside the view are visited, so a long animation paints as fast as a short one.
    const float cellWidth = 9 * s;
    // Rounding down includes a cell cut off at the left. The 2 added below makes room for one cut
    // off at the right, as the end is exclusive: offset 100 and width 300 with cells of 9 visit 11
    // to 45.
    const int32_t first = std::max(0, int32_t(float(scrollOffset) / cellWidth));
    const int32_t beyond = std::min(frameCount, int32_t((float(scrollOffset) + width) / cellWidth) + 2);
    for (int32_t i = first; i < beyond; ++i) {
        const float x = float(int32_t(float(i * 9) * s + m - float(scrollOffset)));
        const bool selected = i == currentFrame || std::binary_search(selection.begin(), selection.end(), i);
        // Numbers count from 1, so the labels read 1, 5, 10, 15 and so on.
        const bool numbered = i == 0 || i % 5 == 4;
        const bool hovered = i == hoverFrame;
        const bool marked = selected || hovered || numbered;
        bool filled = true;
        uint32_t topColor = 0, bottomColor = 0;
        if (IsMarkerFrame(i)) {
            topColor = marked ? colours.currentActionTop : colours.actionTop;
            bottomColor = marked ? colours.currentActionBottom : colours.actionBottom;
        } else if (marked) {
            topColor = colours.currentTop;
            bottomColor = colours.currentBottom;
            // Marker frames keep their own colours while frames are dragged; only ordinary
            // selected cells change.
            if (draggingFrames && selected) topColor = hovered || numbered ? colours.currentDragged : colours.dragged;
        } else {
            // Such a cell shows the background painted before the loop and gets just its separator
            // line.
            filled = false;
        }
        if (filled) {
            if (!onionMode) {
                Fill(*graphics, ox + x, oy + m, float(int32_t(cellWidth)), float(h6), topColor);
            } else {
                Fill(*graphics, ox + x, oy + m, float(int32_t(cellWidth)), float(half + 3), topColor);
                Fill(*graphics, ox + x, oy + m + float(half + 3), float(int32_t(cellWidth)), float(half - 3), bottomColor);
            }
        }
        const float xe = float(int32_t(x + cellWidth - 1));
        Line(*graphics, ox + xe, oy + m, ox + xe, oy + float(bottom + 1), 0);
        if (draggingFrames && i == dropTarget) DrawDropMark(ox, oy, int32_t(x));
        if (selected) DrawBitmapAt(*markerBitmap, ox + x, oy + m);
        // A numbered cell counts as marked and is therefore always filled, so topColor is a real
        // colour here and fits as the text's background.
        if (numbered)
            TimelineFramesCtrlDrawText(font, ox + x, oy + m + 6, std::to_string(i + 1), 0, topColor);
        if (onionMode && i == onionFrame) DrawBitmapAt(*onionMarkerBitmap, ox + x, oy + m + 18 * s);
    }
    // The gap behind the last frame has no cell, so the loop cannot draw it: with 10 frames,
    // hovering over the last gives target 10.
    if (draggingFrames && dropTarget == frameCount)
        DrawDropMark(ox, oy, int32_t(float(frameCount * 9) * s + m - float(scrollOffset)));
    // Painted after the cells, so the label band covers their lower part.
    if (mirrored) {
        Fill(*graphics, ox + m, oy + m + float(half + 3), width, float(half - 3), colours.mirroredLabelBackground);
        TimelineFramesCtrlDrawText(font, ox + m + 2, oy + m + float(half + 1),
                                   GetLanguageText("MirroredAnimation"), colours.mirroredLabel,
                                   colours.mirroredLabelBackground);
    }
}

void TimelineFramesCtrl::DrawDropMark(float ox, float oy, int32_t x) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    const float s = GetUiScale();
    const int32_t m = int32_t(3 * s);
    const int32_t b = int32_t(float(int32_t(rect.height - 1)) - 3 * s);
    for (int32_t k = 0; k < 3; ++k) {
        // The lines reach 3, 2 and 1 pixels to each side, forming two small wedges that point at
        // each other from the upper and lower edge.
        const int32_t reach = 3 - k;
        Line(*graphics, ox + float(x - reach), oy + float(m + k), ox + float(x + reach), oy + float(m + k), 0xFFFFFF);
        Line(*graphics, ox + float(x - reach), oy + float(b - k), ox + float(x + reach), oy + float(b - k), 0xFFFFFF);
    }
}
