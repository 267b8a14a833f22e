// DlgValidLinks: edits the valid-link rules of one link field (field mode) or one single rule:
// the owners (the rules' owner filters), the parent-link flag of the selected owner and its
// valid targets, each path edited in the filter path dialog. Edits go straight into the rule
// store; the caller saves it when the dialog closes.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/widgets/Dialog.h"

class CheckBox;
class DlgFilterPath;
class ListBox;
class StringVecDataProvider;
class TQelObjFilter;
struct ValidLinkRule;

class DlgValidLinks : public Dialog {
public:
    DlgValidLinks();
    ~DlgValidLinks() override;

    void SetField(int32_t tableId, int32_t fieldId);
    // Not owned; it must outlive the dialog.
    void SetRule(ValidLinkRule* rule);

    void FillOwners(bool selectFirst);
    void FillLinks();
    void AddOwner();
    void DeleteOwner();
    void AddLink();
    void DeleteLink();
    void EditLink();
    void SetParentLink(bool on);

    bool IsFieldMode() const { return fieldId > 0; }
    bool CanDeleteOwner() const;
    bool HasOwnerSelected() const;
    bool HasLinkSelected() const;
    ListBox* GetOwnerList() const { return ownerList; }
    ListBox* GetLinkList() const { return linkList; }
    CheckBox* GetParentLinkBox() const { return parentLinkBox; }
    // The filter path dialog opened last; it closes itself.
    DlgFilterPath* GetPathDialog() const { return pathDialog; }

private:
    std::vector<ValidLinkRule>* FieldRules() const;
    ValidLinkRule* RuleAt(int64_t ownerRow) const;
    void SelectOwner(int64_t row);
    void SelectLink(int64_t row);
    DlgFilterPath* OpenPathDialog(const char* title, const TQelObjFilter& filter);

    int32_t tableId = -2;
    int32_t fieldId = 0;
    ValidLinkRule* singleRule = nullptr;
    StringVecDataProvider* ownerRows;
    StringVecDataProvider* linkRows;
    ListBox* ownerList;
    CheckBox* parentLinkBox;
    ListBox* linkList;
    DlgFilterPath* pathDialog = nullptr;
};
