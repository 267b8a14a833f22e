/*
 * Fills a list box with the objects a filter collects, optionally narrowed by a search, and
 * refills it when the project changes. SetFilter and SetFilterWithoutOwner drop the old filter and
 * links, then listen to the table; Rebuild collects, filters and sorts the rows, and from there
 * ApplySearch and UpdateFolderRows work out what is shown. The vectors beside the rows are indexed
 * by row number, so they are cleared together in ClearRows and refilled after the rows have their
 * final order. Link events enter through HandleEvent and OnLinkEvent, which saves the selection by
 * object id around a refill. Rows whose name starts with '-' act as folders that hide the rows
 * below them up to the next folder.
 */
#include "editor/controls/QelObjListCtrl.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <unordered_map>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/ExpandedObjectSet.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/KeepProjectModified.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/TextLanguages.h"
#include "gui/skin/UiScale.h"

namespace {

// Copies the whole chain from its first segment, whichever segment the pointer names. Members that
// pass the list's own filter back to SetFilter need such a copy, because Detach destroys the
// original before the new one is read. Null gives null.
std::unique_ptr<TQelObjFilter> CopyFromFirstSegment(const TQelObjFilter* source) {
    if (!source) return nullptr;
    return std::make_unique<TQelObjFilter>(*source->GetFirst());
}

// Bytes outside 'A' to 'Z' come back as they are, so the bytes of multi-byte UTF-8 characters are
// compared exactly.
char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The first place of the needle from the start on, ASCII letters without case; npos when none.
size_t QelObjListCtrlFindNoCase(std::string_view text, std::string_view needle, size_t from) {
    // An empty needle counts as not found. Without this test needle[0] would be read out of range,
    // and FindAllNoCase would never move forward.
    if (needle.empty() || text.size() < needle.size()) return std::string_view::npos;
    const char first = FoldAscii(needle[0]);
    for (size_t at = from; at + needle.size() <= text.size(); ++at) {
        if (FoldAscii(text[at]) != first) continue;
        size_t i = 1;
        while (i < needle.size() && FoldAscii(text[at + i]) == FoldAscii(needle[i]))
            ++i;
        if (i == needle.size()) return at;
    }
    return std::string_view::npos;
}

bool ContainsNoCase(std::string_view text, std::string_view needle) {
    return QelObjListCtrlFindNoCase(text, needle, 0) != std::string_view::npos;
}

// Every occurrence from left to right without overlap.
std::vector<QelObjListCtrl::MatchRange> FindAllNoCase(std::string_view text, std::string_view needle) {
    std::vector<QelObjListCtrl::MatchRange> ranges;
    // Each range is start and exclusive end in bytes, and the next search starts at that end: "aa"
    // in "aaaaa" gives 0 to 2 and 2 to 4, and the last letter stays outside.
    for (size_t at = QelObjListCtrlFindNoCase(text, needle, 0); at != std::string_view::npos;
         at = QelObjListCtrlFindNoCase(text, needle, at + needle.size()))
        ranges.push_back({int32_t(at), int32_t(at + needle.size())});
    return ranges;
}

} // namespace

QelObjListCtrl::QelObjListCtrl()
    : tableLink(new TQelLink()), ownerLink(new TQelLink()), selectionContext(static_cast<ListBox*>(this)) {
    // The list is its own data provider, so the list box asks GetCount, GetText and IsItemShown of
    // this same object.
    editable = true;
    hasHiddenRows = true;
    SetDataProvider(this);
}

QelObjListCtrl::~QelObjListCtrl() {
    // The list box would delete its provider, which is this list.
    SetDataProvider(nullptr);
    TQelLink::Delete(tableLink);
    TQelLink::Delete(ownerLink);
}

// With an empty search over rows that are not texts nothing is counted and shownCount stays 0; the
// full row count serves then.
uint64_t QelObjListCtrl::GetCount(bool shownOnly) {
    return shownOnly && shownCount != 0 ? uint64_t(shownCount) : rows.size();
}

