// DlgAnimationStudio: the modal dialog in which the author plays the animation of the frame
// editor and compares it with another animation of the same character, both drawn on one
// canvas with their own playback toolbar and opacity, the second anchored at a cross that
// marks the edited animation's centre. A mirrored comparison plays through the temporary
// mirrored animation. OK hands the cross to the frame editor as the new centre.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/properties/animation/FrameDialogs.h"
#include "gui/widgets/Dialog.h"

class BaseContainer;
class ComboBox;
class Label;
class Spinner;
class TEditableAnimation;
class TPaintBox;
class TPictureIO;
class AnimationPicture;
class Toolbar;

// One entry of the comparison list: an empty animation for the no-comparison entry and the
// outfit headings.
struct StudioComparisonEntry {
    std::string text;
    TQelObjRef animation;
};

// The list for the edited animation: the no-comparison entry, then per outfit of its
// character a heading "--- Outfit: name ---" and the outfit's walk, standing, talk, random and
// character animations, without the edited one.
std::vector<StudioComparisonEntry> StudioComparisonEntries(const TQelObjRef& edited);

class DlgAnimationStudio : public Dialog, public IAnimationStudioDialog {
public:
    enum PlayButton { kFirst, kPrevious, kPlay, kNext, kLast, kCentre, kButtonCount };

    // root: where ShowModal opens the dialog, at 80 % of its size.
    explicit DlgAnimationStudio(BaseContainer* root);
    ~DlgAnimationStudio() override;

    void SetAnimation(TEditableAnimation* edited) override;
    void End() override { StopAnimations(); }
    void GetCenterPoint(float& x, float& y) const override;
    using Dialog::ShowModal;
    void ShowModal(std::function<void(bool ok)> onClose) override;

    void StopAnimations();
    // The list's selection listener.
    void OnCompareSelected();
    // A playback button of the edited (true) or comparison toolbar, after its click.
    void OnPlayButton(bool editedToolbar, PlayButton button);
    // Draws both animations and the cross; the paint box's callback.
    void PaintAnimations();

    ComboBox* GetComparisonList() const { return comparisonList; }
    TEditableAnimation* GetComparison() const { return comparison.get(); }
    TPaintBox* GetPaintBox() const { return paintBox; }
    Toolbar* GetEditedToolbar() const { return editedToolbar; }
    Toolbar* GetComparisonToolbar() const { return comparisonToolbar; }
    int32_t GetButtonId(bool editedToolbar, PlayButton button) const {
        return editedToolbar ? editedButtons[button] : comparisonButtons[button];
    }
    Spinner* GetOpacitySpinner(bool editedAnimation) const { return editedAnimation ? editedOpacity : comparisonOpacity; }
    Label* GetOpacityLabel(bool editedAnimation) const {
        return editedAnimation ? editedOpacityLabel : comparisonOpacityLabel;
    }
    bool IsCentreMode() const { return centreMode; }
    void SetCross(float x, float y) { crossX = x, crossY = y; }

private:
    void BuildLayout();
    Toolbar* BuildPlaybackToolbar(bool editedToolbar);
    void DeleteComparison();
    void Play(TEditableAnimation& animation, bool on, bool& paused, bool preload);
    void DrawFrame(AnimationPicture& frame, float x, float y, float alpha);
    bool OnCanvasEvent(Event* event);

    TEditableAnimation* edited = nullptr;
    std::unique_ptr<TEditableAnimation> comparison;
    // The ActiveAnimations object the comparison plays on; removed with it.
    TQelObjRef comparisonState;
    bool editedPaused = false;
    bool comparisonPaused = false;
    int32_t savedFrame = 0;
    bool draggingCross = false;
    bool centreMode = false;
    float crossX = 0;
    float crossY = 0;
    int32_t lastComparisonIndex = -1;
    std::vector<StudioComparisonEntry> entries;
    BaseContainer* root;
    TPaintBox* paintBox = nullptr;
    Toolbar* editedToolbar = nullptr;
    ComboBox* comparisonList = nullptr;
    Toolbar* comparisonToolbar = nullptr;
    Spinner* editedOpacity = nullptr;
    Label* editedOpacityLabel = nullptr;
    Spinner* comparisonOpacity = nullptr;
    Label* comparisonOpacityLabel = nullptr;
    int32_t editedButtons[kButtonCount] = {-1, -1, -1, -1, -1, -1};
    int32_t comparisonButtons[kButtonCount] = {-1, -1, -1, -1, -1, -1};
    std::vector<std::pair<const AnimationPicture*, std::unique_ptr<TPictureIO>>> drawables;
};

// Installs the studio as the frame editor's studio dialog, opened over the root that
// currentRoot names at that moment.
void InstallAnimationStudio(std::function<BaseContainer*()> currentRoot);
