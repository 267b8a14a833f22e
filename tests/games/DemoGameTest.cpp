// The demo game's generator writes a project that both load passes read without a warning,
// whose links all resolve, whose files all exist, and that holds the game's content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TLink.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/ValueOperations.h"
#include "runtime/actions/ActionCommand.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

using Objects = std::vector<TQelObjRef>;

// The generated game, loaded once for all cases: the generator and the load take a second.
class DemoGameTest : public testing::Test {
protected:
    // GoogleTest runs this once before the first case. A failed ASSERT returns from this function
    // at once, so if the generator fails, game and warnings stay null.
    static void SetUpTestSuite() {
        folder = new TempFolder;
        const std::string command = std::string(QEL_PYTHON) + " " + QEL_DEMO_GENERATOR + " " + folder->Os();
        ASSERT_EQ(std::system(command.c_str()), 0);
        game = new TQuelvarineGame;
        // The recorder must stand before the first load, so that warnings from Load and from
        // LoadGame both land in it.
        LogRecorder log(LOG_WARNING);
        const wxString path = folder->Engine("Demo.qed");
        // The two passes work on the same game object in this order: Load reads the project file,
        // then LoadGame takes the loaded game and the same path. Here 1 is the result expected of
        // success.
        ASSERT_TRUE(game->Load(path, u"", false, 0, nullptr, nullptr, nullptr));
        ASSERT_EQ(LoadGame(*game, path, u"", 1, false, nullptr, nullptr), 1);
        // The recorder ends with this function, so its lines go into a vector that lives until the
        // suite is torn down.
        warnings = new std::vector<std::string>(log.Lines());
    }
    // The reverse of the order of creation. Deleting a null pointer does nothing, so this also
    // works when the setup stopped early.
    static void TearDownTestSuite() {
        delete warnings;
        delete game;
        delete folder;
    }

    // A miss is a failure that does not end the case: the caller still gets a reference and goes
    // on with its other checks.
    static TQelObjRef Named(const char16_t* name, int32_t table) {
        TQelObjRef object;
        EXPECT_TRUE(game->FindObjectByName(name, table, object)) << "no object " << wxString(name).ToUtf8();
        return object;
    }
    // The sorted order matters to the callers, which compare whole lists and pick entries by
    // index, such as outfits[1] or parts[2].
    static Objects Links(const TQelObjRef& object, int32_t field) {
        Objects links;
        object.GetLinksSorted(field, links);
        return links;
    }
    // Reduces an action to its command codes in the order of its parts, so that a case can compare
    // the whole sequence with one expected list.
    static std::vector<int32_t> Commands(const TQelObjRef& action) {
        std::vector<int32_t> commands;
        for (const TQelObjRef& part : Links(action, XmlId::ActionActionParts))
            commands.push_back(part.GetInt(XmlId::ActionPartCommand));
        return commands;
    }
    // The first of the object's actions that holds a part with the command.
    static TQelObjRef ActionWith(const TQelObjRef& object, int32_t field, int32_t command) {
        // The first match wins: when two actions hold the command, the later one is not seen.
        // Callers therefore pick a command that tells the wanted action from the object's others.
        for (const TQelObjRef& action : Links(object, field)) {
            const std::vector<int32_t> commands = Commands(action);
            if (std::find(commands.begin(), commands.end(), command) != commands.end()) return action;
        }
        // ASSERT and FAIL return without a value and so cannot stand in a function that returns an
        // object. ADD_FAILURE only records the failure, and the caller gets an empty reference.
        ADD_FAILURE() << "no action with command " << command << " on " << object.GetName().ToWxString().ToUtf8();
        return TQelObjRef();
    }
    // Unlike ActionWith, this reports nothing on a miss. The caller's check on the returned part
    // has to notice it. Of two parts with the same command only the first is found.
    static TQelObjRef PartWith(const TQelObjRef& action, int32_t command) {
        for (const TQelObjRef& part : Links(action, XmlId::ActionActionParts))
            if (part.GetInt(XmlId::ActionPartCommand) == command) return part;
        return TQelObjRef();
    }
    // A reference can be set and still be empty, so both are asked before a link counts as
    // present.
    static bool Linked(const TQelObjRef& object) { return object.IsSet() && !object.IsEmpty(); }
    static bool Exists(const wxString& enginePath) {
        // The game's paths use backslashes, the file system check needs slashes: videos\intro.mkv
        // is looked up as videos/intro.mkv inside the generated folder. An empty path and a
        // directory both count as missing.
        std::string path = enginePath.ToUtf8();
        std::replace(path.begin(), path.end(), '\\', '/');
        return !path.empty() && std::filesystem::is_regular_file(folder->Os(path));
    }