// Folder rows stay visible whatever the search says. For the others both the folder above and the
// search must allow the row; an empty shownRows means that no search restricts the list.
// hiddenByFolder belongs to lastPreparedRow alone, so another row has to be prepared first.
bool QelObjListCtrl::IsItemShown(uint64_t row) {
    if (IsFolderRow(int32_t(row))) return true;
    if (int32_t(row) != lastPreparedRow) PrepareItem(row);
    return !hiddenByFolder && (shownRows.empty() || (row < shownRows.size() && shownRows[row]));
}

bool QelObjListCtrl::IsTextRow(size_t row) const {
    return row < rows.size() && !rows[row].IsEmpty() && rows[row].GetId().table == TableId::Texts;
}

// Does no checks of its own: the row must have passed IsTextRow, as the callers see to.
const char* QelObjListCtrl::RowLanguageText(size_t row, bool inListLanguage) const {
    const TQelObjRef& language = inListLanguage ? listLanguage : CurrentTextLanguage();
    return GetTextEntryForLanguage(rows[row], language, false).text.CStr();
}

// Recomputes the search results for all rows from nothing, so it can be called again after a
// refill or a text change. It replaces the kept search text, which Rebuild and Draw later use
// again.
void QelObjListCtrl::ApplySearch(const std::string& text) {
    searchText = text;
    InvalidateItem(-1);
    matchRanges.clear();
    shownRows.clear();
    listLanguageMatches.clear();
    shownCount = 0;
    int32_t untranslated = 0;
    if (text.empty()) {
        // The first row decides whether this is a list of texts. If it is, a text with nothing in
        // the current language is hidden and enters neither count; if not, shownRows stays empty
        // and no row is hidden by the search.
        if (!rows.empty() && IsTextRow(0)) {
            for (size_t row = 0; row < rows.size(); ++row) {
                const bool hasText = IsTextRow(row) && *RowLanguageText(row, false) != '\0';
                bool shown = hasText;
                if (hasText) {
                    ++shownCount;
                    const bool translated = *RowLanguageText(row, true) != '\0';
                    if (!translated) ++untranslated;
                    if (untranslatedOnly && translated) shown = false;
                }
                shownRows.push_back(shown);
            }
        }
        if (onSearchCounted) onSearchCounted(shownCount, untranslated);
        return;
    }
    ScrollToItem(0);
    int32_t number = 0;
    // Leading digits are enough: "12ab" also looks for id 12. A number too large for 32 bits
    // becomes 0, which the test for number > 0 below keeps from matching an id.
    if (std::isdigit(static_cast<unsigned char>(text[0])) &&
        std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc())
        number = 0;
    int32_t matches = 0;
    listLanguageMatches.assign(rows.size(), false);
    for (size_t row = 0; row < rows.size(); ++row) {
        const TQelObjRef& object = rows[row];
        std::string_view shownText = object.IsEmpty() ? std::string_view() : object.GetName().CStr();
        bool match = false;
        bool shown = true;
        if (IsTextRow(row)) {
            const std::string_view current = RowLanguageText(row, false);
            const std::string_view second = RowLanguageText(row, true);
            shownText = current;
            match = ContainsNoCase(current, text);
            // The second language is tried only when the current one has no match. The row is then
            // marked, so that in text mode GetText returns the text in which the match was found
            // and the ranges computed below fit it.
            if (!match && ContainsNoCase(second, text)) {
                match = true;
                listLanguageMatches[row] = true;
                shownText = second;
            }
            if (!match) match = number > 0 && number == object.GetId().id;
            if (second.empty()) ++untranslated;
            if (untranslatedOnly && !second.empty()) shown = false;
        } else {
            match = ContainsNoCase(shownText, text);
        }
        shownRows.push_back(match && shown);
        if (match) {
            ++matches;
            ++shownCount;
        }
        // One entry is added per row, matching or not, to keep the index equal to the row number.
        // A text found by its id alone gets an empty list, as there is nothing in it to mark.
        matchRanges.push_back(match ? FindAllNoCase(shownText, text) : std::vector<MatchRange>());
    }
    if (onSearchCounted) onSearchCounted(matches, untranslated);
}

const char* QelObjListCtrl::GetText(uint64_t row) {
    if (row >= rows.size()) return "";
    if (textMode) {
        if (!IsTextRow(row)) return "";
        // listLanguageMatches is empty when no search is active, hence the size test; the current
        // language is used then.
        return RowLanguageText(row, row < listLanguageMatches.size() && listLanguageMatches[row]);
    }
    if (row < rowLabels.size()) return rowLabels[row].c_str();
    return rows[row].IsEmpty() ? "" : rows[row].GetName().CStr();
}

