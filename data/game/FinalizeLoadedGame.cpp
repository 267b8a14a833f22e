// FinalizeLoadedGame: the version gate, the upgrade chain with its two every-load blocks, and
// the upgrade of savegame state.
#include "data/game/FinalizeLoadedGame.h"

#include <algorithm>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/ProjectUpgrades.h"
#include "data/game/TValueRef.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "platform/MessageLog.h"

namespace {

// Brings a loaded game up to the current data layout, changing it in place. FinalizeLoadedGame
// refuses versions that are too old, then runs groups of upgrade steps in rising order of version,
// with two repair blocks set between them that run on every load whatever the version. Block A can
// still refuse the game after the first steps have changed it, so a false result does not mean an
// untouched game. Savegame state has an entry point and a step table of its own.
constexpr int32_t kFinalizeQuiet = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kFinalizeNotify = TQuelvarineObject::kNotifyIfDifferent;
constexpr int32_t kOldestSupportedVersion = 99;

// Objects without a place stand on the first point of their scene's current way system.
void PlaceUnplacedObjects(TQuelvarine& game) {
    ForEachObject(game, TableId::Objects, [](const TQelObjRef& object) {
        // The position (-1, -1) marks an object without a place. Items are skipped whatever their
        // position.
        if (object.GetBool(XmlId::ObjectIsItem) || object.GetPoint(XmlId::ObjectPosition) != wxPoint(-1, -1))
            return;
        const TQelObjRef waySystem = object.GetParent().GetLink(XmlId::SceneCurrentWaySystem);
        std::vector<TQelObjRef> points;
        waySystem.GetLinks(XmlId::WaySystemPoints, 0, points);
        // Without a usable first point the object keeps (-1, -1) and is looked at again on the
        // next load.
        if (!points.empty() && points.front().IsSet())
            object.SetPoint(XmlId::ObjectPosition, points.front().GetPoint(XmlId::PointPosition),
                            kFinalizeNotify);
    });
}

void ClampNegativeToZero(TQuelvarine& game, int32_t tableId, int32_t fieldId) {
    ForEachObject(game, tableId, [fieldId](const TQelObjRef& object) {
        // Only negative values are written: -1 becomes 0, while 0 and 3 stay as they are.
        if (object.GetInt(fieldId) < 0) object.SetInt(fieldId, 0, kFinalizeNotify);
    });
}

void SetScrollDistances(const TQelObjRef& gameObject) {
    const wxPoint resolution = gameObject.GetPoint(XmlId::GameWindowResolution);
    // Both sides must be positive, or both distances fall back. 1920 x 1080 gives 1920 / 6 = 320
    // and 1080 >> 4 = 67; 0 x 1080 gives 100 and 30.
    const bool known = resolution.x > 0 && resolution.y > 0;
    gameObject.SetInt(XmlId::GameHorizontalScrollDistance, known ? resolution.x / 6 : 100, kFinalizeQuiet);
    gameObject.SetInt(XmlId::GameVerticalScrollDistance, known ? resolution.y >> 4 : 30, kFinalizeQuiet);
}

// A mirrored animation takes its source's values, keeps its own name and direction and shows
// the frames mirrored unless they were mirrored when copied.
void CopyMirroredAnimation(const TQelObjRef& animation, const TQelObjRef& mirror) {
    if (mirror.Get() == animation.Get())
        QEL_LOG(LOG_WARNING, u"The animation '%s' (id: %d) mirrors itself.", animation.GetQualifiedName(3),
                animation.GetId().id);
    // Saved first, because CopyFrom brings in the source's values and the own direction has to be
    // written back afterwards.
    const int32_t direction = animation.GetInt(XmlId::AnimationDirection);
    animation.CopyFrom(mirror, false, nullptr);
    animation.SetInt(XmlId::AnimationDirection, direction, kFinalizeNotify);
    if (!animation.GetBool(XmlId::AnimationMirrorCopied)) {
        TSpriteList sprites;
        animation.GetSpriteList(XmlId::AnimationSprites, sprites);
        for (TSprite& sprite : sprites)
            sprite.SetFlag2(true);
        // The flags were set on the local list, so it has to be stored back into the animation.
        animation.SetSpriteList(XmlId::AnimationSprites, sprites, kFinalizeNotify);
    }
    // Set again after the copy, so that the animation still names its source whatever CopyFrom
    // left in this field.
    animation.StoreLink(XmlId::AnimationMirror, mirror, false, true);
    // Property frames the animation already has are kept; only an empty list takes over the
    // source's frames, in sorted order.
    if (animation.GetListCount(XmlId::AnimationPropertyFrames) == 0) {
        std::vector<TQelObjRef> frames;
        mirror.GetLinksSorted(XmlId::AnimationPropertyFrames, frames);
        animation.SetLinks(XmlId::AnimationPropertyFrames, frames, true);
    }
}

// The player's share of block A; false refuses the game.
bool PlayerLoadFixups(TQuelvarine& game) {
    // Mirrors are resolved before the pauses are raised, so a pause copied from a source passes
    // through the limit below as well.
    ForEachObject(game, TableId::Animations, [](const TQelObjRef& animation) {
        const TQelObjRef mirror = animation.GetLink(XmlId::AnimationMirror);
        if (IsLinkedObject(mirror)) CopyMirroredAnimation(animation, mirror);
    });
    ForEachObject(game, TableId::Animations, [](const TQelObjRef& animation) {
        // Every pause below 16 becomes 15: 0 and 10 both turn into 15, while 16 and 40 stay.
        if (animation.GetInt(XmlId::AnimationPause) < 16)
            animation.SetInt(XmlId::AnimationPause, 15, kFinalizeNotify);
    });
    ForEachObject(game, TableId::ActionParts, [](const TQelObjRef& part) {
        // The same floor for parts with command 30, but only while AltInt is 0: an Int of 5
        // becomes 15 then and stays 5 when AltInt is 1.
        if (part.GetInt(XmlId::ActionPartCommand) == 30 && part.GetInt(XmlId::ActionPartAltInt) == 0 &&
            part.GetInt(XmlId::ActionPartInt) < 16)
            part.SetInt(XmlId::ActionPartInt, 15, kFinalizeNotify);
    });
    if (LacksFirstCharacter(game)) {
        QEL_LOG(LOG_ERROR,
                u"The game must have one character activated as first character in the game settings");
        return false;
    }
    return true;
}

bool EveryLoadBlockA(TQuelvarine& game, const TQelObjRef& gameObject, bool singlePass) {
    PlaceUnplacedObjects(game);
    ClampNegativeToZero(game, TableId::Objects, XmlId::ObjectValueOperator);
    ClampNegativeToZero(game, TableId::DialogParts, XmlId::DialogPartValueOperator);
    // Values marked as random go through SetRandom with their stored limits on each load.
    ForEachObject(game, TableId::Values, [](const TQelObjRef& value) {
        if (value.GetBool(XmlId::ValueRandom))
            TValueRef(value).SetRandom(value.GetInt(XmlId::ValueRandomMin),
                                       value.GetInt(XmlId::ValueRandomMax));
    });
    SetScrollDistances(gameObject);
    // With singlePass set, the test stops before PlayerLoadFixups: mirrors are not filled, pauses
    // are not raised, and a missing first character does not refuse the game.
    return singlePass || PlayerLoadFixups(game);
}

// Every game has the four volume buses that the mixer and the options read.
void EveryLoadBlockB(TQuelvarine& game, const TQelObjRef& gameObject) {
    static const char* const kVolumeBuses[] = {"eMusicVolume", "eSoundVolume", "eSpeechVolume",
                                               "eMovieVolume"};
    std::vector<TQelObjRef> buses;
    game.GetObjects(TableId::AudioBusses, buses, false);
    for (const char* name : kVolumeBuses) {
        // A bus that already carries the name is left untouched with its settings, so repeated
        // loads add nothing. The list need not be refreshed after a creation, since the four names
        // differ.
        if (std::any_of(buses.begin(), buses.end(),
                        [name](const TQelObjRef& bus) { return bus.GetName().Equals(name); }))
            continue;
        const TQelObjRef bus =
            game.CreateObject(TableId::AudioBusses, gameObject, XmlId::GameAudioMixLinks, false);
        bus.SetInt(XmlId::AudioBusType, 1, kFinalizeNotify);
        bus.SetName(TUtf8String(name));
    }
}

} // namespace

