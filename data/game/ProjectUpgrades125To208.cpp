// ProjectUpgrades125To208: the upgrade steps with thresholds 127 to 209: new defaults, key
// codes, texts as lists, volumes in decibels, build rules, condition lists and components.
#include "data/game/ProjectUpgrades.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TAudioBusRebuilder.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/JsonReading.h"

namespace {

// Short names for the two write modes. The scalar setters below take one of them, so each step
// shows at the call which mode it writes with.
constexpr int32_t kQuiet208 = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kNotify208 = TQuelvarineObject::kNotifyIfDifferent;

// One field default of a step: an integer or float field by its declared kind.
struct FieldDefault {
    int32_t field;
    // A double holds every 32-bit integer and every float exactly, so one type serves integer,
    // float and boolean fields without loss.
    double value;
};

// Writes a list of values to one object without looking at what it held before. The declared kind
// picks the setter at run time, so {OutfitLightPosX, 1.0} goes through SetFloat and
// {OutfitCameraHeight, 0} through SetInt. Every kind other than float and boolean ends in the
// integer branch, so only integer, float and boolean fields belong in a list.
void SetDefaults(const TQelObjRef& object, std::initializer_list<FieldDefault> defaults, int32_t mode) {
    for (const FieldDefault& entry : defaults) {
        // The integer branch converts by way of int64_t because casting a double beyond the 32-bit
        // range straight to int32_t is undefined. 4278190080 (0xFF000000), for example, fits 64
        // bits and then wraps to -16777216.
        if (object.GetFieldType(entry.field) == eDataFloat)
            object.SetFloat(entry.field, static_cast<float>(entry.value), mode);
        else if (object.GetFieldType(entry.field) == eDataBool)
            object.SetBool(entry.field, entry.value != 0, mode);
        else
            object.SetInt(entry.field, static_cast<int32_t>(static_cast<int64_t>(entry.value)), mode);
    }
}

void SetTableDefaults(TQuelvarine& game, int32_t tableId, std::initializer_list<FieldDefault> defaults,
                      int32_t mode) {
    // Capturing by reference is enough here, as ForEachObject makes all its calls before it
    // returns.
    ForEachObject(game, tableId, [&](const TQelObjRef& object) { SetDefaults(object, defaults, mode); });
}

// Narrows a walk over all action parts to those whose command is in the list. ForEachObject
// gathers its objects before the first visit, so parts that a visitor creates are not visited in
// the same walk.
void ForEachPartWithCommand208(TQuelvarine& game, std::initializer_list<int32_t> commands,
                               const std::function<void(const TQelObjRef&)>& visit) {
    ForEachObject(game, TableId::ActionParts, [&](const TQelObjRef& part) {
        const int32_t command = part.GetInt(XmlId::ActionPartCommand);
        if (std::find(commands.begin(), commands.end(), command) != commands.end()) visit(part);
    });
}

// Deletion is kept out of the walks: a step gathers the objects first and passes them here
// afterwards, so no visitor meets an object that an earlier visit deleted.
void DeleteAll(std::vector<TQelObjRef>& doomed) {
    for (TQelObjRef& object : doomed)
        object.DeleteObject();
}

// Reduces the relations of each point to distinct links into the Points table, keeping the first
// occurrence and the order. Relations A, B, A, X, with X from another table, become A, B.
void Upgrade127(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Points, [](const TQelObjRef& point) {
        std::vector<TQelObjRef> relations;
        point.GetLinks(XmlId::PointRelations, 0, relations);
        std::vector<TQelObjRef> kept;
        for (const TQelObjRef& related : relations)
            if (related.GetId().table == TableId::Points &&
                std::none_of(kept.begin(), kept.end(),
                             [&](const TQelObjRef& k) { return k.GetId() == related.GetId(); }))
                kept.push_back(related);
        // The loop can only drop entries, so an equal count means nothing changed and the write is
        // skipped.
        if (kept.size() != static_cast<size_t>(point.GetListCount(XmlId::PointRelations)))
            point.SetLinks(XmlId::PointRelations, kept, false);
    });
}

