// Dialog: a skinned popup or modal layer of the root with a title bar that moves it, edges
// that resize it, an optional close button and a content container for the caller's
// widgets. It opens and closes with a 0.2 second tilt and scale; closing reports an integer
// result (1 for OK or Yes, 0 for No, the close button and Escape).
#pragma once

#include <functional>
#include <string>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/TextCache.h"
#include "gui/widgets/CssContainer.h"
#include "gui/widgets/DialogTitle.h"
#include "gui/widgets/ItemStyle.h"

class BaseContainer;
class Sizer;

class Dialog : public CssSkinnedObject, public Container {
public:
    enum AnimationState { kOpening = 0, kIdle = 1, kClosing = 2 };
    enum DragMode { kDragNone, kDragLeft, kDragRight, kDragTop, kDragBottom, kDragMove };

    explicit Dialog(const std::string& title);
    ~Dialog() override;

    bool HandleEvent(Event* event) override;
    bool DispatchEvent(Event* event) override { return Dialog::HandleEvent(event); }
    void Draw() override;
    void Layout() override;
    // A dialog sizes itself from its content only through auto height.
    void Fit() override {}
    void DrawDebug() override;

    void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return title; }
    void SetContentSizer(Sizer* sizer) { content->SetSizer(sizer); }
    // Logical units.
    void SetScaledRect(const TRectF& logical);
    void SetAutoHeight() { autoHeight = true; }
    void SetCloseEnabled(bool on) { closeEnabled = on; }
    void Show(BaseContainer* root);
    bool ShowModal(BaseContainer* root, std::function<void(int32_t)> callback);
    bool ShowModalDefaultSize(BaseContainer* root, std::function<void(int32_t)> callback);
    bool ShowModalLarge(BaseContainer* root, std::function<void(int32_t)> callback);
    void Close(int32_t result);

    CssContainer* GetContent() const { return content; }
    AnimationState GetAnimationState() const { return animationState; }
    int32_t GetTitleHeight() const { return titleHeight; }
    // Window rectangle of the close face, in dialog coordinates.
    TRectF CloseRect();

protected:
    // A dialog refuses to close while this is false.
    virtual bool CanClose() const { return true; }
    // No larger than the root, so that every control stays on screen; then centred in it.
    void FitInto(BaseContainer* root);
    void Centre(BaseContainer* root);

private:
    // Returns the drag mode the edge zones give a point, or kDragNone.
    DragMode EdgeAt(float x, float y) const;
    void DragTo(float x, float y);

    bool animates = false;
    DialogTitle titleHolder;
    ItemStyle closeHolder{"close"};
    std::function<void(int32_t)> closeCallback;
    TextCache titleCache;
    std::string title;
    float pressX = 0, pressY = 0;
    float lastX = 0, lastY = 0;
    int32_t titleHeight = 0;
    DragMode dragMode = kDragNone;
    bool autoHeight = false;
    CssContainer* content;
    bool closeEnabled = true;
    float animationTime = 0;
    AnimationState animationState = kOpening;
    // The root the dialog was closed from; its closing list draws the dialog meanwhile.
    BaseContainer* closingRoot = nullptr;
};