void QelObjListCtrl::EnablePanelButtons(bool addEnabled, bool selectionEnabled) {
    if (panel) panel->EnableButtons(addEnabled, selectionEnabled);
}

// A null filter or one with a single segment gives false, an empty one gives true, and in each of
// these cases the list is left detached and empty. An empty owner is accepted: the filter is kept
// and the table listened to, but no rows are collected until SetOwner names one. The filter passed
// in must not be the list's own, since Detach destroys that.
bool QelObjListCtrl::SetFilter(const TQelObjFilter* newFilter, int32_t kind, const TQelObjRef& newOwner) {
    EnablePanelButtons(false, false);
    ClearSelection();
    ScrollToItem(0);
    // This has to come before Detach, which clears the rows the deselected object is read from.
    selectionContext.Deselect(!rows.empty() && ValidRow(currentRow) ? rows[size_t(currentRow)]
                                                                    : TQelObjRef());
    Detach();
    if (!newFilter) return false;
    if (newFilter->IsEmpty()) return true;
    if (newFilter->GetSegmentCount() < 2) return false;
    filter = CopyFromFirstSegment(newFilter);
    listKind = kind;
    owner = newOwner;
    ownerFieldId = filter->GetField();
    ListenToTable(true);
    if (!owner.IsEmpty()) {
        const TQelObjFilter* linking = filter->GetLast()->GetPrev();
        ownerLink->SetObject(owner, linking ? linking->GetField() : -1);
        for (int32_t kindOfChange : {ON_CHANGEFIELD, ON_DELETE, ON_ADD, ON_REMOVE, ON_MOVED})
            ownerLink->receivers[kindOfChange] = static_cast<ListBox*>(this);
        ownerLink->SetActive(true);
        // The owner link must be set by now: UpdateFolderRows, called from Rebuild, asks it for
        // its field to decide whether the list has folders.
        Rebuild(true, -1);
    }
    EnablePanelButtons(!owner.IsEmpty(), false);
    return true;
}

// Collects from the whole table instead of from one owner, so unlike SetFilter it accepts a filter
// with a single segment, and the add button is enabled at once.
bool QelObjListCtrl::SetFilterWithoutOwner(const TQelObjFilter* newFilter, int32_t kind) {
    EnablePanelButtons(false, false);
    ClearSelection();
    ScrollToItem(0);
    selectionContext.Deselect(TQelObjRef());
    Detach();
    if (!newFilter) return false;
    if (newFilter->IsEmpty()) return true;
    filter = CopyFromFirstSegment(newFilter);
    listKind = kind;
    owner.Reset();
    ownerFieldId = filter->GetField();
    ListenToTable(false);
    Rebuild(true, -1);
    EnablePanelButtons(true, false);
    return true;
}

void QelObjListCtrl::ListenToTable(bool withOwner) {
    // The link gets a filter copy of its own, separate from the member that Detach resets.
    tableLink->SetTable(filter->GetTableID(), new TQelObjFilter(*filter));
    EventHandler* self = static_cast<ListBox*>(this);
    tableLink->receivers[ON_NEWGAME] = self;
    tableLink->receivers[ON_RENAME] = self;
    // Rows of text objects show a text, which changes with the object's text list.
    tableLink->receivers[ON_CHANGEFIELD] = self;
    if (!withOwner) tableLink->receivers[ON_DELETE] = tableLink->receivers[ON_ADD] = self;
    tableLink->SetActive(true);
}

// Runs the whole of SetFilter again with the same filter and kind. The same owner returns false
// and leaves rows and selection untouched.
bool QelObjListCtrl::SetOwner(const TQelObjRef& newOwner) {
    if (newOwner == owner) return false;
    const std::unique_ptr<TQelObjFilter> copy = CopyFromFirstSegment(filter.get());
    SetFilter(copy.get(), listKind, newOwner);
    return true;
}