void Upgrade129(TQuelvarine& game, int32_t) {
    game.FixupLinks();
}

void Upgrade131(TQuelvarine& game, int32_t) {
    std::vector<TQelObjRef> doomed;
    ForEachObject(game, TableId::Animations, [&](const TQelObjRef& animation) {
        if (animation.GetName().Equals("<TempMirroredAnimation>")) doomed.push_back(animation);
    });
    DeleteAll(doomed);
}

void Upgrade134(TQuelvarine& game, int32_t) {
    game.GetGameObject().SetBool(XmlId::GameVideosEncrypted, true, kQuiet208);
}

// Deletes frame objects whose index has no sprite. Valid indices run from 0 to the sprite count
// minus 1: with 4 sprites a frame at 3 stays, while 4 and -1 go. An animation without sprites
// loses all its linked frames.
void Upgrade135(TQuelvarine& game, int32_t) {
    std::vector<TQelObjRef> doomed;
    ForEachObject(game, TableId::Animations, [&](const TQelObjRef& animation) {
        std::vector<TQelObjRef> frames;
        if (!animation.GetLinks(XmlId::AnimationPropertyFrames, 0, frames)) return;
        TSpriteList sprites;
        const int32_t spriteCount = animation.GetSpriteList(XmlId::AnimationSprites, sprites);
        for (const TQelObjRef& frame : frames) {
            const int32_t index = frame.GetInt(XmlId::AnimationFrameIndex);
            if (index < 0 || index >= spriteCount) doomed.push_back(frame);
        }
    });
    DeleteAll(doomed);
}

void Upgrade137(TQuelvarine& game, int32_t) {
    game.GetGameObject().SetInt(XmlId::GameObjectTextOutput, 0, kQuiet208);
}

// A file at version 141 skips this step but still gets Upgrade142 and Upgrade144. That is why the
// outfit defaults are split by threshold: in one merged list they would overwrite the camera and
// light values such a file already has.
void Upgrade140(TQuelvarine& game, int32_t) {
    SetTableDefaults(game, TableId::Outfits,
                     {{XmlId::OutfitCameraHeight, 0},
                      {XmlId::OutfitCameraAngle, 0},
                      {XmlId::OutfitLightPosX, 1.0},
                      {XmlId::OutfitLightPosY, 1.0},
                      {XmlId::OutfitLightPosZ, 1.0},
                      {XmlId::OutfitLightColor, 0x99998E}},
                     kNotify208);
}

void Upgrade142(TQuelvarine& game, int32_t) {
    SetTableDefaults(game, TableId::Outfits,
                     {{XmlId::OutfitModelScaleFactor, 100},
                      {XmlId::OutfitModelUseToonShading, 0},
                      {XmlId::OutfitModelToonNuances, 3},
                      {XmlId::OutfitModelShowOutline, 0},
                      {XmlId::OutfitModelOutlineColor, 0},
                      {XmlId::OutfitModelOutlineWidth, 20}},
                     kNotify208);
}

void Upgrade144(TQuelvarine& game, int32_t) {
    SetTableDefaults(game, TableId::Outfits, {{XmlId::OutfitAmbientLightColor, 0x7F7F66}}, kQuiet208);
}

void Upgrade147(TQuelvarine& game, int32_t) {
    SetDefaults(game.GetGameObject(),
                {{XmlId::GamePreloadPicThreads, 3},
                 {XmlId::GamePreloadedPicBufferSize, 16384},
                 {XmlId::GamePicBufferSize, 120000}},
                kQuiet208);
}

void Upgrade149(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Characters, [](const TQelObjRef& character) {
        character.SetPoint(XmlId::CharacterActionDestPosition, wxPoint(-1, -1), kQuiet208);
    });
}

