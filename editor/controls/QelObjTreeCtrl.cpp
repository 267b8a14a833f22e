/*
 * Fills a tree view with the objects below one root object and keeps selection, expansion and
 * search marks in step. SetModel picks the node graph that decides the tree's shape, SetObject
 * sets the root, and Rebuild drops every item and fills again; while the model or the root is
 * lacking, the tree stays empty. An item's record ties it to its object and model node, and the
 * callbacks start from that record. Search text and remembered expansion outlive the items, so
 * Rebuild applies both again after a fill.
 */
#include "editor/controls/QelObjTreeCtrl.h"

#include <algorithm>
#include <cctype>

#include "editor/controls/ExpandedObjectSet.h"
#include "editor/controls/ObjTreeModels.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/ShownObjectName.h"
#include "editor/objects/TQelLink.h"
#include "gui/widgets/ScrollPane.h"
#include "platform/MessageLog.h"

namespace {

// Red, packed with red in the lowest byte; the background stays the row's.
constexpr uint32_t kSearchMarkColour = 0xFF;

// Every place of the needle in the text, left to right without overlap, ASCII letters
// compared without case.
std::vector<QelObjTreeCtrl::MatchRange> QelObjTreeCtrlFindNoCase(const std::string& text,
                                                                 const std::string& needle) {
    // Ranges are byte offsets, the end lying one past the match. Searching "Bus Subbus" for "bus"
    // gives 0 to 3 and 7 to 10.
    std::vector<QelObjTreeCtrl::MatchRange> ranges;
    // An empty needle would match without moving on, and the loop below would never end.
    if (needle.empty()) return ranges;
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    // Adding the needle's length to the position, rather than subtracting it from the text's,
    // keeps the unsigned arithmetic from wrapping when the needle is longer than the text.
    for (size_t at = 0; at + needle.size() <= text.size();) {
        if (std::equal(needle.begin(), needle.end(), text.begin() + int64_t(at), same)) {
            ranges.push_back({int32_t(at), int32_t(at + needle.size())});
            at += needle.size();
        } else {
            ++at;
        }
    }
    return ranges;
}

} // namespace

// Hooks the tree view's callbacks to this object. The tree owns ownLink until the destructor;
// SetObject is what gives it a receiver and an object.
QelObjTreeCtrl::QelObjTreeCtrl()
    : ownLink(new TQelLink()), primarySelection(static_cast<Container*>(this)), secondarySelection(nullptr) {
    TreeView::OnSelectionChanged.push_back([this] { OnSelectionChanged(); });
    OnFileDropped.push_back([this](TreeItem* item, const std::u16string& text) {
        const ObjTreeItemData* record = ItemRecord(item);
        if (!record) return;
        for (const auto& listener : fileDroppedListeners)
            listener(record->object, text);
    });
    CanRenameHandler = [](TreeItem* item) {
        const ObjTreeItemData* record = ItemRecord(item);
        return record && record->node && record->node->canRename && !IsNameFixed(record->object);
    };
    OnItemExpanding.push_back([this](TreeItem* item) { OnItemExpanded(item, true); });
    OnItemCollapsing.push_back([this](TreeItem* item) { OnItemExpanded(item, false); });
    OnItemRenamed.push_back([this] { OnLabelEdited(); });
}

// The order matters. Records point at model nodes, so they go before the model is released.
// Release only moves nodes whose count reaches zero to a shared dead list, and DeleteDeadTreeNodes
// then frees them.
QelObjTreeCtrl::~QelObjTreeCtrl() {
    DropItems();
    if (model) model->Release();
    TQelLink::Delete(ownLink);
    DeleteDeadTreeNodes();
}

