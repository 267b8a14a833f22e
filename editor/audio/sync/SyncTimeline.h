// SyncTimeline: the sync editor's time ruler: seconds while no tempo marker starts, then
// measures and beats of each tempo marker, and the play position of a running preview. A
// click seeks every preview voice to the time under the pointer.
#pragma once

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

class SyncBusEditor;

class SyncTimeline : public CssSkinnedObject, public Component {
public:
    explicit SyncTimeline(SyncBusEditor& editor);

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;

private:
    void DrawTick(float x, float opacity) const;
    SyncBusEditor& editor;
};