// Float positions become integers, truncated towards zero and held in the int range.
int32_t TruncateToInt(float value) {
    // NaN is the one value that is unequal to itself. It has to be caught first, since the clamp
    // would let it through and casting it to an integer is undefined.
    if (!(value == value)) return 0;
    // The limits are compared as doubles because a float cannot hold 2147483647 and would round it
    // up to 2147483648, which no longer fits the result. So -2.7 becomes -2, and 3e9 becomes
    // 2147483647.
    return static_cast<int32_t>(
        std::clamp(std::trunc(static_cast<double>(value)), -2147483648.0, 2147483647.0));
}

void Upgrade152(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Particles, [](const TQelObjRef& particle) {
        // The float fields are only read and keep their values next to the new integers.
        particle.SetInt(XmlId::ParticlePosX, TruncateToInt(particle.GetFloat(XmlId::ParticleXPos)),
                        kQuiet208);
        particle.SetInt(XmlId::ParticlePosY, TruncateToInt(particle.GetFloat(XmlId::ParticleYPos)),
                        kQuiet208);
    });
}

// Unlike the other steps this one has a lower bound: its entry {151, 154} limits it to file
// versions 151 to 153. Stored counts of 20 and 10 give 30.
void UpgradePreallocatedTextures(TQuelvarine& game, int32_t) {
    const TQelObjRef gameObject = game.GetGameObject();
    gameObject.SetInt(XmlId::GamePreallocatedTextures,
                      gameObject.GetInt(XmlId::GamePreallocatedTextures4Bpt) +
                          gameObject.GetInt(XmlId::GamePreallocatedTextures3Bpt),
                      kQuiet208);
}

void Upgrade159(TQuelvarine& game, int32_t) {
    ForEachPartWithCommand208(game, {66}, [](const TQelObjRef& part) {
        if (part.GetInt(XmlId::ActionPartAltInt) == 2) part.SetInt(XmlId::ActionPartAltInt, 3, kQuiet208);
    });
}

// Turns shadow translucency into its complement: 30 becomes a visibility of 70. The old field is
// consulted only for files above version 142; for the rest it counts as 0, which gives full
// visibility, 100. A stored value outside 0 to 100 is recorded as -1 instead of being carried over
// into a result outside that range.
void Upgrade160(TQuelvarine& game, int32_t fileVersion) {
    // fileVersion is the number RunUpgradeSteps hands unchanged to every step, so it tells what
    // the file started as and not how far the upgrade has come.
    ForEachObject(game, TableId::Outfits, [fileVersion](const TQelObjRef& outfit) {
        const int32_t translucency =
            fileVersion > 142 ? outfit.GetInt(XmlId::OutfitModelShadowTranslucency) : 0;
        const bool valid = translucency >= 0 && translucency <= 100;
        outfit.SetInt(XmlId::OutfitModelShadowVisibility, valid ? 100 - translucency : -1, kQuiet208);
        outfit.SetInt(XmlId::OutfitModelShadow, 2, kQuiet208);
        outfit.SetInt(XmlId::OutfitModelAmbientOcclusion, 50, kQuiet208);
    });
}

void Upgrade163(TQuelvarine& game, int32_t) {
    SetTableDefaults(game, TableId::Outfits,
                     {{XmlId::OutfitRandomMinTime, 10000}, {XmlId::OutfitRandomMaxTime, 30000}}, kNotify208);
}

void Upgrade164(TQuelvarine& game, int32_t) {
    game.GetGameObject().SetInt(XmlId::SpeakerSoundPanFactor, 8, kQuiet208);
}

// Cursor keys and F1 to F12 as key codes: scan code plus 0x40000000.
int32_t ConvertKeyCode(int32_t key) {
    // The cursor keys need a case each because their new codes run in another order: 273 goes to
    // 0x40000052 but 275 to 0x4000004F. F1 to F12 keep their order, so one offset serves them: 282
    // (0x11A) plus 0x3FFFFF20 is 0x4000003A, and 293 gives 0x40000045. Other values come back
    // unchanged, among them codes already converted, which lie far above 293.
    switch (key) {
    case 273:
        return 0x40000052;
    case 274:
        return 0x40000051;
    case 275:
        return 0x4000004F;
    case 276:
        return 0x40000050;
    default:
        return key >= 282 && key <= 293 ? key + 0x3FFFFF20 : key;
    }
}

