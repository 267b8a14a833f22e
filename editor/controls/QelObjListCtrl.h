// QelObjListCtrl: the editor's list of project objects: the objects of one table that an
// object-path filter reaches, from an owner object's link-list field or from the whole
// project. It is its own data provider, keeps itself current through two change links,
// keeps its selection by object across refills and publishes the current row's object
// through its SelectionContext.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/objects/SelectionContext.h"
#include "files/TObjectId.h"
#include "gui/widgets/DataProvider.h"
#include "gui/widgets/ListBox.h"
#include "platform/wxString.h"

class GuiFont;
class QelLinkEvent;
class QelObjectList;
class TQelLink;
class TQelObjFilter;

class QelObjListCtrl : public ListBox, public DataProvider {
public:
    using LabelFunction = std::function<wxString(const TQelObjRef&)>;

    QelObjListCtrl();
    ~QelObjListCtrl() override;

    bool HandleEvent(Event* event) override;
    // Texts whose languages changed since the last search (an import, its undo) are counted
    // and filtered again first.
    void Draw() override;

    // DataProvider.
    uint64_t GetCount(bool forSizing) override;
    const char* GetText(uint64_t row) override;
    // A dragged row: its object moves by the difference of the objects' places in the owner.
    void MoveItem(uint64_t from, uint64_t to) override;
    // The end of an in-place rename.
    void SetText(uint64_t row, const std::string& text) override;
    void OnSelectionChanged(const std::vector<uint64_t>& selection) override;
    bool IsItemShown(uint64_t row) override;
    void PrepareItem(uint64_t row) override;
    bool HasCustomDraw() override { return true; }
    // The skin, the folder pictures (a folder row's "-" is not shown) and the search highlight.
    void DrawItem(uint64_t row, const TRectF& rect, ItemStyle& style, bool hovered, bool selected,
                  int32_t textX, int32_t textY, TextCache* cache) override;
    // Small pictures and markers by the table of the row's object.
    void DrawItemDecoration(const TRectF& rect, uint64_t row, ItemStyle& style, bool selected,
                            bool hovered) override;

    // The rows are what the filter reaches from the owner (list kind 1: by order, 2: by id).
    // False for no filter or one of fewer than two segments; an unset filter lists nothing.
    bool SetFilter(const TQelObjFilter* newFilter, int32_t kind, const TQelObjRef& newOwner);
    // The rows are every object of the project the filter selects.
    bool SetFilterWithoutOwner(const TQelObjFilter* newFilter, int32_t kind);
    // False when the owner is the current one.
    bool SetOwner(const TQelObjRef& newOwner);
    // Non-folder rows must reach at least one object through it; at the next refill.
    void SetRowFilter(const TQelObjFilter* newRowFilter);
    // More rows, after the filter's own: what these paths reach from the same owner (or the
    // project), each object once. Set before the filter; an empty list drops them.
    void SetFurtherSources(std::vector<TQelObjFilter> sources);
    // Rows are labelled with up to this many parent names ("Kitchen: Chair").
    void SetParentLevels(int32_t levels) { parentLevels = levels; }
    // Names each listed object at a refill that applies labels.
    void SetLabelFunction(LabelFunction function) { labelFunction = std::move(function); }

    // Refills the rows; the object with the excluded id is left out.
    void Rebuild(bool applyLabels, int32_t excludedId);
    // Shows the rows whose names hold the text (ASCII letters without case) and records where
    // it stands in them; text rows match by their texts in the current language, then in
    // listLanguage, then by their id. An empty text shows every row, except in a list of texts,
    // which hides the texts without one in the current language.
    void ApplySearch(const std::string& text);
    struct MatchRange {
        int32_t start;
        int32_t end;
    };
    // The byte ranges of the search text in each row's shown text; empty without a search.
    const std::vector<std::vector<MatchRange>>& GetMatchRanges() const { return matchRanges; }
    int32_t GetShownCount() const { return shownCount; }
    // A row whose name begins with "-" heads the rows after it up to the next folder row
    // (not in a list of a game's actions).
    bool IsFolderRow(int32_t row) const;
    bool IsFolderCollapsed(int32_t row) const;
    void ToggleFolder(int32_t row);
    bool GetSelectedObject(TQelObjRef& out) const;
    std::vector<TQelObjRef> GetSelectedObjects() const;
    const TQelObjRef& GetRowObject(int32_t row) const { return rows[size_t(row)]; }
    // The row of the object with this table and id, -1 when it is not listed.
    int32_t FindRow(const TObjectId& id) const;
    bool SelectObject(const TQelObjRef& object);
    void DeselectObject(const TQelObjRef& object);
    void SaveSelection();
    void RestoreSelection();
    void Detach();
    void ClearRows();
    void OnLinkEvent(const QelLinkEvent& event);

