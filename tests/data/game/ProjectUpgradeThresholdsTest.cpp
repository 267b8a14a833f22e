// One small file per upgrade threshold, written in the layout of the version just below it,
// loaded through the game load driver and checked in the current layout.
#include <gtest/gtest.h>

#include <functional>

#include "GameProjectFixture.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/DeepJson.h"

namespace {

// Builds one entry of a link list; owned becomes the parentLink flag. The id and table pair has to
// name an object written elsewhere in the same case: LinkXml(1, 7, true) points to the object with
// id 1 in the table numbered 7.
std::string LinkXml(int id, int table, bool owned) {
    return "<Link parentLink=\"" + std::string(owned ? "T" : "F") + "\" id=\"" + std::to_string(id) +
           "\" tableId=\"" + std::to_string(table) + "\" LinkAny=\"F\"/>";
}
// Carries the same attributes as a list entry, but the element is named after the field itself,
// because such a field holds one link and has no list around it.
std::string SingleLinkXml(const std::string& field, int id, int table, bool owned = false) {
    return "<" + field + " parentLink=\"" + (owned ? "T" : "F") + "\" id=\"" + std::to_string(id) +
           "\" tableId=\"" + std::to_string(table) + "\" LinkAny=\"F\"/>";
}
// The id doubles as the order value. Attributes and children are inserted as given, so the caller
// supplies the quotes around values and the blanks between attributes.
std::string ObjectXml(const std::string& element, const std::string& name, int id,
                      const std::string& attributes = "", const std::string& children = "") {
    return "<" + element + " name=\"" + name + "\" id=\"" + std::to_string(id) + "\" order=\"" +
           std::to_string(id) + "\" " + attributes + ">" + children + "</" + element + ">";
}

// Callers vary just the element name and the position; the position matters where a check reads it
// back, as the last-frame move does with (5, 6).
std::string SpriteXml(const std::string& element, int x, int y) {
    return "<" + element + " name=\"\" pause=\"0\" path=\"a.png\" Transparency=\"2\"><position x=\"" +
           std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/></" + element + ">";
}

// Looks an object up by name after the load. Checks that expect an object to be gone rely on the
// returned reference not being set when the name isn't found.
TQelObjRef ProjectUpgradeThresholdsNamed(TQuelvarineGame& game, int32_t table, const char16_t* name) {
    TQelObjRef object;
    game.FindObjectByName(name, table, object);
    return object;
}

// Describes one old project and what it must look like after loading. The first members become the
// project file, and check runs on the loaded game afterwards.
struct ThresholdCase {
    const char* what;
    // The version written into the project. It decides which upgrade steps apply, so a case for
    // "below 100" uses 99, the highest version that still needs the step.
    int version;
    // Each entry gives the element name, the table number and the objects as XML. The number is
    // the one links use as tableId, so the two must agree.
    std::vector<FixtureTable> tables;
    std::string gameAttributes;
    std::string gameChildren;
    // Fatal assertions inside it return from the function object alone, so the test goes on with
    // the next case after such a failure.
    std::function<void(TQuelvarineGame&)> check;
};

// Cases are independent of one another, so their order doesn't matter; the one for 160 stands
// before the one for 152. Old field names appear in the XML strings and current ones as XmlId
// constants in the checks, so a case shows both sides of a rename. To add one, write the old
// layout by hand and check the fields the step changes.
std::vector<ThresholdCase> ProjectUpgradeThresholdsCases() {
    const std::string hall = ObjectXml("Scene", "Hall", 0);
    return {
        {"buttons, dialog parts and cursors below 100",
         99,
         {{"Buttons",
           2,
           {ObjectXml("Button", "b", 0,
                      "ButtonType=\"4\" ButtonAction=\"3\" ButtonUseOnOwnCharacter=\"T\"")}},
          {"DialogParts", 12, {ObjectXml("DialogPart", "d", 0, "DialogPartConditionValue=\"T\"")}},
          {"Animations", 9, {ObjectXml("Animation", "cursorAnim", 0, "AnimationNumberOfLoops=\"5\"")}},
          {"Cursors",
           15,
           {ObjectXml("Cursor", "c", 0, "",
                      SingleLinkXml("CursorActiveAnimation", 0, 9, true) +
                          "<CursorHotspot x=\"4\" y=\"7\"/>")}}},
         "",
         "",
         [](TQuelvarineGame& game) {
             // The old ButtonType 4 moves to ButtonCommandType, and the old ButtonAction 3 takes
             // over the name ButtonType. The values differ so that a step which overwrites
             // ButtonType before moving it would be caught.
             const TQelObjRef button = ProjectUpgradeThresholdsNamed(game, TableId::Buttons, u"b");
             EXPECT_EQ(button.GetInt(XmlId::ButtonCommandType), 4);
             EXPECT_EQ(button.GetInt(XmlId::ButtonType), 3);
             EXPECT_TRUE(button.GetBool(XmlId::ButtonUseOnCurrentCharacter));
             // The meaning flips with the new name: a condition value of true becomes negate
             // false.
             EXPECT_FALSE(ProjectUpgradeThresholdsNamed(game, TableId::DialogParts, u"d")
                              .GetBool(XmlId::DialogPartConditionNegate));
             const TQelObjRef animation =
                 ProjectUpgradeThresholdsNamed(game, TableId::Animations, u"cursorAnim");
             // The cursor's hotspot (4, 7) ends up as the centre of the animation it links to. The
             // same animation loses its loop count of 5, so the step has to reach through the
             // cursor's link to change another object.
             EXPECT_EQ(animation.GetPoint(XmlId::AnimationCenter), wxPoint(4, 7));
             EXPECT_EQ(animation.GetInt(XmlId::AnimationNumberOfLoops), 0);
             EXPECT_TRUE(animation.GetBool(XmlId::AnimationUseIndividualPause));
         }},
        {"item actions below 103",
         102,
         {{"Objects",
           6,
           {ObjectXml("Object", "key", 0, "ObjectIsItem=\"T\"",
                      "<ObjectActions>" + LinkXml(0, 7, true) + LinkXml(1, 7, true) + "</ObjectActions>")}},
          {"Actions",
           7,
           {ObjectXml("Action", "use", 0, "ActionExecutionType=\"6\""),
            ObjectXml("Action", "look", 1, "ActionExecutionType=\"3\"")}}},
         "",
         "",
         [](TQuelvarineGame& game) {
             // Both actions hang on an object marked as an item. Type 6 becomes 17 and type 3
             // becomes 20, so the values are mapped one by one, not shifted by a constant.
             EXPECT_EQ(ProjectUpgradeThresholdsNamed(game, TableId::Actions, u"use")
                           .GetInt(XmlId::ActionExecutionType),
                       17);
             EXPECT_EQ(ProjectUpgradeThresholdsNamed(game, TableId::Actions, u"look")
                           .GetInt(XmlId::ActionExecutionType),
                       20);
         }},
        {"standing animations and last-frame moves below 111",
         110,
         {{"Outfits",
           17,
           {ObjectXml("Outfit", "o", 0, "",
                      "<OutfitWalkAnimations>" + LinkXml(0, 9, true) + LinkXml(1, 9, true) +
                          "</OutfitWalkAnimations>")}},
          {"Scenes",
           4,
           {ObjectXml("Scene", "s", 0, "", "<SceneObjects>" + LinkXml(0, 6, true) + "</SceneObjects>")}},
          {"Objects",
           6,
           {ObjectXml("Object", "door", 0, "",
                      "<ObjectAnimations>" + LinkXml(2, 9, true) + "</ObjectAnimations>")}},
          {"Animations",
           9,
           {ObjectXml("Animation", "walkRight", 0, "AnimationDirection=\"90\"",
                      SpriteXml("AnimationStandingSprite", 0, 0) + "<AnimationSprites>" +
                          SpriteXml("sprite", 0, 0) + "</AnimationSprites>"),
            ObjectXml("Animation", "emptyWalk", 1, "AnimationDirection=\"180\""),
            ObjectXml("Animation", "open", 2, "AnimationNumberOfLoops=\"0\"",
                      "<AnimationSprites>" + SpriteXml("sprite", 0, 0) + SpriteXml("sprite", 5, 6) +
                          "</AnimationSprites>")}}},
         "",
         "",
         [](TQuelvarineGame& game) {
             std::vector<TQelObjRef> standing;
             ProjectUpgradeThresholdsNamed(game, TableId::Outfits, u"o")
                 .GetLinks(XmlId::OutfitStandingAnimations, 0, standing);
             // Of the two walk animations just walkRight has a standing sprite, so one standing
             // animation is expected. It takes over the name and direction of the walk animation
             // and holds that single sprite.
             ASSERT_EQ(standing.size(), 1u);
             EXPECT_EQ(standing[0].GetName().ToStdString(), "walkRight");
             EXPECT_EQ(standing[0].GetInt(XmlId::AnimationDirection), 90);
             EXPECT_EQ(standing[0].GetListCount(XmlId::AnimationSprites), 1);
             // A walk animation without any sprites doesn't survive the load.
             EXPECT_FALSE(ProjectUpgradeThresholdsNamed(game, TableId::Animations, u"emptyWalk").IsSet());
             std::vector<TQelObjRef> frames;
             ProjectUpgradeThresholdsNamed(game, TableId::Animations, u"open")
                 .GetLinks(XmlId::AnimationPropertyFrames, 0, frames);
             // The animation "open" has two sprites, and the expected frame entry has index 1, the
             // last one counted from zero. The first sprite yields no entry.
             ASSERT_EQ(frames.size(), 1u);
             EXPECT_EQ(frames[0].GetInt(XmlId::AnimationFrameIndex), 1);
             std::vector<TQelObjRef> parts;
             frames[0].GetLink(XmlId::AnimationFrameAction).GetLinks(XmlId::ActionActionParts, 0, parts);
             ASSERT_EQ(parts.size(), 1u);
             // The frame's action holds one part with the last sprite's position (5, 6) in its two
             // integers. The first sprite lies at (0, 0), so this case can't tell an absolute
             // position from an offset to the first frame.
             EXPECT_EQ(parts[0].GetInt(XmlId::ActionPartCommand), 152);
             EXPECT_EQ(parts[0].GetInt(XmlId::ActionPartInt), 5);
             EXPECT_EQ(parts[0].GetInt(XmlId::ActionPartAltInt), 6);
         }},
        {"interface classes below 114",
         113,
         {{"Characters",
           0,
           {ObjectXml("Character", "hero", 0, "",
                      "<CharacterInterfaces>" + LinkXml(0, 1, true) + LinkXml(1, 1, true) +
                          LinkXml(2, 1, true) + LinkXml(3, 1, true) + "</CharacterInterfaces>")}},
          {"Interfaces",
           1,
           {ObjectXml("Interface", "i0", 0),
            ObjectXml("Interface", "i1", 1, "",
                      "<InterfaceButtons>" + LinkXml(0, 2, true) + "</InterfaceButtons>"),
            ObjectXml("Interface", "i2", 2), ObjectXml("Interface", "i3", 3)}},
          {"Buttons", 2, {ObjectXml("Button", "slot", 0)}},
          {"ActionParts",
           8,
           {ObjectXml("ActionPart", "press", 0, "ActionPartCommand=\"45\"",
                      SingleLinkXml("ActionPartLink", 0, 2)),
            ObjectXml("ActionPart", "show", 1, "ActionPartCommand=\"56\" ActionPartAltInt=\"7\"",
                      SingleLinkXml("ActionPartLink", 0, 1))}}},
         "",
         "",
         [](TQuelvarineGame& game) {
             std::vector<TQelObjRef> classes;
             game.GetGameObject().GetLinks(XmlId::GameInterfaceClasses, 0, classes);
             // The classes are created by the upgrade, since the project has none. There are five,
             // although the character's four interfaces use just three of them.
             ASSERT_EQ(classes.size(), 5u);
             EXPECT_EQ(classes[2].GetString(XmlId::InterfaceClassName), u"SecondaryInterface");
             std::vector<TQelObjRef> interfaces;
             ProjectUpgradeThresholdsNamed(game, TableId::Characters, u"hero")
                 .GetLinks(XmlId::CharacterInterfaces, 0, interfaces);
             ASSERT_EQ(interfaces.size(), 4u);
             // Classes are given by position in the character's list: the first is the main
             // interface, the second the inventory, and the third and fourth share Miscellaneous.
             // SecondaryInterface stays unused here.
             const char16_t* expected[] = {u"MainInterface", u"Inventory", u"Miscellaneous",
                                           u"Miscellaneous"};
             for (size_t n = 0; n < 4; ++n) {
                 // The old links were owning ones, yet afterwards the interfaces have no parent
                 // object, which shows as table -1. The character still lists them in the same
                 // order.
                 EXPECT_EQ(interfaces[n].GetParent().GetId().table, -1);
                 EXPECT_EQ(interfaces[n]
                               .GetLink(XmlId::InterfaceInterfaceClass)
                               .GetString(XmlId::InterfaceClassName),
                           expected[n]);
             }
             // The count stays at four, so the interfaces were changed in place and no copies were
             // left behind.
             EXPECT_EQ(game.GetObjectCount(TableId::Interfaces), 4);
             const TQelObjRef pressed = ProjectUpgradeThresholdsNamed(game, TableId::ActionParts, u"press")
                                            .GetLink(XmlId::ActionPartLink);
             // The link to the button in the second interface must survive the change of
             // ownership: what it points to still belongs to that interface.
             ASSERT_TRUE(pressed.IsSet());
             EXPECT_EQ(pressed.GetParent().GetId(), interfaces[1].GetId());
             const TQelObjRef show = ProjectUpgradeThresholdsNamed(game, TableId::ActionParts, u"show");
             // This part linked to the first interface itself. It now links to that interface's
             // class, and the 7 from ActionPartAltInt has moved to ActionPartInt.
             EXPECT_EQ(show.GetLink(XmlId::ActionPartLink).GetString(XmlId::InterfaceClassName),
                       u"MainInterface");
             EXPECT_EQ(show.GetInt(XmlId::ActionPartInt), 7);
         }},
        {"point relations below 127",
         126,
         {{"Scenes", 4, {hall}},
          {"Points",
           5,
           {ObjectXml("Point", "p", 0, "",
                      "<PointRelations>" + LinkXml(1, 5, false) + LinkXml(1, 5, false) +
                          LinkXml(0, 4, false) + "</PointRelations>"),
            ObjectXml("Point", "q", 1)}}},
         "",
         "",
         [](TQuelvarineGame& game) {
             std::vector<TQelObjRef> relations;
             ProjectUpgradeThresholdsNamed(game, TableId::Points, u"p")
                 .GetLinks(XmlId::PointRelations, 0, relations);
             // Three links go in: point q twice and the scene Hall once. The duplicate and the
             // link to another table are dropped, which leaves one relation. Hall exists in the
             // project, so its link isn't dropped for being dangling.
             ASSERT_EQ(relations.size(), 1u);
             EXPECT_EQ(relations[0].GetName().ToStdString(), "q");
         }},
        {"temporary mirrored animations below 131",
         130,
         {{"Animations",
           9,
           {ObjectXml("Animation", "<TempMirroredAnimation>", 0), ObjectXml("Animation", "keep", 1)}}},
         "",
         "",
         [](TQuelvarineGame& game) { EXPECT_EQ(game.GetObjectCount(TableId::Animations), 1); }},
        {"encrypted videos below 134",
         133,
         {},
         "",
         "",
         [](TQuelvarineGame& game) {
             // The project has neither tables nor attributes, so the true value has to come from
             // the load.
             EXPECT_TRUE(game.GetGameObject().GetBool(XmlId::GameVideosEncrypted));
         }},
        {"outfit lights below 140",
         139,
         {{"Outfits", 17, {ObjectXml("Outfit", "o", 0)}}},
         "",
         "",
         [](TQuelvarineGame& game) {
             // The outfit is written with a name, id and order alone. The values below are
             // therefore what the load fills in, and a change to one of these defaults must be
             // made here as well.
             const TQelObjRef outfit = ProjectUpgradeThresholdsNamed(game, TableId::Outfits, u"o");
             EXPECT_FLOAT_EQ(outfit.GetFloat(XmlId::OutfitLightPosY), 1.0f);
             EXPECT_EQ(outfit.GetInt(XmlId::OutfitLightColor), 0x99998E);
             EXPECT_EQ(outfit.GetInt(XmlId::OutfitModelOutlineWidth), 20);
             EXPECT_EQ(outfit.GetInt(XmlId::OutfitAmbientLightColor), 0x7F7F66);
             EXPECT_EQ(outfit.GetInt(XmlId::OutfitModelShadowVisibility), 100);
             EXPECT_EQ(outfit.GetInt(XmlId::OutfitRandomMaxTime), 30000);
             EXPECT_EQ(outfit.GetInt(XmlId::OutfitModelTurnSpeed), 100);
         }},
        {"shadow translucency below 160",
         159,
         {{"Outfits",
           17,
           {ObjectXml("Outfit", "o", 0, "OutfitModelShadowTranslucency=\"30\""),
            ObjectXml("Outfit", "bad", 1, "OutfitModelShadowTranslucency=\"130\"")}}},
         "",
         "",
         [](TQuelvarineGame& game) {
             // Translucency turns into visibility as 100 minus the old value: 30 gives 70. The out
             // of range 130 would give -30 and is stored as -1 instead.
             EXPECT_EQ(ProjectUpgradeThresholdsNamed(game, TableId::Outfits, u"o")
                           .GetInt(XmlId::OutfitModelShadowVisibility),
                       70);
             EXPECT_EQ(ProjectUpgradeThresholdsNamed(game, TableId::Outfits, u"bad")
                           .GetInt(XmlId::OutfitModelShadowVisibility),
                       -1);
             // The shadow mode isn't in the project either; the upgrade sets it to 2.
             EXPECT_EQ(
                 ProjectUpgradeThresholdsNamed(game, TableId::Outfits, u"o").GetInt(XmlId::OutfitModelShadow),
                 2);
         }},
        {"particle positions below 152",
         151,
         {{"Particles",
           22,
           {ObjectXml("Particle", "spark", 0, "ParticleXPos=\"12.900000\" ParticleYPos=\"-3.700000\"")}}},
         "GamePreallocatedTextures4Bpt=\"5\" GamePreallocatedTextures3Bpt=\"6\"",
         "",
         [](TQuelvarineGame& game) {
             const TQelObjRef spark = ProjectUpgradeThresholdsNamed(game, TableId::Particles, u"spark");
             // Fractions are cut towards zero: 12.9 gives 12 and -3.7 gives -3. Rounding would
             // give 13 and -4, and rounding down would give -4 for the second.
             EXPECT_EQ(spark.GetInt(XmlId::ParticlePosX), 12);
             EXPECT_EQ(spark.GetInt(XmlId::ParticlePosY), -3);
             // The two old texture counts are added into one field: 5 + 6 = 11.
             EXPECT_EQ(game.GetGameObject().GetInt(XmlId::GamePreallocatedTextures), 11);
         }},
        {"no texture sum for 150",
         150,
         {},
         "GamePreallocatedTextures=\"9\"",
         "",
         [](TQuelvarineGame& game) {
             // The counterpart of the sum above: at version 150 the single field is already
             // present and must stay 9. Summing the two missing old fields would overwrite it.
             EXPECT_EQ(game.GetGameObject().GetInt(XmlId::GamePreallocatedTextures), 9);
         }},
        {"key codes below 165",
         164,
         {{"Actions",
           7,
           {ObjectXml("Action", "f4", 0, "ActionExecutionType=\"285\""),
            ObjectXml("Action", "up", 1, "ActionExecutionType=\"273\""),
            ObjectXml("Action", "other", 2, "ActionExecutionType=\"97\"")}}},
         "",
         "<GameActions>" + LinkXml(0, 7, true) + LinkXml(1, 7, true) + LinkXml(2, 7, true) + "</GameActions>",
         [](TQuelvarineGame& game) {
             // The codes 285 and 273 are 12 apart, but their new values are 21 apart in the other
             // direction, so the step needs a table and not an offset. A code such as 97 passes
             // through unchanged. The three actions are reachable from the game through
             // GameActions.
             EXPECT_EQ(ProjectUpgradeThresholdsNamed(game, TableId::Actions, u"f4")
                           .GetInt(XmlId::ActionExecutionType),
                       0x4000003D);
             EXPECT_EQ(ProjectUpgradeThresholdsNamed(game, TableId::Actions, u"up")
                           .GetInt(XmlId::ActionExecutionType),
                       0x40000052);
             EXPECT_EQ(ProjectUpgradeThresholdsNamed(game, TableId::Actions, u"other")
                           .GetInt(XmlId::ActionExecutionType),
                       97);
         }},
        {"language objects become a text list below 167",
         166,
         {{"Texts",
           14,
           {ObjectXml("Text", "t", 0, "",
                      "<TextAll>" + LinkXml(0, 19, true) + LinkXml(1, 19, true) + LinkXml(2, 19, true) +
                          "</TextAll>")}},
          {"Languages", 18, {ObjectXml("Language", "en", 4)}},
          {"TextLanguages",
           19,
           {ObjectXml("TextLanguage", "a", 0, "TextLanguageText=\"Hello\"",
                      SingleLinkXml("TextLanguageLanguage", 4, 18)),
            ObjectXml("TextLanguage", "b", 1, ""),
            ObjectXml("TextLanguage", "c", 2, "TextLanguageSound=\"speech\\x.ogg\"")}}},
         "",
         "",
         [](TQuelvarineGame& game) {
             TTextList entries;
             ProjectUpgradeThresholdsNamed(game, TableId::Texts, u"t")
                 .GetTextList(XmlId::TextTextLanguages, entries);
             // Entry b has no text, sound or language and is dropped, while c is kept for its
             // sound alone. The remaining entries keep the order of the old links.
             ASSERT_EQ(entries.size(), 2u);
             EXPECT_EQ(entries[0].text.ToStdString(), "Hello");
             // The language is now stored as the id of the linked object, 4 for "en". An entry
             // without a language link gets -1.
             EXPECT_EQ(entries[0].language, 4);
             EXPECT_EQ(entries[1].language, -1);
             // Just the presence of the sound path is checked, not its exact form after loading.
             EXPECT_FALSE(entries[1].sound.ToStdString().empty());
             // The old objects are removed once their content has moved into the list.
             EXPECT_EQ(game.GetObjectCount(TableId::TextLanguages), 0);
         }},
        {"right click action below 171",
         170,
         {{"Actions", 7, {ObjectXml("Action", "old", 0)}}},
         "GameRightMouseClick=\"2\" GameLeftMouseClick=\"3\"",
         SingleLinkXml("GameRightClickAction", 0, 7, true),
         [](TQuelvarineGame& game) {
             const TQelObjRef action = game.GetGameObject().GetLink(XmlId::GameRightClickAction);
             ASSERT_TRUE(action.IsSet());
             // The project already links a right click action, but the upgrade replaces it with a
             // new one built from GameRightMouseClick.
             EXPECT_NE(action.GetName().ToStdString(), "old");
             std::vector<TQelObjRef> parts;
             action.GetLinks(XmlId::ActionActionParts, 0, parts);
             ASSERT_EQ(parts.size(), 1u);
             // The new action has a single command 45 part that carries the old setting. The left
             // click setting is 3, so reading the wrong attribute would show up as 3 here.
             EXPECT_EQ(parts[0].GetInt(XmlId::ActionPartCommand), 45);
             EXPECT_EQ(parts[0].GetInt(XmlId::ActionPartInt), 2);
         }},
        {"build rules below 180",
         179,
         {},
         "GameSceneComposedFiles=\"2\" GameSceneComposedFile=\"scenes\" GameMovieComposedFiles=\"1\" "
         "GameMovieComposedFile=\"movies.qv\"",
         "",
         [](TQuelvarineGame& game) {
             TStringList rules;
             game.GetGameObject().GetStringList(XmlId::GameBuildRules, rules);
             // Two rules come from the composed file settings and one is added for the game
             // itself. Order counts too: movies, then scenes, then the game.
             ASSERT_EQ(rules.size(), 3u);
             // The movie file name already has its extension and is used as given, while "scenes"
             // in the next rule becomes "scenes.qs". The texts are compared exactly, separators
             // and brackets included.
             EXPECT_EQ(rules[0].ToStdString(), "\\eActionParts(VActionPartCommand=66);movies.qv;copy");
             EXPECT_EQ(rules[1].ToStdString(), "\\eScenes;scenes.qs<3i>");
             EXPECT_EQ(rules[2].ToStdString(), "\\eGame;<Main.qel>");
         }},
        {"condition lists below 187",
         186,
         {{"Conditions",
           10,
           {ObjectXml("Condition", "both", 0, "ConditionIsVariable=\"F\" ConditionCondition2Negate=\"T\"",
                      SingleLinkXml("ConditionCondition2", 1, 10)),
            ObjectXml("Condition", "v", 1, "ConditionIsVariable=\"T\" ConditionValue=\"F\"")}}},
         "",
         "",
         [](TQuelvarineGame& game) {
             const TQelObjRef both = ProjectUpgradeThresholdsNamed(game, TableId::Conditions, u"both");
             // The single second condition becomes a list with one entry. Its negate flag moves to
             // a parallel list, where index 0 belongs to condition 0, so both lists must keep the
             // same length.
             EXPECT_EQ(both.GetListCount(XmlId::ConditionConditions), 1);
             std::vector<bool> negate;
             both.GetBoolList(XmlId::ConditionConditionsNegate, negate);
             EXPECT_EQ(negate, std::vector<bool>{true});
         }},
        {"volumes below 191",
         190,
         {{"Scenes",
           4,
           {ObjectXml("Scene", "full", 0, "SceneMusicVolume=\"100\""),
            ObjectXml("Scene", "half", 1, "SceneMusicVolume=\"50\""),
            ObjectXml("Scene", "mute", 2, "SceneMusicVolume=\"0\"")}},
          {"ActionParts",
           8,
           {ObjectXml("ActionPart", "sound", 0, "ActionPartCommand=\"77\" ActionPartInt=\"-5\"")}}},
         "",
         "",
         [](TQuelvarineGame& game) {
             // Percentages become a logarithmic scale: 100 gives 0, and 50 gives -6, as 20 *
             // log10(0.5) is about -6.02. Zero has no logarithm and is stored as -100.
             EXPECT_EQ(ProjectUpgradeThresholdsNamed(game, TableId::Scenes, u"full")
                           .GetInt(XmlId::SceneMusicVolume),
                       0);
             EXPECT_EQ(ProjectUpgradeThresholdsNamed(game, TableId::Scenes, u"half")
                           .GetInt(XmlId::SceneMusicVolume),
                       -6);
             EXPECT_EQ(ProjectUpgradeThresholdsNamed(game, TableId::Scenes, u"mute")
                           .GetInt(XmlId::SceneMusicVolume),
                       -100);
             // A negative old volume has no logarithm either and ends at the same -100 as zero.
             EXPECT_EQ(ProjectUpgradeThresholdsNamed(game, TableId::ActionParts, u"sound")
                           .GetInt(XmlId::ActionPartInt),
                       -100);
         }},
        {"component paths below 199",
         198,
         {{"Components",
           43,
           {ObjectXml("Component", "plain", 0, "ComponentType=\"9\" ComponentData=\"{'m':'sounds/x.ogg'}\""),
            ObjectXml("Component", "done", 1,
                      "ComponentType=\"9\" ComponentData=\"{ 'm' : 'qelpath:a', 'v' : 2 }\""),
            ObjectXml("Component", "broken", 2, "ComponentType=\"9\" ComponentData=\"{'m':\""),
            ObjectXml("Component", "other", 3, "ComponentType=\"3\" ComponentData=\"{'m':'x'}\""),
            ObjectXml("Component", "deep", 4,
                      "ComponentType=\"9\" ComponentData=\"{'m':'x','a':" + MillionOpenBrackets() + "\"")}}},
         "",
         "",
         [](TQuelvarineGame& game) {
             // Returns the stored text as it is, so the checks below also notice changes in blanks
             // and quotes.
             auto data = [&](const char16_t* name) {
                 return ProjectUpgradeThresholdsNamed(game, TableId::Components, name)
                     .GetUtf8String(XmlId::ComponentData)
                     .ToStdString();
             };
             // A relative path gets the qelpath: prefix.
             EXPECT_EQ(data(u"plain"), "{'m':'qelpath:sounds/x.ogg'}");
             // The prefix isn't added twice. The text is still written anew, which removes the
             // blanks of the original.
             EXPECT_EQ(data(u"done"), "{'m':'qelpath:a','v':2}");
             // Text that can't be parsed is kept as it was, so the load neither fails nor loses
             // data.
             EXPECT_EQ(data(u"broken"), "{'m':");
             // The component type is 3 here, not 9 as in the others, so a matching key alone
             // doesn't trigger the change.
             EXPECT_EQ(data(u"other"), "{'m':'x'}");
             // Nesting this deep could exhaust the stack of a parser that recurses for each
             // bracket. The load has to come through it, and 'x' stays without a prefix, so there
             // is no partial change.
             EXPECT_EQ(data(u"deep"), "{'m':'x','a':" + MillionOpenBrackets()) << "left as it was";
         }},
        {"game defaults below 209",
         202,
         {{"Fonts", 3, {ObjectXml("Font", "f", 0)}}},
         "",
         "",
         [](TQuelvarineGame& game) {
             const TQelObjRef gameObject = game.GetGameObject();
             // None of these game fields is in the project, so the load supplies them. The version
             // is 202, several below the threshold.
             EXPECT_EQ(gameObject.GetInt(XmlId::GameMinimumWalkTurnAngle), 60);
             EXPECT_TRUE(gameObject.GetBool(XmlId::GameCommentWithStandardCommand));
             EXPECT_EQ(gameObject.GetPoint(XmlId::GameActionTextOffset), wxPoint(0, 0));
             // The cast is needed because 0xFF000000 doesn't fit a signed 32 bit integer, while
             // GetInt is compared as signed; the same bits read as -16777216.
             EXPECT_EQ(
                 ProjectUpgradeThresholdsNamed(game, TableId::Fonts, u"f").GetInt(XmlId::FontShadowColor),
                 static_cast<int32_t>(0xFF000000u));
         }},
        {"volume buses on every load",
         209,
         {{"AudioBusses", 37, {ObjectXml("AudioBus", "eSoundVolume", 0, "AudioBusType=\"1\"")}}},
         "",
         "",
         [](TQuelvarineGame& game) {
             std::vector<TQelObjRef> buses;
             game.GetGameObject().GetLinks(XmlId::GameAudioMixLinks, 0, buses);
             // The project has one of the four buses, without a link from the game. The three
             // missing ones are created and linked in this order, and the total of four shows that
             // the existing bus wasn't made a second time.
             ASSERT_EQ(buses.size(), 3u);
             EXPECT_EQ(buses[0].GetName().ToStdString(), "eMusicVolume");
             EXPECT_EQ(buses[1].GetName().ToStdString(), "eSpeechVolume");
             EXPECT_EQ(buses[2].GetName().ToStdString(), "eMovieVolume");
             EXPECT_EQ(buses[2].GetInt(XmlId::AudioBusType), 1);
             EXPECT_EQ(game.GetObjectCount(TableId::AudioBusses), 4);
         }},
    };
}

// Builds a new folder fixture and a new game for each case, so nothing carries over from one
// project to the next. A load that doesn't return 1 ends the whole test, because the checks would
// have nothing to look at; the trace names the case in the failure output.
TEST(ProjectUpgradeThresholdsTest, EachThresholdUpgradesItsFixture) {
    for (const ThresholdCase& c : ProjectUpgradeThresholdsCases()) {
        SCOPED_TRACE(c.what);
        GameFileFixture files;
        TQuelvarineGame game;
        ASSERT_EQ(files.Load(game, ProjectXml(c.version, c.gameAttributes, c.gameChildren, c.tables)), 1);
        c.check(game);
    }
}

} // namespace
