/*
 * Wraps one position dialog per adapter and hands its ownership over when it opens. A picker calls
 * Setup, then Open, and can read GetPosition from the close callback.
 */
#include "editor/app/DlgPosSelectionAdapter.h"

#include <utility>

#include "editor/dialogs/DlgPosSelection.h"

DlgPosSelectionAdapter::DlgPosSelectionAdapter() : dialog(new DlgPosSelection) {}

DlgPosSelectionAdapter::~DlgPosSelectionAdapter() {
    // A dialog that was never opened has no other owner; an opened one belongs to the root and
    // must not be deleted twice.
    if (!opened) delete dialog;
}

void DlgPosSelectionAdapter::Setup(int32_t mode, const TQelObjRef& scene, const TQelObjRef& object,
                                   bool sceneFixed, bool waySystemsHidden, int32_t x, int32_t y) {
    dialog->Init(mode, scene, object, sceneFixed, waySystemsHidden, x, y);
}

bool DlgPosSelectionAdapter::GetPosition(int32_t* x, int32_t* y) {
    return dialog->GetPosition(x, y);
}

void DlgPosSelectionAdapter::Open(BaseContainer* root, const TRectF& rect, std::function<void(int32_t)> close) {
    opened = true;
    dialog->SetRect(rect);
    // The callback's reference keeps the adapter alive after the picker drops its own.
    // shared_from_this needs an adapter already held by a shared_ptr, as Install's factory makes
    // it.
    std::shared_ptr<DlgPosSelectionAdapter> self = shared_from_this();
    dialog->ShowModal(root, [self, close = std::move(close)](int32_t result) {
        if (close) close(result);
    });
}

void DlgPosSelectionAdapter::Install() {
    SetPositionDialogFactory([] { return std::make_shared<DlgPosSelectionAdapter>(); });
}

void DlgPosSelectionAdapter::Uninstall() {
    SetPositionDialogFactory(nullptr);
}
