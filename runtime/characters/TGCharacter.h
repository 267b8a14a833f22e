// TGCharacter: the running form of one character: an entity that shows the walk, talk,
// standing, turn and random animations of its current outfit, walks along paths of its
// scene's way system, turns, arrives and follows. Persistent state lives in the fields of its
// data object; this class keeps what only the running game needs.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/TRect.h"
#include "runtime/entities/EComponent.h"
#include "runtime/pathfinding/TGWaySystem.h"

class TGAnimation;

class TCharacterInterface;

class TGCharacter : public EComponent {
public:
    // Animation kinds, mirrored into CharacterAnimState while one plays.
    static constexpr int32_t kWalk = 1, kTalk = 2, kStanding = 3, kAction = 4, kRandom = 5, kTurn = 6;
    // States, mirrored into CharacterState.
    static constexpr int32_t kStateStanding = 2, kStateWalking = 3, kStateTalking = 4, kStatePlaying = 5;

    TGCharacter(const TQelObjRef& characterObject, const TQelObjRef& sceneObject);
    ~TGCharacter() override;

    // The running character of a character object, or null.
    static TGCharacter* Find(const TQelObjRef& characterObject);

    void Update(int32_t deltaMs);
    void PlaceOnScene(const TQelObjRef& scene, const wxPoint& point, int32_t direction);
    // Rebuilds the running state from the data object after a savegame load or scene entry.
    void Restore();
    void ReloadFromData();
    void SetOutfit(const TQelObjRef& outfit);
    void SetCommentSet(const TQelObjRef& commentSet);
    void SayComment(const TQelObjRef& command);
    void GiveAllItemsTo(const TQelObjRef& otherCharacter);
    bool GiveItem(const TQelObjRef& otherCharacter, const TQelObjRef& item);
    void SetWalkingSound(const wxString& path);
    // Starts, moves or stops the walking sound as walking on the current scene asks.
    void UpdateWalkingSound();
    // Stops a playing walking sound, whatever the state.
    void StopWalkingSound();
    void SetActive(bool active);
    // The runtime interfaces of CharacterInterfaces, in order; those without one are skipped.
    void UpdateInterfaces();
    std::vector<TCharacterInterface*> GetInterfaces() const { return interfaces; }
    // Each interface of the character shows its CharacterItems.
    void PassItemsToInterfaces();
    bool IsCurrentCharacter() const;
    // CharacterInterfaces changed: for the current character the game shows the new ones and
    // keeps an active command of one of them.
    void OnInterfacesChanged();

    // Animations, directions and turning.
    int32_t ChooseDirectionAnimation(int32_t direction, int32_t kind);
    void UpdateAnimationState();
    TGAnimation* PlayCharacterAnimation(const TQelObjRef& animationObject, int32_t kind, bool reverse, int32_t startFrame);
    void StopCharacterAnimation(int32_t kind);
    void StopAllAnimations();
    void SetDirection(int32_t direction, bool whileWalking);
    void OnDirectionChanged(int32_t direction);
    void CheckRandomAnimation();
    void StartRandomAnimation();
    void ResetRandomTimer();
    void PlaceAnimation();
    // Lip-sync timings: seconds into the speech sound and the frame shown from then on.
    void StartTalking(const std::vector<std::pair<float, int32_t>>& timings, int32_t soundId);
    void FinishTalking();
    void OnAnimationStarted(TGAnimation* animation);
    void OnAnimationStopped(TGAnimation* animation);

    // Walking.
    void WalkTo(wxPoint destination, bool byObject, bool noPathSearch, bool direct);
    void StopWalking();
    void UpdateMovement();
    void ArriveAtDestination();
    void SnapToWaySystem();
    void SetWaySystem(const TQelObjRef& wayObject);
    bool IsNear(const TGCharacter& other, bool following) const;
    void WalkToCharacter(const TQelObjRef& target);
    // Reports the action areas left and entered since the last check and starts their actions.
    void UpdateActionAreas();
    // Controller walking: one frame's step towards the stick's direction.
    void WalkWithController(const wxPoint& stick);

