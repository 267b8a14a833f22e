/*
 * Draws the bus's markers as boxes placed by time and row, and turns mouse events into edits of
 * them. Outside a drag, each mouse event first goes through Hover, which picks the marker and edge
 * that the rest of the handling relies on. A press selects the marker, opens its popup and
 * captures the mouse; moves change the marker in place, and the release closes up empty rows and
 * tells the listeners once. The hovered and edited fields are indices into the bus's marker list,
 * so removing a marker resets both.
 */
#include "editor/audio/sync/SyncMarkerBar.h"

#include <algorithm>
#include <string>

#include "audio/bus/SyncBus.h"
#include "editor/audio/sync/SyncBeatGrid.h"
#include "editor/audio/sync/SyncBusEditor.h"
#include "editor/audio/sync/SyncDrawing.h"
#include "editor/audio/sync/SyncMarkerPopups.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ScrollPane.h"

using soundengine::SyncMarker;

namespace {


struct KindInfo {
    const char* menuKey;
    uint32_t color;
};
// By marker kind: Marker, Transition, Loop, Tempo, TransitionArea, Event.
constexpr KindInfo kKinds[] = {
    {"AddMarker", Rgb(255, 0, 0)},        {"AddTransition", Rgb(0, 0, 153)},
    {"AddLoop", Rgb(255, 0, 153)},        {"AddTempoMarker", Rgb(255, 153, 0)},
    {"AddTransitionArea", Rgb(0, 0, 153)}, {"AddEvent", Rgb(0, 153, 0)},
};
// The context menu's order.
constexpr int32_t kMenuOrder[] = {soundengine::kMarker, soundengine::kTempoMarker, soundengine::kLoop,
                                  soundengine::kTransition, soundengine::kTransitionArea, soundengine::kEvent};

// Guards the kind table, which is indexed by a marker's stored type, against numbers outside it.
bool ValidKind(int32_t kind) {
    return kind >= 0 && kind < int32_t(std::size(kKinds));
}

// A tempo marker of 120 with 4 beats and note value 4 reads "120 4/4". An event shows its object's
// name once one is set.
std::string BoxText(const SyncMarker& marker) {
    switch (marker.type) {
    case soundengine::kMarker:
        return marker.name;
    case soundengine::kTransition:
        return GetLanguageText("Transition");
    case soundengine::kLoop:
        return GetLanguageText("Loop");
    case soundengine::kTempoMarker:
        return std::to_string(marker.tempo) + " " + std::to_string(marker.beatsPerMeasure) + "/" +
               std::to_string(marker.noteValue);
    case soundengine::kTransitionArea:
        return GetLanguageText("TransitionArea");
    case soundengine::kEvent:
        if (marker.condition.IsSet()) return marker.condition.GetName().CStr();
        return "Event";
    default:
        return std::string();
    }
}

} // namespace

SyncMarkerBar::SyncMarkerBar(SyncBusEditor& owner)
    : Component("syncmarker"), editor(owner), popups(std::make_unique<SyncMarkerPopups>(*this)) {}

SyncMarkerBar::~SyncMarkerBar() = default;

float SyncMarkerBar::RowHeight() const {
    return 30 * GetUiScale();
}

// One more than the highest row in use, and 1 without markers or bus: a highest row of 4 gives 5.
// The limit is applied before adding 1, so the sum cannot overflow.
int32_t SyncMarkerBar::RowCount() const {
    // A stored row beyond the last one laid out is not given room (the toolkit's sizes are ints).
    int32_t rows = 1;
    if (const soundengine::SyncBus* bus = editor.GetBus())
        for (const SyncMarker& marker : bus->markers)
            rows = std::max(rows, std::min(marker.bi, SyncBusEditor::kMostRows - 1) + 1);
    return rows;
}

void SyncMarkerBar::Changed() {
    for (const auto& listener : changeListeners)
        listener(0);
}