    // GoogleTest makes a new fixture object for each case, so what the cases share has to be
    // static. They all read the same loaded game: a case that changed it would change what later
    // cases see.
    static TempFolder* folder;
    static TQuelvarineGame* game;
    static std::vector<std::string>* warnings;
};

TempFolder* DemoGameTest::folder = nullptr;
TQuelvarineGame* DemoGameTest::game = nullptr;
std::vector<std::string>* DemoGameTest::warnings = nullptr;

TEST_F(DemoGameTest, LoadsWithoutWarningsAndEveryLinkAndFileResolves) {
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(warnings->empty()) << warnings->front();
    int32_t links = 0;
    int32_t files = 0;
    // The walk covers the table ids from 0 up to the count, and below it goes by field type
    // instead of field id. A new table or field of a known type is checked without a change here.
    for (int32_t table = 0; table < TableId::kGameTableCount; ++table) {
        Objects objects;
        game->GetObjects(table, objects, false);
        for (const TQelObjRef& object : objects) {
            const std::string where = object.GetQualifiedName(3).ToUtf8();
            // Every object is owned: a forgotten owner link leaves an orphan the editor would drop.
            EXPECT_TRUE(object.GetParent().IsSet()) << where;
            for (const FieldDescriptor& field : object->GetDataGroup()->GetFields()) {
                void* slot = object->GetValueAddress(field);
                // A field without a value address has nothing to read for this object.
                if (!slot) continue;
                std::vector<TLink> targets;
                // A single link is handled as a list of one, so that both kinds of link field go
                // through the same check.
                if (field.type == eDataLink) targets.push_back(ValueAsLink(slot));
                if (field.type == eDataLinkList) targets = ValueAsLinkList(slot);
                for (const TLink& link : targets) {
                    // Empty links are allowed, and so are those for which IsAny holds. Neither is
                    // looked up or counted.
                    if (link.IsEmpty() || link.IsAny()) continue;
                    ++links;
                    // The check does not end the case, so one run names all broken links with
                    // their owner and field.
                    EXPECT_NE(game->GetObject(link.GetTarget()), nullptr) << where << " field " << field.id;
                }
                // File names come from three types of field: a plain path, a sprite, and a sprite
                // list, which gives one path for each of its sprites.
                std::vector<wxString> paths;
                if (field.type == eDataPath) paths.push_back(object.GetPath(field.id));
                if (field.type == eDataSprite) paths.push_back(object.GetSprite(field.id).GetPath());
                if (field.type == eDataSpriteList) {
                    TSpriteList sprites;
                    object.GetSpriteList(field.id, sprites);
                    for (const TSprite& sprite : sprites)
                        paths.push_back(sprite.GetPath());
                }
                for (const wxString& path : paths) {
                    // An unset path is allowed. It has to be passed over here, because Exists
                    // returns false for it.
                    if (path.empty()) continue;
                    ++files;
                    EXPECT_TRUE(Exists(path)) << where << " names " << path.ToUtf8();
                }
            }
        }
    }
    // The floors keep the walk from passing because it visited little or nothing: at least 201
    // links and 91 files must have been checked. A demo with less content needs lower numbers.
    EXPECT_GT(links, 200);
    EXPECT_GT(files, 90);
}

