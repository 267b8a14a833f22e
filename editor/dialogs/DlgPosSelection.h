// DlgPosSelection: the modal dialog in which the author picks a point (or only a height) of a
// scene by clicking its picture. The scene's objects are drawn, one of its way systems' border
// can be shown as a guide, and the opener reads the picked point after OK and writes it itself:
// the dialog changes no project data.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "gui/widgets/Dialog.h"
#include "platform/wxString.h"

class ComboBox;
class EventLabelCtrl;
class Label;
class TToolBox;

class DlgPosSelection : public Dialog {
public:
    DlgPosSelection();
    ~DlgPosSelection() override;

    // mode 0 picks a point, 1 a horizontal line (only y counts). object (may be empty) is
    // shown at the picked point.
    void Init(int32_t mode, const TQelObjRef& scene, const TQelObjRef& object, bool hideSceneChoice,
              bool hideWaySystemChoice, int32_t x, int32_t y);
    // Either pointer may be null; false when the position tool is missing or gives no value.
    bool GetPosition(int32_t* x, int32_t* y);
    void UpdateWaySystems(const TQelObjRef& scene);

    TToolBox& GetCanvas() const { return *canvas; }
    ComboBox& GetSceneChoice() const { return *sceneChoice; }
    ComboBox& GetWaySystemChoice() const { return *waySystemChoice; }
    Label& GetSceneLabel() const { return *sceneLabel; }
    Label& GetWaySystemLabel() const { return *waySystemLabel; }

private:
    void CreateControls();
    void OnSceneChanged();
    void BindWaySystem();

    int32_t mode = 0;
    wxString positionToolName;
    wxString waySystemToolName;
    EventLabelCtrl* cursorLabel = nullptr;
    EventLabelCtrl* zoomLabel = nullptr;
    TToolBox* canvas = nullptr;
    Label* sceneLabel = nullptr;
    ComboBox* sceneChoice = nullptr;
    Label* waySystemLabel = nullptr;
    ComboBox* waySystemChoice = nullptr;
    // The objects behind the two choices' entries, in entry order.
    std::vector<TQelObjRef> scenes;
    std::vector<TQelObjRef> waySystems;
};
