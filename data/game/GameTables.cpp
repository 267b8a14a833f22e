// GameTables: the table list of a game project as data, and its declaration.
#include "data/game/GameTables.h"

#include <iterator>

#include "data/game/GameFieldNames.h"
#include "data/game/GameSchema.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"

namespace {

// Lists the tables of a game project with their version ranges, and turns that list into groups
// and fields. DeclareGameTables has to run first, since it creates the groups that
// DeclareGameFields later looks up by id. The group for the game object is made separately and
// handed in by the caller. The rows are not in id order: Loadings, id 21, comes first. Code must
// therefore take the id from the row and not from its position.
constexpr GameTableRow kGameTables[] = {
    {XmlId::Loadings, TableId::Loadings, XmlId::Loading, 0, 26, -1, -1, -1, -1, true},
    {XmlId::Characters, TableId::Characters, XmlId::Character, 2, -1, -1, -1, -1, -1, false},
    {XmlId::Interfaces, TableId::Interfaces, XmlId::Interface, 2, 1, -1, 100, -1, -1, false},
    {XmlId::Buttons, TableId::Buttons, XmlId::Button, 0, -1, -1, -1, -1, -1, false},
    {XmlId::Fonts, TableId::Fonts, XmlId::Font, 0, -1, -1, -1, -1, -1, false},
    {XmlId::Scenes, TableId::Scenes, XmlId::Scene, 2, 1, -1, 43, -1, -1, false},
    {XmlId::Points, TableId::Points, XmlId::Point, 0, -1, -1, -1, -1, -1, false},
    {XmlId::Objects, TableId::Objects, XmlId::Object, 2, 1, -1, 100, -1, -1, false},
    {XmlId::Actions, TableId::Actions, XmlId::Action, 0, -1, -1, -1, -1, -1, false},
    {XmlId::ActionParts, TableId::ActionParts, XmlId::ActionPart, 0, -1, -1, -1, -1, -1, false},
    {XmlId::Animations, TableId::Animations, XmlId::Animation, 0, -1, -1, -1, -1, -1, false},
    {XmlId::Conditions, TableId::Conditions, XmlId::Condition, 2, -1, -1, -1, -1, -1, false},
    {XmlId::Dialogs, TableId::Dialogs, XmlId::Dialog, 0, -1, -1, -1, -1, -1, false},
    {XmlId::DialogParts, TableId::DialogParts, XmlId::DialogPart, 2, -1, -1, -1, -1, -1, false},
    {XmlId::Sprites, TableId::Sprites, XmlId::Sprite, 0, -1, -1, -1, -1, -1, false},
    {XmlId::Texts, TableId::Texts, XmlId::Text, 0, -1, -1, -1, -1, -1, false},
    {XmlId::Cursors, TableId::Cursors, XmlId::Cursor, 0, 15, -1, -1, -1, -1, false},
    {XmlId::CommentSets, TableId::CommentSets, XmlId::CommentSet, 0, 23, -1, -1, -1, -1, false},
    {XmlId::Outfits, TableId::Outfits, XmlId::Outfit, 2, 23, -1, 100, -1, -1, false},
    {XmlId::Languages, TableId::Languages, XmlId::Language, 0, 23, -1, -1, -1, -1, true},
    {XmlId::TextLanguages, TableId::TextLanguages, XmlId::TextLanguage, 0, 23, 165, -1, -1, -1, false},
    {XmlId::Values, TableId::Values, XmlId::Value, 2, 24, -1, -1, -1, -1, false},
    {XmlId::Particles, TableId::Particles, XmlId::Particle, 0, 41, -1, -1, -1, -1, false},
    {XmlId::ParticleContainers, TableId::ParticleContainers, XmlId::ParticleContainer, 0, 41, -1, -1, -1, -1,
     false},
    {XmlId::ActiveTexts, TableId::ActiveTexts, XmlId::ActiveText, 1, -1, -1, -1, -1, XmlId::TextSavedObject,
     false},
    {XmlId::ActiveActions, TableId::ActiveActions, XmlId::ActiveAction, 1, -1, -1, -1, -1,
     XmlId::ActionSavedObject, false},
    {XmlId::ActiveAnimations, TableId::ActiveAnimations, XmlId::ActiveAnimation, 1, -1, -1, -1, -1,
     XmlId::AnimationSavedObject, false},
    {XmlId::CommentSetEntries, TableId::CommentSetEntries, XmlId::CommentSetEntry, 0, 48, -1, -1, -1, -1,
     false},
    {XmlId::AnimationFrames, TableId::AnimationFrames, XmlId::AnimationFrame, 0, 54, -1, -1, -1, -1, false},
    {XmlId::WaySystems, TableId::WaySystems, XmlId::WaySystem, 0, 99, -1, -1, -1, -1, false},
    {XmlId::Scripts, TableId::Scripts, XmlId::Script, 0, 100, -1, -1, -1, -1, false},
    {XmlId::InterfaceClasses, TableId::InterfaceClasses, XmlId::InterfaceClass, 0, 114, -1, -1, -1, -1,
     false},
    {XmlId::ActionAreas, TableId::ActionAreas, XmlId::ActionArea, 0, 120, -1, -1, -1, -1, false},
    {XmlId::AreaActions, TableId::AreaActions, XmlId::AreaAction, 0, 120, -1, -1, -1, -1, false},
    {XmlId::ScriptVariables, TableId::ScriptVariables, XmlId::ScriptVariable, 1, -1, -1, 133, -1, -1, false},
    {XmlId::Models, TableId::Models, XmlId::Model, 2, 140, 143, 140, 145, -1, false},
    {XmlId::Shaders, TableId::Shaders, XmlId::Shader, 2, 181, -1, -1, -1, -1, false},
    {XmlId::AudioBusses, TableId::AudioBusses, XmlId::AudioBus, 2, 184, -1, -1, -1, -1, false},
    {XmlId::Events, TableId::Events, XmlId::Event, 2, 184, -1, -1, -1, -1, false},
    {XmlId::Plugins, TableId::Plugins, XmlId::Plugin, 2, 189, -1, -1, -1, -1, false},
    {XmlId::BlockContainers, TableId::BlockContainers, XmlId::BlockContainer, 2, 192, -1, -1, -1, -1, false},
    {XmlId::Blocks, TableId::Blocks, XmlId::Block, 2, 192, -1, -1, -1, -1, false},
    {XmlId::Curves, TableId::Curves, XmlId::Curve, 2, 196, -1, -1, -1, -1, false},
    {XmlId::Components, TableId::Components, XmlId::Component, 2, 197, -1, -1, -1, -1, false},
};

// Only the number of rows is checked. A table listed twice while another is left out would still
// compile.
static_assert(std::size(kGameTables) == TableId::kGameTableCount);

// Reads the static name list directly, so it works before RegisterFieldNames has run. The id must
// lie between 100 and 961, because other ids give a null text.
wxString NameText(int32_t id) {
    return Utf8CStringToWxString(GetGameXmlName(id));
}

} // namespace