TEST_F(DemoGameTest, TitleMenuStartsAndQuits) {
    const TQelObjRef gameObject = game->GetGameObject();
    const TQelObjRef title = Named(u"Title", TableId::Scenes);
    EXPECT_TRUE(title.GetBool(XmlId::SceneIsMenu));
    EXPECT_EQ(gameObject.GetLink(XmlId::GameFirstScene), title);
    const TQelObjRef start = gameObject.GetLink(XmlId::GameStartAction);
    // The guard is turned to face the hall first: loading a game resets directions. A skippable
    // intro with subtitles in the game's language plays over the title before its first frame.
    // The Lua module of the game is required first.
    ASSERT_EQ(Commands(start), (std::vector<int32_t>{ActionCommand::ExecuteScript, ActionCommand::SetCharacterToPosition,
                                                     ActionCommand::ShowScene, ActionCommand::PlayVideo}));
    EXPECT_EQ(PartWith(start, ActionCommand::ShowScene).GetLink(XmlId::ActionPartLink), title);
    const TQelObjRef intro = PartWith(start, ActionCommand::PlayVideo);
    // The path is compared as the project stores it, with a backslash. The same path with a slash
    // would fail.
    EXPECT_EQ(intro.GetPath(XmlId::ActionPartPath), u"videos\\intro.mkv");
    EXPECT_EQ(intro.GetInt(XmlId::ActionPartInt), 1);
    // The subtitle language is stored as a string and the standard language as a link, so the
    // string is compared with the name of the linked object.
    EXPECT_EQ(gameObject.GetString(XmlId::GameVideoSubtitleLanguage),
              gameObject.GetLink(XmlId::GameStandardLanguage).GetName());

    const TQelObjRef hero = Named(u"Hero", TableId::Characters);
    EXPECT_EQ(gameObject.GetLink(XmlId::GameFirstCharacter), hero);
    const TQelObjRef startButton = Named(u"Start", TableId::Objects);
    EXPECT_EQ(startButton.GetParent(), title);
    // The way from the menu into the game leads through the hero: the button's part links the
    // character, and the character's own start scene field names the hall.
    const TQelObjRef show = ActionWith(startButton, XmlId::ObjectActions, ActionCommand::ShowCharacter);
    EXPECT_EQ(show.GetInt(XmlId::ActionExecutionType), 7);  // a click in a menu runs at once
    EXPECT_EQ(PartWith(show, ActionCommand::ShowCharacter).GetLink(XmlId::ActionPartLink), hero);
    EXPECT_EQ(hero.GetLink(XmlId::CharacterStartScene), Named(u"Hall", TableId::Scenes));
    EXPECT_EQ(ActionWith(Named(u"Quit", TableId::Objects), XmlId::ObjectActions, ActionCommand::QuitGame)
                  .GetInt(XmlId::ActionExecutionType),
              7);
}

TEST_F(DemoGameTest, PlayedScenesHaveWayScalingAndTheHallAHole) {
    struct Case {
        const char16_t* scene;
        size_t polygons;
    };
    // The hall's border has two polygons, its outline and the hole; the garden's has the outline
    // alone.
    for (const Case& c : {Case{u"Hall", 2}, Case{u"Garden", 1}}) {
        SCOPED_TRACE(wxString(c.scene).ToUtf8());
        const TQelObjRef scene = Named(c.scene, TableId::Scenes);
        EXPECT_FALSE(scene.GetBool(XmlId::SceneIsMenu));
        EXPECT_TRUE(Exists(scene.GetPath(XmlId::SceneBackgroundMusic)));
        const TQelObjRef way = scene.GetLink(XmlId::SceneCurrentWaySystem);
        // The current way system must also be the scene's only one.
        ASSERT_EQ(Links(scene, XmlId::SceneWaySystems), Objects{way});
        TPointList border;
        way.GetPointList(XmlId::WaySystemBorder, border);
        // The border is one flat list in which the point (-10000, -10000) separates polygons. One
        // separator in the hall gives 1 + 1 = 2 polygons, none in the garden gives 0 + 1 = 1.
        const size_t breaks = std::count(border.begin(), border.end(), wxPoint(-10000, -10000));
        EXPECT_EQ(breaks + 1, c.polygons);
        const Objects points = Links(way, XmlId::WaySystemPoints);
        // This has to end the case: with no points, the minimum and maximum below would
        // dereference the end of an empty vector.
        ASSERT_GE(points.size(), 4u);
        std::vector<int32_t> sizes;
        for (const TQelObjRef& point : points) {
            // A point without relations would be joined to no other point.
            EXPECT_FALSE(Links(point, XmlId::PointRelations).empty());
            sizes.push_back(point.GetInt(XmlId::PointSize));
        }
        // Characters shrink towards the back of the scene.
        EXPECT_LT(*std::min_element(sizes.begin(), sizes.end()), 100);
        // The largest size must be exactly 100 while the smallest lies below it. Sizes of 60, 80
        // and 100 pass; 100 throughout fails the check above.
        EXPECT_EQ(*std::max_element(sizes.begin(), sizes.end()), 100);
    }
}