// The pointer leads into the bus's vector and is void once markers are added or removed, so it has
// to be fetched anew for each use and not kept.
SyncMarker* SyncMarkerBar::EditedMarker() {
    soundengine::SyncBus* bus = editor.GetBus();
    if (!bus || edited < 0 || size_t(edited) >= bus->markers.size()) return nullptr;
    return &bus->markers[size_t(edited)];
}

double SyncMarkerBar::BeatLengthAt(double t) const {
    const soundengine::SyncBus* bus = editor.GetBus();
    return bus ? ::BeatLengthAt(bus->markers, t) : 1.0;
}

double SyncMarkerBar::SnapToBeat(double t) const {
    const soundengine::SyncBus* bus = editor.GetBus();
    return bus ? ::SnapToBeat(bus->markers, t) : t;
}

void SyncMarkerBar::Relayout() {
    editor.Fit();
    editor.Layout();
}

void SyncMarkerBar::CompactRows() {
    if (soundengine::SyncBus* bus = editor.GetBus()) ::CompactRows(bus->markers);
    // The number of rows sets this strip's height, so the whole editor is laid out again.
    Relayout();
}

void SyncMarkerBar::AddMarker(int32_t kind, double time, int32_t row) {
    soundengine::SyncBus* bus = editor.GetBus();
    if (!bus) return;
    SyncMarker marker;
    marker.type = kind;
    marker.position = time;
    marker.bi = row;
    // No target yet; the transition popup fills in the first listed marker when it opens.
    marker.target = -1;
    switch (kind) {
    case soundengine::kMarker: {
        bool any = false;
        int32_t largest = 0;
        for (const SyncMarker& other : bus->markers)
            if (other.type == soundengine::kMarker) {
                // The first marker found sets the start value instead of 0, so negative ids count
                // too. Ids 0, 2 and 5 give 6, a lone -5 gives -4, and the first marker of all gets
                // 0.
                largest = any ? std::max(largest, other.id) : other.id;
                any = true;
            }
        marker.id = any ? largest + 1 : 0;
        marker.name = GetLanguageText("Marker") + std::to_string(marker.id);
        break;
    }
    case soundengine::kTempoMarker:
        marker.tempo = 120;
        marker.beatsPerMeasure = 4;
        marker.noteValue = 4;
        break;
    case soundengine::kLoop:
    case soundengine::kTransitionArea:
        marker.length = BeatLengthAt(time);
        break;
    default:
        break;
    }
    // Appending leaves the indices in hovered and edited pointing at the same markers.
    bus->markers.push_back(marker);
    Changed();
}

void SyncMarkerBar::RemoveMarker(int32_t index) {
    soundengine::SyncBus* bus = editor.GetBus();
    // The index was captured when the menu was built, so it is checked against the list as it is
    // now.
    if (!bus || index < 0 || size_t(index) >= bus->markers.size()) return;
    bus->markers.erase(bus->markers.begin() + index);
    hovered = -1;
    // The later markers moved up: the popups would write another one.
    edited = -1;
    CompactRows();
    Changed();
    popups->HideAll();
}

void SyncMarkerBar::Hover(const Event& event) {
    SetCursor(kArrowCursor);
    hovered = -1;
    edge = -1;
    const soundengine::SyncBus* bus = editor.GetBus();
    // The event's x is already a content coordinate, so no scroll offset enters here; the distance
    // in pixels divided by p gives seconds.
    const double p = editor.pixelsPerSecond, d = event.x / p;
    const int32_t row = int32_t(float(event.y) / RowHeight());
    for (size_t i = 0; i < bus->markers.size(); ++i) {
        const SyncMarker& marker = bus->markers[i];
        const bool area = marker.type == soundengine::kTransitionArea;
        // An area is hit along its length, other kinds along 100 pixels: at 20 pixels per second a
        // marker at 3 s is hit between 3 and 8 s. The loop runs on after a hit, so among
        // overlapping boxes the last one wins, which is also the one drawn on top.
        if (!(d > marker.position && d < marker.position + (area ? marker.length : 100 / p) && row == marker.bi))
            continue;
        hovered = int32_t(i);
        edge = -1;
        SetCursor(kArrowCursor);
        if (!area) continue;
        // The outer 10 pixels at each end resize. At 20 pixels per second an area from 4 to 8 s
        // has its left zone before 4.5 s and its right zone after 7.5 s. In a very short area the
        // left zone is tested first and wins.
        if (d < marker.position + 10 / p) {
            edge = 0;
            SetCursor(kResizeCursor);
        } else if (d > marker.position + marker.length - 10 / p) {
            edge = 1;
            SetCursor(kResizeCursor);
        }
    }
}

