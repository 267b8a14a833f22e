// TextScrollPane: a scrollable box of game texts that a Lua script builds: a background drawn
// as nine slices, text entries (each in its own font, with an optional picture beside it)
// clipped to the inner rectangle, and a scrollbar of up and down buttons and a thumb. It
// scrolls by the wheel, the buttons, dragging the thumb and clicking the track. Shown, it is in
// the game control's list; attached to a button object, it rides on the button's entities.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/TRect.h"
#include "platform/wxString.h"
#include "player/script/NineSliceLayout.h"
#include "runtime/objects/TTextScrollPaneBase.h"

class TextScrollPane final : public TTextScrollPaneBase {
public:
    enum class Picture {
        Scroll,
        Background,
        ScrollDown,
        ScrollUp,
        ScrollHover,
        ScrollDownHover,
        ScrollUpHover
    };
    struct Entry {
        int32_t indent = 0;
        int32_t spaceBefore = 0;
        int32_t colour = -1; // -1: the font's own
        wxPoint pictureOffset;
        std::vector<wxString> lines; // empty until laid out
        std::vector<int32_t> lineWidths;
        int32_t alignment = 0; // 0 left, 1 centre, 2 right
        TQelObjRef font;
        TQelObjRef text;
        TPictureIO picture;
    };

    TextScrollPane() = default;
    // Leaves the shown list and every entity that carries it.
    ~TextScrollPane();
    TextScrollPane(const TextScrollPane&) = delete;
    TextScrollPane& operator=(const TextScrollPane&) = delete;

    void Draw() override;
    bool HandleMouse(int32_t kind, const wxPoint& cursor) override;
    bool HasButton() const override { return button.IsSet(); }

    // Into the game control's shown list once, and onto every entity of the button object.
    void Show();
    void AddEntry(std::unique_ptr<Entry> entry) { entries.push_back(std::move(entry)); }
    // The path as it is, loaded when first drawn.
    void SetPicture(Picture which, const wxString& path);

    void SetScrollPosition(int32_t position) {
        scrollPosition = position;
        Clamp();
    }
    int32_t GetScrollPosition() const { return scrollPosition; }
    // The line step of the first entry's font; 0 with no entries or when that font is not loaded.
    int32_t GetLineHeight() const;
    void SetAlwaysShowScrollbar(bool on) { alwaysShowScrollbar = on; }
    void SetPadding(int32_t value) { padding = value; }
    TRect& Rect() { return rect; }
    TRect& BackgroundBorders() { return bg9R; }
    TRect& ThumbBorders() { return scroll9R; }
    void SetButton(const TQelObjRef& object) { button = object; }

private:
    struct Geometry {
        TRect inner;
        int32_t scrollWidth = 0; // the scroll picture's
        int32_t upHeight = 0, downHeight = 0;
        int32_t content = 0;
        int32_t track = 0;
        bool thumb = false; // no thumb without content or track
        int32_t thumbLength = 0, thumbOffset = 0;
    };

    TPictureIO& PictureOf(Picture which) { return pictures[size_t(which)]; }
    // Drawable pictures: the thumb and background ones keep their pixels.
    bool MakeDrawable(Picture which);
    int32_t PictureWidth(Picture which);
    int32_t PictureHeight(Picture which);
    void Layout();
    void Clamp();
    void ScrollBy(int32_t pixels);
    int32_t ScrollStep() const { return 3 * GetLineHeight(); }
    Geometry Measure();
    void DrawEntries(const Geometry& g);
    void DrawScrollbar(const Geometry& g);
    void Detach();

    bool dragging = false;
    bool hoverThumb = false, hoverUp = false, hoverDown = false;
    bool alwaysShowScrollbar = false;
    int32_t scrollPosition = 0;
    int32_t padding = 0;
    wxPoint dragAnchor;
    TRect rect;
    TQelObjRef button;
    TPictureIO pictures[7];
    TRect scroll9R, bg9R;
    std::vector<std::unique_ptr<Entry>> entries;
};
