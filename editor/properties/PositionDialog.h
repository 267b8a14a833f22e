// PositionDialog: the position selection dialog as the property pages' pickers see it. The
// dialogs subsystem (or a test) installs a factory; while none is installed the pickers are
// disabled and open nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "data/model/TQelObjRef.h"
#include "platform/TRectF.h"

class BaseContainer;

class PositionDialog {
public:
    enum Mode : int32_t { kPoint = 0, kHorizontalLine = 1 };

    virtual ~PositionDialog() = default;
    virtual void Setup(int32_t mode, const TQelObjRef& scene, const TQelObjRef& object, bool sceneFixed,
                       bool waySystemsHidden, int32_t x, int32_t y) = 0;
    // Either pointer may be null; false when a coordinate that was asked for is missing.
    virtual bool GetPosition(int32_t* x, int32_t* y) = 0;
    // Opens the dialog modally over the root at the rectangle; close gets 1 for a confirmed
    // dialog. The dialog is kept alive until close has run.
    virtual void Open(BaseContainer* root, const TRectF& rect, std::function<void(int32_t)> close) = 0;
};

using PositionDialogFactory = std::function<std::shared_ptr<PositionDialog>()>;

// An empty factory uninstalls the dialog.
void SetPositionDialogFactory(PositionDialogFactory factory);
bool HasPositionDialog();
// Null while no factory is installed.
std::shared_ptr<PositionDialog> CreatePositionDialog();
