// DlgChooseQelObjAdv: the object chooser of a link field. The valid-link rules of the field
// (or the caller's rules) give one radio option per allowed kind of target; an option shows
// one list of its targets, an owner list beside the targets of the selected owner, or the
// tree of audio busses. It opens on the option that reaches the field's current value.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/dialogs/ObjectChoiceOptions.h"
#include "gui/widgets/Dialog.h"

class AlignSizer;
class QelObjListCtrl;
class QelObjTreeCtrl;
class RadioButtonCollector;
class ScrollPane;
class TQelObjFilter;
class TextBox;
struct ValidLinkRule;

class DlgChooseQelObjAdv : public Dialog {
public:
    explicit DlgChooseQelObjAdv(BaseContainer* root = nullptr);
    ~DlgChooseQelObjAdv() override;

    // False (after the message) when the field has no rule; the caller then closes with 0.
    bool Init(int32_t fieldId, const TQelObjRef& owner);
    // The current value is the first object of the owner's link list.
    bool InitForLinkList(int32_t fieldId, const TQelObjRef& owner);
    // Not owned; it must outlive the dialog.
    void SetRules(const std::vector<ValidLinkRule>* rules) { ruleList = rules; }
    void SelectObject(const TQelObjRef& object);
    TQelObjRef GetSelectedObject() const;
    bool IsSelectionValid() const;
    void SelectOption(int32_t index);
    bool RestoreSelection();
    void SelectOptionAndRestore(int32_t index);
    const TQelObjFilter* GetTargetFilter() const;
    void ClearTargetList();
    void FillTargetList();
    void OnOwnerSearchChanged();
    void OnTargetSearchChanged();

    int32_t GetCurrentOption() const { return currentOption; }
    const std::vector<ObjectChoiceOption>& GetOptions() const { return options; }
    RadioButtonCollector* GetOptionGroup() const { return optionGroup; }
    QelObjListCtrl* GetOwnerList() const { return ownerList; }
    QelObjListCtrl* GetTargetList() const { return targetList; }
    QelObjTreeCtrl* GetBusTree() const { return busTree; }
    TextBox* GetOwnerSearch() const { return ownerSearch; }
    TextBox* GetTargetSearch() const { return targetSearch; }
    bool IsBusTreeShown() const;
    bool IsTargetListShown() const;

private:
    bool BuildOptions();
    bool InitCommon(int32_t fieldId, const TQelObjRef& owner);
    void SyncOwnerToTarget(const TQelObjRef& target);
    void CloseIfChosen(bool allowed);

    BaseContainer* messageRoot;
    int32_t tableId = 44;
    int32_t fieldId = 0;
    int32_t currentOption = -1;
    TQelObjRef owner;
    RadioButtonCollector* optionGroup;
    TQelObjRef rememberedOwner;
    const std::vector<ValidLinkRule>* ruleList = nullptr;
    std::vector<ObjectChoiceOption> options;
    QelObjListCtrl* ownerList;
    QelObjListCtrl* targetList;
    QelObjTreeCtrl* busTree;
    TextBox* targetSearch;
    TextBox* ownerSearch;
    ScrollPane* ownerPane;
    ScrollPane* targetPane;
    ScrollPane* busPane;
    bool busy = false;
};
