// TButton: one button of a shown interface at run time. Its sprites, animations, opacity and
// interaction area are components of its entity; its state stays in the button object's fields,
// which it listens to.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/model/TEventHandlerInterface.h"
#include "data/model/TQelObjRef.h"
#include "graphics/pictures/TPictureIO.h"
#include "runtime/objects/ComponentReading.h"
#include "runtime/entities/EComponent.h"

class TGAnimation;
class TShader;

// The interface that holds buttons: re-evaluates them when a condition of one changes.
class TButtonOwner {
public:
    virtual ~TButtonOwner() = default;
    virtual void Refresh(bool notify) = 0;
};

class TButton : public EComponent, public TEventHandlerInterface {
public:
    TButton(const TQelObjRef& dataObject, TButtonOwner* owner);
    ~TButton() override;

    bool IsAvailable() const;
    // Shows or hides the button; nothing when it already is so.
    void SetActive(bool active);
    void SetSelected(bool selected);
    void StopAnimations();
    void RestartAnimation();
    // Reads the component list (transform, text, particles, shader, behaviours and movie); the
    // owning interface calls it once.
    void ApplyComponents();
    // OnDestroy and the release of each behaviour, while the script side still runs.
    void ReleaseBehaviours();
    void StartMovie();
    // Shows the text component again; nothing without one.
    void ShowText();

    void OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) override;
    void OnAnimationAdded(TGAnimation* animation);
    void OnAnimationRemoved(TGAnimation* animation);
    void OnFixedUpdate();
    void OnUpdate(float seconds);

    const TQelObjRef& GetDataObject() const { return data; }
    const std::vector<void*>& GetBehaviours() const { return behaviours; }
    // A behaviour a script attaches (woken, its reference taken over) or removes (destroyed);
    // false when it is not attached.
    void AttachBehaviour(void* behaviour);
    bool RemoveBehaviour(void* behaviour);
    TGAnimation* GetMainAnimation() const { return mainAnimation; }
    const std::vector<TGAnimation*>& GetOtherAnimations() const { return otherAnimations; }
    const TMovieSettings& GetMovie() const { return movie; }
    const TTextSettings& GetText() const { return text; }
    TPictureIO& GetActiveSprite() { return activeSprite; }
    TPictureIO& GetInactiveSprite() { return inactiveSprite; }

private:
    void ReloadSprites();
    void ApplyTransform();
    void UpdateAlpha();
    void DropMainAnimation();

    TQelObjRef data;
    std::vector<void*> behaviours; // script behaviours, one reference each
    std::unique_ptr<TShader> shader;
    std::vector<TQelObjRef> watched;
    TButtonOwner* owner;
    TPictureIO activeSprite;
    TPictureIO inactiveSprite;
    TGAnimation* mainAnimation = nullptr;
    std::vector<TGAnimation*> otherAnimations;
    TMovieSettings movie;
    TTextSettings text;
};