void Upgrade165(TQuelvarine& game, int32_t) {
    std::vector<TQelObjRef> actions;
    // Only actions linked from the game object are converted; an action it does not list keeps its
    // stored value.
    game.GetGameObject().GetLinksSorted(XmlId::GameActions, actions);
    for (const TQelObjRef& action : actions)
        action.SetInt(XmlId::ActionExecutionType, ConvertKeyCode(action.GetInt(XmlId::ActionExecutionType)),
                      kNotify208);
}

// Language objects become elements of their text's list; the language table goes away.
void Upgrade167(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Texts, [](const TQelObjRef& text) {
        std::vector<TQelObjRef> languages;
        text.GetLinks(XmlId::TextAll, 0, languages);
        // The entries are added straight through this pointer, and no setter call follows to store
        // the list.
        TTextList* entries = nullptr;
        text.GetTextListRef(XmlId::TextTextLanguages, entries);
        if (!entries) return;
        for (const TQelObjRef& language : languages) {
            TextValue entry;
            entry.text = language.GetUtf8String(XmlId::TextLanguageText);
            entry.sound = TUtf8String(language.GetPath(XmlId::TextLanguageSound));
            // Either part is reason enough to keep an entry, so one with a sound but no text
            // survives; only entries lacking both are dropped.
            if (!entry.text.HasText() && !entry.sound.HasText()) continue;
            const TQelObjRef languageObject = language.GetLink(XmlId::TextLanguageLanguage);
            // A language link that is unset or empty becomes -1, so the text is kept even when its
            // language is not known.
            entry.language = IsLinkedObject(languageObject) ? languageObject.GetId().id : -1;
            entries->push_back(entry);
        }
    });
    // The table is emptied only after all texts are done, since the loop above reads text, sound
    // and language out of these objects.
    std::vector<TQelObjRef> doomed;
    game.GetObjects(TableId::TextLanguages, doomed, false);
    DeleteAll(doomed);
}

// This flag also decides what Upgrade185 does, since that step passes over outfits that have it
// set. A file below 168 gets the flag here first, so walk steps are converted only in files from
// version 168 to 184.
void Upgrade168(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Outfits, [](const TQelObjRef& outfit) {
        outfit.SetBool(XmlId::OutfitSlideWalkAnimation, true, kNotify208);
    });
}

void Upgrade171(TQuelvarine& game, int32_t) {
    SetTableDefaults(game, TableId::Fonts,
                     {{XmlId::FontTrueTypeFont, 0}, {XmlId::FontSize, 12.0}, {XmlId::FontBorderSize, 2.0}},
                     kQuiet208);
    // This has to run before the right-click part is created further down: that part also has
    // command 45, and this pass would reset its ActionPartInt to 0.
    ForEachPartWithCommand208(
        game, {45}, [](const TQelObjRef& part) { part.SetInt(XmlId::ActionPartInt, 0, kQuiet208); });

    const TQelObjRef gameObject = game.GetGameObject();
    // Each row holds a mouse mode field and the action link that depends on it.
    static constexpr int32_t kMousePairs[][2] = {
        {XmlId::GameLeftMouseClick, XmlId::GameLeftClickAction},
        {XmlId::GameLeftMouseDblClick, XmlId::GameLeftDblClickAction},
        {XmlId::GameLeftMouseHold, XmlId::GameLeftHoldAction},
        {XmlId::GameLeftMouseHolding, XmlId::GameLeftHoldingAction},
        {XmlId::GameRightMouseClick, XmlId::GameRightClickAction},
    };
    for (const auto& pair : kMousePairs) {
        const int32_t mode = gameObject.GetInt(pair[0]);
        // An action link survives only under mode 3 or 4 and is emptied under any other. For the
        // right click this must come before the block below, which fills GameRightClickAction for
        // modes 1 and 2; in the reverse order the new link would be cleared again.
        if (mode != 3 && mode != 4) gameObject.StoreEmptyLink(pair[1], false);
    }
    // A right click that used to run a built-in command now runs an action that does it.
    const int32_t rightMode = gameObject.GetInt(XmlId::GameRightMouseClick);
    if (rightMode == 1 || rightMode == 2) {
        const TQelObjRef action =
            game.CreateObject(TableId::Actions, gameObject, XmlId::GameRightClickAction, false);
        const TQelObjRef part =
            game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, 45, kQuiet208);
        // The old mode lives on as the parameter: mode 2 yields a part with command 45 and
        // ActionPartInt 2.
        part.SetInt(XmlId::ActionPartInt, rightMode, kQuiet208);
    }

    std::vector<TQelObjRef> doomed;
    ForEachObject(game, TableId::Objects, [&](const TQelObjRef& object) {
        const TQelObjRef sprite = object.GetLink(XmlId::ObjectSprite);
        // The link is tested first so that only an existing object is asked for its sprite.
        // Several objects may share one sprite object, so the search by id enters it just once for
        // deletion.
        if (IsLinkedObject(sprite) && sprite.GetSprite(XmlId::SpriteSprite).IsEmpty() &&
            std::none_of(doomed.begin(), doomed.end(),
                         [&](const TQelObjRef& d) { return d.GetId() == sprite.GetId(); }))
            doomed.push_back(sprite);
    });
    DeleteAll(doomed);
}

