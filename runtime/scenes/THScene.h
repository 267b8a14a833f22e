// THScene: the shown scene at run time: an entity with the background, scroll record and
// brightness, owning the runtime objects of the scene and knowing the characters standing in
// it; it follows the changes of its scene object.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/model/TEventHandlerInterface.h"
#include "data/model/TQelObjRef.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPixelBlock.h"
#include "platform/TRect.h"
#include "runtime/entities/EComponent.h"
#include "runtime/objects/TSceneLighting.h"
#include "runtime/scenes/ScenePicking.h"
#include "runtime/scenes/TComputedLinks.h"

class TGCharacter;
class TMSavegame;
class TObject;

class THScene : public EComponent, public TEventHandlerInterface, public TSceneLighting {
public:
    THScene();
    ~THScene() override;

    // Listens to the new scene object (nothing for an empty one) instead of the current one.
    void Attach(const TQelObjRef& scene);
    void Detach();
    void Start();
    void Leave();
    void Prepare();
    void CreateObjects();
    void ClearObjects();
    void UpdateCharacters();
    // The scene started last and not left since: the one shown. Null when none is.
    static THScene* GetShown();
    // The scene kept during a fade to the shown one (null: none); the characters standing in
    // it stay with it until the fade ends.
    static void SetOutgoing(THScene* scene);
    // A point of (-1, -1) or (0, 0) stands for the first object's position, when positive.
    static void PlaceCharacter(const TQelObjRef& character, const wxPoint& point, int32_t direction,
                               const TQelObjRef& scene);
    // Within the character's scene only the position and direction change; into another scene
    // the character is placed there and the shown scene, when it is either scene, shows its
    // characters again. A direction of -1 keeps the character's own.
    static void MoveCharacter(const TQelObjRef& character, const TQelObjRef& scene, const wxPoint& point,
                              int32_t direction);
    static void MoveCharacterToObject(const TQelObjRef& character, const TQelObjRef& object,
                                      int32_t direction);
    // A new game: a character with no scene yet goes to its start object (in the object's
    // scene, at its position) or else to its start scene and point. One placed already stays.
    static void PlaceAtStart(const TQelObjRef& character);
    static bool IsMenu(const TQelObjRef& scene);

    int32_t GetObjectEntity(const TQelObjRef& object) const;
    int32_t GetEntityAt(float x, float y, const TPickFilter& filter) const;
    wxPoint ToScenePoint(int32_t x, int32_t y) const;
    // A new computed list owned by the given object: the objects that can be interacted with.
    std::unique_ptr<TComputedLinks> GetInteractiveObjects(const TQelObjRef& owner) const;