// An unknown name leaves the model null, so a later call may still set one. Rebuild is not called
// here, so a root that was set earlier needs a Rebuild to show its items.
bool QelObjTreeCtrl::SetModel(const std::u16string& name) {
    if (model) {
        QEL_LOG(LOG_WARNING, u"Model for object tree is already set.");
        return false;
    }
    if (name == u"OutfitAnimations")
        model = BuildOutfitAnimationModel(this, &imageList);
    else if (name == u"DialogParts")
        model = BuildDialogPartModel(this, &imageList);
    else if (name == u"SceneWaySystems")
        model = BuildSceneWaySystemModel(this, &imageList);
    else if (name == u"AudioBusses")
        model = BuildAudioBusModel(this, &imageList, 0);
    else if (name == u"AudioBussesBusOnly")
        model = BuildAudioBusModel(this, &imageList, 1);
    else if (name == u"AudioBussesMixOnly")
        model = BuildAudioBusModel(this, &imageList, 2);
    if (!model) {
        QEL_LOG(LOG_WARNING, u"The model \"%s\" is not supported.", wxString(name));
        return false;
    }
    SetImageList(&imageList);
    return true;
}

bool QelObjTreeCtrl::SetObject(const TQelObjRef& object) {
    if (object == rootObject) return true;
    rootObject = object;
    if (object.IsEmpty()) {
        ownLink->Clear();
    } else {
        // The root's deletion comes back through HandleEvent, which then calls SetObject with an
        // empty object.
        ownLink->receivers[ON_DELETE] = static_cast<Container*>(this);
        ownLink->SetActive(true);
        ownLink->SetObject(object, -1);
    }
    Rebuild();
    return true;
}

// Records are freed while the items still exist, because FreeItemRecords finds them by walking the
// items. The match ranges are keyed by item address and must go too, or a new item at a reused
// address would inherit old marks.
void QelObjTreeCtrl::DropItems() {
    matchRanges.clear();
    if (TreeItem* root = GetRootItem()) FreeItemRecords(root);
    DeleteRoot();
    if (panel) panel->EnableButtons(false);
}

void QelObjTreeCtrl::Rebuild() {
    DropItems();
    if (!model || rootObject.IsEmpty()) return;
    QelObjTreeLink::BuildRoot(model, rootObject);
    TreeItem* root = GetRootItem();
    if (expandAll)
        ExpandAll();
    else if (model->createsItem)
        ExpandItem(root, false);
    // RestoreExpansion only opens items, so what the step above opened stays open. The search
    // comes last because it overrides the expansion of the items that have children.
    RestoreExpansion(root);
    if (!searchText.empty()) {
        if (ScrollPane* pane = GetScrollPane()) pane->ScrollTo(0, 0);
        ApplySearch(root);
    }
}

// Goes through closed items too, so a remembered object below one of them is already open when the
// user gets there. The item passed in is left as it is.
void QelObjTreeCtrl::RestoreExpansion(TreeItem* item) {
    for (TreeItem* child : item->children) {
        const ObjTreeItemData* record = ItemRecord(child);
        if (record && !child->children.empty() && !record->object.IsEmpty() &&
            IsInExpandedObjectSet(record->object.GetId()))
            child->expanded = true;
        RestoreExpansion(child);
    }
}

// The set is keyed by the object's id, not by the item, which lets the choice survive a Rebuild.
void QelObjTreeCtrl::OnItemExpanded(TreeItem* item, bool expanded) {
    const ObjTreeItemData* record = ItemRecord(item);
    if (record && !record->object.IsEmpty()) SetInExpandedObjectSet(record->object.GetId(), expanded);
}

void QelObjTreeCtrl::OnSelectionChanged() {
    const ObjTreeItemData* record = ItemRecord(GetSelection());
    if (!record || !record->node) return;
    if (panel) {
        const ObjTreeItemData* above = ItemRecord(GetSelection()->parent);
        // Creating is also offered when only the parent item allows it, since CreateObject then
        // makes a sibling.
        panel->EnableCreate(record->node->canCreate || (above && above->node && above->node->canCreate));
        panel->EnableDelete(record->node->canDelete);
        panel->EnableRename(record->node->canRename && !IsNameFixed(record->object));
    }
    const TQelObjRef none;
    // Context 0 publishes through the primary selection and 1 through the secondary; other values
    // publish nothing. The unused context is emptied so that the two never both hold this
    // selection.
    switch (record->node->selectionContext) {
    case 0:
        primarySelection.Select(record->object);
        secondarySelection.Select(none);
        break;
    case 1:
        secondarySelection.Select(record->object);
        primarySelection.Select(none);
        break;
    default:
        primarySelection.Select(none);
        secondarySelection.Select(none);
        break;
    }
}