void Upgrade173(TQuelvarine& game, int32_t) {
    SetDefaults(game.GetGameObject(),
                {{XmlId::GameLeftHoldBehaviour, 0},
                 {XmlId::GameMiddleClickBehaviour, 0},
                 {XmlId::GameRightClickBehaviour, 0}},
                kQuiet208);
}

// The build rules that replace the per-kind container settings.
void Upgrade180(TQuelvarine& game, int32_t) {
    const TQelObjRef gameObject = game.GetGameObject();
    // A rule is put together in the order selector, file path, numbered, suffix. The numbered part
    // is added only for a count above 1, the suffix whatever the count.
    struct Kind {
        int32_t countField;
        int32_t fileField;
        const char* selector;
        const char* numbered;
        const char* suffix;
    };
    static constexpr Kind kKinds[] = {
        {XmlId::GameMovieComposedFiles, XmlId::GameMovieComposedFile,
         "\\eActionParts(VActionPartCommand=66);", ".qv<3c>", ";copy"},
        {XmlId::GameSceneComposedFiles, XmlId::GameSceneComposedFile, "\\eScenes;", ".qs<3i>", ""},
        {XmlId::GameCharacterComposedFiles, XmlId::GameCharacterComposedFile, "\\eCharacters;", ".qc<3i>",
         ""},
        {XmlId::GameInterfaceComposedFiles, XmlId::GameInterfaceComposedFile, "\\eInterfaces;", ".qc<3i>",
         ""},
        {XmlId::GameGameComposedFiles, XmlId::GameGameComposedFile, "\\eObjects;", ".qi<3i>", ""},
    };
    TStringList rules;
    for (const Kind& kind : kKinds) {
        const int32_t count = gameObject.GetInt(kind.countField);
        // A kind with a count of zero or less gets no rule at all.
        if (count < 1) continue;
        // With the path "data", the scenes row gives \eScenes;data for a count of 1 and
        // \eScenes;data.qs<3i> for a count of 3. The movie row ends in ;copy in both cases.
        std::string rule = std::string(kind.selector) + gameObject.GetPath(kind.fileField).ToUtf8();
        if (count > 1) rule += kind.numbered;
        rule += kind.suffix;
        rules.emplace_back(rule.c_str());
    }
    // Added for every file and after the others, so the list has at least this rule even when all
    // counts are 0.
    rules.emplace_back("\\eGame;<Main.qel>");
    gameObject.SetStringList(XmlId::GameBuildRules, rules, kNotify208);
}

void Upgrade183(TQuelvarine& game, int32_t) {
    game.GetGameObject().SetBool(XmlId::GameSmoothScrolling, true, kNotify208);
}