// Only stores the filter; the rows shown now stay until the next Rebuild. Null or an empty filter
// removes the restriction.
void QelObjListCtrl::SetRowFilter(const TQelObjFilter* newRowFilter) {
    rowFilter = newRowFilter && !newRowFilter->IsEmpty() ? CopyFromFirstSegment(newRowFilter) : nullptr;
}

// Takes effect with the next Rebuild, like the row filter.
void QelObjListCtrl::SetFurtherSources(std::vector<TQelObjFilter> sources) {
    furtherSources = std::move(sources);
}

// Forgets the current row, so a caller that wants to keep the selection must call SaveSelection
// before and RestoreSelection after. excludedId leaves out an object that is being removed even if
// the filter still collects it; -1 excludes none. applyLabels allows unnamed objects to be given a
// name.
void QelObjListCtrl::Rebuild(bool applyLabels, int32_t excludedId) {
    currentRow = -1;
    ClearRows();
    if (!filter || filter->IsEmpty()) return;
    const auto collect = [&](const TQelObjFilter& source, std::vector<TQelObjRef>& into) {
        if (owner.IsEmpty())
            source.CollectObjects(into, listKind, true);
        else
            source.CollectObjectsFrom(into, owner, listKind);
    };
    collect(*filter, rows);
    // An object that an earlier source already gave is not added again, so it keeps its first
    // place.
    for (const TQelObjFilter& source : furtherSources) {
        std::vector<TQelObjRef> more;
        collect(source, more);
        for (const TQelObjRef& row : more)
            if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
    }
    // Folders pass the row filter even when nothing is found from them, because the rows below
    // need their heading. The excluded id is dropped in any case, folder or not.
    std::erase_if(rows, [&](const TQelObjRef& row) {
        if (excludedId != -1 && row.GetId().id == excludedId) return true;
        const bool folder = !row.IsEmpty() && row.GetName().CStr()[0] == '-';
        return rowFilter && !folder && !rowFilter->HasObjectsFrom(row);
    });
    // Kind 1 sorts by the objects' order, kind 2 by id, and equal rows keep their collected order.
    // Other kinds, and lists with parent labels, stay as collected. This must precede the label
    // loop, as labels are matched to rows by number.
    if (parentLevels == 0 && (listKind == 1 || listKind == 2))
        std::stable_sort(rows.begin(), rows.end(), [&](const TQelObjRef& a, const TQelObjRef& b) {
            return listKind == 1 ? a.GetOrder() < b.GetOrder() : a.GetId().id < b.GetId().id;
        });
    // A label names an object that has no name yet after what it holds; a name the author gave
    // stays. Showing the list is no edit of the author's.
    const KeepProjectModified unchanged;
    for (const TQelObjRef& row : rows) {
        if (applyLabels && labelFunction && !row.IsEmpty() && *row.GetName().CStr() == 0)
            row.SetName(TUtf8String(labelFunction(row).ToUtf8().c_str()));
        if (parentLevels <= 0) continue;
        std::string label = row.GetName().ToStdString();
        TQelObjRef current = row;
        // Puts one parent in front at each level: with two levels, "Door" in "Hall" in "House"
        // becomes "Hall: Door" and then "House: Hall: Door". The walk ends early where there is no
        // parent.
        for (int32_t level = 0; level < parentLevels; ++level) {
            current = current.GetParent();
            if (current.IsEmpty()) break;
            label = current.GetName().ToStdString() + ": " + label;
        }
        rowLabels.push_back(std::move(label));
    }
    // ClearRows emptied the search results, so the kept search is run over the new rows.
    ApplySearch(std::string(searchText));
    UpdateFolderRows();
    // Row numbers change with a refill, so the collapsed state is taken back from the object ids.
    // In this list an id in that set means collapsed. Going through the rows in ascending order
    // leaves collapsedFolders sorted, as IsFolderCollapsed needs.
    collapsedFolders.clear();
    lastPreparedRow = -2;
    for (size_t row = 0; row < rows.size(); ++row)
        if (IsFolderRow(int32_t(row)) && IsInExpandedObjectSet(rows[row].GetId()))
            collapsedFolders.push_back(int32_t(row));
}

// On false the output object is left as it was.
bool QelObjListCtrl::GetSelectedObject(TQelObjRef& out) const {
    if (!ValidRow(currentRow)) return false;
    out = rows[size_t(currentRow)];
    return true;
}

