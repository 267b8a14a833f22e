// DlgWaypointsTool: the side panel of the way-system tool, an editor page. It shows the
// selected way point's position and edits its size, chooses the character, outfit and walk
// animation that the tool previews at the pointer, and chooses how the way system scales a
// character between its points.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/canvas/IWaypointsPanel.h"
#include "editor/objects/QelEditor.h"

class ComboBox;
class Label;
class QelSpinCtrl;

class DlgWaypointsTool : public QelEditor, public IWaypointsPanel {
public:
    DlgWaypointsTool();
    ~DlgWaypointsTool() override;

    void Refresh() override;
    void SetTool(TWaypointsTool* tool) override;
    void SetWaySystem(const TQelObjRef& waySystem) override;
    void ShowPoint(const TQelObjRef& point, const wxPoint& position) override;
    void TakeWheel(Event* event) override;

    Label& GetPositionLabel() const { return *positionLabel; }
    ComboBox& GetCharacterChoice() const { return *characterChoice; }
    ComboBox& GetOutfitChoice() const { return *outfitChoice; }
    ComboBox& GetWalkChoice() const { return *walkChoice; }
    QelSpinCtrl& GetSizeField() const { return *sizeField; }
    ComboBox& GetScalingChoice() const { return *scalingChoice; }
    // The object behind an entry of one of the three object choices; empty for "EmptyLink".
    TQelObjRef ChoiceObject(const ComboBox& choice, int32_t index) const;

private:
    void FillChoice(ComboBox& choice, std::vector<TQelObjRef>& objects, const std::vector<TQelObjRef>& list);
    void OnCharacterChosen();
    void OnOutfitChosen();
    void OnScalingChosen(int32_t index);
    // No point shown: the tool went, or it edits another way system.
    void ForgetPoint();

    Label* positionLabel = nullptr;
    ComboBox* characterChoice = nullptr;
    ComboBox* outfitChoice = nullptr;
    ComboBox* walkChoice = nullptr;
    QelSpinCtrl* sizeField = nullptr;
    ComboBox* scalingChoice = nullptr;
    // The objects behind each choice's entries, in entry order ("EmptyLink" first).
    std::vector<TQelObjRef> characters, outfits, walks;
    TQelObjRef waySystem;
    TWaypointsTool* tool = nullptr;
};