TEST_F(DemoGameTest, CharactersHaveAnimationsInTheFourDirections) {
    const TQelObjRef hero = Named(u"Hero", TableId::Characters);
    const Objects outfits = Links(hero, XmlId::CharacterOutfits);
    // The count is asserted because front() and outfits[1] are read below.
    ASSERT_EQ(outfits.size(), 2u);
    EXPECT_EQ(hero.GetLink(XmlId::CharacterCurrentOutfit), outfits.front());
    // The hero's two outfits and all of the guard's go through the same animation checks.
    Objects all = outfits;
    for (const TQelObjRef& outfit : Links(Named(u"Guard", TableId::Characters), XmlId::CharacterOutfits))
        all.push_back(outfit);
    for (const TQelObjRef& outfit : all) {
        for (int32_t field : {XmlId::OutfitWalkAnimations, XmlId::OutfitStandingAnimations,
                              XmlId::OutfitTalkAnimations}) {
            std::vector<int32_t> directions;
            for (const TQelObjRef& animation : Links(outfit, field)) {
                directions.push_back(animation.GetInt(XmlId::AnimationDirection));
                // A skeletal animation draws from its model file instead of sprites.
                if (animation.GetPath(XmlId::AnimationModelFile).empty())
                    EXPECT_GE(animation.GetListCount(XmlId::AnimationSprites), 1);
                else
                    EXPECT_FALSE(animation.GetString(XmlId::AnimationModelName).empty());
            }
            // The comparison covers order and number too: a missing direction, a second animation
            // for 90, or 90 sorted before 0 fails.
            EXPECT_EQ(directions, (std::vector<int32_t>{0, 90, 180, 270}));
        }
    }
    // The hero puts the second outfit on before the end.
    const TQelObjRef home =
        ActionWith(Named(u"Road home", TableId::Objects), XmlId::ObjectActions, ActionCommand::ChangeOutfit);
    EXPECT_EQ(PartWith(home, ActionCommand::ChangeOutfit).GetLink(XmlId::ActionPartLink), outfits[1]);
    // Quitting is the last part of the action in which the outfit change was found, so the change
    // comes before it.
    EXPECT_EQ(Commands(home).back(), ActionCommand::QuitGame);
    // Commands that find nothing to do are commented.
    const Objects comments = Links(hero.GetLink(XmlId::CharacterCurrentCommentSet), XmlId::CommentSetEntries);
    ASSERT_EQ(comments.size(), 4u);
    // Type 3 is also the type that the interface case counts as command buttons.
    for (const TQelObjRef& entry : comments)
        EXPECT_EQ(entry.GetLink(XmlId::CommentSetEntryCommand).GetInt(XmlId::ButtonType), 3);
}

