// DlgAdminActionParts: the developer's editor of the action-part definitions: the groups and
// their parts in a tree with add, remove and moves, the definition form of the selected part,
// the valid-link rules of its two link parameters, and the save (Apply, OK) and reload
// (confirmed Cancel) of the definitions file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/Dialog.h"

class AlignSizer;
class Bitmap;
class Button;
class CheckBox;
class ComboBox;
class RadioButton;
class Spinner;
class StaticBox;
class TXMLElement;
class TextBox;
class TreeView;
class wxLangComboBox;
struct TreeItem;

class DlgAdminActionParts : public Dialog {
public:
    DlgAdminActionParts();
    ~DlgAdminActionParts() override;

    void Refresh(bool keep);
    void OnTreeSelection();
    void AddActionPart();
    void RemoveActionPart();
    void MoveActionPartUp();
    void MoveActionPartDown();
    void SelectActionPart(const std::string& group, int32_t id);
    // False when the file could not be written (the user is told either way).
    bool OnApply();
    void OnOk();
    void OnCancel();
    // Reloads the definitions after the question was answered with yes.
    void CancelConfirmed();
    void EditValidLinks(int32_t fieldId);

    // The definition form.
    void FillForm();
    void WriteForm();
    void ShowThirdInteger(bool show);

    TXMLElement* GetCurrentPart() const { return currentPart; }
    TXMLElement* GetPartsElement() const { return partsElement; }
    TreeView* GetTree() const { return tree; }
    // The definition an item stands for; null for a group item.
    TXMLElement* GetItemPart(const TreeItem* item) const;

    // The form's widgets, for the tests and the layout.
    struct LinkRow {
        CheckBox* use = nullptr;
        wxLangComboBox* label = nullptr;
        std::vector<RadioButton*> controls;
        Button* validLinks = nullptr;
    };
    struct IntegerBox {
        StaticBox* box = nullptr;
        wxLangComboBox* label = nullptr;
        std::vector<RadioButton*> kinds;
        Spinner* minimum = nullptr;
        Spinner* maximum = nullptr;
        TextBox* values = nullptr;
    };
    struct UsedText {
        CheckBox* use = nullptr;
        wxLangComboBox* label = nullptr;
        std::vector<RadioButton*> kinds;
    };
    Spinner* idBox = nullptr;
    ComboBox* groupBox = nullptr;
    wxLangComboBox* namePicker = nullptr;
    std::array<LinkRow, 2> links;
    std::vector<RadioButton*> integerModes;
    wxLangComboBox* pointLabel = nullptr;
    ComboBox* pointDialog = nullptr;
    CheckBox* useInteger3 = nullptr;
    std::array<IntegerBox, 3> integers;
    UsedText path;
    UsedText text;

private:
    void BuildLayout();
    void BuildForm(AlignSizer& column);
    bool IsIntegerUsed(size_t index) const;
    void ShowMessage(const std::string& message, const std::string& title);

    TXMLElement* groupsElement = nullptr;
    TXMLElement* partsElement = nullptr;
    TXMLElement* currentPart = nullptr;
    bool busy = false;
    TreeView* tree = nullptr;
    AlignSizer* integersSizer = nullptr;
};