bool FinalizeLoadedGame(TQuelvarine& game, int32_t fileVersion, bool singlePass) {
    const TQelObjRef gameObject = game.GetGameObject();
    if (fileVersion < kOldestSupportedVersion) {
        QEL_LOG(LOG_ERROR,
                u"only games in Version >= 99 are supported... (please convert your game from 2.x to 3.0 "
                u"with the converter tool)");
        return false;
    }
    RunUpgradeSteps(GetUpgradeSteps99To124(), game, fileVersion);
    RunUpgradeSteps(GetUpgradeSteps125To173(), game, fileVersion);
    // Block A works on data the steps up to 173 have already converted, and the steps from 180 on
    // see its repairs. If it refuses, neither those steps nor block B run.
    if (!EveryLoadBlockA(game, gameObject, singlePass)) return false;
    RunUpgradeSteps(GetUpgradeSteps180To207(), game, fileVersion);
    EveryLoadBlockB(game, gameObject);
    RunUpgradeSteps(GetUpgradeStepsTo209(), game, fileVersion);
    return true;
}

namespace {

// The animation an active animation plays: the source named by its table's active link.
TQelObjRef PlayedAnimation(TQuelvarine& game, const TQelObjRef& active) {
    // A missing table or a negative link field gives an empty handle instead of a lookup.
    TTable* table = game.GetTable(TableId::ActiveAnimations);
    return table && table->GetActiveLinkField() >= 0 ? active.GetLink(table->GetActiveLinkField())
                                                     : TQelObjRef();
}

void UpgradeSavegame42(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::ActiveAnimations, [&game](const TQelObjRef& active) {
        // The direction is taken from the animation being played, and the frame count starts again
        // at 0.
        active.SetBool(XmlId::PlayOppositeDirection,
                       PlayedAnimation(game, active).GetBool(XmlId::AnimationOppositeDirection),
                       kFinalizeQuiet);
        active.SetInt(XmlId::FrameCount, 0, kFinalizeQuiet);
    });
}