TEST_F(DemoGameTest, TalkingToTheGuardOpensTheDialog) {
    const TQelObjRef guard = Named(u"Guard", TableId::Characters);
    const TQelObjRef talk = ActionWith(guard, XmlId::CharacterActions, ActionCommand::StartDialog);
    // Two similar names meet here: XmlId::ActionCommand is the field of an action that links its
    // command button, while ActionCommand::StartDialog is the code of one part.
    EXPECT_EQ(talk.GetLink(XmlId::ActionCommand), Named(u"Talk to", TableId::Buttons));
    // Talk to picks characters under the pointer, Look at both, Take only objects.
    for (const auto& [command, use] : {std::pair{u"Talk to", 1}, {u"Look at", 0}, {u"Take", 2}})
        EXPECT_EQ(Named(command, TableId::Buttons).GetInt(XmlId::ButtonUse), use)
            << wxString(command).ToUtf8();
    const TQelObjRef dialog = PartWith(talk, ActionCommand::StartDialog).GetLink(XmlId::ActionPartLink);
    // The dialog belongs to the hero, although the action that starts it hangs on the guard.
    EXPECT_EQ(dialog.GetParent(), Named(u"Hero", TableId::Characters));
    const TQelObjRef speech = PartWith(talk, ActionCommand::ShowText);
    EXPECT_EQ(speech.GetLink(XmlId::ActionPartAltLink), Named(u"Hero", TableId::Characters));

    const Objects parts = Links(dialog, XmlId::DialogDialogParts);
    // Asserted because the parts are read by index up to parts[2].
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_TRUE(parts[0].GetBool(XmlId::DialogPartRemove));
    const TQelObjRef sub = parts[1].GetLink(XmlId::DialogPartNextDialog);
    ASSERT_TRUE(Linked(sub));
    EXPECT_EQ(sub.GetParent().GetParent(), dialog);  // the way back leads to its grandparent
    const Objects subParts = Links(sub, XmlId::DialogDialogParts);
    ASSERT_EQ(subParts.size(), 2u);
    // The last part of each dialog carries the return value: 1 in the nested dialog, 2 in the
    // outer one.
    EXPECT_EQ(subParts[1].GetInt(XmlId::DialogPartReturn), 1);
    EXPECT_EQ(parts[2].GetInt(XmlId::DialogPartReturn), 2);
    // Each outer part needs a text and an action that consists of exactly one ShowText. The nested
    // dialog's parts are not covered by this loop.
    for (const TQelObjRef& part : parts) {
        EXPECT_TRUE(Linked(part.GetLink(XmlId::DialogPartText)));
        EXPECT_EQ(Commands(part.GetLink(XmlId::DialogPartAction)), std::vector<int32_t>{ActionCommand::ShowText});
    }
}