std::vector<TQelObjRef> QelObjListCtrl::GetSelectedObjects() const {
    std::vector<TQelObjRef> objects;
    for (uint64_t row : GetSelections())
        if (row < rows.size()) objects.push_back(rows[row]);
    return objects;
}

int32_t QelObjListCtrl::FindRow(const TObjectId& id) const {
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].IsEmpty() && rows[i].GetId() == id) return int32_t(i);
    return -1;
}

// Handles one selected row or none; with several, the current row and the buttons stay as they
// are. While selecting is set the selection context is not told, because the code that set it
// reports the change itself or is only restoring. The callbacks run in either case.
void QelObjListCtrl::OnSelectionChanged(const std::vector<uint64_t>& selection) {
    if (selection.size() == 1) {
        currentRow = int32_t(selection.front());
        if (!selecting && ValidRow(currentRow) && !rows[size_t(currentRow)].IsEmpty())
            selectionContext.Select(rows[size_t(currentRow)]);
        for (const auto& callback : rowSelectedCallbacks)
            callback(currentRow);
        if (ValidRow(currentRow))
            for (const auto& callback : objectSelectedCallbacks)
                callback(rows[size_t(currentRow)]);
        EnablePanelButtons(!owner.IsEmpty(), true);
    } else if (selection.empty()) {
        // The current row is reset only after this, since the deselected object is still looked up
        // through it.
        for (const auto& callback : selectionClearedCallbacks)
            callback(0);
        if (!selecting && ValidRow(currentRow) && !rows[size_t(currentRow)].IsEmpty())
            selectionContext.Deselect(rows[size_t(currentRow)]);
        currentRow = -1;
        EnablePanelButtons(!owner.IsEmpty(), false);
    }
}

// False if the object has no row, with the selection unchanged. The selecting flag covers both the
// clearing and the new selection, so the context hears of one selection and not of the steps
// between.
bool QelObjListCtrl::SelectObject(const TQelObjRef& object) {
    const int32_t row = object.IsEmpty() ? -1 : FindRow(object.GetId());
    if (row < 0) return false;
    selecting = true;
    ClearSelection();
    ToggleSelection(row, true);
    ScrollToItem(row);
    selectionContext.Select(object);
    selecting = false;
    EnablePanelButtons(true, true);
    return true;
}

void QelObjListCtrl::DeselectObject(const TQelObjRef& object) {
    if (object.IsEmpty() || FindRow(object.GetId()) < 0) return;
    selecting = true;
    ClearSelection();
    selectionContext.Deselect(object);
    selecting = false;
    EnablePanelButtons(true, false);
}

// Keeps object ids rather than row numbers, which a refill may shift.
void QelObjListCtrl::SaveSelection() {
    savedSelection.clear();
    for (uint64_t row : GetSelections())
        if (row < rows.size() && !rows[row].IsEmpty()) savedSelection.push_back(rows[row].GetId());
}

void QelObjListCtrl::RestoreSelection() {
    if (savedSelection.empty()) return;
    selecting = true;
    ClearSelection();
    // Each selected row is found and scrolled to, which counts the shown rows above it: the rows
    // are indexed by id and counted once here.
    const auto key = [](const TObjectId& id) { return (uint64_t(uint32_t(id.table)) << 32) | uint32_t(id.id); };
    // The key holds the table in the upper 32 bits and the id in the lower: table 3 and id 7 give
    // 12884901895. The casts to unsigned keep a negative id from spilling into the table half.
    // With emplace the first row wins for a repeated object, as in FindRow.
    std::unordered_map<uint64_t, int32_t> rowOf;
    rowOf.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].IsEmpty()) rowOf.emplace(key(rows[i].GetId()), int32_t(i));
    BeginShownIndexBatch();
    for (const TObjectId& id : savedSelection) {
        // An object that is no longer in the list is passed over.
        const auto found = rowOf.find(key(id));
        currentRow = found == rowOf.end() ? -1 : found->second;
        if (currentRow >= 0) ToggleSelection(currentRow, false);
    }
    EndShownIndexBatch();
    savedSelection.clear();
    selecting = false;
}

