// DlgFilterPath: edits one object-path filter segment by segment: the table of each segment,
// its constraints, downstream and upstream links appended at the end, the cut from a segment
// to the end, the link-owner flag and an owner object. The path's text form is shown after
// every operation. Locked, only constraints, the link-owner flag and the owner can change.
#pragma once

#include <cstdint>
#include <functional>

#include "data/model/TQelObjRef.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/widgets/Dialog.h"

class Button;
class CheckBox;
class ComboBox;
class ListBox;
class StringVoidVecDataProvider;
class TextBox;

// Asks for one constraint of a segment on the table, starting from the given one (null for a
// new one); calls back with the finished constraint on OK only.
using ConstraintEditor = std::function<void(BaseContainer* root, int32_t tableId,
                                            const ObjFilterConstraint* current,
                                            std::function<void(const ObjFilterConstraint&)> accepted)>;

class DlgFilterPath : public Dialog {
public:
    DlgFilterPath();
    ~DlgFilterPath() override;

    // The editor of constraints the dialogs open; without one constraints cannot be added
    // or edited, only removed.
    static void SetConstraintEditor(ConstraintEditor editor);

    void SetFilter(const TQelObjFilter& newFilter, bool lock);
    const TQelObjFilter& GetFilter() const { return filter; }
    const TQelObjRef& GetOwner() const { return owner; }
    void UpdateControls();
    void SetOkLabel(const std::string& label);

    // The operations of the controls; each checks the control's enabled condition.
    void OnTableChanged();
    void Previous();
    void Next();
    void DeleteToEnd();
    void AddConstraint();
    void EditConstraint();
    void DeleteConstraint();
    void AddDownstreamLink();
    void AddUpstreamLink();
    void OnParentTableChanged();
    void SetLinkOwner(bool on);
    void ChooseOwner();
    void ClearOwner();
    void CopyPath() const;

    bool CanChangeTable() const { return !locked; }
    bool CanDeleteToEnd() const { return !locked && current && current->GetPrev(); }
    bool CanEditConstraints() const;
    bool CanAddDownstream() const;
    bool CanAddUpstream() const;
    const TQelObjFilter* GetCurrentSegment() const { return current; }

    TextBox* GetPathBox() const { return pathBox; }
    CheckBox* GetLinkOwnerBox() const { return linkOwnerBox; }
    ComboBox* GetTableBox() const { return tableBox; }
    ComboBox* GetParentTableBox() const { return parentTableBox; }
    ListBox* GetConstraintList() const { return constraintList; }
    ListBox* GetDownstreamList() const { return downstreamList; }
    ListBox* GetUpstreamList() const { return upstreamList; }
    TextBox* GetOwnerBox() const { return ownerBox; }

private:
    void BuildLayout();
    int32_t SelectedField(const ListBox& list, StringVoidVecDataProvider* rows) const;

    TQelObjFilter filter;
    bool locked = false;
    TQelObjFilter* current = nullptr;
    TQelObjRef owner;
    StringVoidVecDataProvider* constraintRows = nullptr;
    StringVoidVecDataProvider* downstreamRows = nullptr;
    StringVoidVecDataProvider* upstreamRows = nullptr;
    TextBox* pathBox = nullptr;
    CheckBox* linkOwnerBox = nullptr;
    ComboBox* tableBox = nullptr;
    ListBox* constraintList = nullptr;
    ListBox* downstreamList = nullptr;
    ComboBox* parentTableBox = nullptr;
    ListBox* upstreamList = nullptr;
    TextBox* ownerBox = nullptr;
    Button* okButton = nullptr;
};
