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

using namespace XmlId;

constexpr GameTableRow kGameTables[] = {
    {Loadings, TableId::Loadings, Loading, 0, 26, -1, -1, -1, -1, true},
    {Characters, TableId::Characters, Character, 2, -1, -1, -1, -1, -1, false},
    {Interfaces, TableId::Interfaces, Interface, 2, 1, -1, 100, -1, -1, false},
    {Buttons, TableId::Buttons, Button, 0, -1, -1, -1, -1, -1, false},
    {Fonts, TableId::Fonts, Font, 0, -1, -1, -1, -1, -1, false},
    {Scenes, TableId::Scenes, Scene, 2, 1, -1, 43, -1, -1, false},
    {Points, TableId::Points, Point, 0, -1, -1, -1, -1, -1, false},
    {Objects, TableId::Objects, Object, 2, 1, -1, 100, -1, -1, false},
    {Actions, TableId::Actions, Action, 0, -1, -1, -1, -1, -1, false},
    {ActionParts, TableId::ActionParts, ActionPart, 0, -1, -1, -1, -1, -1, false},
    {Animations, TableId::Animations, Animation, 0, -1, -1, -1, -1, -1, false},
    {Conditions, TableId::Conditions, Condition, 2, -1, -1, -1, -1, -1, false},
    {Dialogs, TableId::Dialogs, Dialog, 0, -1, -1, -1, -1, -1, false},
    {DialogParts, TableId::DialogParts, DialogPart, 2, -1, -1, -1, -1, -1, false},
    {Sprites, TableId::Sprites, Sprite, 0, -1, -1, -1, -1, -1, false},
    {Texts, TableId::Texts, Text, 0, -1, -1, -1, -1, -1, false},
    {Cursors, TableId::Cursors, Cursor, 0, 15, -1, -1, -1, -1, false},
    {CommentSets, TableId::CommentSets, CommentSet, 0, 23, -1, -1, -1, -1, false},
    {Outfits, TableId::Outfits, Outfit, 2, 23, -1, 100, -1, -1, false},
    {Languages, TableId::Languages, Language, 0, 23, -1, -1, -1, -1, true},
    {TextLanguages, TableId::TextLanguages, TextLanguage, 0, 23, 165, -1, -1, -1, false},
    {Values, TableId::Values, Value, 2, 24, -1, -1, -1, -1, false},
    {Particles, TableId::Particles, Particle, 0, 41, -1, -1, -1, -1, false},
    {ParticleContainers, TableId::ParticleContainers, ParticleContainer, 0, 41, -1, -1, -1, -1, false},
    {ActiveTexts, TableId::ActiveTexts, ActiveText, 1, -1, -1, -1, -1, TextSavedObject, false},
    {ActiveActions, TableId::ActiveActions, ActiveAction, 1, -1, -1, -1, -1, ActionSavedObject, false},
    {ActiveAnimations, TableId::ActiveAnimations, ActiveAnimation, 1, -1, -1, -1, -1, AnimationSavedObject,
     false},
    {CommentSetEntries, TableId::CommentSetEntries, CommentSetEntry, 0, 48, -1, -1, -1, -1, false},
    {AnimationFrames, TableId::AnimationFrames, AnimationFrame, 0, 54, -1, -1, -1, -1, false},
    {WaySystems, TableId::WaySystems, WaySystem, 0, 99, -1, -1, -1, -1, false},
    {Scripts, TableId::Scripts, Script, 0, 100, -1, -1, -1, -1, false},
    {InterfaceClasses, TableId::InterfaceClasses, InterfaceClass, 0, 114, -1, -1, -1, -1, false},
    {ActionAreas, TableId::ActionAreas, ActionArea, 0, 120, -1, -1, -1, -1, false},
    {AreaActions, TableId::AreaActions, AreaAction, 0, 120, -1, -1, -1, -1, false},
    {ScriptVariables, TableId::ScriptVariables, ScriptVariable, 1, -1, -1, 133, -1, -1, false},
    {Models, TableId::Models, Model, 2, 140, 143, 140, 145, -1, false},
    {Shaders, TableId::Shaders, Shader, 2, 181, -1, -1, -1, -1, false},
    {AudioBusses, TableId::AudioBusses, AudioBus, 2, 184, -1, -1, -1, -1, false},
    {Events, TableId::Events, Event, 2, 184, -1, -1, -1, -1, false},
    {Plugins, TableId::Plugins, Plugin, 2, 189, -1, -1, -1, -1, false},
    {BlockContainers, TableId::BlockContainers, BlockContainer, 2, 192, -1, -1, -1, -1, false},
    {Blocks, TableId::Blocks, Block, 2, 192, -1, -1, -1, -1, false},
    {Curves, TableId::Curves, Curve, 2, 196, -1, -1, -1, -1, false},
    {Components, TableId::Components, Component, 2, 197, -1, -1, -1, -1, false},
};

static_assert(std::size(kGameTables) == TableId::kGameTableCount);

wxString NameText(int32_t id) {
    return Utf8CStringToWxString(GetGameXmlName(id));
}

} // namespace

std::span<const GameTableRow> GetGameTableRows() {
    return kGameTables;
}

TDataGroup* CreateGameObjectGroup(TQuelvarine* project) {
    return new TDataGroup(project, XmlId::Game, TableId::Game, 2, -1, -1, -1, -1);
}

void DeclareGameTables(TQuelvarine& project) {
    project.ReserveTables(TableId::kGameTableCount);
    for (const GameTableRow& row : kGameTables) {
        auto* group = new TDataGroup(&project, row.singularId, row.tableId, row.storageMode, row.projectFrom,
                                     row.projectTo, row.saveFrom, row.saveTo);
        const wxString plural = NameText(row.pluralId);
        project.AddTable(row.pluralId, row.tableId, u"e" + plural, NameText(row.singularId), plural, group,
                         row.activeLinkField, row.declarationFlag);
    }
}

void DeclareGameFields(TQuelvarine& project, TDataGroup& gameGroup, int32_t fileVersion,
                       int32_t currentVersion) {
    DeclareFields(gameGroup, *GetGroupSchema(TableId::Game), fileVersion, currentVersion);
    for (const GameTableRow& row : kGameTables)
        DeclareFields(*project.GetDataGroup(row.tableId), *GetGroupSchema(row.tableId), fileVersion,
                      currentVersion);
}