TEST_F(DemoGameTest, KeyIsTakenAndOpensTheDoorToTheGarden) {
    // The key is two objects: this item, which the inventory receives, and the one lying in the
    // scene. Taking it adds the first and hides the second through its condition.
    const TQelObjRef key = Named(u"Key", TableId::Objects);
    EXPECT_TRUE(key.GetBool(XmlId::ObjectIsItem));
    EXPECT_EQ(Links(game->GetGameObject(), XmlId::GameItems), Objects{key});

    const TQelObjRef floorKey = Named(u"Key on the floor", TableId::Objects);
    const TQelObjRef take = ActionWith(floorKey, XmlId::ObjectActions, ActionCommand::AddRemoveItem);
    EXPECT_EQ(take.GetLink(XmlId::ActionCommand), Named(u"Take", TableId::Buttons));
    const TQelObjRef added = PartWith(take, ActionCommand::AddRemoveItem);
    EXPECT_EQ(added.GetLink(XmlId::ActionPartLink), key);
    // For AddRemoveItem, 0 is expected where the key is handed over and 1 where the door uses it
    // up.
    EXPECT_EQ(added.GetInt(XmlId::ActionPartInt), 0);
    EXPECT_TRUE(Exists(PartWith(take, ActionCommand::PlaySound).GetPath(XmlId::ActionPartPath)));
    // Taken, the key leaves the floor: its condition is set false.
    const TQelObjRef onFloor = floorKey.GetLink(XmlId::ObjectCondition);
    EXPECT_TRUE(onFloor.GetBool(XmlId::ConditionValue));
    EXPECT_EQ(PartWith(take, ActionCommand::SetCondition).GetLink(XmlId::ActionPartLink), onFloor);
    // For SetCondition, 1 stands for false here: the condition starts true, and taking the key has
    // to end it.
    EXPECT_EQ(PartWith(take, ActionCommand::SetCondition).GetInt(XmlId::ActionPartInt), 1);

    const TQelObjRef door = Named(u"Door", TableId::Objects);
    // The door has separate actions for unlocking and for walking through. SetCondition picks out
    // the first, since the full command list of the second, checked below, does not contain it.
    const TQelObjRef unlock = ActionWith(door, XmlId::ObjectActions, ActionCommand::SetCondition);
    const TQelObjRef use = Named(u"Use", TableId::Buttons);
    EXPECT_EQ(unlock.GetLink(XmlId::ActionCommand), use);
    EXPECT_EQ(use.GetInt(XmlId::ButtonCommandType), 1);  // "use ... with ..."
    EXPECT_EQ(unlock.GetLink(XmlId::ActionFixture), key);
    EXPECT_EQ(PartWith(unlock, ActionCommand::AddRemoveItem).GetInt(XmlId::ActionPartInt), 1);
    const TQelObjRef open = PartWith(unlock, ActionCommand::SetCondition).GetLink(XmlId::ActionPartLink);
    EXPECT_FALSE(open.GetBool(XmlId::ConditionValue));
    // One condition ties the door together: unlocking sets it, the open door object depends on it,
    // and the walk through the door tests it. A different condition in one of these places would
    // let picture and passage disagree.
    EXPECT_EQ(Named(u"Open door", TableId::Objects).GetLink(XmlId::ObjectCondition), open);

    const TQelObjRef enter = ActionWith(door, XmlId::ObjectActions, ActionCommand::ChangeScene);
    // With the condition met, the fade effect is set before the scene changes, as it has to be in
    // place for that change. Otherwise the Else branch only shows a text.
    EXPECT_EQ(Commands(enter), (std::vector<int32_t>{ActionCommand::IfCondition, ActionCommand::SetFadeEffect,
                                                     ActionCommand::ChangeScene, ActionCommand::Else,
                                                     ActionCommand::ShowText, ActionCommand::Endif}));
    // Through the door the scenes cross-fade (the renderer's blend of two pictures).
    EXPECT_EQ(PartWith(enter, ActionCommand::SetFadeEffect).GetInt(XmlId::ActionPartInt), 4);
    EXPECT_GT(PartWith(enter, ActionCommand::SetFadeEffect).GetInt(XmlId::ActionPartAltInt), 0);
    EXPECT_EQ(PartWith(enter, ActionCommand::IfCondition).GetLink(XmlId::ActionPartLink), open);
    // The scene change links an object in the target scene and not the scene itself, so the garden
    // is found as that object's parent.
    const TQelObjRef arrival = PartWith(enter, ActionCommand::ChangeScene).GetLink(XmlId::ActionPartLink);
    EXPECT_EQ(arrival.GetParent(), Named(u"Garden", TableId::Scenes));
    // And back: the garden's door leads to the hall's.
    EXPECT_EQ(PartWith(ActionWith(arrival, XmlId::ObjectActions, ActionCommand::ChangeScene),
                       ActionCommand::ChangeScene)
                  .GetLink(XmlId::ActionPartLink),
              door);
}

