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

// Creates objects in a fresh game and checks what the hooks of their tables put into them:
// starting values, sub-objects with the right parent, and links. Two later tests change the fields
// a hook writes, run the hook again and record which changes a listener hears of. That separates
// quiet writes from notifying ones, a difference the stored values alone do not show. The last
// test covers the display name of an action part.
class FieldRecorder : public TEventHandlerInterface {
public:
    void OnFieldChanged(int32_t fieldId, TQuelvarineObject*) override { fields.push_back(fieldId); }
    std::vector<int32_t> fields;
};

class GameHooksTest : public ::testing::Test {
protected:
    // The parent and the field matter, because some hooks choose their values by where the object
    // is created. With notify on, the values of the defaults hook are there too; with it off, just
    // those of the create hook.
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

// The name is a separate text object with the character as its parent, not a string in the
// character.
TEST_F(GameHooksTest, CharacterOwnsItsTextAndOutfit) {
    const TQelObjRef character = Create(TableId::Characters, Root(), XmlId::GameCharacterLinks);
    EXPECT_EQ(character.GetLink(XmlId::CharacterName).GetId().table, TableId::Texts);
    EXPECT_EQ(character.GetLink(XmlId::CharacterName).GetParent(), character);
    const std::vector<TQelObjRef> outfits = Links(character, XmlId::CharacterOutfits);
    ASSERT_EQ(outfits.size(), 1u);
    // The current outfit is the one in the outfit list, not a second object.
    EXPECT_EQ(character.GetLink(XmlId::CharacterCurrentOutfit), outfits[0]);
    EXPECT_EQ(outfits[0].GetParent(), character);
    EXPECT_TRUE(character.GetBool(XmlId::CharacterScale));
    EXPECT_EQ(character.GetInt(XmlId::CharacterScaleFactor), 100);
    EXPECT_EQ(character.GetInt(XmlId::CharacterDialogVerticalSpace), 10);
    EXPECT_EQ(character.GetPoint(XmlId::CharacterActionDestPosition).x, -1);
    EXPECT_TRUE(character.GetBool(XmlId::CharacterSelectable));
    EXPECT_EQ(character.GetFloat(XmlId::CharacterSize), 100.0f);
}

TEST_F(GameHooksTest, OutfitOwnsEightDirectedAnimations) {
    const TQelObjRef outfit = Create(TableId::Outfits, TQelObjRef(), -1);
    struct Expected {
        int32_t direction;
        const char* name;
    };
    // Listed by direction, as every load lists them.
    const Expected expected[] = {{0, "right"}, {90, "back"}, {180, "left"}, {270, "front"}};
    for (int32_t field : {XmlId::OutfitWalkAnimations, XmlId::OutfitStandingAnimations}) {
        // The links are fetched sorted, so the position in the list can be compared with the table
        // of directions.
        const std::vector<TQelObjRef> animations = Links(outfit, field);
        ASSERT_EQ(animations.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(animations[i].GetInt(XmlId::AnimationDirection), expected[i].direction);
            EXPECT_TRUE(animations[i].GetName().Equals(expected[i].name));
            EXPECT_EQ(animations[i].GetInt(XmlId::AnimationPause), 20);
        }
    }
    EXPECT_EQ(outfit.GetInt(XmlId::OutfitCharacterSpeed), 350);
    EXPECT_EQ(outfit.GetInt(XmlId::OutfitLightColor), 0x8E9999);
    // This counts the whole table of the game, so it holds because a new game brings no animations
    // of its own: 4 walking and 4 standing.
    EXPECT_EQ(game.GetObjectCount(TableId::Animations), 8);
}

TEST_F(GameHooksTest, CursorOwnsTwoAnimationsAndAreaActionItsAction) {
    const TQelObjRef cursor = Create(TableId::Cursors, Root(), XmlId::GameCursors);
    const TQelObjRef active = cursor.GetLink(XmlId::CursorActiveAnimation);
    const TQelObjRef inactive = cursor.GetLink(XmlId::CursorInactiveAnimation);
    EXPECT_EQ(active.GetId().table, TableId::Animations);
    EXPECT_EQ(inactive.GetId().table, TableId::Animations);
    // Two separate objects are needed; a shared one would make the active and inactive cursor
    // change together.
    EXPECT_NE(active, inactive);
    EXPECT_EQ(active.GetParent(), cursor);

    const TQelObjRef area = Create(TableId::ActionAreas, TQelObjRef(), -1);
    const TQelObjRef areaAction = Create(TableId::AreaActions, area, XmlId::ActionAreaActions);
    const TQelObjRef action = areaAction.GetLink(XmlId::AreaActionAction);
    EXPECT_EQ(action.GetId().table, TableId::Actions);
    EXPECT_EQ(action.GetParent(), areaAction);
    // This type comes from being created for an area action; the action of an object gets 6
    // instead.
    EXPECT_EQ(action.GetInt(XmlId::ActionExecutionType), 29);
    // The character link is not left empty but set to stand for any object.
    EXPECT_TRUE(areaAction.GetLink(XmlId::AreaActionCharacter).IsAnyObject());
}

TEST_F(GameHooksTest, DialogPartOwnsThreeTextsAndIsAvailableOnlyAfterItsDefaults) {
    // Created without notifying, so the create hook has made the texts but the part is not yet
    // available.
    const TQelObjRef quiet = Create(TableId::DialogParts, TQelObjRef(), -1, false);
    std::set<int32_t> texts;
    for (int32_t field : {XmlId::DialogPartText, XmlId::DialogPartAnswerText, XmlId::DialogPartAltText}) {
        EXPECT_EQ(quiet.GetLink(field).GetId().table, TableId::Texts);
        texts.insert(quiet.GetLink(field).GetId().id);
    }
    // The texts come from the same table, so three different ids mean three different objects.
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_FALSE(quiet.GetBool(XmlId::DialogPartAvailable));
    EXPECT_FALSE(quiet.GetBool(XmlId::DialogPartUsed));
    EXPECT_TRUE(Create(TableId::DialogParts, TQelObjRef(), -1, true).GetBool(XmlId::DialogPartAvailable));
}

// The same table gives different results by place: the start action and the actions of characters
// are named, those of objects get type 6 and no such name, and the game's general actions do not
// get type 6.
TEST_F(GameHooksTest, ActionsAreNamedOrTypedByWhereTheyAreCreated) {
    const TQelObjRef start = Create(TableId::Actions, Root(), XmlId::GameStartAction);
    EXPECT_TRUE(start.GetName().Equals("Action"));
    const TQelObjRef character = Create(TableId::Characters, Root(), XmlId::GameCharacterLinks);
    EXPECT_TRUE(Create(TableId::Actions, character, XmlId::CharacterActions).GetName().Equals("Action"));

    const TQelObjRef object = Create(TableId::Objects, TQelObjRef(), -1);
    const TQelObjRef objectAction = Create(TableId::Actions, object, XmlId::ObjectActions);
    EXPECT_EQ(objectAction.GetInt(XmlId::ActionExecutionType), 6);
    EXPECT_FALSE(objectAction.GetName().Equals("Action"));
    EXPECT_NE(Create(TableId::Actions, Root(), XmlId::GameActions).GetInt(XmlId::ActionExecutionType), 6);
}

// The sources are compared byte for byte, line ends included. The two shaders are joined by the
// name uvVarying, so renaming it in one of them alone would break the linking of the program.
TEST_F(GameHooksTest, ShaderSourcesAreExact) {
    const TQelObjRef shader = Create(TableId::Shaders, Root(), XmlId::GameShaderLinks);
    EXPECT_EQ(shader.GetUtf8String(XmlId::ShaderFS).ToStdString(),
              "#ifdef GL_ES\nprecision lowp float;\nprecision lowp int;\n#endif\nuniform vec4 color;\n"
              "uniform sampler2D texel;\nvarying vec2 uvVarying;\nvoid main ()\n{\n"
              "  gl_FragColor = (texture2D (texel, uvVarying) * color);\n}\n");
    EXPECT_EQ(
        shader.GetUtf8String(XmlId::ShaderVS).ToStdString(),
        "#ifdef GL_ES\nprecision lowp float;\nprecision lowp int;\n#endif\nuniform mat4 mvp_mat;\n"
        "uniform sampler2D texel;\nattribute vec2 position;\nattribute vec2 uv;\nvarying vec2 uvVarying;\n"
        "void main ()\n{\n  gl_Position = mvp_mat * vec4(position.x,position.y,0.0,1.0);\n"
        "  uvVarying = uv;\n}\n");
}

TEST_F(GameHooksTest, SmallerTablesGetTheirStartingValues) {
    const TQelObjRef font = Create(TableId::Fonts, Root(), XmlId::GameFontLinks);
    const wxString alphabet = font.GetString(XmlId::FontAlphabet);
    // 26 small letters, 26 capitals and 10 digits make 62.
    EXPECT_EQ(alphabet.size(), 62u);
    EXPECT_EQ(alphabet.substr(0, 4), u"abcd");
    // As a signed 32-bit number this is 0xFF000000.
    EXPECT_EQ(font.GetInt(XmlId::FontShadowColor), -16777216);
    EXPECT_EQ(font.GetInt(XmlId::FontLetterSpacing), -4);
    EXPECT_EQ(font.GetFloat(XmlId::FontBorderSize), 2.0f);

    const float zoom = Create(TableId::ParticleContainers, Root(), XmlId::GameParticleContainerLinks)
                           .GetFloat(XmlId::ParticleContainerCameraZoom);
    uint32_t bits = 0;
    std::memcpy(&bits, &zoom, sizeof bits);
    // The bits are those of the float nearest to 2/3. Comparing them catches a value that is
    // merely close, and memcpy reads them without breaking the aliasing rules.
    EXPECT_EQ(bits, 0x3F2AAAABu);

    const TQelObjRef scene = Create(TableId::Scenes, Root(), XmlId::GameSceneLinks);
    EXPECT_EQ(scene.GetLink(XmlId::SceneName).GetId().table, TableId::Texts);
    EXPECT_EQ(scene.GetInt(XmlId::SceneSavegameScrollStep), 1);

    const TQelObjRef interface = Create(TableId::Interfaces, Root(), XmlId::GameInterfaces);
    // A new interface is linked to the first interface class of the game, so a new game must
    // already have one.
    EXPECT_EQ(interface.GetLink(XmlId::InterfaceInterfaceClass),
              Links(Root(), XmlId::GameInterfaceClasses).front());
    EXPECT_TRUE(interface.GetBool(XmlId::InterfaceVisible));

    // The button is created inside the interface made above, in its list of buttons.
    const TQelObjRef button = Create(TableId::Buttons, interface, XmlId::InterfaceButtons);
    EXPECT_EQ(button.GetLink(XmlId::ButtonName).GetId().table, TableId::Texts);
    EXPECT_EQ(button.GetLink(XmlId::ButtonConjunction).GetId().table, TableId::Texts);
    EXPECT_EQ(button.GetLink(XmlId::ButtonActiveSprite).GetId().table, TableId::Sprites);
    EXPECT_EQ(button.GetLink(XmlId::ButtonInactiveSprite).GetId().table, TableId::Sprites);
    EXPECT_EQ(button.GetInt(XmlId::ButtonType), 4);
    EXPECT_EQ(button.GetFloat(XmlId::ButtonScale), 1.0f);

    // A condition starts as a variable, so a combined one has to switch this off first.
    EXPECT_TRUE(Create(TableId::Conditions, TQelObjRef(), -1).GetBool(XmlId::ConditionIsVariable));
    EXPECT_EQ(Create(TableId::Scripts, Root(), XmlId::GameScriptLinks).GetInt(XmlId::ScriptType), 1);
    EXPECT_TRUE(Create(TableId::Blocks, Root(), XmlId::GameBehaviours).GetBool(XmlId::BlockActive));
    EXPECT_EQ(Create(TableId::AnimationFrames, TQelObjRef(), -1).GetInt(XmlId::AnimationFrameSoundVolume),
              100);
    EXPECT_EQ(Create(TableId::CommentSetEntries, TQelObjRef(), -1)
                  .GetLink(XmlId::CommentSetEntryText)
                  .GetId()
                  .table,
              TableId::Texts);
    EXPECT_EQ(Create(TableId::ActiveAnimations, TQelObjRef(), -1).GetFloat(XmlId::AnimationSize), -1.0f);
    EXPECT_EQ(Create(TableId::ActiveActions, TQelObjRef(), -1).GetInt(XmlId::ActionActionPartIndex), -1);
}

// Sets every listed field to a value its hook does not write, quietly.
void Disturb(const TQelObjRef& object, const std::vector<int32_t>& fields) {
    for (int32_t field : fields) {
        switch (object.GetFieldType(field)) {
        case eDataBool:
            // Flipping, like the additions below, gives a different value whatever the field held
            // before. The object must already hold the hook's values, or the new value could
            // happen to be the one the hook writes.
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
            // FAIL returns from this function alone, so the calling test carries on after the
            // failure is noted.
            FAIL() << "unexpected type of field " << field;
        }
    }
}

// A hook writes a field when its value differs and does so in one of two modes. Quiet fields must
// not reach the listener when they are restored, and notifying ones must reach it once each.
TEST_F(GameHooksTest, DefaultsHooksNotifyOnlyForTheirNotifyingWrites) {
    struct Case {
        int32_t table;
        std::vector<int32_t> quiet;
        std::vector<int32_t> notifying;
    };
    // Fields in neither list are not disturbed, so writing them again changes nothing and goes
    // unseen. A field added to a hook has to be added here as well to be covered.
    const Case cases[] = {
        {TableId::Characters,
         {XmlId::CharacterActive, XmlId::CharacterAnimIndex, XmlId::CharacterVisibility,
          XmlId::CharacterDestVisibility, XmlId::CharacterTimeToDestVisibility, XmlId::CharacterDirection,
          XmlId::CharacterFollowReachDistance, XmlId::CharacterTint, XmlId::CharacterSize},
         {XmlId::CharacterMatrixId, XmlId::CharacterShaderSet, XmlId::CharacterLightmapActive,
          XmlId::CharacterScaleX, XmlId::CharacterScaleY, XmlId::CharacterSelectable}},
        {TableId::Interfaces,
         {XmlId::InterfaceVisible, XmlId::InterfaceVisibility, XmlId::InterfaceDestVisibility,
          XmlId::InterfaceTimeToDestVisibility, XmlId::InterfaceItemsScrollPosition},
         {XmlId::InterfaceMatrixId}},
        {TableId::Buttons,
         {},
         {XmlId::ButtonVisibility, XmlId::ButtonRotation, XmlId::ButtonRotationCenter, XmlId::ButtonShaderSet,
          XmlId::ButtonScale, XmlId::ButtonScaleX, XmlId::ButtonScaleY, XmlId::ButtonMatrixId,
          XmlId::ButtonOffset}},
        {TableId::Objects,
         {},
         {XmlId::ObjectVisibility, XmlId::ObjectDestVisibility, XmlId::ObjectOffset, XmlId::ObjectRotation,
          XmlId::ObjectRotationCenter, XmlId::ObjectShaderSet, XmlId::ObjectScale, XmlId::ObjectScaleX,
          XmlId::ObjectScaleY, XmlId::ObjectMatrixId}},
        {TableId::DialogParts, {XmlId::DialogPartAvailable}, {}},
        {TableId::Game,
         {XmlId::GameTextOutput, XmlId::GameObjectTextOutput, XmlId::GameHideCursor,
          XmlId::GameHideInterfaces, XmlId::GameQuake, XmlId::GameTextSpeed, XmlId::GameVideoSubtitlePosition,
          XmlId::GameShaderExclude, XmlId::GameOverlayVisibility, XmlId::GameOverlayColor},
         {XmlId::GameFadeInCenter, XmlId::GameFadeCenter}},
    };
    for (const Case& c : cases) {
        // The game table is tested with the existing root object; the other tables get a new one.
        const TQelObjRef object = c.table == TableId::Game ? Root() : Create(c.table, TQelObjRef(), -1);
        TDataGroup* group = game.GetDataGroup(c.table);
        // Brings the fields to the hook's own values first, so that the changes that follow are
        // sure to differ from them.
        group->RunDefaultsHook(object.Get());
        Disturb(object, c.quiet);
        Disturb(object, c.notifying);
        FieldRecorder recorder;
        // The listener is added after the changes, so that it hears nothing but the hook.
        object.AddListener(&recorder, false);
        group->RunDefaultsHook(object.Get());
        // As multisets the order of the writes does not matter, but a field reported twice or not
        // at all fails.
        EXPECT_EQ(std::multiset<int32_t>(recorder.fields.begin(), recorder.fields.end()),
                  std::multiset<int32_t>(c.notifying.begin(), c.notifying.end()))
            << "table " << c.table;
        // Run again: nothing differs, so nobody hears of it.
        recorder.fields.clear();
        group->RunDefaultsHook(object.Get());
        EXPECT_TRUE(recorder.fields.empty()) << "table " << c.table;
        // The recorder lives on the stack of this loop turn, so it has to be taken off before it
        // goes out of scope.
        object.RemoveListener(&recorder);
    }
}

// The create hook runs on an object that has already been through it. Shader sources and action
// parts are restored quietly, while fonts and conditions report each field.
TEST_F(GameHooksTest, CreateHooksRunAgainWriteInTheirModes) {
    struct Case {
        int32_t table;
        std::vector<int32_t> quiet;
        std::vector<int32_t> notifying;
    };
    const Case cases[] = {
        {TableId::Shaders, {XmlId::ShaderFS, XmlId::ShaderVS}, {}},
        {TableId::Fonts,
         {},
         {XmlId::FontTrueTypeFont, XmlId::FontSize, XmlId::FontColor, XmlId::FontBorder,
          XmlId::FontBorderColor, XmlId::FontBorderSize, XmlId::FontShadow, XmlId::FontShadowOffset,
          XmlId::FontAlphabet, XmlId::FontLetterSpacing, XmlId::VerticalLetterSpacing, XmlId::FontSpaceWidth,
          XmlId::FontAutoLineBreak, XmlId::FontLineWidth, XmlId::FontShadowColor}},
        {TableId::ActionParts,
         {XmlId::ActionPartCommand, XmlId::ActionPartAltInt, XmlId::ActionPartAltInt2, XmlId::ActionPartInt},
         {}},
        {TableId::Conditions, {}, {XmlId::ConditionIsVariable, XmlId::ConditionOperator}},
    };
    for (const Case& c : cases) {
        // Creating the object has run the hook once, so the fields hold its values before they are
        // disturbed.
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
    // The names have to be registered before a part is asked for its name. "Play Sound" belongs to
    // command 1, and a new part shows "Stop".
    RegisterActionPartCommandName(false, u"Stop");
    RegisterActionPartCommandName(true, u"Play Sound");
    const TQelObjRef part = Create(TableId::ActionParts, TQelObjRef(), -1);
    wxString name;
    // This goes through the table's display name; the checks below call the naming function
    // directly.
    ASSERT_TRUE(game.GetDataGroup(TableId::ActionParts)->GetDisplayName(part.Get(), name));
    EXPECT_EQ(name, u"Stop");

    const TQelObjRef door = Create(TableId::Objects, Root(), XmlId::GameItems);
    door.SetName(TUtf8String("Door"));
    part.SetInt(XmlId::ActionPartCommand, 1, 0);
    part.AddLink(XmlId::ActionPartLink, door, false);
    part.SetPath(XmlId::ActionPartPath, u"sounds/door.ogg", 0);
    // The command comes first, then the linked object and the file, each in quotes. The folder is
    // dropped from the path: sounds/door.ogg becomes door.ogg.
    EXPECT_EQ(GetActionPartName(part.Get()), u"Play Sound 'Door' 'door.ogg'");

    part.SetInt(XmlId::ActionPartCommand, 99, 0);
    // Command 99 has no registered name, so that part is empty, but the space after it stays and
    // the name begins with a blank.
    EXPECT_EQ(GetActionPartName(part.Get()), u" 'Door' 'door.ogg'");
}

} // namespace
