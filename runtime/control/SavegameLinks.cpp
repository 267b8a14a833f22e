// SavegameLinks: one table of (holder table, link field, target table), walked once per load.
#include "runtime/control/SavegameLinks.h"

#include <algorithm>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "files/XmlNameTable.h"

namespace {

// One row: objects of holderTable may link through field only to objects of targetTable.
struct TypedLink {
    int32_t holderTable;
    int32_t field;
    int32_t targetTable;
};

// A link without a row here is not checked, so a further link field that the game follows needs
// its own row. Rows may share a holder table; its objects are then fetched again for each row.
constexpr TypedLink kTypedLinks[] = {
    {TableId::Game, XmlId::GameCurrentScene, TableId::Scenes},
    {TableId::Game, XmlId::GameCurrentCharacter, TableId::Characters},
    {TableId::Game, XmlId::GameScrollCharacter, TableId::Characters},
    {TableId::Game, XmlId::GameStandardLanguage, TableId::Languages},
    {TableId::Game, XmlId::GameCursor, TableId::Cursors},
    {TableId::Game, XmlId::GameWaitCursor, TableId::Cursors},
    {TableId::Game, XmlId::GameActionTextFont, TableId::Fonts},
    {TableId::Game, XmlId::GameVideoSubtitleFont, TableId::Fonts},
    {TableId::Game, XmlId::GameDialog, TableId::Dialogs},
    {TableId::Game, XmlId::GameHiddenDialog, TableId::Dialogs},
    {TableId::Game, XmlId::GameActiveCommand, TableId::Buttons},
    {TableId::Game, XmlId::GameDestinationCommand, TableId::Buttons},
    {TableId::Game, XmlId::GameCutsceneAction, TableId::Actions},
    {TableId::Characters, XmlId::CharacterScene, TableId::Scenes},
    {TableId::Characters, XmlId::CharacterCurrentOutfit, TableId::Outfits},
    {TableId::Characters, XmlId::CharacterCurrentCommentSet, TableId::CommentSets},
    {TableId::Characters, XmlId::CharacterFollowCharacter, TableId::Characters},
    {TableId::Characters, XmlId::CharacterActiveCommand, TableId::Buttons},
    {TableId::Interfaces, XmlId::InterfaceActiveCommand, TableId::Buttons},
    {TableId::Interfaces, XmlId::InterfaceStandardCommand, TableId::Buttons},
    {TableId::Scenes, XmlId::SceneCurrentWaySystem, TableId::WaySystems},
    {TableId::ActiveTexts, XmlId::TextFont, TableId::Fonts},
    {TableId::ActiveTexts, XmlId::TextSavedObject, TableId::Texts},
};

} // namespace

// Stops at the first misfit in the order of the table above. wrongField is written only then.
bool SavegameLinksFitTheirTables(const TQuelvarine& game, wxString& wrongField) {
    for (const TypedLink& typed : kTypedLinks) {
        std::vector<TQelObjRef> holders;
        // The game object is fetched directly, so its rows go through the same loop as the others
        // with a list of one.
        if (typed.holderTable == TableId::Game)
            holders.push_back(game.GetGameObject());
        else
            game.GetObjects(typed.holderTable, holders, false);
        for (const TQelObjRef& holder : holders) {
            const TQelObjRef target = holder.GetLink(typed.field);
            // An empty link and the "any object" value name no table and pass. A GameCurrentScene
            // that links to an object of Characters has a different table number and fails.
            if (target.IsEmpty() || target.IsAnyObject() || target.GetId().table == typed.targetTable)
                continue;
            wrongField = GetXMLName(typed.field);
            return false;
        }
    }
    return true;
}

namespace {

// Returns a list of its own, so callers may delete objects while they walk it.
std::vector<TQelObjRef> ScenesAndCharacters(const TQuelvarine& game) {
    std::vector<TQelObjRef> all, objects;
    for (const int32_t table : {TableId::Scenes, TableId::Characters}) {
        game.GetObjects(table, objects, false);
        all.insert(all.end(), objects.begin(), objects.end());
    }
    return all;
}

bool IsAmong(const std::vector<TObjectId>& own, const TObjectId& id) {
    return std::find(own.begin(), own.end(), id) != own.end();
}

} // namespace

// Has to be called before the savegame is read: taken afterwards, the list would hold the
// savegame's objects as well, and the two checks against it would find nothing foreign.
std::vector<TObjectId> ScenesAndCharactersOf(const TQuelvarine& game) {
    std::vector<TObjectId> own;
    for (const TQelObjRef& object : ScenesAndCharacters(game))
        own.push_back(object.GetId());
    return own;
}

// Walks the finished list, not the tables, because DeleteObject changes the tables. What was there
// before the load is in own and stays.
void RemoveScenesAndCharactersNotIn(TQuelvarine& game, const std::vector<TObjectId>& own) {
    for (TQelObjRef& object : ScenesAndCharacters(game))
        if (!IsAmong(own, object.GetId())) object.DeleteObject();
}

// An empty current scene or character passes; a set one must be among the ids in own. The scene is
// tested first, so its field is the one named when both are foreign.
bool SavegameShowsTheGamesOwn(const TQuelvarine& game, const std::vector<TObjectId>& own,
                              wxString& wrongField) {
    const TQelObjRef holder = game.GetGameObject();
    for (const int32_t field : {XmlId::GameCurrentScene, XmlId::GameCurrentCharacter}) {
        const TQelObjRef current = holder.GetLink(field);
        if (current.IsEmpty() || IsAmong(own, current.GetId())) continue;
        wrongField = GetXMLName(field);
        return false;
    }
    return true;
}
