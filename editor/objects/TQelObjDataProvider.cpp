/*
 * Turns an object filter into the rows of a list box and keeps them in step with the project.
 * SetFilter stores the filter, sort mode and root, aims a table link and an object link at the
 * source, and Refresh collects and sorts the rows. Link events come back through the receiver to
 * HandleLinkEvent, which rebuilds the rows or changes the list's selection. In the other
 * direction, OnSelectionChanged passes the user's choice to the selection context and the
 * callbacks, and moves run as command strings. Row numbers hold only until the next Refresh.
 */
#include "editor/objects/TQelObjDataProvider.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/GuiFont.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ItemStyle.h"
#include "gui/widgets/ListBox.h"
#include "lua/ObjectPaths.h"
#include "platform/wxPoint.h"
#include "script/commands/CommandString.h"

namespace {

constexpr uint32_t kMarkIconColor = 0xFFFFFF;

// The colour is a property of the font object, so it is put back for whoever draws with that font
// next. Without a font nothing is drawn.
void DrawMarkText(GuiFont* font, float x, float y, const char* text, uint32_t color) {
    if (!font) return;
    const uint32_t saved = font->textColor;
    font->textColor = color;
    font->DrawText(x, y, text, 1.0f, nullptr);
    font->textColor = saved;
}

} // namespace

TQelObjDataProvider::TQelObjDataProvider()
    : receiver(*this), selectionContext(&receiver), tableLink(new TQelLink()), objectLink(new TQelLink()) {
    reorderable = true;
    editable = true;
    hasHiddenRows = false;
}

TQelObjDataProvider::~TQelObjDataProvider() {
    // The provider may go away inside a delivery, where a plain delete could free a link that
    // NotifyLink is still reading.
    TQelLink::Delete(tableLink);
    TQelLink::Delete(objectLink);
}

uint64_t TQelObjDataProvider::GetCount(bool) {
    return rows.size();
}

const char* TQelObjDataProvider::GetText(uint64_t row) {
    if (row >= rows.size() || !rows[row].IsSet()) return "";
    return rows[row].GetName().CStr();
}

// The target is the gap before a row, counted with the moved row still in place. Moving row 5 to 2
// gives up by 3; moving row 2 to 5 gives down by 2, as the row's own place is not counted. For 2
// to 2 the signed difference is -1 and becomes 0; unsigned arithmetic would wrap. The caller must
// have checked the source row.
void TQelObjDataProvider::RunMoveCommand(uint64_t from, uint64_t to) {
    const wxString id(GetObjectIdText(rows[from]));
    const wxString command =
        to < from ? wxString::Format(u"changeOrder('up','%s',{flags=1,amount=%d})", id, int32_t(from - to))
                  : wxString::Format(u"changeOrder('down','%s',{flags=1,amount=%d})", id,
                                     int32_t(std::max<int64_t>(int64_t(to) - int64_t(from) - 1, 0)));
    ExecuteCommandString(command, nullptr, 0, wxString());
}

void TQelObjDataProvider::MoveItem(uint64_t from, uint64_t to) {
    if (from >= rows.size()) return;
    RunMoveCommand(from, to);
    // The rows are collected anew instead of being swapped here, so they show the order the
    // project really has.
    Refresh();
}

void TQelObjDataProvider::OnSelectionChanged(const std::vector<uint64_t>& selection) {
    // Only a single selection sets the current object and runs the callbacks. With several rows
    // the current object stays what it was and just the object list is replaced.
    if (selection.size() == 1) {
        selectedRow = int64_t(selection.front());
        currentObject = GetObject(selectedRow);
        selectionContext.Select(currentObject);
        for (const auto& callback : selectionCallbacks)
            callback(currentObject);
        selectedObjects = {currentObject};
    } else if (!selection.empty()) {
        selectedObjects.clear();
        for (uint64_t row : selection)
            selectedObjects.push_back(GetObject(int64_t(row)));
    } else {
        selectedRow = -1;
        currentObject.Reset();
        selectionContext.Deselect(currentObject);
    }
}

// The old source is dropped first, so a filter with fewer than two segments returns false and
// leaves the provider empty. An empty filter does the same but counts as success.
bool TQelObjDataProvider::SetFilter(const TQelObjFilter& newFilter, int32_t newSortMode,
                                    const TQelObjRef& newRoot) {
    ClearSource();
    if (newFilter.IsEmpty()) return true;
    if (newFilter.GetSegmentCount() < 2) return false;
    filter = std::make_unique<TQelObjFilter>(newFilter);
    sortMode = newSortMode;
    root = newRoot;
    tableLink->SetTable(filter->GetTableID(), new TQelObjFilter(*filter));
    tableLink->receivers[ON_NEWGAME] = &receiver;
    tableLink->receivers[ON_RENAME] = &receiver;
    tableLink->SetActive(true);
    // Without a root the object link stays unused and no rows are collected yet; a later Refresh
    // fills them.
    if (!root.IsSet()) return true;
    // The segment before the last one supplies the field to watch on the root; -1 watches the
    // whole object.
    const TQelObjFilter* linking = filter->GetLast()->GetPrev();
    objectLink->SetObject(root, linking ? linking->GetField() : -1);
    for (int kind :
         {int(ON_NEWGAME), int(ON_CHANGEFIELD), int(ON_DELETE), int(ON_ADD), int(ON_REMOVE), int(ON_MOVED)})
        objectLink->receivers[kind] = &receiver;
    objectLink->SetActive(true);
    Refresh();
    return true;
}