void QelObjListCtrl::Detach() {
    filter.reset();
    tableLink->Clear();
    ownerLink->Clear();
    ClearRows();
}

// Leaves currentRow and savedSelection alone; the latter must survive the refill between
// SaveSelection and RestoreSelection.
void QelObjListCtrl::ClearRows() {
    rows.clear();
    rowLabels.clear();
    shownRows.clear();
    listLanguageMatches.clear();
    folderRows.clear();
    matchRanges.clear();
    shownCount = 0;
    collapsedFolders.clear();
    lastPreparedRow = -2;
    InvalidateItem(-1);
}

void QelObjListCtrl::Draw() {
    // OnLinkEvent only marks the search as stale, and the work is done once here before the rows
    // are painted.
    if (searchStale) {
        searchStale = false;
        ApplySearch(searchText);
    }
    ListBox::Draw();
}

bool QelObjListCtrl::HandleEvent(Event* event) {
    // While the list box handles an event it calls back into this method for single rows. The flag
    // tells such an inner call from an outer one and sends it to HandleRowEvent, which also
    // prevents endless recursion.
    if (inListBoxHandling) return HandleRowEvent(event);
    if (event->type == kEventKeyUp && HandleEditingKey(*event)) return true;
    if (event->type == kEventQelLink) {
        OnLinkEvent(*static_cast<QelLinkEvent*>(event));
        return true;
    }
    inListBoxHandling = true;
    const bool handled = ListBox::HandleEvent(event);
    inListBoxHandling = false;
    return handled;
}

bool QelObjListCtrl::IsFolderRow(int32_t row) const {
    return row >= 0 && size_t(row) < folderRows.size() && folderRows[size_t(row)];
}

void QelObjListCtrl::UpdateFolderRows() {
    folderRows.assign(rows.size(), false);
    // In the list of this field a leading '-' is an ordinary part of the name, so no row folds.
    if (ownerLink->GetField() == XmlId::GameActions) return;
    for (size_t row = 0; row < rows.size(); ++row)
        folderRows[row] = !rows[row].IsEmpty() && rows[row].GetName().CStr()[0] == '-';
}

bool QelObjListCtrl::IsFolderCollapsed(int32_t row) const {
    return std::binary_search(collapsedFolders.begin(), collapsedFolders.end(), row);
}

// The lower bound is both the test and the place to insert, which keeps the vector sorted: with 2
// and 9 collapsed, toggling 5 gives 2, 5, 9, and toggling it again removes it. The state is also
// stored by object id, so the next Rebuild finds it.
void QelObjListCtrl::ToggleFolder(int32_t row) {
    if (!IsFolderRow(row)) return;
    const auto place = std::lower_bound(collapsedFolders.begin(), collapsedFolders.end(), row);
    const bool collapse = place == collapsedFolders.end() || *place != row;
    if (collapse)
        collapsedFolders.insert(place, row);
    else
        collapsedFolders.erase(place);
    SetInExpandedObjectSet(rows[size_t(row)].GetId(), collapse);
    // The cached folder state may now be out of date; -2 ensures that no row counts as the one
    // after the last prepared.
    lastPreparedRow = -2;
    InvalidateItem(-1);
}

// Sets hiddenByFolder for one row, cheaply when rows are asked for in ascending order. With a
// collapsed folder at row 4, row 5 reads the folder's state and row 6 simply keeps it. Asked for
// row 6 out of order, it walks up through 5 to 4. Rows above the first folder are never hidden by
// one.
void QelObjListCtrl::PrepareItem(uint64_t row) {
    const int32_t n = int32_t(row);
    if (!ValidRow(n)) return;
    if (IsFolderRow(n)) {
        hiddenByFolder = false;
    } else if (n == lastPreparedRow + 1 && n > 0) {
        // The row above is a folder (which decides) or shares this row's folder.
        if (IsFolderRow(n - 1)) hiddenByFolder = IsFolderCollapsed(n - 1);
    } else {
        int32_t folder = n - 1;
        while (folder >= 0 && !IsFolderRow(folder))
            --folder;
        hiddenByFolder = folder >= 0 && IsFolderCollapsed(folder);
    }
    lastPreparedRow = n;
}

