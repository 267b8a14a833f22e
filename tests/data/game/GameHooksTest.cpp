// The create and defaults hooks of the game's tables: starting values, owned sub-objects and
// the change modes they write with.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "data/game/ActionPartNames.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TEventHandlerInterface.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"

namespace {

using namespace XmlId;

class FieldRecorder : public TEventHandlerInterface {
public:
    void OnFieldChanged(int32_t fieldId, TQuelvarineObject*) override { fields.push_back(fieldId); }
    std::vector<int32_t> fields;
};

class GameHooksTest : public ::testing::Test {
protected:
    TQelObjRef Create(int32_t table, const TQelObjRef& parent, int32_t field, bool notify = true) {
        return game.CreateObject(table, parent, field, notify);
    }
    TQelObjRef Root() { return game.GetGameObject(); }
    std::vector<TQelObjRef> Links(const TQelObjRef& object, int32_t field) {
        std::vector<TQelObjRef> out;
        object.GetLinksSorted(field, out);
        return out;
    }

    TQuelvarineGame game;
};

TEST_F(GameHooksTest, CharacterOwnsItsTextAndOutfit) {
    const TQelObjRef character = Create(TableId::Characters, Root(), GameCharacterLinks);
    EXPECT_EQ(character.GetLink(CharacterName).GetId().table, TableId::Texts);
    EXPECT_EQ(character.GetLink(CharacterName).GetParent(), character);
    const std::vector<TQelObjRef> outfits = Links(character, CharacterOutfits);
    ASSERT_EQ(outfits.size(), 1u);
    EXPECT_EQ(character.GetLink(CharacterCurrentOutfit), outfits[0]);
    EXPECT_EQ(outfits[0].GetParent(), character);
    EXPECT_TRUE(character.GetBool(CharacterScale));
    EXPECT_EQ(character.GetInt(CharacterScaleFactor), 100);
    EXPECT_EQ(character.GetInt(CharacterDialogVerticalSpace), 10);
    EXPECT_EQ(character.GetPoint(CharacterActionDestPosition).x, -1);
    EXPECT_TRUE(character.GetBool(CharacterSelectable));
    EXPECT_EQ(character.GetFloat(CharacterSize), 100.0f);
}

TEST_F(GameHooksTest, OutfitOwnsEightDirectedAnimations) {
    const TQelObjRef outfit = Create(TableId::Outfits, TQelObjRef(), -1);
    struct Expected {
        int32_t direction;
        const char* name;
    };
    // Listed by direction, as every load lists them.
    const Expected expected[] = {{0, "right"}, {90, "back"}, {180, "left"}, {270, "front"}};
    for (int32_t field : {OutfitWalkAnimations, OutfitStandingAnimations}) {
        const std::vector<TQelObjRef> animations = Links(outfit, field);
        ASSERT_EQ(animations.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(animations[i].GetInt(AnimationDirection), expected[i].direction);
            EXPECT_TRUE(animations[i].GetName().Equals(expected[i].name));
            EXPECT_EQ(animations[i].GetInt(AnimationPause), 20);
        }
    }
    EXPECT_EQ(outfit.GetInt(OutfitCharacterSpeed), 350);
    EXPECT_EQ(outfit.GetInt(OutfitLightColor), 0x8E9999);
    EXPECT_EQ(game.GetObjectCount(TableId::Animations), 8);
}

TEST_F(GameHooksTest, CursorOwnsTwoAnimationsAndAreaActionItsAction) {
    const TQelObjRef cursor = Create(TableId::Cursors, Root(), GameCursors);
    const TQelObjRef active = cursor.GetLink(CursorActiveAnimation);
    const TQelObjRef inactive = cursor.GetLink(CursorInactiveAnimation);
    EXPECT_EQ(active.GetId().table, TableId::Animations);
    EXPECT_EQ(inactive.GetId().table, TableId::Animations);
    EXPECT_NE(active, inactive);
    EXPECT_EQ(active.GetParent(), cursor);

    const TQelObjRef area = Create(TableId::ActionAreas, TQelObjRef(), -1);
    const TQelObjRef areaAction = Create(TableId::AreaActions, area, ActionAreaActions);
    const TQelObjRef action = areaAction.GetLink(AreaActionAction);
    EXPECT_EQ(action.GetId().table, TableId::Actions);
    EXPECT_EQ(action.GetParent(), areaAction);
    EXPECT_EQ(action.GetInt(ActionExecutionType), 29);
    EXPECT_TRUE(areaAction.GetLink(AreaActionCharacter).IsAnyObject());
}

TEST_F(GameHooksTest, DialogPartOwnsThreeTextsAndIsAvailableOnlyAfterItsDefaults) {
    const TQelObjRef quiet = Create(TableId::DialogParts, TQelObjRef(), -1, false);
    std::set<int32_t> texts;
    for (int32_t field : {DialogPartText, DialogPartAnswerText, DialogPartAltText}) {
        EXPECT_EQ(quiet.GetLink(field).GetId().table, TableId::Texts);
        texts.insert(quiet.GetLink(field).GetId().id);
    }
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_FALSE(quiet.GetBool(DialogPartAvailable));
    EXPECT_FALSE(quiet.GetBool(DialogPartUsed));
    EXPECT_TRUE(Create(TableId::DialogParts, TQelObjRef(), -1, true).GetBool(DialogPartAvailable));
}

TEST_F(GameHooksTest, ActionsAreNamedOrTypedByWhereTheyAreCreated) {
    const TQelObjRef start = Create(TableId::Actions, Root(), GameStartAction);
    EXPECT_TRUE(start.GetName().Equals("Action"));
    const TQelObjRef character = Create(TableId::Characters, Root(), GameCharacterLinks);
    EXPECT_TRUE(Create(TableId::Actions, character, CharacterActions).GetName().Equals("Action"));

    const TQelObjRef object = Create(TableId::Objects, TQelObjRef(), -1);
    const TQelObjRef objectAction = Create(TableId::Actions, object, ObjectActions);
    EXPECT_EQ(objectAction.GetInt(ActionExecutionType), 6);
    EXPECT_FALSE(objectAction.GetName().Equals("Action"));
    EXPECT_NE(Create(TableId::Actions, Root(), GameActions).GetInt(ActionExecutionType), 6);
}

TEST_F(GameHooksTest, ShaderSourcesAreExact) {
    const TQelObjRef shader = Create(TableId::Shaders, Root(), GameShaderLinks);
    EXPECT_EQ(shader.GetUtf8String(ShaderFS).ToStdString(),
              "#ifdef GL_ES\nprecision lowp float;\nprecision lowp int;\n#endif\nuniform vec4 color;\n"
              "uniform sampler2D texel;\nvarying vec2 uvVarying;\nvoid main ()\n{\n"
              "  gl_FragColor = (texture2D (texel, uvVarying) * color);\n}\n");
    EXPECT_EQ(
        shader.GetUtf8String(ShaderVS).ToStdString(),
        "#ifdef GL_ES\nprecision lowp float;\nprecision lowp int;\n#endif\nuniform mat4 mvp_mat;\n"
        "uniform sampler2D texel;\nattribute vec2 position;\nattribute vec2 uv;\nvarying vec2 uvVarying;\n"
        "void main ()\n{\n  gl_Position = mvp_mat * vec4(position.x,position.y,0.0,1.0);\n"
        "  uvVarying = uv;\n}\n");
}

TEST_F(GameHooksTest, SmallerTablesGetTheirStartingValues) {
    const TQelObjRef font = Create(TableId::Fonts, Root(), GameFontLinks);
    const wxString alphabet = font.GetString(FontAlphabet);
    EXPECT_EQ(alphabet.size(), 62u);
    EXPECT_EQ(alphabet.substr(0, 4), u"abcd");
    EXPECT_EQ(font.GetInt(FontShadowColor), -16777216);
    EXPECT_EQ(font.GetInt(FontLetterSpacing), -4);
    EXPECT_EQ(font.GetFloat(FontBorderSize), 2.0f);

    const float zoom = Create(TableId::ParticleContainers, Root(), GameParticleContainerLinks)
                           .GetFloat(ParticleContainerCameraZoom);
    uint32_t bits = 0;
    std::memcpy(&bits, &zoom, sizeof bits);
    EXPECT_EQ(bits, 0x3F2AAAABu);

    const TQelObjRef scene = Create(TableId::Scenes, Root(), GameSceneLinks);
    EXPECT_EQ(scene.GetLink(SceneName).GetId().table, TableId::Texts);
    EXPECT_EQ(scene.GetInt(SceneSavegameScrollStep), 1);

    const TQelObjRef interface = Create(TableId::Interfaces, Root(), GameInterfaces);
    EXPECT_EQ(interface.GetLink(InterfaceInterfaceClass), Links(Root(), GameInterfaceClasses).front());
    EXPECT_TRUE(interface.GetBool(InterfaceVisible));

    const TQelObjRef button = Create(TableId::Buttons, interface, InterfaceButtons);
    EXPECT_EQ(button.GetLink(ButtonName).GetId().table, TableId::Texts);
    EXPECT_EQ(button.GetLink(ButtonConjunction).GetId().table, TableId::Texts);
    EXPECT_EQ(button.GetLink(ButtonActiveSprite).GetId().table, TableId::Sprites);
    EXPECT_EQ(button.GetLink(ButtonInactiveSprite).GetId().table, TableId::Sprites);
    EXPECT_EQ(button.GetInt(ButtonType), 4);
    EXPECT_EQ(button.GetFloat(ButtonScale), 1.0f);

    EXPECT_TRUE(Create(TableId::Conditions, TQelObjRef(), -1).GetBool(ConditionIsVariable));
    EXPECT_EQ(Create(TableId::Scripts, Root(), GameScriptLinks).GetInt(ScriptType), 1);
    EXPECT_TRUE(Create(TableId::Blocks, Root(), GameBehaviours).GetBool(BlockActive));
    EXPECT_EQ(Create(TableId::AnimationFrames, TQelObjRef(), -1).GetInt(AnimationFrameSoundVolume), 100);
    EXPECT_EQ(Create(TableId::CommentSetEntries, TQelObjRef(), -1).GetLink(CommentSetEntryText).GetId().table,
              TableId::Texts);
    EXPECT_EQ(Create(TableId::ActiveAnimations, TQelObjRef(), -1).GetFloat(AnimationSize), -1.0f);
    EXPECT_EQ(Create(TableId::ActiveActions, TQelObjRef(), -1).GetInt(ActionActionPartIndex), -1);
}

// Sets every listed field to a value its hook does not write, quietly.
void Disturb(const TQelObjRef& object, const std::vector<int32_t>& fields) {
    for (int32_t field : fields) {
        switch (object.GetFieldType(field)) {
        case eDataBool:
            object.SetBool(field, !object.GetBool(field), 2);
            break;
        case eDataInt:
            object.SetInt(field, object.GetInt(field) + 7, 2);
            break;
        case eDataFloat:
            object.SetFloat(field, object.GetFloat(field) + 7.0f, 2);
            break;
        case eDataPoint:
            object.SetPoint(field, wxPoint(77, 77), 2);
            break;
        case eDataString:
            object.SetString(field, wxString(u"changed"), 2);
            break;
        default:
            FAIL() << "unexpected type of field " << field;
        }
    }
}

TEST_F(GameHooksTest, DefaultsHooksNotifyOnlyForTheirNotifyingWrites) {
    struct Case {
        int32_t table;
        std::vector<int32_t> quiet;
        std::vector<int32_t> notifying;
    };
    const Case cases[] = {
        {TableId::Characters,
         {CharacterActive, CharacterAnimIndex, CharacterVisibility, CharacterDestVisibility,
          CharacterTimeToDestVisibility, CharacterDirection, CharacterFollowReachDistance, CharacterTint,
          CharacterSize},
         {CharacterMatrixId, CharacterShaderSet, CharacterLightmapActive, CharacterScaleX, CharacterScaleY,
          CharacterSelectable}},
        {TableId::Interfaces,
         {InterfaceVisible, InterfaceVisibility, InterfaceDestVisibility, InterfaceTimeToDestVisibility,
          InterfaceItemsScrollPosition},
         {InterfaceMatrixId}},
        {TableId::Buttons,
         {},
         {ButtonVisibility, ButtonRotation, ButtonRotationCenter, ButtonShaderSet, ButtonScale, ButtonScaleX,
          ButtonScaleY, ButtonMatrixId, ButtonOffset}},
        {TableId::Objects,
         {},
         {ObjectVisibility, ObjectDestVisibility, ObjectOffset, ObjectRotation, ObjectRotationCenter,
          ObjectShaderSet, ObjectScale, ObjectScaleX, ObjectScaleY, ObjectMatrixId}},
        {TableId::DialogParts, {DialogPartAvailable}, {}},
        {TableId::Game,
         {GameTextOutput, GameObjectTextOutput, GameHideCursor, GameHideInterfaces, GameQuake, GameTextSpeed,
          GameVideoSubtitlePosition, GameShaderExclude, GameOverlayVisibility, GameOverlayColor},
         {GameFadeInCenter, GameFadeCenter}},
    };
    for (const Case& c : cases) {
        const TQelObjRef object = c.table == TableId::Game ? Root() : Create(c.table, TQelObjRef(), -1);
        TDataGroup* group = game.GetDataGroup(c.table);
        group->RunDefaultsHook(object.Get());
        Disturb(object, c.quiet);
        Disturb(object, c.notifying);
        FieldRecorder recorder;
        object.AddListener(&recorder, false);
        group->RunDefaultsHook(object.Get());
        EXPECT_EQ(std::multiset<int32_t>(recorder.fields.begin(), recorder.fields.end()),
                  std::multiset<int32_t>(c.notifying.begin(), c.notifying.end()))
            << "table " << c.table;
        // Run again: nothing differs, so nobody hears of it.
        recorder.fields.clear();
        group->RunDefaultsHook(object.Get());
        EXPECT_TRUE(recorder.fields.empty()) << "table " << c.table;
        object.RemoveListener(&recorder);
    }
}

TEST_F(GameHooksTest, CreateHooksRunAgainWriteInTheirModes) {
    struct Case {
        int32_t table;
        std::vector<int32_t> quiet;
        std::vector<int32_t> notifying;
    };
    const Case cases[] = {
        {TableId::Shaders, {ShaderFS, ShaderVS}, {}},
        {TableId::Fonts,
         {},
         {FontTrueTypeFont, FontSize, FontColor, FontBorder, FontBorderColor, FontBorderSize, FontShadow,
          FontShadowOffset, FontAlphabet, FontLetterSpacing, VerticalLetterSpacing, FontSpaceWidth,
          FontAutoLineBreak, FontLineWidth, FontShadowColor}},
        {TableId::ActionParts, {ActionPartCommand, ActionPartAltInt, ActionPartAltInt2, ActionPartInt}, {}},
        {TableId::Conditions, {}, {ConditionIsVariable, ConditionOperator}},
    };
    for (const Case& c : cases) {
        const TQelObjRef object = Create(c.table, TQelObjRef(), -1);
        Disturb(object, c.quiet);
        Disturb(object, c.notifying);
        FieldRecorder recorder;
        object.AddListener(&recorder, false);
        game.GetDataGroup(c.table)->RunCreateHook(object.Get());
        EXPECT_EQ(std::multiset<int32_t>(recorder.fields.begin(), recorder.fields.end()),
                  std::multiset<int32_t>(c.notifying.begin(), c.notifying.end()))
            << "table " << c.table;
        object.RemoveListener(&recorder);
    }
}

TEST_F(GameHooksTest, ActionPartNameJoinsCommandLinksAndFileName) {
    RegisterActionPartCommandName(false, u"Stop");
    RegisterActionPartCommandName(true, u"Play Sound");
    const TQelObjRef part = Create(TableId::ActionParts, TQelObjRef(), -1);
    wxString name;
    ASSERT_TRUE(game.GetDataGroup(TableId::ActionParts)->GetDisplayName(part.Get(), name));
    EXPECT_EQ(name, u"Stop");

    const TQelObjRef door = Create(TableId::Objects, Root(), GameItems);
    door.SetName(TUtf8String("Door"));
    part.SetInt(ActionPartCommand, 1, 0);
    part.AddLink(ActionPartLink, door, false);
    part.SetPath(ActionPartPath, u"sounds/door.ogg", 0);
    EXPECT_EQ(GetActionPartName(part.Get()), u"Play Sound 'Door' 'door.ogg'");

    part.SetInt(ActionPartCommand, 99, 0);
    EXPECT_EQ(GetActionPartName(part.Get()), u" 'Door' 'door.ogg'");
}

} // namespace
