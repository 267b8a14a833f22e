// GameTableIds: the table ids of the game project; -1 is the game object.
#pragma once

#include <cstdint>

namespace TableId {

// Gives the tables fixed numbers that other code uses directly as array indexes, so the ids from 0
// upward have no gaps and their order matters. Being an unscoped enum, they convert to int32_t
// without a cast.
enum : int32_t {
    Game = -1,
    Characters = 0,
    Interfaces = 1,
    Buttons = 2,
    Fonts = 3,
    Scenes = 4,
    Points = 5,
    Objects = 6,
    Actions = 7,
    ActionParts = 8,
    Animations = 9,
    Conditions = 10,
    Dialogs = 11,
    DialogParts = 12,
    Sprites = 13,
    Texts = 14,
    Cursors = 15,
    CommentSets = 16,
    Outfits = 17,
    Languages = 18,
    TextLanguages = 19,
    Values = 20,
    Loadings = 21,
    Particles = 22,
    ParticleContainers = 23,
    ActiveTexts = 24,
    ActiveActions = 25,
    ActiveAnimations = 26,
    CommentSetEntries = 27,
    AnimationFrames = 28,
    WaySystems = 29,
    Scripts = 30,
    InterfaceClasses = 31,
    ActionAreas = 32,
    AreaActions = 33,
    ScriptVariables = 34,
    Models = 35,
    Shaders = 36,
    AudioBusses = 37,
    Events = 38,
    Plugins = 39,
    BlockContainers = 40,
    Blocks = 41,
    Curves = 42,
    Components = 43,
};

// One more than the highest id, 43; Game is not counted. A new table raises it together with its
// schema entry and table row.
constexpr int32_t kGameTableCount = 44;

} // namespace TableId
