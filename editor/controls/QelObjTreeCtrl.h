// QelObjTreeCtrl: the objects below one root object as a tree, shaped by a model chosen by
// name. The model's links update single items; the tree's own link empties it when the root
// object goes. It remembers, editor-wide, which objects the user expanded, filters and marks
// its items by a search text, and publishes the selected object in one of two selection
// contexts.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/objects/SelectionContext.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/PictureList.h"
#include "platform/wxString.h"

class QelObjTreeLink;
class QelObjectTree;
class TQelLink;

class QelObjTreeCtrl : public TreeView {
public:
    struct MatchRange {
        int32_t start;
        int32_t end;
    };

    QelObjTreeCtrl();
    ~QelObjTreeCtrl() override;

    bool HandleEvent(Event* event) override;

    // "OutfitAnimations", "DialogParts", "SceneWaySystems", "AudioBusses",
    // "AudioBussesBusOnly" or "AudioBussesMixOnly"; the first model stays for good.
    bool SetModel(const std::u16string& name);
    void SetExpandAll(bool on) { expandAll = on; }
    // A new root object rebuilds every item; the shown one changes nothing.
    bool SetObject(const TQelObjRef& object);
    void Rebuild();
    // Expands the path to the first item that shows the object and selects it.
    bool SelectObject(const TQelObjRef& object);
    // Empty for no selection and for the game object.
    TQelObjRef GetSelectedObject() const;
    // Hides the items whose names do not hold the text (ASCII letters without case) unless
    // something below them does; an empty text shows everything again.
    void SetSearchText(const std::string& text);
    // The byte ranges of the search text in the item's name; empty without a match.
    const std::vector<MatchRange>& GetMatchRanges(const TreeItem* item) const;

    // The editing operations act on the selected item; each runs a command string, or the
    // model's handler for it when one is set.
    void CreateObject();
    void CopyObject();
    // Asks first when the settings say so.
    void DeleteObject();
    void DuplicateObject();
    void MoveUp();
    void MoveDown();
    void PasteObjects();
    // True when the paste ran; its first object ends selected.
    bool PasteObjectsFromString(const wxString& text);
    // A committed inline rename of the selected item.
    void OnLabelEdited();

    SelectionContext& GetPrimarySelection() { return primarySelection; }
    SelectionContext& GetSecondarySelection() { return secondarySelection; }
    const TQelObjRef& GetRootObject() const { return rootObject; }
    QelObjTreeLink* GetModel() const { return model; }
    // The framing panel whose buttons follow the selection; none when the tree stands alone.
    void SetPanel(QelObjectTree* owner) { panel = owner; }

    // The model's replacements for the commands; none by default.
    std::function<void(const TQelObjRef& target, int32_t tableId, QelObjTreeLink* node)> createHandler;
    std::function<void(const TQelObjRef& object)> deleteHandler;
    std::function<void(const TQelObjRef& object, TreeItem* selected)> pasteHandler;
    std::function<void(const TQelObjRef& object, const wxString& name)> renameHandler;
    std::function<void(const TQelObjRef& object, bool up)> changeOrderHandler;

    // Called with a copy of the item's object and the dropped text.
    std::vector<std::function<void(TQelObjRef, std::u16string)>> fileDroppedListeners;

private:
    void OnSelectionChanged();
    void OnItemExpanded(TreeItem* item, bool expanded);
    void RestoreExpansion(TreeItem* item);
    bool ApplySearch(TreeItem* item);
    void ClearSearchMarks(TreeItem* item);
    void DropItems();
    bool OnKey(const Event& event);
    void ChangeOrder(bool up);
    // The nearest item from the selection up whose node names a table and a field.
    TreeItem* PasteTarget() const;
    bool RunPaste(const wxString& command);

    TQelLink* ownLink;
    TQelObjRef rootObject;
    QelObjTreeLink* model = nullptr;
    QelObjectTree* panel = nullptr;
    PictureList imageList;
    SelectionContext primarySelection;
    SelectionContext secondarySelection;
    bool expandAll = true;
    std::string searchText;
    std::map<const TreeItem*, std::vector<MatchRange>> matchRanges;
};