void SyncMarkerBar::OpenPopupsAt(const SyncMarker& marker) {
    // The marker pressed before may have been of another kind, whose popup would stay open beside
    // the new one.
    popups->HideAll();
    int32_t x = 0, y = 0;
    Component* view = editor.GetScrollPane() ? static_cast<Component*>(editor.GetScrollPane()) : &editor;
    view->LocalToGlobal(x, y);
    // Counted from the left edge of the visible view, hence the offset: 10 s at 20 pixels per
    // second, scrolled by 50, lands 150 to the right. The height comes from the bar itself.
    x += ToPixel(editor.pixelsPerSecond * marker.position + editor.offset);
    int32_t barX = 0, barY = 0;
    LocalToGlobal(barX, barY);
    y = barY + ToPixel(RowHeight() * float(marker.bi)) + 50;
    popups->OpenFor(x, y);
}

void SyncMarkerBar::PressMarker(const Event& event) {
    soundengine::SyncBus* bus = editor.GetBus();
    SyncMarker& marker = bus->markers[size_t(hovered)];
    // Must be set before the popups open, as they look up their marker through it.
    edited = hovered;
    OpenPopupsAt(marker);
    pressedAt = {marker.position, marker.bi};
    // How far into the marker it was grabbed. Held at 3.4 s, a marker at 3 s keeps 0.4 s between
    // its start and the pointer and does not jump on the first move.
    dragOffset = event.x / editor.pixelsPerSecond - marker.position;
    dragging = true;
    // Fixed for the whole drag at one row past the last: with rows 0 to 2 the marker can go down
    // to row 3, and the limit does not grow as it gets there.
    rowLimit = RowCount();
    CaptureMouse();
}

void SyncMarkerBar::DragTo(const Event& event) {
    soundengine::SyncBus* bus = editor.GetBus();
    if (hovered < 0 || size_t(hovered) >= bus->markers.size()) return;
    SyncMarker& marker = bus->markers[size_t(hovered)];
    const double d = event.x / editor.pixelsPerSecond;
    const auto snap = [&](double t) { return event.shift ? t : SnapToBeat(t); };
    if (edge == 1) {
        // However far the edge is pulled left, one beat of length remains.
        marker.length = std::max(snap(d - marker.position), BeatLengthAt(marker.position + marker.length));
    } else if (edge == 0) {
        const double end = marker.position + marker.length;
        // The end stays put and the start moves, at most to one beat before it and not below 0.
        // With an end of 8 s and beats of 0.5 s, pulling to 9 s gives a start of 7.5 s and a
        // length of 0.5 s.
        const double start = std::max(std::min(snap(d - dragOffset), end - BeatLengthAt(end)), 0.0);
        marker.length = end - start;
        marker.position = start;
    } else {
        marker.bi = std::clamp(int32_t(float(event.y) / RowHeight()), 0, rowLimit);
        marker.position = std::max(snap(d - dragOffset), 0.0);
    }
    // A move into another row can change the row count, and with it the heights of the strips.
    Relayout();
}

