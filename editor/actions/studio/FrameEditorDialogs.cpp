/*
 * Adapts the picture and sequence dialogs to the interfaces the frame editor works with and
 * registers factories that build them. Each adapter keeps the root it was built with and passes it
 * on when shown. The frame editor asks a factory for a dialog, fills it through the interface and
 * calls ShowModal, whose callback reports a plain yes or no.
 */
#include "editor/actions/studio/FrameEditorDialogs.h"

#include "editor/actions/studio/DlgAnimationStudio.h"
#include "editor/dialogs/DlgLoadGraphic.h"
#include "editor/dialogs/DlgLoadSequence.h"
#include "editor/properties/animation/FrameDialogs.h"
#include "gui/core/BaseContainer.h"

namespace {

// The dialogs own themselves once shown: the root deletes a closed dialog after its callback.
class FramePictureDialog : public DlgLoadGraphic, public IFramePictureDialog {
public:
    explicit FramePictureDialog(BaseContainer* over) : root(over) {}
    void SetShowPicture(bool show) override { SetGraphicMode(show); }
    void SetFrameObject(const TQelObjRef& frame) override { SetObject(frame); }
    // The qualified name reaches the base class's setter; unqualified, this override would call
    // itself without end.
    void SetSprite(const TSprite& sprite) override { DlgLoadGraphic::SetSprite(sprite); }
    void SetTitle(const wxString& title) override { Dialog::SetTitle(title.ToUtf8()); }
    TSprite GetSprite() const override { return const_cast<FramePictureDialog*>(this)->DlgLoadGraphic::GetSprite(); }
    void ShowModal(std::function<void(bool ok)> onClose) override {
        // Only result 1 counts as ok; every other result reaches the callback as false.
        Dialog::ShowModalLarge(root, [onClose = std::move(onClose)](int32_t result) { onClose(result == 1); });
    }

private:
    BaseContainer* root;
};

class SequenceDialog : public DlgLoadSequence, public ISequenceDialog {
public:
    explicit SequenceDialog(BaseContainer* over) : root(over) {}
    void SetFiles(const std::vector<SequenceFile>& files) override {
        std::vector<wxString> paths;
        for (const SequenceFile& file : files)
            paths.push_back(file.path);
        DlgLoadSequence::SetFiles(paths);
    }
    void ShowModal(std::function<void(bool ok)> onClose) override {
        Dialog::ShowModalDefaultSize(root, [onClose = std::move(onClose)](int32_t result) { onClose(result == 1); });
    }

private:
    BaseContainer* root;
};

} // namespace

void InstallFrameEditorDialogs(std::function<BaseContainer*()> currentRoot) {
    // Calling an empty std::function throws, so without a root source nothing is installed.
    if (!currentRoot) return;
    // The factories outlive this call, so each holds its own copy of currentRoot.
    SetFramePictureDialogFactory(
        [currentRoot]() -> IFramePictureDialog* { return new FramePictureDialog(currentRoot()); });
    SetSequenceDialogFactory(
        [currentRoot]() -> ISequenceDialog* { return new SequenceDialog(currentRoot()); });
    InstallAnimationStudio(currentRoot);
}
