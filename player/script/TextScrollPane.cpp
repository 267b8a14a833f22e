// TextScrollPane: layout, drawing and mouse handling. Positions come from scripts, so the sums
// of rectangles, padding and scroll are taken in 64 bits and clamped back to 32.
#include "player/script/TextScrollPane.h"

#include <algorithm>
#include <limits>

#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "graphics/Matrix3.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/render/GraphicsInterface.h"
#include "player/script/LuaGraphicsDrawing.h"
#include "player/script/PlayerGameControl.h"
#include "player/script/ScriptRenderer.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"
#include "text/TextAlignment.h"

namespace {

constexpr int32_t kPaneMouseMove = 1, kPaneDoubleClick = 2, kPaneLeftDown = 3, kPaneLeftUp = 4,
                  kPaneLeftHold = 5, kPaneWheelUp = 12, kPaneWheelDown = 13;
constexpr uint32_t kPaneWhite = 0xFFFFFF;

// Saturates instead of wrapping: 2147483640 + 100 becomes 2147483647, so a far-off position stays
// far off on the same side.
int32_t PaneClamp(int64_t v) {
    return int32_t(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t PaneTruncate(double v) {
    // Only NaN differs from itself. It would pass through clamp unchanged, and converting it to an
    // integer is undefined.
    if (v != v) return 0;
    return int32_t(std::clamp(v, -2147483648.0, 2147483647.0));
}

// The right and bottom edges are outside: x 10 with width 5 covers 10 to 14, and a width of zero
// or less contains nothing.
bool PaneContains(const TRect& r, const wxPoint& p) {
    return p.x >= r.x && int64_t(p.x) < int64_t(r.x) + r.width && p.y >= r.y &&
           int64_t(p.y) < int64_t(r.y) + r.height;
}

TCFont* PaneFont(const TQelObjRef& font) {
    TGameControl* control = GetPlayerGameControl();
    return control && font.IsSet() ? control->GetFontManager().FindFont(font) : nullptr;
}

// The font's line height holds its vertical spacing once; a pane line takes it once more.
int32_t PaneLineStep(TCFont& font) {
    return PaneClamp(int64_t(font.GetLineHeight()) + font.GetInt(XmlId::VerticalLetterSpacing));
}

NineSliceBorders PaneBorders(const TRect& r) {
    return NineSliceBorders{r.x, r.y, r.width, r.height};
}

} // namespace

// The game control and the registry hold plain pointers to the pane, which must be gone before it
// is.
TextScrollPane::~TextScrollPane() {
    Detach();
}

// Only records the path; the picture is loaded when MakeDrawable first needs it.
void TextScrollPane::SetPicture(Picture which, const wxString& path) {
    TPictureIO& picture = PictureOf(which);
    picture.Unload();
    picture.SetPath(TUtf8String(path));
}

bool TextScrollPane::MakeDrawable(Picture which) {
    TPictureIO& picture = PictureOf(which);
    if (picture.IsEmpty()) return false;
    // These three are the pictures drawn as nine slices, and they load in mode 1 where the others
    // use 0.
    const bool keepPixels =
        which == Picture::Scroll || which == Picture::Background || which == Picture::ScrollHover;
    return picture.EnsureLoaded(keepPixels ? 1 : 0);
}

// A picture that is unset or does not load measures 0, so the layout simply reserves no room for
// it.
int32_t TextScrollPane::PictureWidth(Picture which) {
    return MakeDrawable(which) ? PictureOf(which).GetWidth() : 0;
}

int32_t TextScrollPane::PictureHeight(Picture which) {
    return MakeDrawable(which) ? PictureOf(which).GetHeight() : 0;
}

// Speaks for the first entry only; entries with other fonts may have other steps.
int32_t TextScrollPane::GetLineHeight() const {
    if (entries.empty()) return 0;
    TCFont* font = PaneFont(entries.front()->font);
    return font ? PaneLineStep(*font) : 0;
}

// Wraps the entries that have no lines yet, which makes repeated calls cheap. A change of text,
// font, width or padding shows only after an entry's lines are emptied, and lineWidths must be
// emptied with them because both are read by the same index.
void TextScrollPane::Layout() {
    // Width 300, padding 10 and a scroll picture 16 wide leave 264; an entry indented by 20 wraps
    // at 244. The scrollbar's room is reserved even when no bar is drawn.
    const int64_t room = int64_t(rect.width) - 2 * int64_t(padding) - PictureWidth(Picture::Scroll);
    for (const std::unique_ptr<Entry>& entry : entries) {
        TCFont* font = PaneFont(entry->font);
        if (!font || !entry->lines.empty()) continue;
        wxString text = TTextRef(entry->text).GetText();
        text.Replace(u"<br/>", u"\n");
        // A pane narrower than its margins breaks at every space rather than nowhere.
        font->WrapTextToWidth(text, entry->lines, PaneClamp(std::max<int64_t>(room - entry->indent, 0)),
                              false);
        for (const wxString& line : entry->lines) {
            int32_t width = 0, height = 0;
            font->GetTextExtent(line, width, height);
            entry->lineWidths.push_back(width);
        }
    }
}

// Derives everything from the current lines, so Layout has to run first for new entries to count.
// Entries without a font add no height, just as DrawEntries skips them.
TextScrollPane::Geometry TextScrollPane::Measure() {
    Geometry g;
    g.inner = TRect(PaneClamp(int64_t(rect.x) + padding), PaneClamp(int64_t(rect.y) + padding),
                    PaneClamp(int64_t(rect.width) - 2 * int64_t(padding)),
                    PaneClamp(int64_t(rect.height) - 2 * int64_t(padding)));
    g.scrollWidth = PictureWidth(Picture::Scroll);
    g.upHeight = PictureHeight(Picture::ScrollUp);
    g.downHeight = PictureHeight(Picture::ScrollDown);
    int64_t content = 0;
    for (const std::unique_ptr<Entry>& entry : entries)
        if (TCFont* font = PaneFont(entry->font))
            content += int64_t(entry->spaceBefore) + int64_t(entry->lines.size()) * PaneLineStep(*font);
    g.content = PaneClamp(content);
    g.track = PaneClamp(int64_t(g.inner.height) - g.downHeight - g.upHeight);
    // Without content (a shown empty pane) or room for a track there is no thumb.
    g.thumb = g.content > 0 && g.track > 0;
    if (g.thumb) {
        const double track = g.track;
        // The thumb takes the share of the track that the visible height has of the content. With
        // an inner height of 200, content 800 and a track of 160 it is 40 long, and scroll
        // position 300 puts it at offset 60. The minimums keep it inside the track when the
        // content is shorter than the pane.
        g.thumbLength = PaneTruncate(std::min(double(g.inner.height) / g.content * track, track));
        g.thumbOffset =
            PaneTruncate(std::min(double(scrollPosition) / g.content * track, track - g.thumbLength));
    }
    return g;
}

void TextScrollPane::Clamp() {
    Layout();
    const Geometry g = Measure();
    // Equals the content less the inner height: content 800, padding 10 and a pane height of 220
    // allow 600. Content that fits gives 0, which resets the position to the top.
    const int64_t maximum = std::max<int64_t>(0, int64_t(g.content) + 2 * int64_t(padding) - rect.height);
    scrollPosition = PaneClamp(std::min<int64_t>(scrollPosition, maximum));
    if (scrollPosition <= 0) scrollPosition = 0;
}

void TextScrollPane::ScrollBy(int32_t pixels) {
    scrollPosition = PaneClamp(int64_t(scrollPosition) + pixels);
    Clamp();
}

void TextScrollPane::Draw() {
    GraphicsInterface* renderer = GetScriptRenderer();
    if (!renderer || !renderer->GetDevice()) return;
    DrawNineSlicePicture(PictureOf(Picture::Background), PaneBorders(bg9R), rect, kPaneWhite, 1.0f, 1);
    Layout();
    const Geometry g = Measure();
    renderer->UpdateProjection(0, 0);
    // What is batched so far is outside the clip; the entries inside it go out before it ends.
    renderer->FlushBatch();
    // The scissor's y counts from the bottom of the target: with a height of 720, an inner area at
    // y 100 and 200 high starts at 420. Negative sizes become 0.
    renderer->GetDevice()->EnableScissor(
        g.inner.x, PaneClamp(int64_t(renderer->GetTargetHeight()) - g.inner.height - g.inner.y),
        std::max(g.inner.width, 0), std::max(g.inner.height, 0));
    DrawEntries(g);
    renderer->FlushBatch();
    renderer->GetDevice()->DisableScissor();
    // The scrollbar is drawn after the clip ends, and only when the content overflows or the bar
    // is forced.
    if (g.content <= g.inner.height && !alwaysShowScrollbar) return;
    DrawScrollbar(g);
}

void TextScrollPane::DrawEntries(const Geometry& g) {
    const int64_t innerTop = g.inner.y, innerBottom = int64_t(g.inner.y) + g.inner.height;
    int64_t c = int64_t(g.inner.y) - scrollPosition;
    for (const std::unique_ptr<Entry>& entry : entries) {
        TCFont* font = PaneFont(entry->font);
        if (!font) continue;
        const int64_t step = PaneLineStep(*font);
        if (!entry->picture.IsEmpty() && entry->picture.EnsureLoaded(0)) {
            // The picture's right edge meets the text's indent before its offset is added: inner x
            // 10, indent 40 and width 32 put it at 18.
            entry->picture.SetPosition(wxPoint(PaneClamp(int64_t(g.inner.x) + entry->indent -
                                                         entry->picture.GetWidth() + entry->pictureOffset.x),
                                               PaneClamp(c + entry->spaceBefore + entry->pictureOffset.y)));
            entry->picture.Draw(Matrix3::Identity(), 1.0f, kPaneWhite, 1.0f, nullptr);
        }
        // From here c stays one step above the line to be drawn. With c at 100, step 20 and no
        // space before, it becomes 80 and the first line's top is 100. After three lines c is 140,
        // and the step added below the loop makes it 160, where the next entry begins.
        c += entry->spaceBefore - step;
        for (size_t i = 0; i < entry->lines.size(); ++i) {
            const int64_t top = c + step;
            // c + 2 * step is the line's bottom edge, so lines wholly above the pane are skipped
            // while partly visible ones are drawn and clipped.
            if (c + 2 * step >= innerTop) {
                const int64_t width = entry->lineWidths[i];
                int64_t x = int64_t(g.inner.x) + entry->indent;
                // Alignment 1 centres between the indent and the scrollbar: width 300, indent 20,
                // bar 16 and a line of 100 give 20 + 132 - 50 = 102 from the inner left. Alignment
                // 2 ends at the scrollbar and ignores the indent; other values stay at the indent.
                if (entry->alignment == 1)
                    x += (int64_t(g.inner.width) - entry->indent - g.scrollWidth) / 2 - width / 2;
                else if (entry->alignment == 2)
                    x = int64_t(g.inner.x) + g.inner.width - width - g.scrollWidth;
                font->DrawText(Matrix3::Identity(), entry->lines[i], TextAlignLeft, PaneClamp(x),
                               PaneClamp(top), 1.0f, entry->colour, false);
            }
            // Lines below the bottom edge need no drawing. The check uses c, one step above the
            // line just handled, so a line or so past the edge may still go out and is cut by the
            // scissor.
            if (innerBottom < c) break;
            c = top;
        }
        c += step;
    }
}

void TextScrollPane::DrawScrollbar(const Geometry& g) {
    const int64_t right = int64_t(g.inner.x) + g.inner.width, bottom = int64_t(g.inner.y) + g.inner.height;
    const auto drawAt = [&](Picture which, int64_t x, int64_t y) {
        if (!MakeDrawable(which)) return;
        TPictureIO& picture = PictureOf(which);
        picture.SetPosition(wxPoint(PaneClamp(x), PaneClamp(y)));
        picture.Draw(Matrix3::Identity(), 1.0f, kPaneWhite, 1.0f, nullptr);
    };
    if (MakeDrawable(Picture::ScrollUp)) {
        // Each arrow is placed by the size of the picture actually shown, so a hover picture of
        // another size keeps the same right edge.
        const Picture up = hoverUp ? Picture::ScrollUpHover : Picture::ScrollUp;
        drawAt(up, right - PictureWidth(up), g.inner.y);
    }
    if (MakeDrawable(Picture::ScrollDown)) {
        const Picture down = hoverDown ? Picture::ScrollDownHover : Picture::ScrollDown;
        drawAt(down, right - PictureWidth(down), bottom - PictureHeight(down));
    }
    if (!g.thumb) return;
    // The thumb takes the width of the normal scroll picture even while the hover picture is
    // drawn, so hovering does not change its size.
    const TRect thumb(PaneClamp(right - g.scrollWidth),
                      PaneClamp(int64_t(g.inner.y) + g.upHeight + g.thumbOffset), g.scrollWidth,
                      g.thumbLength);
    DrawNineSlicePicture(PictureOf(hoverThumb ? Picture::ScrollHover : Picture::Scroll),
                         PaneBorders(scroll9R), thumb, kPaneWhite, 1.0f, 1);
}

// Returns true when the pane has used the event. A drag keeps receiving events outside the
// rectangle; otherwise leaving it clears the hover marks. Measure relies here on lines wrapped by
// an earlier Draw or Clamp.
bool TextScrollPane::HandleMouse(int32_t kind, const wxPoint& cursor) {
    if (!PaneContains(rect, cursor) && !dragging) {
        hoverThumb = hoverUp = hoverDown = false;
        return false;
    }
    const Geometry g = Measure();
    const int64_t thumbTop = int64_t(g.inner.y) + g.upHeight + g.thumbOffset;
    const bool inColumn = PaneContains(g.inner, cursor) &&
                          int64_t(cursor.x) >= int64_t(g.inner.x) + g.inner.width - g.scrollWidth;
    switch (kind) {
    case kPaneMouseMove:
        if (dragging) {
            if (g.thumb) {
                // The inverse of the thumb offset in Measure. Pressed at y 190 with offset 60, the
                // anchor is 130; moving to 210 gives 80 / 160 * 800 = 400, whose offset is 80, so
                // the thumb follows the cursor's 20 pixels. Clamp handles positions beyond either
                // end.
                scrollPosition = PaneTruncate(double(int64_t(cursor.y) - dragAnchor.y) / g.track * g.content);
                Clamp();
            }
            break;
        }
        // The marks set here also decide what the button events do, so a click acts on the part
        // found by the last move.
        hoverThumb = hoverUp = hoverDown = false;
        if (!inColumn) break;
        if (int64_t(cursor.y) >= int64_t(g.inner.y) + g.inner.height - g.downHeight)
            hoverDown = true;
        else if (g.thumb && cursor.y >= thumbTop && cursor.y <= thumbTop + g.thumbLength)
            hoverThumb = true;
        else if (int64_t(cursor.y) <= int64_t(g.inner.y) + g.upHeight)
            hoverUp = true;
        break;
    case kPaneDoubleClick:
        if (hoverDown) ScrollBy(ScrollStep());
        if (hoverUp) ScrollBy(-ScrollStep());
        break;
    case kPaneLeftDown:
        if (hoverThumb) {
            dragging = true;
            // Stores where the cursor would be at offset 0, so the thumb does not jump to the
            // cursor when the drag begins.
            dragAnchor = wxPoint(cursor.x, PaneClamp(int64_t(cursor.y) - g.thumbOffset));
        }
        break;
    case kPaneLeftUp:
    case kPaneLeftHold:
        dragging = false;
        if (hoverDown) {
            ScrollBy(ScrollStep());
        } else if (hoverUp) {
            ScrollBy(-ScrollStep());
        } else if (!hoverThumb && inColumn && g.thumb) {
            // Turns the thumb's length back into content: 40 / 160 * 800 = 200, one visible
            // height. A click above the thumb goes back a page, one below it goes forward.
            const int32_t page = PaneTruncate(double(g.thumbLength) / g.track * g.content);
            ScrollBy(cursor.y < thumbTop ? -page : page);
        }
        break;
    case kPaneWheelUp:
        ScrollBy(-ScrollStep());
        break;
    case kPaneWheelDown:
        ScrollBy(ScrollStep());
        break;
    default:
        return false;
    }
    return true;
}

// Registers the pane with the game control and, if a button is set, attaches it to each entity
// that carries that button's object.
void TextScrollPane::Show() {
    if (TGameControl* control = GetPlayerGameControl()) control->ShowTextPane(this);
    if (!button.IsSet()) return;
    TEntityRegistry& registry = GetEntityRegistry();
    std::vector<uint32_t> carriers;
    for (uint32_t entity : registry.Storage<TQuelvarineObject*>().Packed())
        if (GetEntityDataObject(entity) == button.Get()) carriers.push_back(entity);
    for (uint32_t entity : carriers) {
        // Replaces a pane already attached to the entity, so showing again is harmless to the
        // registry. An existing ERenderable is kept with its values.
        registry.EmplaceOrReplace<TTextScrollPaneBase*>(entity, this);
        if (!registry.Has<ERenderable>(entity)) registry.Emplace<ERenderable>(entity);
    }
}

void TextScrollPane::Detach() {
    if (TGameControl* control = GetPlayerGameControl()) control->RemoveTextPane(this);
    TEntityRegistry& registry = GetEntityRegistry();
    // Collected first, because removing components while walking their own storage would disturb
    // the walk. Entities that have since been given another pane are left alone.
    std::vector<uint32_t> carriers;
    registry.Storage<TTextScrollPaneBase*>().Each([&](uint32_t entity) {
        if (registry.Get<TTextScrollPaneBase*>(entity) == this) carriers.push_back(entity);
    });
    for (uint32_t entity : carriers)
        registry.Remove<TTextScrollPaneBase*>(entity);
}