void SyncMarkerBar::OpenMenu(const Event& event) {
    BaseContainer* root = GetRoot();
    if (!root) return;
    auto* menu = new Menu("", "", 0);
    if (hovered < 0) {
        const double time = event.x / editor.pixelsPerSecond;
        const int32_t row = std::max(int32_t(float(event.y) / RowHeight()), 0);
        for (int32_t kind : kMenuOrder) {
            const int32_t item = menu->AddItem(GetLanguageText(kKinds[kind].menuKey), "");
            // The callback runs later, when the item is chosen, so kind, time and row are captured
            // by value and not read from the event.
            menu->GetItemCallbacks(item).push_back([this, kind, time, row] { AddMarker(kind, time, row); });
        }
    } else {
        const int32_t index = hovered;
        const int32_t item = menu->AddItem(GetLanguageText("Remove"), "");
        menu->GetItemCallbacks(item).push_back([this, index] { RemoveMarker(index); });
    }
    root->PopupMenu(menu);
}

bool SyncMarkerBar::HandleEvent(Event* event) {
    Component::HandleEvent(event);
    if (!editor.GetBus() || !event->IsMouseEvent()) return true;
    // The hit test rests during a drag, so the marker stays the same one even when the pointer
    // outruns its box.
    if (!dragging) Hover(*event);
    switch (event->type) {
    case kEventRightUp:
        OpenMenu(*event);
        break;
    case kEventLeftDown:
        if (hovered >= 0) {
            PressMarker(*event);
        } else {
            // With no marker edited, a popup control that still fires writes nothing.
            edited = -1;
            popups->Hide(SyncMarkerPopups::kTransition);
            popups->Hide(SyncMarkerPopups::kTempo);
        }
        break;
    case kEventMouseMove:
        if (dragging) DragTo(*event);
        break;
    case kEventLeftUp:
        if (!dragging) break;
        // Runs before the comparison below, because closing up rows may itself change the marker's
        // row. A plain click that changes neither time nor row leaves the popup where it is.
        CompactRows();
        ReleaseMouse();
        dragging = false;
        dragOffset = 0;
        // The popups go with a marker that the drag moved, instead of staying where it was.
        if (SyncMarker* moved = EditedMarker();
            moved && (moved->position != pressedAt.first || moved->bi != pressedAt.second))
            OpenPopupsAt(*moved);
        Changed();
        break;
    default:
        break;
    }
    return true;
}

void SyncMarkerBar::Fit() {
    SetPreferredSize(kUnsetSize, kUnsetSize);
    // Three rows at a UI scale of 1 need 3 × 30 + 5 = 95 pixels.
    preferredSize.second = float(RowCount()) * RowHeight() + 5;
}

void SyncMarkerBar::Draw() {
    const float ox = DrawOrigin().x, oy = DrawOrigin().y;
    DrawSkin(TRectF{ox, oy, rect.width, rect.height}, true, false, false, false);
    const soundengine::SyncBus* bus = editor.GetBus();
    if (!bus) return;
    const double p = editor.pixelsPerSecond;
    for (size_t i = 0; i < bus->markers.size(); ++i) {
        const SyncMarker& marker = bus->markers[i];
        // Has to come before the colour lookup, since a stored type may lie outside the table.
        if (!ValidKind(marker.type)) continue;
        const std::string text = BoxText(marker);
        if (marker.bi >= SyncBusEditor::kMostRows) continue;
        const float x = float(ToPixel(p * marker.position + editor.offset));
        const float y = oy + 2 + float(marker.bi) * RowHeight();
        // Areas are as wide as they last; other boxes fit their text with 20 pixels to spare, 10
        // of them on the left.
        const float width = marker.type == soundengine::kTransitionArea
                                ? float(p * marker.length)
                                : float((font ? font->GetTextWidth(text) : 0) + 20);
        const uint32_t color = kKinds[marker.type].color;
        const float opacity = int32_t(i) == hovered ? 1.0f : 0.6f;
        // The fill is fainter than the outline: 0.3 against 1.0 when hovered, 0.18 against 0.6
        // otherwise.
        FillBox(ox + x, y, width, RowHeight(), color, 0.3f * opacity);
        DrawBox(ox + x, y, width, RowHeight(), color, opacity);
        DrawTextIn(font, ox + x + 10, oy + 10 + float(marker.bi) * RowHeight(), text, color);
    }
}
