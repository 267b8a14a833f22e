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

class QelObjTreeLink;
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

    SelectionContext& GetPrimarySelection() { return primarySelection; }
    SelectionContext& GetSecondarySelection() { return secondarySelection; }
    const TQelObjRef& GetRootObject() const { return rootObject; }
    QelObjTreeLink* GetModel() const { return model; }

    // Called with a copy of the item's object and the dropped text.
    std::vector<std::function<void(TQelObjRef, std::u16string)>> fileDroppedListeners;

private:
    void OnSelectionChanged();
    void OnItemExpanded(TreeItem* item, bool expanded);
    void RestoreExpansion(TreeItem* item);
    bool ApplySearch(TreeItem* item);
    void ClearSearchMarks(TreeItem* item);
    void DropItems();

    TQelLink* ownLink;
    TQelObjRef rootObject;
    QelObjTreeLink* model = nullptr;
    PictureList imageList;
    SelectionContext primarySelection;
    SelectionContext secondarySelection;
    bool expandAll = true;
    std::string searchText;
    std::map<const TreeItem*, std::vector<MatchRange>> matchRanges;
};
