// TGameBehaviours: the behaviours of the game object's GameBehaviours components while a game
// runs. Made once the game's scripts are compiled, they hear the entity systems' Update and
// FixedUpdate through an entity of their own, draw in the frame, are told the game's keys and
// controller events, and are destroyed when the game ends or is read again.
#pragma once

#include <vector>

#include "data/model/TQelObjRef.h"
#include "runtime/entities/EComponent.h"

struct TKeyEvent;

class TGameBehaviours final : public EComponent {
public:
    TGameBehaviours();
    ~TGameBehaviours() override;

    // Destroys the ones there are, then makes and wakes those of the game object.
    void Build(const TQelObjRef& gameObject);
    // OnDestroy and the release of each.
    void Clear();
    void Render();
    // KeyboardEvent for keys and text input, ControllerEvent for the pads' buttons, axes and
    // their arrival and removal; a remapped pad has no event type and is not told.
    void NotifyKey(const TKeyEvent& event);
    void OnFixedUpdate();
    void OnUpdate(float seconds);

    const std::vector<void*>& GetBehaviours() const { return behaviours; }
    // A behaviour a script attaches (woken, its reference taken over) or removes (destroyed);
    // false when it is not attached.
    void AttachBehaviour(void* behaviour);
    bool RemoveBehaviour(void* behaviour);

private:
    std::vector<void*> behaviours;
    TQelObjRef owner; // the game object they were made for
};
