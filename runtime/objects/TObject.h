// TObject: the running form of one object of a shown scene. Its look, position, opacity and
// animations are components of its entity; its state stays in the fields of its data object,
// which it listens to, so that a change of a field changes the running object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/model/TEventHandlerInterface.h"
#include "data/model/TQelObjRef.h"
#include "graphics/pictures/TPictureIO.h"
#include "runtime/entities/EComponent.h"
#include "runtime/objects/ComponentReading.h"
#include "runtime/objects/ObjectBodies.h"
#include "runtime/objects/TComponentScripts.h"

class TGAnimation;
class TShader;

class TObject : public EComponent, public TEventHandlerInterface {
public:
    explicit TObject(const TQelObjRef& dataObject);
    ~TObject() override;

    void OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) override;
    // Shows or hides the object; nothing when it already is so.
    void SetActive(bool active);
    // Starts the movie of the movie component, unless there is none or videos are off.
    void StartComponentMovie();

    void OnAnimationAdded(TGAnimation* animation);
    void OnAnimationRemoved(TGAnimation* animation);
    // Entity events, passed to each behaviour in list order.
    void OnFixedUpdate();
    void OnUpdate(float seconds);
    void OnContact(const void* contact);
    void OnContactEnd(const void* contact);

    const TQelObjRef& GetDataObject() const { return data; }
    TGAnimation* GetCurrentAnimation() const { return currentAnimation; }
    const std::vector<TGAnimation*>& GetOtherAnimations() const { return otherAnimations; }
    TPictureIO& GetPicture() { return picture; }
    const std::vector<void*>& GetBehaviours() const { return behaviours; }
    // A behaviour a script attaches (woken, its reference taken over) or removes (destroyed);
    // false when it is not attached.
    void AttachBehaviour(void* behaviour);
    bool RemoveBehaviour(void* behaviour);
    TShader* GetShader() const { return shader.get(); }
    const TMovieSettings& GetMovie() const { return movie; }
    const std::vector<TObjectFixtureRecord>& GetFixtures() const { return fixtures; }

private:
    bool EvaluateActive() const;
    void LoadSprite();
    void ApplyTransform();
    void UpdateWalkPosition();
    void UpdateScrollFactor();
    void UpdateLightmapAffected();
    void DropCurrentAnimation();

    TQelObjRef data;
    std::vector<void*> behaviours;  // script behaviours, one reference each
    std::unique_ptr<TShader> shader; // the shader component's program
    std::vector<TQelObjRef> watched;
    TPictureIO picture;
    TGAnimation* currentAnimation = nullptr;
    std::vector<TGAnimation*> otherAnimations;
    TMovieSettings movie;
    std::vector<TObjectFixtureRecord> fixtures; // unscaled, for rescales
};