// Walk steps were per-mille of a frame's time; they become distances per frame time.
void Upgrade185(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Outfits, [](const TQelObjRef& outfit) {
        if (outfit.GetBool(XmlId::OutfitSlideWalkAnimation)) return;
        std::vector<TQelObjRef> walks;
        outfit.GetLinks(XmlId::OutfitWalkAnimations, 0, walks);
        for (const TQelObjRef& walk : walks) {
            if (IsLinkedObject(walk.GetLink(XmlId::AnimationMirror))) continue;
            TFloatList old;
            walk.GetFloatList(XmlId::AnimationWalkSteps, old);
            TSpriteList sprites;
            walk.GetSpriteList(XmlId::AnimationSprites, sprites);
            const bool individual = walk.GetBool(XmlId::AnimationUseIndividualPause);
            TFloatList steps;
            for (size_t k = 0; k < sprites.size(); ++k) {
                // Each step is taken over its own frame's time.
                const float frameTime = static_cast<float>(individual ? sprites[k].GetPause()
                                                                      : walk.GetInt(XmlId::AnimationPause));
                // An old value of 200 and a frame time of 100 give 200 / 1000 * 100 = 20. The size
                // check covers a step list shorter than the sprite list; old entries beyond the
                // last sprite are not carried over.
                if (k < old.size() && old[k] != 0) steps.push_back(old[k] / 1000.0f * frameTime);
            }
            walk.SetFloatList(XmlId::AnimationWalkSteps, steps, kNotify208);
        }
    });
}

void Upgrade187(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Conditions, [](const TQelObjRef& condition) {
        if (condition.GetBool(XmlId::ConditionIsVariable)) return;
        std::vector<TQelObjRef> entries;
        std::vector<bool> negate;
        const std::pair<int32_t, int32_t> oldForm[] = {
            {XmlId::ConditionCondition1, XmlId::ConditionCondition1Negate},
            {XmlId::ConditionCondition2, XmlId::ConditionCondition2Negate}};
        // Link and negate flag are pushed together, so the two lists keep the same length and
        // matching positions. If the first condition is missing, the second moves to position 0
        // and takes its flag along.
        for (const auto& [linkField, negateField] : oldForm) {
            const TQelObjRef entry = condition.GetLink(linkField);
            if (!IsLinkedObject(entry)) continue;
            entries.push_back(entry);
            negate.push_back(condition.GetBool(negateField));
        }
        condition.SetLinks(XmlId::ConditionConditions, entries, true);
        condition.SetBoolList(XmlId::ConditionConditionsNegate, negate, kNotify208);
    });
    ForEachPartWithCommand208(
        game, {59}, [](const TQelObjRef& part) { part.SetInt(XmlId::ActionPartAltInt2, 3000, kQuiet208); });
}

void Upgrade190(TQuelvarine& game, int32_t) {
    SetTableDefaults(game, TableId::Outfits, {{XmlId::OutfitModelTurnSpeed, 100}}, kNotify208);
}

// Percent (100 full) to whole decibels (0 full, -100 lowest).
int32_t PercentToDecibels(int32_t percent) {
    // The floor of 0.00001 keeps log10 away from zero, where it would be minus infinity, and fixes
    // the lowest result at 20 * -5 = -100. So 100 percent gives 0, 50 gives -6.02 rounded to -6,
    // and 0 or a negative input gives -100. Inputs above 100 come out positive: 200 gives 6.
    const double level = std::max(percent / 100.0, 0.00001);
    return static_cast<int32_t>(std::lround(20.0 * std::log10(level)));
}

// The result replaces the percentage in the same field and cannot be told from one: a second run
// would take 0 decibels for 0 percent and store -100. Each field must therefore be converted
// exactly once.
void ConvertVolume(const TQelObjRef& object, int32_t field) {
    object.SetInt(field, PercentToDecibels(object.GetInt(field)), kNotify208);
}

