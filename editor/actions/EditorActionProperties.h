// EditorActionProperties: the property page of one action: the trigger header (execution
// type, command and item, shown as the action's structure asks), the list of its action
// parts with a toolbar of list commands, and beside it the page of the selected part. The
// page names every part from its definition, follows the project through change
// notifications, and offers quick entry by typing and drag-to-link from its add button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/objects/QelEditor.h"
#include "files/TObjectId.h"

class AlignSizer;
class BaseContainer;
class Bitmap;
class EditorActionPartProperties;
class Label;
class ListBox;
class Menu;
class QelComboBox;
class QelLinkComboBox;
class ResizerHandle;
class SkinManager;
class StringVecDataProvider;
class TActionDataProvider;
class TQelLink;
class TextBox;
class Toolbar;

// The action's name is regenerated after a header control wrote, closing its undo group.
void OnActionHeaderWritten(TQelObjRef action);

class EditorActionProperties : public QelEditor {
public:
    // The context name selects the settings key of the column width.
    explicit EditorActionProperties(const std::string& contextName);
    ~EditorActionProperties() override;

    void SetObject(const TQelObjRef& action) override;
    void Refresh() override;
    // The action is going: the page lets go of it when it is the one shown (or on empty).
    void ReleaseObject(const TQelObjRef& object);

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;
    void Fit() override;

    // excluded: a part being removed, not yet gone from the data model; (-1, -1) for none.
    void RebuildPartList(const TObjectId& excluded, bool keepSelection);
    void SaveSelection();
    void RestoreSelection();
    bool SelectPart(const TQelObjRef& part, bool keepOthers);
    void EnableListButtons(bool enabled);
    void ToggleSearch();
    void ApplyLinkControls();

    // The list commands; the add returns the new part, or the empty handle when it opened
    // the chooser instead.
    TQelObjRef AddActionPart(bool immediate);
    void CopyActionParts();
    void PasteActionParts();
    void DeleteActionParts();
    void DuplicateActionParts();
    void MoveActionPartUp();
    void MoveActionPartDown();
    void DisableActionParts();
    void EnableActionParts();

    // The list's context menu: copy, paste, disable, enable and duplicate on a row, paste alone
    // beside the rows.
    Menu* CreateListMenu(bool onRow);

    // Quick entry and drag-to-link.
    void StartQuickEntry();
    void UpdateSuggestions();
    void ApplySuggestion(int64_t index);
    // The suggestion's command for the part being typed; nothing while keys are forwarded.
    void ApplySuggestionId(int32_t commandId);
    void ConfirmTypedText(uint64_t row, const std::string& text);
    bool HandleAddButtonMouse(Event* event);
    // The drop menu: one entry per definition of each offered command.
    Menu* CreateLinkMenu(const TQelObjRef& object, int32_t customCount);
    void CreateLinkedActionPart(const TQelObjRef& object, int32_t commandId, bool altLink);
    void CloseSuggestions();

    std::vector<std::function<void(const TQelObjRef&)>> partSelectedListeners;

    EditorActionPartProperties& GetPartPage() const { return *partPage; }
    ListBox& GetPartList() const { return *partList; }
    TActionDataProvider& GetProvider() const { return *provider; }
    ListBox& GetSuggestionList() const { return *suggestionList; }
    Toolbar& GetToolbar() const { return *toolbar; }
    Bitmap& GetAddButton() const { return *addButton; }
    TextBox& GetSearchBox() const { return *searchBox; }
    QelComboBox& GetExecutionTypeControl() const { return *executionType; }
    QelLinkComboBox& GetCommandControl() const { return *commandControl; }
    QelLinkComboBox& GetItemControl() const { return *itemControl; }
    Label& GetExecutionTypeLabel() const { return *executionTypeLabel; }
    Label& GetCommandLabel() const { return *commandLabel; }
    Label& GetItemLabel() const { return *itemLabel; }
    ResizerHandle& GetResizer() const { return *resizer; }
    Container& GetLeftColumn() const { return *leftColumn; }
    AlignSizer& GetMainSizer() const { return *mainSizer; }
    int32_t GetAddToolId() const { return addTool; }
    int32_t GetDeleteToolId() const { return deleteTool; }
    int32_t GetMoveUpToolId() const { return moveUpTool; }
    int32_t GetMoveDownToolId() const { return moveDownTool; }
    int32_t GetSearchToolId() const { return searchTool; }

private:
    // Gives each part its description as name and the list its link ranges.
    void NameParts(const std::vector<TQelObjRef>& parts, const SkinManager* skin);
    // "up" or "down": the selected part, one step, as one command.
    void MoveSelectedActionPart(const char16_t* direction);
    void ApplyActionStructure(const TQelObjRef& action);
    bool HandleKey(Event* event);
    bool HandleLinkEvent(Event* event);
    // The part of the row below the current row, or the empty handle.
    TQelObjRef PartAfterCurrentRow() const;
    std::vector<TQelObjRef> SelectedParts() const;
    void ShowMessage(const char* text, const char* title);
    TQelObjRef CreatePart(int32_t commandId, const TQelObjRef& target);

    std::string widthKey;
    AlignSizer* mainSizer = nullptr;
    TQelLink* partTableLink = nullptr;
    bool addingPart = false;
    std::vector<TQelObjRef> savedSelection;
    bool commandRowShown = false;
    bool itemRowShown = false;
    int32_t actionStructureId = -1;
    Label* executionTypeLabel = nullptr;
    QelComboBox* executionType = nullptr;
    Label* commandLabel = nullptr;
    QelLinkComboBox* commandControl = nullptr;
    Label* itemLabel = nullptr;
    QelLinkComboBox* itemControl = nullptr;
    Container* leftColumn = nullptr;
    AlignSizer* listColumn = nullptr;
    Toolbar* toolbar = nullptr;
    TextBox* searchBox = nullptr;
    ListBox* partList = nullptr;
    EditorActionPartProperties* partPage = nullptr;
    TActionDataProvider* provider = nullptr; // owned by the part list
    ResizerHandle* resizer = nullptr;
    ListBox* suggestionList = nullptr;
    std::string lastQuickEntryText;
    // The commands of the shown suggestions, in row order.
    std::vector<int32_t> suggestionIds;
    StringVecDataProvider* suggestionProvider = nullptr; // owned by the suggestion list
    // The window that shows the suggestion list, while it does.
    BaseContainer* suggestionRoot = nullptr;
    bool forwardingKeys = false;
    Bitmap* addButton = nullptr;
    int32_t addTool = -1, deleteTool = -1, moveUpTool = -1, moveDownTool = -1, searchTool = -1;
};