// Here the event's wheel field carries the row number. False leaves the event to the list box.
bool QelObjListCtrl::HandleRowEvent(Event* event) {
    const int32_t row = event->wheel;
    if (!IsFolderRow(row)) return false;
    // The zone of a folder row's expander, at folder depth 1.
    if (float(event->x) >= 5 + 20 * GetUiScale()) return false;
    // The release, the double click and mouse moves are taken without effect, so that a single
    // click does not toggle the folder twice. At scale 1 the zone ends at x 25, at scale 2 at 45.
    if (event->type == kEventLeftUp || event->type == kEventDoubleClick || event->type == kEventMouseMove)
        return true;
    ToggleFolder(row);
    return true;
}

void QelObjListCtrl::OnLinkEvent(const QelLinkEvent& event) {
    const TQelObjRef object = event.GetObject();
    // An event without a link comes from the selection context. An object that the filter's own
    // segment matches is taken as the new owner and the list is refilled from it; another object
    // is looked for among the rows.
    if (!event.link) {
        const bool ownerKind = filter && !object.IsEmpty() && filter->SegmentMatches(object);
        if (event.kind == ON_SELECTED) {
            if (!ownerKind) {
                SelectObject(object);
                return;
            }
            const std::unique_ptr<TQelObjFilter> copy = CopyFromFirstSegment(filter.get());
            SetFilter(copy.get(), 1, object);
        } else if (event.kind == ON_DESELECTED) {
            if (!ownerKind) {
                DeselectObject(object);
                return;
            }
            ClearRows();
            if (selectionContext.GetSelection().IsSet())
                selectionContext.Deselect(selectionContext.GetSelection());
        }
        return;
    }
    if (event.link == tableLink) {
        if (event.kind == ON_NEWGAME && filter) {
            const std::unique_ptr<TQelObjFilter> copy = CopyFromFirstSegment(filter.get());
            TQuelvarineGame* game = GetEditorGame();
            // A filter whose segment table is -1 starts at the game object, so the new game
            // becomes the owner. Otherwise the old owner is dropped and the whole table is listed.
            if (copy->GetSegmentTableID() == -1 && game)
                SetFilter(copy.get(), 1, game->GetGameObject());
            else
                SetFilterWithoutOwner(copy.get(), 1);
        } else if (event.kind == ON_RENAME && !object.IsEmpty() && FindRow(object.GetId()) >= 0) {
            // Parent labels are copies of names and must be built again. Without them GetText
            // reads the name itself, and only the folder state, which hangs on the first
            // character, has to be renewed.
            if (parentLevels > 0) {
                SaveSelection();
                Rebuild(false, -1);
                RestoreSelection();
            }
            UpdateFolderRows();
            lastPreparedRow = -2;
            InvalidateItem(-1);
        } else if (event.kind == ON_CHANGEFIELD && textMode && event.field == XmlId::TextTextLanguages &&
                   !object.IsEmpty()) {
            const int32_t row = FindRow(object.GetId());
            if (row >= 0) {
                InvalidateItem(row);
                // Once for the many texts one import or undo changes.
                searchStale = true;
            }
        }
        return;
    }
    switch (event.kind) {
    // The owner itself is gone, so the rows go with it and nothing can be added.
    case ON_DELETE:
        ClearRows();
        EnablePanelButtons(false, false);
        break;
    case ON_ADD:
        if (filter && !filter->MatchesObject(event.other)) break;
        // A refill earlier in the same delivery already took it in, as it is now.
        if (!event.other.IsEmpty() && FindRow(event.other.GetId()) >= 0) break;
        SaveSelection();
        Rebuild(true, -1);
        RestoreSelection();
        break;
    case ON_REMOVE:
        SaveSelection();
        // The removed object may already be an empty handle; its id then comes from the event.
        Rebuild(true, event.other.IsEmpty() ? event.otherId.id : event.other.GetId().id);
        RestoreSelection();
        break;
    case ON_MOVED:
    case ON_MOVED_UP:
    case ON_MOVED_DOWN:
        SaveSelection();
        // A move changes only the order, so no unnamed object is given a name here.
        Rebuild(false, -1);
        RestoreSelection();
        break;
    default:
        break;
    }
}
