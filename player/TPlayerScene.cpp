// The shown scene's runtime objects, their update, drawing and picking.
#include "player/TPlayerScene.h"

#include "data/game/GameXmlIds.h"
#include "runtime/characters/THCharacter.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/EntityRendering.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/TObject.h"
#include "script/lua/PolygonGeometry.h"

// Keeps the game's current scene as a tree of entities under one root, and updates, draws and
// picks from that tree. Update compares the game's link with the scene last built and calls Build
// on a difference; Build starts with Close, so the old objects are gone before new ones are
// created. While no scene is built, drawing does nothing and picking answers kNoEntity.
TPlayerScene::TPlayerScene(const TQelObjRef& gameObject) : gameObject(gameObject), root(kNoEntity) {}

TPlayerScene::~TPlayerScene() { Close(); }

void TPlayerScene::Update() {
    const TQelObjRef current = gameObject.GetLink(XmlId::GameCurrentScene);
    if (current != shown) Build(current);
}

void TPlayerScene::UpdateCharacters(int32_t ms) {
    for (const auto& character : characters) character->Update(ms);
}

// Can be called repeatedly: the root is destroyed only if there is one. Forgetting the shown scene
// makes the next Update build again if the game still links to one.
void TPlayerScene::Close() {
    // Characters and objects first: they are the root's children.
    characters.clear();
    objects.clear();
    if (root != kNoEntity) GetEntityRegistry().Destroy(root);
    root = kNoEntity;
    shown = TQelObjRef();
}

void TPlayerScene::Build(const TQelObjRef& scene) {
    Close();
    if (scene.IsEmpty()) return;
    shown = scene;
    TEntityRegistry& registry = GetEntityRegistry();
    root = registry.Create();
    registry.Emplace<RTransform>(root);
    registry.Emplace<RColor>(root);
    background.Assign(scene.GetSprite(XmlId::SceneSprite));
    // The sprite component keeps the address of the member, so the picture must stay in place as
    // long as the root exists.
    registry.Emplace<RSprite>(root, RSprite{&background});
    registry.Emplace<ERenderable>(root);
    registry.Emplace<EActive>(root);

    // Entities created from here on become children of the root, which is what picking tests for.
    // The reset to -1 below keeps later entities out of this scene.
    registry.SetCreationParent(int32_t(root));
    std::vector<TQelObjRef> list;
    scene.GetLinksSorted(XmlId::SceneObjects, list);
    for (const TQelObjRef& object : list) objects.push_back(std::make_unique<TObject>(object));
    list.clear();
    gameObject.GetLinksSorted(XmlId::GameCharacterLinks, list);
    // The list holds the whole game's characters; only those whose scene link names this scene at
    // build time get a runtime form.
    for (const TQelObjRef& character : list)
        if (character.GetLink(XmlId::CharacterScene) == scene)
            characters.push_back(std::make_unique<THCharacter>(character, scene));
    registry.SetCreationParent(-1);
}

void TPlayerScene::Draw() {
    if (root == kNoEntity) return;
    RenderEntity(root);
    DrawSnoopAnimations();
}

uint32_t TPlayerScene::GetEntityAt(const wxPoint& position) {
    if (root == kNoEntity) return kNoEntity;
    TEntityRegistry& registry = GetEntityRegistry();
    TComponentStorage<EParent>& parents = registry.Storage<EParent>();
    // Drawn in storage order, so the last hit is the topmost.
    uint32_t hit = kNoEntity;
    parents.Each([&](uint32_t e) {
        if (parents.Get(e).parent != int32_t(root) || !registry.Has<EActive>(e) || !registry.Has<EInteractable>(e))
            return;
        // An interaction area replaces the picture's rectangle entirely: a point outside the
        // polygons, or an area without polygons, is no hit even when the picture lies under it.
        if (registry.Has<EInteractionArea>(e)) {
            const EInteractionArea& area = registry.Get<EInteractionArea>(e);
            if (area.polygons && IsPointInPolygons(position, *area.polygons)) hit = e;
            return;
        }
        if (GetEntityAnimationRect(e).Contains(position)) hit = e;
    });
    return hit;
}