void Upgrade191(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Scenes,
                  [](const TQelObjRef& scene) { ConvertVolume(scene, XmlId::SceneMusicVolume); });
    ForEachObject(game, TableId::AnimationFrames,
                  [](const TQelObjRef& frame) { ConvertVolume(frame, XmlId::AnimationFrameSoundVolume); });
    // ActionPartInt serves other commands for other purposes, such as the mode that Upgrade171
    // stores with command 45, so the conversion is limited to the commands listed.
    ForEachPartWithCommand208(game, {24, 59, 72, 77, 166},
                              [](const TQelObjRef& part) { ConvertVolume(part, XmlId::ActionPartInt); });
}

// Buses are rebuilt by the audio system and saved in its current form; a bus it cannot build
// is left as stored.
void Upgrade194(TQuelvarine& game, int32_t) {
    TAudioBusRebuilder* rebuilder = TAudioBusRebuilder::Get();
    // Without a rebuilder the step does nothing, and all buses stay as stored.
    if (!rebuilder) return;
    ForEachObject(game, TableId::AudioBusses, [&](const TQelObjRef& bus) {
        std::string settings;
        std::vector<TObjectId> ids;
        if (!rebuilder->Rebuild(bus, settings, ids)) return;
        bus.SetString(XmlId::AudioBusSettings, TUtf8String(settings.c_str()), kNotify208);
        std::vector<TQelObjRef> linked;
        for (const TObjectId& id : ids) {
            TQelObjRef object;
            // Ids that do not lead to an object are left out, so the saved link list can be
            // shorter than the list Rebuild returned.
            if (game.GetObject(id, object) && IsLinkedObject(object)) linked.push_back(object);
        }
        bus.SetLinks(XmlId::AudioBusLinkedObjects, linked, true);
    });
}

void Upgrade196(TQuelvarine& game, int32_t) {
    game.GetGameObject().SetInt(XmlId::GameLeftClickBehaviour, 1, kNotify208);
}

// Particle systems of objects become particle components.
void Upgrade198(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Objects, [&game](const TQelObjRef& object) {
        const TQelObjRef system = object.GetLink(XmlId::ObjectParticleSystem);
        if (!IsLinkedObject(system)) return;
        const TQelObjRef component =
            game.CreateObject(TableId::Components, object, XmlId::ObjectComponents, true);
        // The data is written with apostrophes in place of quotes, the form PrefixComponentPath
        // reads. Upgrade199 runs next over the same table but leaves these components alone, as it
        // looks only at type 9. The link in ObjectParticleSystem is not cleared.
        component.SetInt(XmlId::ComponentType, 2, kNotify208);
        component.SetString(XmlId::ComponentData, TUtf8String("{'pt':0}"), kNotify208);
        component.SetLinks(XmlId::ComponentLinks, {system}, true);
    });
}

// The component's "m" path gets the "qelpath:" prefix; data stores JSON with apostrophes.
bool PrefixComponentPath(std::string& data) {
    // The string is changed before it is known to parse, so after a return of false its content is
    // not to be used. Upgrade199 passes a local copy and stores it only on true.
    std::replace(data.begin(), data.end(), '\'', '"');
    rapidjson::Document document;
    if (!ReadJson(document, data, u"component's settings") || !document.IsObject()) return false;
    const auto member = document.FindMember("m");
    if (member == document.MemberEnd() || !member->value.IsString()) return false;
    static const std::string kPrefix = "qelpath:";
    const std::string path(member->value.GetString(), member->value.GetStringLength());
    // The check keeps a path from being prefixed twice: "a/b" becomes "qelpath:a/b", while
    // "qelpath:a/b" stays. Both cases go on to be written out and return true.
    if (path.compare(0, kPrefix.size(), kPrefix) != 0) {
        const std::string prefixed = kPrefix + path;
        // The overload with an allocator copies the text into the document. That is needed because
        // prefixed ends with this block, before the writer reads the value.
        member->value.SetString(prefixed.c_str(), static_cast<rapidjson::SizeType>(prefixed.size()),
                                document.GetAllocator());
    }
    // The writer puts out JSON without whitespace, so the stored text can change its layout even
    // where the path did not change.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    data.assign(buffer.GetString(), buffer.GetSize());
    std::replace(data.begin(), data.end(), '"', '\'');
    return true;
}