    void OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) override;
    // The behaviours' per-frame calls, from the scene entity's events.
    void OnFixedUpdate();
    void OnUpdate(float seconds);

    // A menu's savegame areas: one listed savegame per area, scrolled by the scene's step.
    // Points are scene points.
    void LoadSavegames();
    void UpdateSavegameVisibility();
    void ScrollSavegames(bool up);
    void SelectSavegameAt(const wxPoint& point);
    void SetSelectedSavegame(int32_t index) { selectedSavegame = index; }
    // Null beside all areas or on an area past the last entry.
    TMSavegame* GetSavegameAt(const wxPoint& point) const;
    // With create, a selection past the last entry gets a new entry for the slot after the
    // last one (the selection stays as it is).
    TMSavegame* GetSelectedSavegame(bool create);
    void RemoveSelectedSavegame();
    void ClearSavegames();
    int32_t GetSelectedSavegameIndex() const { return selectedSavegame; }
    int32_t GetSavegameOffset() const { return savegameOffset; }
    const std::vector<std::unique_ptr<TMSavegame>>& GetSavegames() const { return savegames; }
    const wxPoint& GetThumbnailSize() const { return thumbnailSize; }

    // The render pass: the light-map colour of an entity, and the scene's own drawing before
    // and after its children (the savegame thumbnails, then their texts).
    uint32_t GetLightmapColor(TQuelvarineObject* object, const wxPoint& at) override;
    // (Re)reads SceneLightMap; during a transition the old light map fades out.
    void LoadLightmap();
    void StartLightmapTransition(int32_t ms);
    bool IsLightmapFading() const { return fadingLightmap != nullptr; }
    int32_t GetLightmapClock() const { return lightmapClock; }
    // Snoop animations fade in (on) or out over ms; UpdateSnoop steps the fade each frame.
    static constexpr int32_t kSnoopOff = 0, kSnoopFadingIn = 1, kSnoopOn = 2, kSnoopFadingOut = 3;
    void SetSnoop(bool on, int32_t ms);
    void UpdateSnoop(int32_t deltaMs);
    int32_t GetSnoopState() const { return snoopState; }
    float GetSnoopAlpha() const { return snoopAlpha; }
    // The clock of light-map transitions, in ms; tests set their own (null: the steady clock).
    static void SetLightmapTicks(uint32_t (*ticks)());
    void UpdateLightmapTransition() override;
    void LayoutSavegames() override;

    const TQelObjRef& GetDataObject() const { return data; }
    const std::vector<void*>& GetBehaviours() const { return behaviours; }
    // A behaviour a script attaches (begun, its reference taken over) or removes (released);
    // false when it is not attached.
    void AttachBehaviour(void* behaviour);
    bool RemoveBehaviour(void* behaviour);
    const std::vector<std::unique_ptr<TObject>>& GetObjects() const { return objects; }
    const std::vector<TGCharacter*>& GetCharacters() const { return characters; }
    int32_t GetParticleEntity() const { return particleEntity; }

private:
    // Behaviours of the scene's components: made and begun with the objects, ended when the
    // scene is left, released with the scene.
    void CreateBehaviours();
    void EndBehaviours();
    void ReleaseBehaviours();
    // Music and audio-bus fields go to the sound system; false for any other field.
    bool OnSoundFieldChanged(int32_t fieldId);
    void StartActionsOfType(int32_t executionType);
    void SyncObjects();
    TObject* AddObject(const TQelObjRef& object, float below);
    void SetBrightness(int32_t percent);
    void StartParticles();
    bool StandsInOutgoingScene(const TGCharacter& character) const;
    void SetUpSavegames();
    void DeleteLightmaps();
    // The light map's colour (0x00RRGGBB, brightness applied) at the scene point.
    uint32_t ReadLightmap(const TPictureIO& picture, float scaleX, float scaleY, const wxPoint& at,
                          float brightness) const;
    uint32_t CallLightmapFunction(TQuelvarineObject* object, uint32_t colour);
    bool IsSavegameShown(int32_t index) const;
    // Each shown entry placed into its area.
    void PlaceSavegames();
    void DrawSavegamePictures();
    static void PlaceIntoScene(const TQelObjRef& character, const TQelObjRef& scene, const wxPoint& point,
                               int32_t direction);

    TQelObjRef data;
    std::vector<void*> behaviours; // script behaviours, one reference each
    TPictureIO background;
    std::vector<std::unique_ptr<TObject>> objects;
    std::vector<TGCharacter*> characters;
    std::unordered_map<uint32_t, uint32_t> objectIndex; // object id -> entity
    int32_t particleEntity = -1;
    std::vector<std::unique_ptr<TMSavegame>> savegames; // ascending slots
    std::vector<TRect> savegameAreas;
    wxPoint thumbnailSize;
    int32_t selectedSavegame = -1;
    int32_t savegameOffset = 0; // the entry shown in the first area
    // The light map's pixels stay in memory of their own: the two blocks swap on a cross-fade.
    TPixelBlock lightmapBlocks[2];
    std::unique_ptr<TPictureIO> lightmap, fadingLightmap;
    float lightmapScaleX = 1, lightmapScaleY = 1, fadingScaleX = 1, fadingScaleY = 1;
    int32_t lightmapTransitionTime = 0, lightmapClock = 0;
    bool lightmapFunctionFailed = false; // reported once per scene, then not called again
    int32_t snoopState = kSnoopOff, snoopTime = 0, snoopClock = 0;
    float snoopAlpha = 0, snoopStart = 0, snoopTarget = 0;
};