    // The behaviours of CharacterComponents, each woken; the game builds them once its scripts
    // are compiled.
    void BuildBehaviours();
    // OnDestroy and the release of each, while the script side still runs.
    void ReleaseBehaviours();
    const std::vector<void*>& GetBehaviours() const { return behaviours; }
    // A behaviour a script attaches (woken, its reference taken over) or removes (destroyed);
    // false when it is not attached.
    void AttachBehaviour(void* behaviour);
    bool RemoveBehaviour(void* behaviour);
    void OnFixedUpdate();
    void OnUpdate(float seconds);

    const TQelObjRef& GetDataObject() const { return data; }
    const wxPoint& GetPosition() const { return position; }
    void StorePosition();
    // Puts the character on the point at once; walking stops.
    void SetPosition(const wxPoint& point);
    int32_t GetState() const { return state; }
    bool IsBusy() const { return state != 0 && state != kStateStanding; }
    bool IsTalking() const;
    int32_t GetDirection() const;
    TGAnimation* GetCurrentAnimation() const { return current; }
    int32_t GetAnimationKind() const { return kind; }
    TQelObjRef GetAnimationObject() const;
    // The current frame picture's rectangle in the scene at the character's size; empty without
    // a picture frame (model and skeleton bounds come from their renderers).
    TRect GetTextPosition() const;
    bool IsWalkingSoundPlaying() const { return soundPlaying; }
    int32_t GetRandomDelay() const { return randomDelay; }
    TGWaySystem& GetWaySystem() { return waySystem; }
    // The last destination that no path reached, for the developer overlay.
    static const wxPoint& GetLastUnreachable();

protected:
    TQelObjRef data;
    bool directWalking = false;
    int32_t followTimer = 0;

private:
    bool OnCurrentScene() const;
    TQelObjRef GameObject() const;
    void SyncPosition();
    void SetState(int32_t value);
    void TurnProgress();
    // The end of a walk: facing the target, its command, standing.
    void Arrive();
    void EndTurn();
    // Turns to the reached object's or action character's direction and stops; true when a
    // turn animation defers the arrival.
    void FaceAndStop(const TQelObjRef& target, bool isCharacter);
    void RunDeferredArrival();
    void UpdateFollowing();
    void RemoveRenderAnimation();
    void UpdateLipSync();

    std::vector<void*> behaviours; // script behaviours, one reference each
    wxPoint position;
    float floatX = 0, floatY = 0;
    TGAnimation* current = nullptr;
    int32_t kind = 0;
    // Further skeletal animations with their kinds: the first becomes current when the current
    // skeletal animation of its kind is stopped.
    std::vector<std::pair<TGAnimation*, int32_t>> queued;
    int32_t lastDirection = -1;
    int32_t state = kStateStanding;
    int32_t previousState = 0;
    int32_t animationIndex = -1;
    std::vector<std::pair<int32_t, int32_t>> turnPairs;
    TQelObjRef rotation;
    int32_t rotationTarget = -1;
    std::vector<int32_t> walkDirections, talkDirections, standingDirections;
    wxString walkingSound;
    bool hasSound = false;
    bool soundPlaying = false;
    TGWaySystem waySystem;
    TQelObjRef outfit;
    int32_t walkFrame = 0;
    std::vector<TQelObjRef> walkAnimations, talkAnimations, standingAnimations, turnAnimations;
    int32_t turnDirection3D = 0, turnStart3D = 0;
    int32_t randomDelay = 0;
    int32_t movementTime = 0, idleTime = 0, turnTime3D = 0;
    bool hasBorder = false;
    int32_t lastWalkIndex = -1, previousWalkIndex = -1;
    bool arrivalPending = false;
    // Texts by command; entry 0 (empty command) holds the texts for any other command.
    std::vector<std::pair<TQelObjRef, std::vector<TQelObjRef>>> comments;
    std::vector<TQelObjRef> actionAreas;
    std::vector<TCharacterInterface*> interfaces;
    std::vector<std::pair<float, int32_t>> talkTimings;
    int32_t talkSound = -1;
    size_t timingIndex = 0;
};
