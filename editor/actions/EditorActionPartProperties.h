// EditorActionPartProperties: the property page of one action part: the command row (a
// combo box of all commands, the chooser icon and the whole-action icon) and a fixed set of
// parameter rows, of which the command's definition decides which are shown, how they are
// labelled and which control edits which field. Command changes and picked positions are
// sent as one undo step each, closed by the part's regenerated name.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/objects/QelEditor.h"

class Bitmap;
class Component;
class DlgEditAction;
class DlgPosSelection;
class Label;
class QelBlockCtrl;
class QelCheckBox;
class QelColorCtrl;
class QelComboBox;
class QelControl;
class QelDirectionCtrl;
class QelFaderCtrl;
class QelLangTextCtrlEx;
class QelLinkComboBox;
class QelLinkCtrl;
class QelPathCtrl;
class QelRadioButton;
class QelScriptCtrl;
class QelSpinCtrl;
class QelTextCtrl;
class ScrollPane;
class TXMLElement;

// The change callback of every parameter control: the part's name is regenerated, which
// closes the undo group that the control's write opened.
void OnActionPartControlWritten(TQelObjRef part);

class EditorActionPartProperties : public QelEditor {
public:
    // One integer row (5, 7 or 8): its label and every editor kind it offers.
    struct IntegerRow {
        Label* label = nullptr;
        QelSpinCtrl* numberA = nullptr;
        QelSpinCtrl* numberB = nullptr;
        QelCheckBox* check = nullptr;
        QelFaderCtrl* fader = nullptr; // row 5 only
        QelComboBox* combo = nullptr;
        QelDirectionCtrl* direction = nullptr;
        QelColorCtrl* color = nullptr; // row 8 only
        std::vector<QelRadioButton*> radios;
    };

    EditorActionPartProperties();
    ~EditorActionPartProperties() override;

    void SetObject(const TQelObjRef& part) override;
    void Refresh() override;
    void Apply() override;

    void SetControlsWritable(bool on);
    void ShowCommandChooser();
    void BuildParameterRows(const TQelObjRef& part);
    void SetCommand(const TQelObjRef& part, int32_t commandId, bool inOpenGroup);
    // The opened dialog, owned by the window; null without a window or part.
    DlgPosSelection* PickPosition();
    void OnPositionPicked(DlgPosSelection& dialog, const TQelObjRef& part, bool ok);
    // The opened dialog, owned by the window; null without a window or owner page.
    DlgEditAction* OpenActionDialog();

    // The action page that holds this page; its object is the action of the shown part.
    void SetOwnerPage(QelEditor* page) { ownerPage = page; }
    int32_t GetPositionDialogFlags() const { return positionDialogFlags; }

    QelComboBox& GetCommandCombo() const { return *commandCombo; }
    Bitmap& GetChooserIcon() const { return *chooserIcon; }
    Bitmap& GetActionIcon() const { return *actionIcon; }
    Bitmap& GetPositionIcon() const { return *positionIcon; }
    // Row 0 to 11: the label of the row.
    Label& GetRowLabel(int32_t row) const { return *rowLabels[size_t(row)]; }
    QelPathCtrl& GetPathCtrl() const { return *pathCtrl; }
    QelLinkCtrl& GetLinkCtrl(int32_t link) const { return *linkCtrls[size_t(link)]; }
    QelLinkComboBox& GetLinkCombo(int32_t link) const { return *linkCombos[size_t(link)]; }
    // Link 0 edits its text in row 4, link 1 in row 3.
    QelLangTextCtrlEx& GetLinkText(int32_t link) const { return *linkTexts[size_t(link)]; }
    // The block control of the first link's row.
    QelBlockCtrl& GetBlockCtrl() const { return *blockCtrl; }
    const IntegerRow& GetIntegerRow(int32_t integer) const { return integers[size_t(integer)]; }
    QelSpinCtrl& GetPointField(int32_t axis) const { return *pointFields[size_t(axis)]; }
    QelTextCtrl& GetStringText() const { return *stringText; }
    QelTextCtrl& GetStringWrapped() const { return *stringWrapped; }
    QelScriptCtrl& GetScriptCtrl() const { return *scriptCtrl; }
    QelLinkComboBox& GetStringCombo() const { return *stringCombo; }
    QelLinkCtrl& GetStringLink() const { return *stringLink; }
    QelComboBox& GetStringChoice() const { return *stringChoice; }
    ScrollPane& GetStringPane(int32_t row) const { return *stringPanes[size_t(row - 9)]; }
    // Every control of rows 1 to 11.
    const std::vector<QelControl*>& GetParameterControls() const { return parameterControls; }

private:
    void CreateControls();
    void InitControls();
    void OnCommandSelected(int32_t index);
    void HideParameterRows();
    void BindOrUnbind(QelControl* control, int32_t fieldId, bool bind);
    void BuildLinkRow(int32_t link, const TXMLElement& element, TXMLElement& definition,
                      const TQelObjRef& part);
    void BuildIntegerRow(int32_t integer, bool present, const TXMLElement& element);
    void BuildStringRows(const TXMLElement& element);

    int32_t positionDialogFlags = 0;
    QelEditor* ownerPage = nullptr;
    std::array<Label*, 12> rowLabels{};
    QelComboBox* commandCombo = nullptr;
    Bitmap* chooserIcon = nullptr;
    Bitmap* actionIcon = nullptr;
    QelPathCtrl* pathCtrl = nullptr;
    std::array<QelLinkCtrl*, 2> linkCtrls{};
    std::array<QelLinkComboBox*, 2> linkCombos{};
    std::array<QelLangTextCtrlEx*, 2> linkTexts{};
    QelBlockCtrl* blockCtrl = nullptr;
    std::array<IntegerRow, 3> integers;
    std::array<QelSpinCtrl*, 2> pointFields{};
    Bitmap* positionIcon = nullptr;
    QelTextCtrl* stringText = nullptr;
    QelLinkComboBox* stringCombo = nullptr;
    QelLinkCtrl* stringLink = nullptr;
    QelComboBox* stringChoice = nullptr;
    QelTextCtrl* stringWrapped = nullptr;
    QelScriptCtrl* scriptCtrl = nullptr;
    std::array<ScrollPane*, 3> stringPanes{};
    std::vector<QelControl*> parameterControls;
    // The components shown and hidden with each row, label first.
    std::array<std::vector<Component*>, 12> rowComponents;
};