TQelObjRef QelObjTreeCtrl::GetSelectedObject() const {
    const ObjTreeItemData* record = ItemRecord(GetSelection());
    if (!record || record->object.IsEmpty() || record->object.GetId().table == -1) return TQelObjRef();
    return record->object;
}

bool QelObjTreeCtrl::SelectObject(const TQelObjRef& object) {
    TreeItem* item = FindObjectItem(*this, object);
    if (!item) return false;
    // The ancestors are opened before the scroll, since an item below a closed parent has no row
    // to scroll to.
    for (TreeItem* above = item->parent; above; above = above->parent)
        above->expanded = true;
    SelectItem(item);
    EnsureSelectionVisible();
    return true;
}

const std::vector<QelObjTreeCtrl::MatchRange>& QelObjTreeCtrl::GetMatchRanges(const TreeItem* item) const {
    // A shared empty list lets the method return a reference without adding an entry to the map. A
    // reference to a real entry lasts only until a new search or a rebuild.
    static const std::vector<MatchRange> none;
    const auto found = matchRanges.find(item);
    return found == matchRanges.end() ? none : found->second;
}

void QelObjTreeCtrl::SetSearchText(const std::string& text) {
    // Stored even without a root item, so that the next Rebuild can apply it.
    searchText = text;
    TreeItem* root = GetRootItem();
    if (!root) return;
    if (!text.empty()) {
        if (ScrollPane* pane = GetScrollPane()) pane->ScrollTo(0, 0);
        ApplySearch(root);
        return;
    }
    // The order counts: ClearSearchMarks closes everything below the root, RestoreExpansion
    // reopens the remembered items, and then the root and its first child open whatever was
    // remembered.
    ClearSearchMarks(root);
    RestoreExpansion(root);
    root->expanded = true;
    if (!root->children.empty()) root->children.front()->expanded = true;
}

// Returns whether anything below the item stays shown, which keeps a parent visible for the sake
// of a match further down. The item passed in is neither tested nor changed.
bool QelObjTreeCtrl::ApplySearch(TreeItem* item) {
    bool anyShown = false;
    for (TreeItem* child : item->children) {
        child->shown = false;
        matchRanges.erase(child);
        child->colorRanges.clear();
        const ObjTreeItemData* record = ItemRecord(child);
        bool matched = false;
        // Group items show fixed texts and never match themselves.
        if (record && record->node && record->node->label.empty()) {
            std::vector<MatchRange> ranges =
                QelObjTreeCtrlFindNoCase(ShownObjectName(record->object), searchText);
            if (!ranges.empty()) {
                matched = true;
                // The tree view draws these; the ranges stay the tree's answer to callers.
                for (const MatchRange& range : ranges)
                    child->colorRanges.push_back({uint64_t(range.start), uint64_t(range.end), kSearchMarkColour});
                matchRanges[child] = std::move(ranges);
            }
        }
        child->shown = matched;
        if (!child->children.empty()) {
            // The recursive call stands first because || skips its right side. With matched first,
            // a matching parent would leave its descendants with the marks of the previous search.
            child->shown = ApplySearch(child) || matched;
            child->expanded = child->shown;
        }
        anyShown = anyShown || child->shown;
    }
    return anyShown;
}

void QelObjTreeCtrl::ClearSearchMarks(TreeItem* item) {
    for (TreeItem* child : item->children) {
        child->shown = true;
        child->expanded = false;
        matchRanges.erase(child);
        child->colorRanges.clear();
        ClearSearchMarks(child);
    }
}

bool QelObjTreeCtrl::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) {
        const auto& change = *static_cast<QelLinkEvent*>(event);
        if (change.link == ownLink) {
            if (change.kind == ON_DELETE) SetObject(TQelObjRef());
        } else if (change.kind == ON_SELECTED || change.kind == ON_DESELECTED) {
            // A selection that arrives over another link chooses this tree's root. Both of the
            // tree's own contexts are emptied afterwards, even when the root is the same and
            // SetObject returns early.
            SetObject(change.kind == ON_SELECTED ? change.object : TQelObjRef());
            primarySelection.Select(TQelObjRef());
            secondarySelection.Select(TQelObjRef());
        }
    }
    if (event->type == kEventKeyDown) OnKey(*event);
    return TreeView::HandleEvent(event);
}