void Upgrade199(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Components, [](const TQelObjRef& component) {
        if (component.GetInt(XmlId::ComponentType) != 9) return;
        std::string data = component.GetUtf8String(XmlId::ComponentData).ToStdString();
        if (PrefixComponentPath(data))
            component.SetString(XmlId::ComponentData, TUtf8String(data.c_str()), kNotify208);
    });
}

void Upgrade203(TQuelvarine& game, int32_t) {
    SetDefaults(game.GetGameObject(),
                {{XmlId::GameMinimumTurnAngle, 30},
                 {XmlId::GameMinimumWalkTurnAngle, 60},
                 {XmlId::GameLimitFramerate, 0}},
                kNotify208);
}

void Upgrade206(TQuelvarine& game, int32_t) {
    ForEachObject(game, TableId::Fonts, [](const TQelObjRef& font) {
        font.SetInt(XmlId::FontShadowColor, static_cast<int32_t>(0xFF000000u), kNotify208);
    });
}

void Upgrade207(TQuelvarine& game, int32_t) {
    SetDefaults(game.GetGameObject(),
                {{XmlId::GameCommentWithStandardCommand, 1}, {XmlId::GameDialogTextAlignment, 0}},
                kNotify208);
}

void Upgrade209(TQuelvarine& game, int32_t) {
    game.GetGameObject().SetPoint(XmlId::GameActionTextOffset, wxPoint(0, 0), kNotify208);
}

// RunUpgradeSteps applies the entries as listed, so they stand in ascending order of their upper
// bound, and a new step goes in at its own threshold. The upper bound is the first version that no
// longer needs the step: a file at 165 skips Upgrade165 and starts with Upgrade167.
constexpr UpgradeStep kSteps125To173[] = {
    {0, 127, Upgrade127},
    {0, 129, Upgrade129},
    {0, 131, Upgrade131},
    {0, 134, Upgrade134},
    {0, 135, Upgrade135},
    {0, 137, Upgrade137},
    {0, 140, Upgrade140},
    {0, 142, Upgrade142},
    {0, 144, Upgrade144},
    {0, 147, Upgrade147},
    {0, 149, Upgrade149},
    {0, 152, Upgrade152},
    {151, 154, UpgradePreallocatedTextures},
    {0, 159, Upgrade159},
    {0, 160, Upgrade160},
    {0, 163, Upgrade163},
    {0, 164, Upgrade164},
    {0, 165, Upgrade165},
    {0, 167, Upgrade167},
    {0, 168, Upgrade168},
    {0, 171, Upgrade171},
    {0, 173, Upgrade173},
};

// A file at version 190 starts with Upgrade191 and has its volumes converted; one at 191 starts
// with Upgrade194. This bound is what keeps decibels from being converted again. Upgrade198 also
// has to stay ahead of Upgrade199, so that the later step sees the components the earlier one
// creates.
constexpr UpgradeStep kSteps180To207[] = {
    {0, 180, Upgrade180}, {0, 183, Upgrade183}, {0, 185, Upgrade185}, {0, 187, Upgrade187},
    {0, 190, Upgrade190}, {0, 191, Upgrade191}, {0, 194, Upgrade194}, {0, 196, Upgrade196},
    {0, 198, Upgrade198}, {0, 199, Upgrade199}, {0, 203, Upgrade203}, {0, 206, Upgrade206},
    {0, 207, Upgrade207},
};

constexpr UpgradeStep kStepsTo209[] = {{0, 209, Upgrade209}};

} // namespace

// The span only points at the constant array above, which lasts as long as the program, so callers
// may keep it.
std::span<const UpgradeStep> GetUpgradeSteps125To173() {
    return kSteps125To173;
}
std::span<const UpgradeStep> GetUpgradeSteps180To207() {
    return kSteps180To207;
}
std::span<const UpgradeStep> GetUpgradeStepsTo209() {
    return kStepsTo209;
}
