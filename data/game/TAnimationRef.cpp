// TAnimationRef: model queries and frame sprite flags of animations.
#include "data/game/TAnimationRef.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/PathFunctions.h"

// Answers model questions about an animation from its parent: an outfit is judged by its model
// paths, an object by its model's name and extension, and an unset, empty or other parent gives
// false. The flag setter edits a local list of the frame sprites and stores it back as a whole.
bool TAnimationRef::UsesBonesModel() const {
    const TQelObjRef parent = GetParent();
    if (!parent.IsSet() || parent.IsEmpty()) return false;
    if (parent.GetId().table == TableId::Outfits) {
        TStringList files;
        return parent.GetPathList(XmlId::OutfitModelFiles, files) > 0;
    }
    if (parent.GetId().table == TableId::Objects) {
        const wxString model = parent.GetPath(XmlId::ObjectModel);
        // The text is searched for anywhere in the extension, so a leading dot makes no
        // difference.
        return !ExtractFileBaseName(model).empty() && ExtractExtension(model).find(u"json") != wxString::npos;
    }
    return false;
}

bool TAnimationRef::HasOutfitModel() const {
    const TQelObjRef parent = GetParent();
    if (!parent.IsSet() || parent.IsEmpty() || parent.GetId().table != TableId::Outfits) return false;
    return !ExtractFileBaseName(parent.GetPath(XmlId::OutfitModel)).empty();
}

void TAnimationRef::SetFramesFlag2(bool flag) const {
    TSpriteList sprites;
    GetSpriteList(XmlId::AnimationSprites, sprites);
    for (TSprite& sprite : sprites)
        sprite.SetFlag2(flag);
    // The loop changed the local list; this hands it back to the object.
    SetSpriteList(XmlId::AnimationSprites, sprites, TQuelvarineObject::kStoreAndNotify);
}
