// QelObjComboBox: a drop-down of the objects an object-path filter selects, over the whole
// project or from an owner object. Not bound to a field: the user's pick is published
// through its own SelectionContext, and connected to another context it lists the objects
// under whatever is selected there. Additions, removals, deletions, moves and renames show
// up at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/objects/SelectionContext.h"
#include "gui/editorwidgets/ComboBox.h"

class TQelLink;
class TQelObjFilter;

class QelObjComboBox : public ComboBox {
public:
    QelObjComboBox();
    ~QelObjComboBox() override;

    bool HandleEvent(Event* event) override;

    // Insert order 0: at the end, 1: by the objects' order, 2: by id. An unchanged source
    // (same owner, same first table, same linking field) keeps the list and the selection.
    void SetFilter(const TQelObjFilter* newFilter, int32_t newInsertOrder, const TQelObjRef& newOwner,
                   bool newShowEmpty, bool newShowAny, bool newShowTableName,
                   const std::string& newPlaceholder);
    // Lists from the new owner; the owner link follows it.
    void SetOwner(const TQelObjRef& newOwner);
    TQelObjRef GetSelectedObject() const;
    // Selects the object's entry without telling the listeners.
    void SelectObject(const TQelObjRef& object);
    void RenameObject(const TQelObjRef& object);
    void InsertObject(const TQelObjRef& object);
    void RemoveObject(const TObjectId& id);
    // The entry moves by the places, the entries between shift by one; a target outside the
    // list is ignored.
    void MoveObject(const TQelObjRef& object, int32_t places);
    void FillList();
    SelectionContext& GetSelectionContext() { return selectionContext; }

private:
    void ResetSource();
    void ListenToOwner();
    int32_t LinkingField() const;
    std::string EntryText(const TQelObjRef& object) const;
    void Publish(int32_t index);

    TQelLink* ownerLink;
    TQelLink* tableLink;
    SelectionContext selectionContext;
    std::unique_ptr<TQelObjFilter> filter;
    int32_t insertOrder = 0;
    TQelObjRef owner;
    bool showEmpty = false;
    bool showAny = false;
    bool showTableName = false;
    std::string placeholder;
};