TEST_F(DemoGameTest, InterfaceHasCommandsAndInventoryAndTextsCarryMarkup) {
    const TQelObjRef panel = Named(u"Commands", TableId::Interfaces);
    EXPECT_EQ(Links(Named(u"Hero", TableId::Characters), XmlId::CharacterInterfaces), Objects{panel});
    int32_t commands = 0;
    int32_t places = 0;
    for (const TQelObjRef& button : Links(panel, XmlId::InterfaceButtons)) {
        const int32_t type = button.GetInt(XmlId::ButtonType);
        // Each comparison adds 0 or 1. Buttons of other types are counted in neither sum, so the
        // panel may hold more than the seven counted here.
        commands += type == 3;
        places += type == 0;
        // Fewer than three points enclose no area.
        EXPECT_GE(button.GetListCount(XmlId::ButtonPolygon), 3);
    }
    EXPECT_EQ(commands, 5);
    EXPECT_EQ(places, 2);
    EXPECT_EQ(panel.GetLink(XmlId::InterfaceStandardCommand), Named(u"Walk to", TableId::Buttons));
    const TQelObjRef cursor = game->GetGameObject().GetLink(XmlId::GameCursor);
    // The command, the title scene and the game itself must share one cursor object, not merely
    // equal ones.
    EXPECT_EQ(Named(u"Walk to", TableId::Buttons).GetLink(XmlId::ButtonCursor), cursor);
    EXPECT_EQ(Named(u"Title", TableId::Scenes).GetLink(XmlId::SceneCursor), cursor);
    for (int32_t field : {XmlId::CursorActiveAnimation, XmlId::CursorInactiveAnimation})
        EXPECT_EQ(cursor.GetLink(field).GetListCount(XmlId::AnimationSprites), 1);

    const TQelObjRef font = Named(u"Speech", TableId::Fonts);
    EXPECT_TRUE(font.GetBool(XmlId::FontTrueTypeFont));
    EXPECT_TRUE(Exists(font.GetPath(XmlId::FontTrueTypeFontPath)));

    // The flags gather over all texts: each kind of markup has to occur somewhere, not in every
    // text.
    bool colour = false, hover = false, pause = false;
    Objects texts;
    game->GetObjects(TableId::Texts, texts, false);
    for (const TQelObjRef& text : texts) {
        TTextList entries;
        text.GetTextList(XmlId::TextTextLanguages, entries);
        // Each text has one language entry. The case must end here otherwise, since front() needs
        // an entry.
        ASSERT_EQ(entries.size(), 1u);
        const std::string s = entries.front().text.ToWxString().ToUtf8();
        // The two searches do not overlap: in <h# the letter stands between the bracket and the
        // hash, so hover markup does not count as colour.
        colour |= s.find("<#") != std::string::npos;
        hover |= s.find("<h#") != std::string::npos;
        pause |= s.find("<p") != std::string::npos;
    }
    EXPECT_TRUE(colour && hover && pause);
}

// The demo through its binary file is the demo through its XML file, field for field and the
// game's name too: its XML form written from either load is the same text.
TEST_F(DemoGameTest, ABinaryFileKeepsWhatTheXmlFileKeeps) {
    const wxString xml = folder->Engine("Demo.qed");
    // Both loads go into games of their own and leave the shared one alone. They use Load without
    // LoadGame, so what is compared is the state after the first pass.
    TQuelvarineGame fromXml;
    ASSERT_TRUE(fromXml.Load(xml, u"", false, 2, nullptr, nullptr, nullptr));
    // The expected text is written from the loaded game instead of being read from the file, so
    // differences in the generator's own formatting play no part.
    const std::string expected = fromXml.SaveToString().ToUtf8();
    // Without this check, a name lost in both texts would still compare as equal.
    ASSERT_NE(expected.find("<Game name=\"Demo\""), std::string::npos);
    ASSERT_TRUE(fromXml.Save(folder->Engine("Demo.qeb"), nullptr));
    TQuelvarineGame fromBinary;
    ASSERT_TRUE(fromBinary.Load(folder->Engine("Demo.qeb"), u"", false, 2, nullptr, nullptr, nullptr));
    const std::string written = fromBinary.SaveToString().ToUtf8();
    // All that follows only builds a short message, so that a difference does not print both
    // documents in full.
    if (written == expected) return;
    // With both ends given, mismatch stops at the end of the shorter text. If one text is the
    // start of the other, the position is the shorter one's length.
    const size_t at = size_t(std::mismatch(expected.begin(), expected.end(), written.begin(), written.end()).first -
                             expected.begin());
    // Goes back to the line break before the difference, or to the start in the first line. In
    // "ab\ncd" a difference at 4 gives 2, so the excerpt begins with the break itself.
    const size_t from = expected.rfind('\n', at) == std::string::npos ? 0 : expected.rfind('\n', at);
    // The position also suits the second text: both agree up to the difference and the excerpt
    // starts no later, so substr stays in range.
    ADD_FAILURE() << "the binary load differs at byte " << at << ":\n"
                  << expected.substr(from, 200) << "\n" << written.substr(from, 200);
}

} // namespace
