/*
 * Turns mouse events on a strip into edits of one blend track's ranges and draws the result.
 * Moving the pointer picks a range and a mode; pressing the button fixes that range as the current
 * one, each further move changes and clamps it, and releasing reports the change once. Starts and
 * lengths are fractions of the strip's width from 0 to 1, turned into the value's numbers for
 * display alone. The ranges must stay sorted by start, since clamping, automatic fades and drawing
 * all find a range's neighbours by index.
 */
#include "editor/audio/sync/MixTracksMover.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "audio/bus/MixBus.h"
#include "data/game/GameXmlIds.h"
#include "editor/audio/sync/SyncDrawing.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/Container.h"
#include "gui/core/GuiFont.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"

using soundengine::BlendRegion;

namespace {

// A share of the whole span, used both as the least width of a range and as the least distance
// between neighbouring edges: 4 units on a strip 400 wide.
constexpr float kGap = 0.01f;

float End(const BlendRegion& r) {
    return r.start + r.length;
}

// A fade moves by the pointer's share of the range; a stored range without width has no fade
// to move.
float FadeStep(float dx, float width) {
    return width > 0 ? dx / width : 0;
}

// Neighbours may overlap, so the two colours alternate by index to keep them apart.
uint32_t RangeColor(size_t i) {
    return i % 2 == 0 ? Rgb(175, 255, 61) : Rgb(3, 173, 234);
}

std::string Number(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

MixTracksMover::MixTracksMover() : Component("mixtracks") {
    SetPreferredSize(kUnsetSize, 100);
}

void MixTracksMover::Changed() {
    for (const auto& listener : changeListeners)
        listener(0);
}

// The rules run in order and a later one can override an earlier one; the span's limits come last
// and so win. The neighbour rules shift the start and leave the length alone.
void MixTracksMover::ClampTrack(bool resizing) {
    if (!track || current < 0 || current >= int32_t(track->regions.size())) return;
    std::vector<BlendRegion>& ranges = track->regions;
    const int32_t i = current, count = int32_t(ranges.size());
    BlendRegion& r = ranges[size_t(i)];
    // The range must both start and end before the next one does. With the next at 0.5 to 0.8, a
    // range 0.4 long starting at 0.45 would end at 0.85, so its start goes back to 0.79 - 0.4 =
    // 0.39.
    if (i < count - 1) {
        const BlendRegion& next = ranges[size_t(i + 1)];
        if (r.start > next.start - kGap) r.start = next.start - kGap;
        if (End(r) > End(next) - kGap) r.start = End(next) - kGap - r.length;
    }
    // Keeping clear of the range after next means that no more than two ranges meet at a point, so
    // a fade concerns one neighbour at a time.
    if (i < count - 2) {
        const BlendRegion& second = ranges[size_t(i + 2)];
        if (End(r) + kGap > second.start) r.start = second.start - r.length - kGap;
    }
    if (i > 0) {
        const BlendRegion& previous = ranges[size_t(i - 1)];
        if (r.start < previous.start + kGap) r.start = previous.start + kGap;
        if (End(previous) + kGap > End(r)) r.start = End(previous) - r.length + kGap;
    }
    if (i > 1) {
        const BlendRegion& second = ranges[size_t(i - 2)];
        if (r.start < End(second) + kGap) r.start = End(second) + kGap;
    }
    // When resizing, the overshoot comes off the length so that the right edge stays: start -0.05
    // and length 0.30 become 0 and 0.25. A moved range keeps its 0.30.
    if (r.start < 0) {
        if (resizing) r.length += r.start;
        r.start = 0;
    }
    if (r.start > 1) {
        r.length = kGap;
        r.start = 1 - kGap;
    }
    if (End(r) > 1) {
        if (resizing)
            r.length = 1 - r.start;
        else
            r.start = 1 - r.length;
    }
    // A right edge pulled onto the end of the span would leave nothing of the range.
    if (r.length < kGap) {
        r.length = kGap;
        r.start = std::min(r.start, 1 - kGap);
    }
}

void MixTracksMover::AddRange(int32_t child, float v) {
    if (!track) return;
    track->regions.push_back({child, v, std::min(1 - v, 0.2f), false, false, 0.0f, 1.0f});
    // The new range was appended, so the stable sort puts it behind existing ranges with the same
    // start.
    std::stable_sort(track->regions.begin(), track->regions.end(),
                     [](const BlendRegion& a, const BlendRegion& b) { return a.start < b.start; });
    // ClampTrack works on the current range, so the member itself serves as the loop counter. It
    // is reset afterwards so that no range stays current.
    for (current = 0; current < int32_t(track->regions.size()); ++current)
        ClampTrack(false);
    current = -1;
    Changed();
}

void MixTracksMover::Hover(float x, float y) {
    SetCursor(kArrowCursor);
    hovered = -1;
    mode = kNothing;
    const float w = Width();
    if (!track || w <= 0) return;
    std::vector<BlendRegion>& ranges = track->regions;
    // A later hit replaces an earlier one, so where two ranges overlap the right one gets the
    // body. A right edge or a manual fade-out handle ends the search, or the overlapping
    // neighbour's body would take it over.
    for (size_t i = 0; i < ranges.size(); ++i) {
        BlendRegion& r = ranges[i];
        const float left = w * r.start, right = left + w * r.length, extent = w * r.length;
        // An automatic fade-in ends where the previous range ends, and an automatic fade-out
        // begins where the next one starts. On a strip 400 wide, with this range at 0.4 to 0.8,
        // the previous ending at 0.5 and the next starting at 0.7, g is 200 and m is 280.
        const float g = i == 0 ? left : left + w * std::max(End(ranges[i - 1]) - r.start, 0.0f);
        const float m = i + 1 == ranges.size() ? right : right + w * std::min(ranges[i + 1].start - End(r), 0.0f);
        const auto mark = [&](int32_t newMode, uint32_t cursor) {
            mode = newMode;
            hovered = int32_t(i);
            SetCursor(cursor);
        };
        if (y <= 4) {
            bool hit;
            if (r.fadeIn) {
                hit = std::fabs(x - (left + r.fadeInFraction * extent)) < 5;
            } else {
                hit = std::fabs(x - g) < 5;
                // Stores the automatic position as a fraction, because a drag makes the fade
                // manual and adds to this number; otherwise the handle would jump on the first
                // move. With left 160, extent 160 and g 200 it is 0.25.
                if (hit && extent > 0) r.fadeInFraction = std::clamp((g - left) / extent, 0.0f, 1.0f);
            }
            if (hit) {
                mark(kFadeIn, kCrossCursor);
                // Skips the body test below, which would replace the fade mode; later ranges are
                // still tried.
                continue;
            }
        }
        if (y < 5) {
            if (r.fadeOut) {
                if (std::fabs(x - (left + r.fadeOutFraction * extent)) < 5) {
                    mark(kFadeOut, kCrossCursor);
                    break;
                }
            } else if (std::fabs(x - m) < 5) {
                if (extent > 0) r.fadeOutFraction = std::clamp((m - left) / extent, 0.0f, 1.0f);
                mark(kFadeOut, kCrossCursor);
                continue;
            }
        }
        if (std::fabs(x - left) < 3 && y > 5) {
            mark(kLeftEdge, kResizeCursor);
        } else if (std::fabs(x - right) < 3 && y > 5) {
            mark(kRightEdge, kResizeCursor);
            break;
        } else if (left < x && x < right) {
            mark(kBody, kMoveCursor);
        }
    }
}

void MixTracksMover::Drag(const Event& event) {
    const float w = Width();
    const float dx = w > 0 ? float(event.x - lastX) / w : 0;
    // Updated before the checks below, so each event brings just the distance since the last one.
    lastX = event.x;
    if (!track || current < 0 || current >= int32_t(track->regions.size())) return;
    BlendRegion& r = track->regions[size_t(current)];
    switch (mode) {
    case kLeftEdge:
        // Start and length change by opposite amounts, which holds the right edge in place.
        r.start += dx;
        r.length -= dx;
        break;
    case kRightEdge:
        r.length += dx;
        break;
    case kBody:
        r.start += dx;
        break;
    case kFadeIn:
        r.fadeIn = true;
        r.fadeInFraction = std::clamp(r.fadeInFraction + FadeStep(dx, r.length), 0.0f, 1.0f);
        break;
    case kFadeOut:
        r.fadeOut = true;
        r.fadeOutFraction = std::clamp(r.fadeOutFraction + FadeStep(dx, r.length), 0.0f, 1.0f);
        break;
    default:
        break;
    }
    // A left edge dragged too far is set back from the right edge: 0.596 with length 0.004 becomes
    // 0.59 with length 0.01, still ending at 0.6.
    if (r.length < kGap) {
        r.start -= kGap - r.length;
        r.length = kGap;
    }
    ClampTrack(mode == kLeftEdge || mode == kRightEdge);
}

void MixTracksMover::OpenMenu(float x) {
    BaseContainer* root = GetRoot();
    if (!root || !track) return;
    auto* menu = new Menu("", "", 0);
    // Copied because hovered is cleared when the pointer leaves the strip, while the menu item
    // runs later. The callbacks test the index again, as the list may have shrunk by then.
    const int32_t range = hovered;
    if (range >= 0) {
        const int32_t remove = menu->AddItem(GetLanguageText("#Remove"), "");
        menu->GetItemCallbacks(remove).push_back([this, range] {
            if (!track || range >= int32_t(track->regions.size())) return;
            track->regions.erase(track->regions.begin() + range);
            hovered = -1;
            Changed();
        });
        // The edge under the pointer chooses the fade to switch: the left edge the fade-in, the
        // right edge the fade-out.
        if (mode == kLeftEdge || mode == kRightEdge) {
            const bool fadeIn = mode == kLeftEdge;
            const int32_t manual = menu->AddItem(GetLanguageText("#Manual"), "");
            menu->GetItemCallbacks(manual).push_back([this, range, fadeIn] {
                if (!track || range >= int32_t(track->regions.size())) return;
                BlendRegion& r = track->regions[size_t(range)];
                (fadeIn ? r.fadeIn : r.fadeOut) = !(fadeIn ? r.fadeIn : r.fadeOut);
                Changed();
            });
        }
    }
    if (mix) {
        const float v = Width() > 0 ? x / Width() : 0;
        for (size_t c = 0; c < mix->children.size(); ++c) {
            // A null child still gets an item, with an empty label, so that c remains the child's
            // index in the container.
            const std::string label = mix->children[c] ? mix->children[c]->name : std::string();
            const int32_t item = menu->AddItem(label, "");
            menu->GetItemCallbacks(item).push_back([this, c, v] { AddRange(int32_t(c), v); });
        }
    }
    root->PopupMenu(menu);
}

bool MixTracksMover::HandleEvent(Event* event) {
    switch (event->type) {
    case kEventLeftDown:
        SetFocus();
        if (mode < 0) return false;
        // The drag works on its own copy of the index, so it goes on even when a leave event
        // clears hovered.
        current = hovered;
        dragging = true;
        lastX = event->x;
        CaptureMouse();
        return false;
    case kEventLeftUp:
        // The track has been changing with every move; listeners hear of it here, once per drag.
        if (dragging) Changed();
        dragging = false;
        ReleaseMouse();
        return false;
    case kEventLeave:
        hovered = -1;
        return false;
    case kEventMouseMove:
        // Hover is not run during a drag, so the mode chosen at the press holds until the release.
        if (dragging) {
            Drag(*event);
            return true;
        }
        Hover(float(event->x), float(event->y));
        return false;
    case kEventRightUp:
        OpenMenu(float(event->x));
        return false;
    default:
        return Component::HandleEvent(event);
    }
}

void MixTracksMover::Draw() {
    // Without a value object the last minimum and span remain, at first 0 and 1.
    if (track && track->source.IsSet()) {
        minimum = track->source.GetInt(XmlId::ValueRandomMin);
        span = track->source.GetInt(XmlId::ValueRandomMax) - minimum;
    }
    const float ox = DrawOrigin().x, oy = DrawOrigin().y, w = Width(), s = GetUiScale();
    DrawSkin(TRectF{ox, oy, rect.width, rect.height}, true, false, false, false);
    if (!track) return;
    std::vector<BlendRegion>& ranges = track->regions;
    for (size_t i = 0; i < ranges.size(); ++i)
        FillBox(ox + w * ranges[i].start, oy, w * ranges[i].length, 100 * s, RangeColor(i),
                int32_t(i) == hovered ? 0.1f : 0.05f);
    uint32_t textColor = font ? font->textColor : kWhite;
    // The parent's skin colour comes first, then the font's, then white.
    if (auto* skinned = dynamic_cast<CssSkinnedObject*>(GetParent())) textColor = skinned->GetTextColor();
    const size_t childCount = mix ? mix->children.size() : 0;
    for (size_t i = 0; i < ranges.size(); ++i) {
        const BlendRegion& r = ranges[i];
        if (r.child < 0 || size_t(r.child) >= childCount) {
            // The child was deleted: the range goes, and this frame ends here.
            ranges.erase(ranges.begin() + std::ptrdiff_t(i));
            return;
        }
        const uint32_t color = RangeColor(i);
        const float left = w * r.start, right = left + w * r.length;
        DrawBox(ox + left, oy + 99 * s, w * r.length, 2, color, 1.0f);
        // These are the fade points Hover tests, here as offsets from the range's edges: c is
        // never negative, b never positive. Both places must use the same formulas, or the handles
        // drawn would not be where they can be grabbed. A manual fade-out at 0.75 of a range 0.4
        // long gives b = -0.1 of the width.
        float c = i >= 1 ? w * std::max(End(ranges[i - 1]) - r.start, 0.0f) : 0;
        if (r.fadeIn) c = w * std::max(r.fadeInFraction * r.length, 0.0f);
        float b = i + 1 < ranges.size() ? w * std::min(ranges[i + 1].start - End(r), 0.0f) : 0;
        if (r.fadeOut) b = w * std::min((r.fadeOutFraction - 1) * r.length, 0.0f);
        if (GuiGraphics* graphics = GetGuiGraphics()) {
            // The outline climbs from the bottom at the start to the top where the fade-in ends,
            // runs level, and falls from the start of the fade-out to the bottom at the end.
            const TPointF points[] = {{ox + left, oy + 100 * s}, {ox + left + c, oy}, {ox + right + b, oy},
                                      {ox + right, oy + 100 * s}};
            const float widths[] = {3, 3, 3, 3};
            graphics->DrawPolyline(points, widths, 4, color, 1.0f);
        }
        FillBox(ox + left + c - 2, oy - 2, 4, 4, kWhite, 1.0f);
        FillBox(ox + right + b - 2, oy - 2, 4, 4, kWhite, 1.0f);
        // mix cannot be null here: without it childCount is 0 and the range has been dropped
        // above.
        const std::string& name = mix->children[size_t(r.child)] ? mix->children[size_t(r.child)]->name : "";
        const float lineHeight = font ? float(font->lineHeight) : 0;
        DrawTextIn(font, ox + left + 2, oy - lineHeight - 2, name, textColor);
        // Numbers close to either end are left out, as they would run into the span's own limits
        // drawn below. For a value from 100 to 300, a start of 0.25 reads 150.00.
        if (r.start > 0.02f)
            DrawTextIn(font, ox + left - 8, oy + 102 * s, Number("%.2f", r.start * span + minimum), textColor);
        if (End(r) < 0.98f)
            DrawTextIn(font, ox + right - 8, oy + 102 * s, Number("%.2f", End(r) * span + minimum), textColor);
    }
    DrawTextIn(font, ox + 2, oy + 102 * s, Number("%.2g", minimum), textColor);
    DrawTextIn(font, ox + w - 20, oy + 102 * s, Number("%.2g", minimum + span), textColor);
    // A span of 0 would divide by zero. With minimum 100 and span 200 on a strip 400 wide, a
    // marker at 150 stands 100 from the left.
    if (playMarker != kNoPlayMarker && span != 0) {
        const float x = float(ToPixel((playMarker - minimum) / span * w + ox));
        DrawSegment(x, oy, x, oy + rect.height, kWhite, 1.0f);
    }
}