void TQelObjDataProvider::Refresh() {
    rows.clear();
    if (ownerList) ownerList->InvalidateItem(-1);
    if (!filter || filter->IsEmpty()) return;
    if (root.IsSet())
        filter->CollectObjectsFrom(rows, root, sortMode);
    else
        filter->CollectObjects(rows, sortMode, true);
    // Stable sorting keeps the collected order among equal keys. Modes other than 1 and 2 leave
    // the rows as collected.
    if (sortMode == 1)
        std::stable_sort(rows.begin(), rows.end(), [](const TQelObjRef& a, const TQelObjRef& b) {
            return a.GetOrder() < b.GetOrder();
        });
    else if (sortMode == 2)
        std::stable_sort(rows.begin(), rows.end(), [](const TQelObjRef& a, const TQelObjRef& b) {
            return a.GetId().id < b.GetId().id;
        });
}

// The root and sort mode stay, but without a filter Refresh yields no rows.
void TQelObjDataProvider::ClearSource() {
    filter.reset();
    tableLink->Clear();
    objectLink->Clear();
    rows.clear();
}

// Takes a signed row so that -1, the value for no selection, gives an empty reference like any
// other row out of range.
TQelObjRef TQelObjDataProvider::GetObject(int64_t row) const {
    if (row < 0 || uint64_t(row) >= rows.size()) return TQelObjRef();
    return rows[size_t(row)];
}

// Compares the id number alone, not the table. The first match wins, and -1 means not found.
int64_t TQelObjDataProvider::FindRowById(int32_t id) const {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].IsSet() && rows[i].GetId().id == id) return int64_t(i);
    return -1;
}

bool TQelObjDataProvider::LinkReceiver::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) provider.HandleLinkEvent(*static_cast<QelLinkEvent*>(event));
    return true;
}

void TQelObjDataProvider::HandleLinkEvent(QelLinkEvent& event) {
    if (event.link && event.link == tableLink) {
        if (event.kind == ON_NEWGAME) Refresh();
        return;
    }
    switch (event.kind) {
    case ON_NEWGAME:
    case ON_MOVED:
        Refresh();
        break;
    case ON_SELECTED: {
        const TQelObjRef object = event.GetObject();
        // An object that fits the filter's segment becomes the new root and the list is rebuilt
        // for it. Otherwise the object is looked up among the rows and selected there.
        if (filter && filter->SegmentMatches(object)) {
            // SetFilter frees the current filter before it reads its argument, so it must be given
            // a copy.
            const TQelObjFilter copy(*filter);
            SetFilter(copy, 1, object);
            break;
        }
        const auto found = std::find(rows.begin(), rows.end(), object);
        if (found != rows.end() && ownerList) {
            ownerList->ClearSelection();
            ownerList->ToggleSelection(found - rows.begin(), true);
        }
        break;
    }
    case ON_DESELECTED:
        if (ownerList) ownerList->ClearSelection();
        break;
    default:
        break;
    }
}

void TQelObjDataProvider::DrawItemDecoration(const TRectF& rect, uint64_t row, ItemStyle& style, bool, bool) {
    if (row >= rows.size()) return;
    const TQelObjRef& object = rows[row];
    if (!object.IsSet()) return;
    const float scale = GetUiScale();
    float x = rect.x + rect.width;
    const float y = rect.y + style.paddingTop;
    SkinManager* skin = GetSkinManager();
    const int32_t table = object.GetId().table;
    if (table == TableId::Objects) {
        const auto icon = [&](const char* name) {
            // Icons are packed from the right edge without gaps for absent ones. At scale 1 and a
            // right edge of 300, the first icon that applies is drawn at 280 and the next at 260.
            x -= 20 * scale;
            if (skin) skin->DrawIcon(x, y, name, kMarkIconColor);
        };
        if (object.GetListCount(XmlId::ObjectPolygon) > 0) icon("has_border.png");
        if (object.GetLink(XmlId::ObjectSprite).IsSet()) icon("has_image.png");
        if (object.GetListCount(XmlId::ObjectComponents) > 0) icon("condition-linked.png");
        const wxPoint& position = object.GetPoint(XmlId::ObjectPosition);
        // One positive coordinate is enough: (0, 8) shows the mark, (0, 0) does not.
        if ((position.x > 0 || position.y > 0) && skin)
            skin->DrawIcon(x - 15 * scale, y, "has_position.png", kMarkIconColor);
    } else if (table == TableId::Conditions) {
        if (ownerList) ownerList->paddingLeft = 24 * scale;
        const bool variable = object.GetBool(XmlId::ConditionIsVariable);
        // A condition that is not variable shows Z whatever its value; a variable one shows W or F
        // by its value.
        const char* mark = !variable ? "Z" : object.GetBool(XmlId::ConditionValue) ? "W" : "F";
        DrawMarkText(style.font, rect.x + rect.width - 50, y, mark, style.GetTextColor());
    } else if (table == TableId::Values) {
        if (object.GetBool(XmlId::ValueRandom)) {
            DrawMarkText(GetDefaultFont(), rect.x + rect.width - 50, y, "R", style.GetTextColor());
        } else {
            const std::string number = std::to_string(object.GetInt(XmlId::ValueInt));
            DrawMarkText(style.font, rect.x + rect.width - 50, y, number.c_str(), style.GetTextColor());
        }
    }
}
