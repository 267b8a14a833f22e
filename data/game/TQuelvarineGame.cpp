// TQuelvarineGame: construction, version layout, new-game defaults and the save fix-ups.
#include "data/game/TQuelvarineGame.h"

#include <algorithm>
#include <vector>

#include "data/game/GameFieldNames.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameTables.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"

// Builds a game project in a fixed order: field names, tables, the fields of the current version,
// then the defaults, because the defaults are written into fields that must already be declared.
// Choosing another version clears the field marks and declares the fields again for it. FixupLinks
// works on objects that already exist, putting directed animations in order and carrying item
// names over to their animations.
TQuelvarineGame::TQuelvarineGame() : TQuelvarine(CreateGameObjectGroup(this), kGameFileVersion) {
    RegisterFieldNames();
    DeclareGameTables(*this);
    SelectFileVersion(kGameFileVersion);
    InitNewGame();
}

TQuelvarineGame::~TQuelvarineGame() = default;

// The constructor has already made the default objects, so they are cleared again here. The caller
// takes ownership of the returned game.
TQuelvarine* TQuelvarineGame::CreateEmptyProject() const {
    auto* game = new TQuelvarineGame;
    game->ClearAllObjects();
    return game;
}

void TQuelvarineGame::SelectFileVersion(int32_t version) {
    if (version == GetSelectedFileVersion()) return;
    // Allocates the index on first use and clears every present mark.
    AllocateFieldIndex(kGameFieldIndexSize);
    // Must follow the clearing above, as the fields of this version are marked anew from nothing.
    DeclareGameFields(*this, *GetGameGroup(), version, GetCurrentFileVersion());
    SetSelectedFileVersion(version);
}

namespace {

// Gives the animations of a directed list the orders 0, 1, 2, ... by direction, then by order.
void OrderByDirection(const TQelObjRef& outfit, int32_t fieldId) {
    std::vector<TQelObjRef> animations;
    outfit.GetLinks(fieldId, 0, animations);
    // Directions 2, 0, 2 with orders 0, 1, 2 put the second animation first, then the first and
    // the third, which receive the orders 0, 1, 2.
    std::stable_sort(animations.begin(), animations.end(), [](const TQelObjRef& a, const TQelObjRef& b) {
        const int32_t directionA = a.GetInt(XmlId::AnimationDirection);
        const int32_t directionB = b.GetInt(XmlId::AnimationDirection);
        return directionA != directionB ? directionA < directionB : a.GetOrder() < b.GetOrder();
    });
    for (size_t i = 0; i < animations.size(); ++i)
        animations[i]->SetOrder(static_cast<int32_t>(i));
}

} // namespace

bool TQuelvarineGame::FixupLinks() {
    std::vector<TQelObjRef> outfits;
    GetObjects(TableId::Outfits, outfits, false);
    for (const TQelObjRef& outfit : outfits)
        for (int32_t fieldId :
             {XmlId::OutfitWalkAnimations, XmlId::OutfitTalkAnimations, XmlId::OutfitStandingAnimations})
            OrderByDirection(outfit, fieldId);

    std::vector<TQelObjRef> items;
    GetGameObject().GetLinks(XmlId::GameItems, 0, items);
    for (const TQelObjRef& item : items) {
        const TQelObjRef animation = item.GetLink(XmlId::ObjectAnimation);
        if (animation.IsSet() && !animation.IsEmpty() && !(animation.GetName() == item.GetName()))
            animation.SetName(item.GetName());
    }
    return true;
}

bool TQuelvarineGame::InitNewGame() {
    // Clearing comes first, so that the create hook fills a fresh game object and nothing of the
    // earlier project stays.
    NewProject();
    GetGameGroup()->RunCreateHook(GetGameObject().Get());
    return true;
}