    // Editing, each as command strings: F3, Delete, Ctrl+C, Ctrl+V, F4, Alt+Up and Alt+Down.
    void AddObject();
    // The template's bool and int constraints become the new object's values, in one undo step.
    void CreateObject(const TQelObjFilter* templateSegment);
    void DeleteSelected(int32_t extra);
    void CopySelected();
    void Paste();
    bool PasteFromString(const wxString& text);
    void DuplicateCurrent();
    void MoveUp();
    void MoveDown();
    // The owner's scene objects by descending centre, as one undo step.
    void SortSceneObjects();
    void SetCreateTemplates(const std::vector<std::string>& paths, const std::vector<std::string>& labelKeys);
    void SetOnCreated(std::function<void(const TQelObjRef&, int32_t, int32_t)> function) {
        onCreated = std::move(function);
    }
    // Decides in place of the deletion confirmation: (selected, rows, go-ahead callback, extra).
    using DeleteHook = std::function<void(int32_t, int32_t, std::function<void(bool)>, int32_t)>;
    void SetDeleteHook(DeleteHook hook) { deleteHook = std::move(hook); }
    // The language whose text, beside the current one, turns a text row's marker green.
    void SetMarkerLanguage(const TQelObjRef& language) { markerLanguage = language; }
    // The panel whose buttons follow the source and the selection; none for a bare list.
    void SetPanel(QelObjectList* newPanel) { panel = newPanel; }

    SelectionContext* GetSelectionContext() { return &selectionContext; }
    int32_t GetCurrentRow() const { return currentRow; }
    const TQelObjRef& GetOwner() const { return owner; }
    // The source; none while detached.
    const TQelObjFilter* GetFilter() const { return filter.get(); }
    int32_t GetOwnerFieldId() const { return ownerFieldId; }

    std::vector<std::function<void(int32_t)>> rowSelectedCallbacks;
    std::vector<std::function<void(int32_t)>> selectionClearedCallbacks;
    std::vector<std::function<void(const TQelObjRef&)>> objectSelectedCallbacks;
    // The rows are Texts objects and show their texts.
    bool textMode = false;
    // Texts that already have a text in listLanguage are hidden.
    bool untranslatedOnly = false;
    // A second language for text rows besides the current text language.
    TQelObjRef listLanguage;
    // After each search: (shown, without a text in listLanguage).
    std::function<void(int32_t, int32_t)> onSearchCounted;

private:
    // A row's pointer event (row in the wheel field): a press in a folder row's expander zone
    // collapses or opens the folder.
    bool HandleRowEvent(Event* event);
    bool ValidRow(int32_t row) const { return row >= 0 && size_t(row) < rows.size(); }
    void ListenToTable(bool withOwner);
    bool HasUsableSource() const;
    TQelObjRef NextRowObject() const;
    wxString TableName() const;
    wxString OwnerFieldName() const;
    // Runs a command that makes objects (group mark 1); on success repairs its undo label.
    bool RunCreating(const wxString& command, std::vector<TQelObjRef>* made);
    void FinishPaste(const std::vector<TQelObjRef>& pasted, const TQelObjRef& next);
    void DeleteSelectedNow();
    void MoveSelected(bool up);
    void EnablePanelButtons(bool addEnabled, bool selectionEnabled);
    bool IsTextRow(size_t row) const;
    // The folder flags follow the names at each refill and rename.
    void UpdateFolderRows();
    // The text row's text in the current text language, or in listLanguage.
    const char* RowLanguageText(size_t row, bool inListLanguage) const;
    // The text as the row shows it; the match ranges colour no more than its first kept bytes.
    void DrawMatchedText(size_t row, std::string_view text, size_t kept, GuiFont* font, float x, float y,
                         float height);
    // What the pictures and numbers at a row's right end take of its width: the text ends before them.
    float RightMarkersWidth(uint64_t row) const;
    void ShowListMessage(const char* key);
    bool HandleEditingKey(const Event& event);

    QelObjectList* panel = nullptr;
    std::unique_ptr<TQelObjFilter> filter;
    std::unique_ptr<TQelObjFilter> rowFilter;
    std::vector<TQelObjFilter> furtherSources;
    int32_t listKind = 0;
    TQelObjRef owner;
    int32_t ownerFieldId = -1;
    int32_t parentLevels = 0;
    TQelLink* tableLink;
    TQelLink* ownerLink;
    SelectionContext selectionContext;
    std::vector<TObjectId> savedSelection;
    bool selecting = false;
    LabelFunction labelFunction;
    std::vector<TQelObjRef> rows;
    std::vector<std::string> rowLabels;
    int32_t currentRow = -1;
    std::string searchText;
    std::vector<std::vector<MatchRange>> matchRanges;
    // One flag per row while a search is active; empty shows every row.
    std::vector<bool> shownRows;
    // Text rows whose match was found in listLanguage.
    std::vector<bool> listLanguageMatches;
    int32_t shownCount = 0;
    // A text row's languages changed: the search is applied again before the next drawing.
    bool searchStale = false;
    TQelObjRef markerLanguage;
    // ".svg" or ".png" for the decorations, chosen at the first one drawn.
    std::string decorationExtension;
    std::vector<bool> folderRows;
    std::vector<int32_t> collapsedFolders;
    // Of the row prepared last: whether a collapsed folder above hides it.
    int32_t lastPreparedRow = -2;
    bool hiddenByFolder = false;
    // The list box and its provider share HandleEvent: while the list box handles an event,
    // a call is the list box asking its provider.
    bool inListBoxHandling = false;
    std::vector<std::unique_ptr<TQelObjFilter>> createTemplates;
    std::vector<std::string> createTemplateLabels;
    std::function<void(const TQelObjRef&, int32_t, int32_t)> onCreated;
    DeleteHook deleteHook;
};

// Moves a new object to the front until it stands right before the next object; no command.
void PlaceBefore(const TQelObjRef& placed, const TQelObjRef& next);
// The same for each object in turn, so that they stand in their order right before the next
// object, in one pass over the siblings.
void PlaceAllBefore(const std::vector<TQelObjRef>& placed, const TQelObjRef& next);
