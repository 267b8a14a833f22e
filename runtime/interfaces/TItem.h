// TItem: one item shown in an interface's placeholder, drawn by its sprite or its animation
// centred on the position the interface gives it.
#pragma once

#include <cstdint>

#include "data/model/TEventHandlerInterface.h"
#include "data/model/TQelObjRef.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/wxPoint.h"
#include "runtime/entities/EComponent.h"

class TGAnimation;

class TItem : public EComponent, public TEventHandlerInterface {
public:
    TItem(const TQelObjRef& dataObject, bool startAnimation);
    ~TItem() override;

    // Shows or hides the item; nothing when it already is so.
    void SetActive(bool active, bool startAnimation);
    void RestartAnimation();
    // Centres the picture (or the animation's current frame) on the point.
    void SetPosition(const wxPoint& point);
    // Where the cursor holds the item: the middle of the picture's top edge.
    wxPoint GetAnchor() const;

    void OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) override;
    void OnAnimationAdded(TGAnimation* added);
    void OnAnimationRemoved(TGAnimation* removed);

    const TQelObjRef& GetDataObject() const { return data; }
    TGAnimation* GetAnimation() const { return animation; }
    const TPictureIO& GetSprite() const { return sprite; }
    const wxPoint& GetPosition() const { return position; }

private:
    void ApplyTransform();
    void DropAnimation();

    TQelObjRef data;
    wxPoint position{0, 0};
    TPictureIO sprite;
    TGAnimation* animation = nullptr;
};
