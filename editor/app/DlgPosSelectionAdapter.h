// DlgPosSelectionAdapter: the position selection dialog behind the property pages' pickers,
// installed as their dialog factory at start-up.
#pragma once

#include <memory>

#include "editor/properties/PositionDialog.h"

class DlgPosSelection;

class DlgPosSelectionAdapter : public PositionDialog, public std::enable_shared_from_this<DlgPosSelectionAdapter> {
public:
    DlgPosSelectionAdapter();
    ~DlgPosSelectionAdapter() override;
    void Setup(int32_t mode, const TQelObjRef& scene, const TQelObjRef& object, bool sceneFixed,
               bool waySystemsHidden, int32_t x, int32_t y) override;
    bool GetPosition(int32_t* x, int32_t* y) override;
    // The root owns the dialog from here on; the dialog keeps this adapter until it is gone.
    void Open(BaseContainer* root, const TRectF& rect, std::function<void(int32_t)> close) override;
    DlgPosSelection& GetDialog() const { return *dialog; }

    static void Install();
    static void Uninstall();

private:
    DlgPosSelection* dialog;
    bool opened = false;
};