void UpgradeSavegame47(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Characters, [](const TQelObjRef& character) {
        // Current and destination alpha both end at 100 with no time left between them, so no fade
        // is pending.
        for (int32_t field : {XmlId::CharacterInterfaceAlpha, XmlId::CharacterInventoryAlpha,
                              XmlId::CharacterAlpha, XmlId::CharacterDestAlpha})
            character.SetInt(field, 100, kFinalizeQuiet);
        character.SetInt(XmlId::CharacterTimeToDestAlpha, 0, kFinalizeQuiet);
    });
    game.GetGameObject().SetInt(XmlId::GameSceneBrightness, 100, kFinalizeNotify);
}

void UpgradeSavegame50(TQuelvarine& game, int32_t) {
    game.GetGameObject().SetBool(XmlId::GameScrollCenterCharacter, true, kFinalizeQuiet);
}

void UpgradeSavegame59(TQuelvarine& game, int32_t) {
    game.GetGameObject().SetInt(XmlId::GameTextOutput, 0, kFinalizeQuiet);
}

void UpgradeSavegame125(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::ActiveTexts, [](const TQelObjRef& text) {
        // The speaker of each active text also becomes its owner.
        text.StoreLink(XmlId::TextOwner, text.GetLink(XmlId::TextSpeaker), false, false);
    });
}

void UpgradeSavegame133(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::ActiveAnimations, [](const TQelObjRef& active) {
        active.SetBool(XmlId::AnimationStartedByUser, true, kFinalizeQuiet);
    });
}

void UpgradeSavegame155(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::ActiveTexts,
                  [](const TQelObjRef& text) { text.SetInt(XmlId::TextAlignment, 0, kFinalizeQuiet); });
}

// The rows rise from 42 to 155, each number matching its function's name; a new step belongs at
// its place in that order.
constexpr UpgradeStep kSavegameSteps[] = {
    {0, 42, UpgradeSavegame42},   {0, 47, UpgradeSavegame47},   {0, 50, UpgradeSavegame50},
    {0, 59, UpgradeSavegame59},   {0, 125, UpgradeSavegame125}, {0, 133, UpgradeSavegame133},
    {0, 155, UpgradeSavegame155},
};

} // namespace

bool UpgradeSavegameState(TQuelvarine& game, int32_t savegameVersion) {
    RunUpgradeSteps(kSavegameSteps, game, savegameVersion);
    // Savegame state is never refused here, unlike a game in FinalizeLoadedGame.
    return true;
}

// A game without scenes does not count as lacking one, so an empty project still loads; with one
// scene or more, the first character must be linked.
bool LacksFirstCharacter(TQuelvarine& game) {
    return game.GetObjectCount(TableId::Scenes) > 0 &&
           !IsLinkedObject(game.GetGameObject().GetLink(XmlId::GameFirstCharacter));
}