std::span<const GameTableRow> GetGameTableRows() {
    // The span points into the static array, so it stays valid for the whole run and copies
    // nothing.
    return kGameTables;
}

TDataGroup* CreateGameObjectGroup(TQuelvarine* project) {
    // Storage mode 2 with four open ends: the game object belongs to project files and savegames
    // of every version. The caller receives a raw pointer and has to take care of it.
    return new TDataGroup(project, XmlId::Game, TableId::Game, 2, -1, -1, -1, -1);
}

void DeclareGameTables(TQuelvarine& project) {
    // Makes room for all 44 tables before the first is added.
    project.ReserveTables(TableId::kGameTableCount);
    for (const GameTableRow& row : kGameTables) {
        // The group takes the singular name id, while the table below is registered under the
        // plural one.
        auto* group = new TDataGroup(&project, row.singularId, row.tableId, row.storageMode, row.projectFrom,
                                     row.projectTo, row.saveFrom, row.saveTo);
        const wxString plural = NameText(row.pluralId);
        // For Characters the texts are "eCharacters", "Character" and "Characters". The group
        // pointer is passed on here and neither kept nor deleted by this function.
        project.AddTable(row.pluralId, row.tableId, u"e" + plural, NameText(row.singularId), plural, group,
                         row.activeLinkField, row.declarationFlag);
    }
}

void DeclareGameFields(TQuelvarine& project, TDataGroup& gameGroup, int32_t fileVersion,
                       int32_t currentVersion) {
    // The game object has no row in the table list, so its group is laid out on its own.
    DeclareFields(gameGroup, *GetGroupSchema(TableId::Game), fileVersion, currentVersion);
    // Each group is fetched by id and used without a null check, so its table must exist by now.
    // All groups get the same pair of versions. Since DeclareFields resets a group first, a
    // repeated call replaces the layout and does not add to it.
    for (const GameTableRow& row : kGameTables)
        DeclareFields(*project.GetDataGroup(row.tableId), *GetGroupSchema(row.tableId), fileVersion,
                      currentVersion);
}
