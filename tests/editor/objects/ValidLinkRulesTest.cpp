// Valid-link rules: the file read into the store by field id or name, the queries that unite or
// pick rules, tables outside the store, broken files that fail without a crash, and the
// editor's own xml/validlinks.xml covering every link field of the schema.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "files/TXMLStringWriter.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

// Rules live in a store shared by the program, so each test starts and ends with it empty. The
// fixture builds a scene, an action in it and an action part in that; the part's command decides
// which owner filters match it. Tests fill the store from a short text or from the editor's own
// file, then ask for the rules of a table and field, for the first rule that fits an owner, or for
// the target tables of the fitting rules together. Others edit the store through the references it
// returns and write it back.
class ValidLinkRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        ClearValidLinkRules();
        // Each object is made in an owning field of the one before it, so the three calls must
        // keep this order.
        hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        action = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
        part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        // Command 23 is the value that the owner filters in kRules ask for; without it the part
        // would match no rule.
        part.SetInt(XmlId::ActionPartCommand, 23, 0);
    }
    void TearDown() override {
        // The rules hold filters built for this fixture's game, so they go before the game does.
        ClearValidLinkRules();
        SetEditorGame(nullptr);
    }
    bool Load(const std::string& text) {
        const std::string path = folder.Os("validlinks.xml");
        std::ofstream(path, std::ios::binary) << text;
        // Each call overwrites the same file, and the result is the loader's own, so broken texts
        // can be passed too.
        return LoadValidLinks(folder.Engine("validlinks.xml"));
    }
    TempFolder folder;
    TQuelvarineGame game;
    TQelObjRef hall, action, part;
};

// The name ActionPartLink and the number 180 mean the same field, which is thus filled by two
// Field elements. The second holds a pair without an owner filter, and SceneObjects has no pairs.
const char* const kRules = R"(<?xml version="1.0" encoding="UTF-8"?>
<ValidLinks tablecount="45">
  <Field value="ActionPartLink">
    <ObjFilterPair parentLink="0">
      <ObjFilter>\eActionParts(VActionPartCommand=23)</ObjFilter>
      <ObjFilterArray><ObjFilter>\eTexts</ObjFilter></ObjFilterArray>
    </ObjFilterPair>
    <Empty/>
  </Field>
  <Field value="180">
    <ObjFilterPair parentLink="7">
      <ObjFilter>\eActionParts(VActionPartCommand=23)</ObjFilter>
      <ObjFilterArray><ObjFilter>\eScenes</ObjFilter><ObjFilter>\eCharacters</ObjFilter></ObjFilterArray>
    </ObjFilterPair>
    <ObjFilterPair parentLink="0"><ObjFilterArray/></ObjFilterPair>
  </Field>
  <Field value="SceneObjects"/>
</ValidLinks>)";

TEST_F(ValidLinkRulesTest, FieldsByIdAndByNameShareOneListAndQueriesPickOrUnite) {
    LogRecorder log(LOG_WARNING);
    ASSERT_TRUE(Load(kRules));
    const std::vector<ValidLinkRule>& rules = GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink);
    ASSERT_EQ(rules.size(), 2u); // the pair without owner filter is skipped with a warning
    EXPECT_FALSE(rules[0].parentLink);
    // The file gives 7 here: a number other than 1 still reads as true.
    EXPECT_TRUE(rules[1].parentLink);
    EXPECT_EQ(log.Matching("Missing owner-filter element.").size(), 1u);
    // Both rules fit this part, as their owner filters are equal; the single lookup takes the
    // first in file order.
    EXPECT_EQ(FindValidLinkRule(part, XmlId::ActionPartLink), &rules[0]);
    // Here the targets of both fitting rules are united: Texts from the first, Scenes and
    // Characters from the second.
    const auto tables = GetValidTargetTables(part, XmlId::ActionPartLink);
    EXPECT_EQ(tables.size(), 3u);
    EXPECT_TRUE(tables.count(TableId::Texts) && tables.count(TableId::Scenes) &&
                tables.count(TableId::Characters));

    // Another command matches no rule; a field without rules gets the same empty list each time.
    part.SetInt(XmlId::ActionPartCommand, 24, 0);
    EXPECT_EQ(FindValidLinkRule(part, XmlId::ActionPartLink), nullptr);
    EXPECT_TRUE(GetValidTargetTables(part, XmlId::ActionPartLink).empty());
    // Compares addresses, not contents: callers get a reference, so the empty list must outlive
    // the call.
    EXPECT_EQ(&GetValidLinkRules(TableId::Scenes, XmlId::SceneObjects),
              &GetValidLinkRules(TableId::Scenes, XmlId::SceneObjects));
    EXPECT_TRUE(GetValidLinkRules(TableId::Scenes, XmlId::SceneObjects).empty());
    // An empty reference as owner fits no rule and gives nullptr.
    EXPECT_EQ(FindValidLinkRule(TQelObjRef(), XmlId::ActionPartLink), nullptr);
}

TEST_F(ValidLinkRulesTest, TargetsOfAnEqualOwnerAndTablesOutsideTheStore) {
    ASSERT_TRUE(Load(kRules));
    const TQelObjFilter owner(&game, "\\eActionParts(VActionPartCommand=23)");
    // An equal owner filter finds the rule already there, and the first one when several are
    // equal, so no rule is added. The reference points into the store and must not be used after
    // the next addition, which may move the rules.
    std::vector<TQelObjFilter>& targets = GetOrAddTargetFilters(owner, XmlId::ActionPartLink);
    EXPECT_EQ(&targets, &GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink)[0].targetFilters);
    const TQelObjFilter other(&game, "\\eActionParts(VActionPartCommand=99)");
    // No rule has command 99, so this call adds a third one with an empty target list, which then
    // receives its only filter.
    GetOrAddTargetFilters(other, XmlId::ActionPartLink).push_back(TQelObjFilter(&game, "\\eObjects"));
    ASSERT_EQ(GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink).size(), 3u);
    RemoveValidLinkRule(GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink), 0);
    // Removing index 0 moves the others down, so index 1 is now the rule for command 99. Its
    // single target tells it from the rule now at 0, which has two.
    EXPECT_EQ(GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink)[1].targetFilters.size(), 1u);

    // An unknown field names table 44: the store is not touched.
    LogRecorder log(LOG_ERROR);
    // The call still returns a list that can be written to, but what is added there is not found
    // by a query.
    GetOrAddTargetFilters(owner, 99999).push_back(TQelObjFilter(&game, "\\eObjects"));
    EXPECT_TRUE(GetValidLinkRules(44, 99999).empty());
    // Table numbers on either side of the range from -1 to 43 give an empty list instead of
    // reaching outside the store.
    EXPECT_TRUE(GetValidLinkRules(-2, 5).empty());

    TXMLStringWriter writer;
    WriteValidLinkRules(writer, GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink));
    // The buffer is copied by its size, so the text needs no closing zero.
    const std::string written(reinterpret_cast<const char*>(writer.GetOutputBuffer().GetData()),
                              writer.GetOutputBuffer().GetSize());
    // This is the rule that was read with 7: the flag is written as 1, whatever number stood in
    // the file.
    EXPECT_NE(written.find("<ObjFilterPair parentLink=\"1\">"), std::string::npos);
    EXPECT_NE(written.find("<ObjFilter>\\eObjects</ObjFilter>"), std::string::npos);
}

// The store written out reads back as it was, and a second save of it changes no byte; a
// save that cannot write keeps the old file.
TEST_F(ValidLinkRulesTest, SavedRulesReadBackAndAFailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(LoadValidLinks(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/validlinks.xml")));
    TQelObjFilter owner(&game, "\\eActionParts(VActionPartCommand=23)");
    // The result is a reference into the store, so the two edits below change the stored rule
    // itself.
    ValidLinkRule& rule = FindOrAddValidLinkRule(owner, XmlId::ActionPartLink);
    rule.parentLink = true;
    // A path of several steps with a condition at its end, so that more than plain table names
    // must survive saving and loading.
    rule.targetFilters.push_back(TQelObjFilter(&game, "\\eScenes\\VSceneObjects\\eObjects(VObjectIsItem=true)"));
    // A second request for the same owner must find the edited rule and not add a twin.
    EXPECT_EQ(&FindOrAddValidLinkRule(owner, XmlId::ActionPartLink), &rule);
    // Turns the store into text with one line per rule: the field id, P or a dash for the parent
    // link, the owner filter, then each target after a bar. Rules and targets keep their order, so
    // a changed order shows as a difference as well.
    const auto all = [] {
        std::string text;
        for (int32_t table = -1; table <= 43; ++table)
            for (int32_t field = 100; field < 1000; ++field)
                for (const ValidLinkRule& r : GetValidLinkRules(table, field)) {
                    text += std::to_string(field) + (r.parentLink ? "P" : "-") + r.ownerFilter.ToString().ToUtf8();
                    for (const TQelObjFilter& target : r.targetFilters)
                        text += "|" + target.ToString().ToUtf8();
                    text += "\n";
                }
        return text;
    };
    const std::string before = all();
    ASSERT_TRUE(SaveValidLinks(folder.Engine("validlinks.xml")));
    const std::string first = ReadBytes(folder.Os("validlinks.xml"));
    EXPECT_EQ(std::system(("xmllint --noout " + folder.Os("validlinks.xml")).c_str()), 0);
    // Without this, rules left from before the save could make the comparison pass.
    ClearValidLinkRules();
    ASSERT_TRUE(LoadValidLinks(folder.Engine("validlinks.xml")));
    EXPECT_EQ(all(), before);
    ASSERT_TRUE(SaveValidLinks(folder.Engine("validlinks.xml")));
    EXPECT_EQ(ReadBytes(folder.Os("validlinks.xml")), first);
    // The second save keeps the file it replaces as .bak, and that file is the first save.
    EXPECT_EQ(ReadBytes(folder.Os("validlinks.xml.bak")), first);

    LogRecorder log(LOG_ERROR);
    {
        // The limit belongs to the inner block and ends with it, before the files are examined.
        FileSizeLimit limit(100);
        EXPECT_FALSE(SaveValidLinks(folder.Engine("validlinks.xml")));
    }
    EXPECT_FALSE(log.Matching("SaveValidLinks Cannot write").empty());
    // A failed save must leave the last good file unchanged, and no half-written .tmp beside it.
    EXPECT_EQ(ReadBytes(folder.Os("validlinks.xml")), first);
    EXPECT_FALSE(std::filesystem::exists(folder.Os("validlinks.xml.tmp")));
}

TEST_F(ValidLinkRulesTest, BrokenFilesFailWithoutACrash) {
    LogRecorder log(LOG_ERROR);
    // The reader accepts P as a pair element as well as ObjFilterPair, so the texts use the short
    // name. An owner filter that is present but empty or unreadable fails the load, whereas a pair
    // with no such element is only skipped with a warning. An unreadable target filter fails the
    // load too.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"<ValidLinks", "LoadValidLinks Failed to parse document."},
        {"", "LoadValidLinks Failed to parse document."},
        {"<Rules/>", "LoadValidLinks Invalid root-element. Expected <ValidLinks>."},
        {"<ValidLinks><Field value=\"NoSuchField\"><P parentLink=\"0\"/></Field></ValidLinks>",
         "Invalid field-ID."},
        {"<ValidLinks><Field><P parentLink=\"0\"/></Field></ValidLinks>", "Invalid field-ID."},
        {"<ValidLinks><Field value=\"180\"><P><ObjFilter>\\eTexts</ObjFilter></P></Field></ValidLinks>",
         "ReadXmlP Attribute 'parentLink' not found."},
        {"<ValidLinks><Field value=\"180\"><P "
         "parentLink=\"0\"><ObjFilter>\\eNoTable</ObjFilter></P></Field></ValidLinks>",
         "ReadXmlP Could not read owner-filter."},
        {"<ValidLinks><Field value=\"180\"><P "
         "parentLink=\"0\"><ObjFilter/><ObjFilterArray/></P></Field></ValidLinks>",
         "ReadXmlP Could not read owner-filter."},
        {"<ValidLinks><Field value=\"180\"><P "
         "parentLink=\"0\"><ObjFilter>\\eTexts</ObjFilter><ObjFilterArray>"
         "<ObjFilter>\\eNo</ObjFilter></ObjFilterArray></P></Field></ValidLinks>",
         "ReadXmlP Failed to read filter from array."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Load(c.text));
        EXPECT_FALSE(log.Matching(c.message).empty());
    }
    EXPECT_FALSE(LoadValidLinks(folder.Engine("missing.xml")));
    // Without attributes on the root and without a target list: read, empty targets.
    EXPECT_TRUE(
        Load("<ValidLinks><Field value=\"180\"><P parentLink=\"0\"><ObjFilter>\\eTexts</ObjFilter></P>"
             "</Field></ValidLinks>"));
}

// Every link and link-list field of every table has a rule whose targets lie in the field's
// target table; owning fields are marked as parent links.
TEST_F(ValidLinkRulesTest, TheEditorsFileCoversEveryLinkFieldOfTheSchema) {
    ASSERT_TRUE(LoadValidLinks(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/validlinks.xml")));
    // Counted so that the test cannot pass by skipping everything, for example when the schema
    // gives no groups.
    int32_t fields = 0;
    for (int32_t table = -1; table <= 43; ++table) {
        const TDataGroup* group = game.GetDataGroup(table);
        if (!group) continue;
        for (const FieldDescriptor& field : group->GetFields()) {
            // Only fields that hold links need rules; plain values have no targets.
            if (field.type != eDataLink && field.type != eDataLinkList) continue;
            // Fields of the running game only are not edited.
            if (field.targetTable < -1 || field.storageMode == 1) continue;
            wxString name;
            SCOPED_TRACE(WxStringToUtf8(FieldNameById(name, field.id)));
            const std::vector<ValidLinkRule>& rules = GetValidLinkRules(table, field.id);
            // An assertion that ends the test, because the loop below reads the first rule.
            ASSERT_FALSE(rules.empty());
            for (const TQelObjFilter& target : rules[0].targetFilters)
                EXPECT_EQ(target.GetTableID(), field.targetTable);
            ++fields;
        }
    }
    EXPECT_GT(fields, 80);
}

// The game's default buses and a container's output bus link to mixers: their choosers show
// the mixer tree (a constrained filter) and a sound container is no target.
TEST_F(ValidLinkRulesTest, TheEditorsBusLinksTargetMixersOnly) {
    ASSERT_TRUE(LoadValidLinks(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/validlinks.xml")));
    const TQelObjRef mixer =
        game.CreateObject(TableId::AudioBusses, game.GetGameObject(), XmlId::GameAudioMixLinks, false);
    // The mixer and the sound container lie in the same table and differ in this type, so a filter
    // on the table alone would accept both.
    mixer.SetInt(XmlId::AudioBusType, 1, 0);
    const TQelObjRef sound =
        game.CreateObject(TableId::AudioBusses, game.GetGameObject(), XmlId::GameAudioContainerLinks, false);
    sound.SetInt(XmlId::AudioBusType, 3, 0);
    // Five links belong to the game, the last to the sound container itself, so owners from two
    // tables are asked for their rule.
    const std::pair<TQelObjRef, int32_t> links[] = {
        {game.GetGameObject(), XmlId::GameDefaultMusicBus},  {game.GetGameObject(), XmlId::GameDefaultSoundBus},
        {game.GetGameObject(), XmlId::GameWalksoundBus},     {game.GetGameObject(), XmlId::GameDefaultSpeechBus},
        {game.GetGameObject(), XmlId::GameDefaultMovieBus}, {sound, XmlId::AudioBusOutputBus}};
    for (const auto& [owner, field] : links) {
        wxString name;
        SCOPED_TRACE(WxStringToUtf8(FieldNameById(name, field)));
        const ValidLinkRule* rule = FindValidLinkRule(owner, field);
        ASSERT_NE(rule, nullptr);
        ASSERT_EQ(rule->targetFilters.size(), 1u);
        const TQelObjFilter& target = rule->targetFilters[0];
        EXPECT_EQ(target.GetTableID(), TableId::AudioBusses);
        // The table check above would pass for an unconstrained filter, so the condition on the
        // first step is checked by itself.
        EXPECT_FALSE(target.GetFirst()->GetConstraints().empty());
        EXPECT_TRUE(target.MatchesObject(mixer));
        EXPECT_FALSE(target.MatchesObject(sound));
    }
}

// Link fields that may point anywhere by the schema still get targets where a page edits them:
// the game's kept values and conditions (those of the scenes) and an audio event's buses.
TEST_F(ValidLinkRulesTest, TheEditorsFileGivesThePagesOpenLinksTheirTargets) {
    ASSERT_TRUE(LoadValidLinks(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/validlinks.xml")));
    const TQelObjRef event = game.CreateObject(TableId::Events, game.GetGameObject(), -1, false);
    // These fields are asked through a real owner object, so the owner filter must fit as well as
    // the table.
    const struct {
        TQelObjRef owner;
        int32_t field;
        int32_t table;
    } links[] = {{game.GetGameObject(), XmlId::GameConfigValues, TableId::Values},
                 {game.GetGameObject(), XmlId::GameConfigConditions, TableId::Conditions},
                 {event, XmlId::EventStartBus, TableId::AudioBusses},
                 {event, XmlId::EventStopBus, TableId::AudioBusses}};
    for (const auto& link : links) {
        wxString name;
        SCOPED_TRACE(WxStringToUtf8(FieldNameById(name, link.field)));
        const ValidLinkRule* rule = FindValidLinkRule(link.owner, link.field);
        ASSERT_NE(rule, nullptr);
        ASSERT_EQ(rule->targetFilters.size(), 1u);
        EXPECT_EQ(rule->targetFilters[0].GetTableID(), link.table);
    }
    const TQelObjRef kept = game.CreateObject(TableId::Values, hall, XmlId::SceneValues, false);
    // The lookup is the first entry of the loop above, which has already stopped the test if there
    // was no rule. The value belongs to a scene and not to the game, and must still be accepted.
    EXPECT_TRUE(FindValidLinkRule(game.GetGameObject(), XmlId::GameConfigValues)->targetFilters[0].MatchesObject(kept));
}

// Links the schema leaves untyped that the pages still edit through a combo box or a chooser:
// without a rule these offer nothing but "(none)".
TEST_F(ValidLinkRulesTest, TheEditorsFileGivesTheEditedUntypedLinksTheirTargets) {
    ASSERT_TRUE(LoadValidLinks(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/validlinks.xml")));
    // The rules are fetched by table and field, so no objects are needed. Exactly one rule with
    // one target filter is expected for each field.
    const struct {
        int32_t table, field, target;
    } cases[] = {
        {TableId::Actions, XmlId::ActionCommand, TableId::Buttons},
        {TableId::Actions, XmlId::ActionFixture, TableId::Objects},
        {TableId::CommentSetEntries, XmlId::CommentSetEntryCommand, TableId::Buttons},
        {TableId::Interfaces, XmlId::InterfaceStandardCommand, TableId::Buttons},
        {TableId::Interfaces, XmlId::InterfaceInterfaceClass, TableId::InterfaceClasses},
        {TableId::Game, XmlId::GameStandardLanguage, TableId::Languages},
        {TableId::Animations, XmlId::AnimationMirror, TableId::Animations},
    };
    for (const auto& c : cases) {
        wxString name;
        SCOPED_TRACE(WxStringToUtf8(FieldNameById(name, c.field)));
        const std::vector<ValidLinkRule>& rules = GetValidLinkRules(c.table, c.field);
        ASSERT_EQ(rules.size(), 1u);
        // A rule filed under this table but with an owner filter for another would be found here
        // and yet fit no owner.
        EXPECT_EQ(rules[0].ownerFilter.GetTableID(), c.table);
        ASSERT_EQ(rules[0].targetFilters.size(), 1u);
        EXPECT_EQ(rules[0].targetFilters[0].GetTableID(), c.target);
    }
}

// The shipped definitions and the action parts' rules are what the generator's table gives, so
// an edit made in one file alone shows here.
TEST_F(ValidLinkRulesTest, TheEditorsActionPartFilesAreTheGeneratorsOutput) {
    const std::string command =
        std::string(QEL_PYTHON) + " '" + QEL_SOURCE_DIR + "/tools/make_action_part_data.py' --check";
    // The generator reports agreement by its exit status; the command is printed on failure so it
    // can be run by hand.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// Each link that an action part's page shows has a rule of its own command, and no other link
// has one; the rules say what the runtime reads through the link, which the link controls and
// the drop check ask.
TEST_F(ValidLinkRulesTest, TheEditorsRulesGiveEachActionPartsShownLinksTheirTargets) {
    const std::string xml = std::string(QEL_SOURCE_DIR) + "/xml/";
    ASSERT_TRUE(LoadTemplateXML(ActionPartDocument(), ActionPartTemplates(),
                                Utf8ToWxString(xml + "actionParts.xml")));
    ASSERT_TRUE(LoadValidLinks(Utf8ToWxString(xml + "validlinks.xml")));
    TXMLElement* parts = FindXMLElement("ActionParts", ActionPartDocument(), false);
    ASSERT_NE(parts, nullptr);
    int32_t shownLinks = 0;
    for (const std::unique_ptr<TXMLElement>& definition : parts->children) {
        SCOPED_TRACE(definition->name);
        const int32_t command = definition->GetInt("id", -1);
        // One part takes each command in turn. Rules are matched against its present value, so a
        // lookup after this line answers for the new command.
        part.SetInt(XmlId::ActionPartCommand, command, 0);
        // Pairs each link element of a definition with the field it describes, so both run through
        // the same checks.
        for (const auto& [child, field] :
             {std::pair{"link1", XmlId::ActionPartLink}, std::pair{"link2", XmlId::ActionPartAltLink}}) {
            const TXMLElement* link = definition->GetChild(child);
            ASSERT_NE(link, nullptr);
            const ValidLinkRule* rule = FindValidLinkRule(part, field);
            if (!link->GetBool("use", false)) {
                // The rule is checked in both directions: a link the page hides must have no rule,
                // just as a shown one must.
                EXPECT_EQ(rule, nullptr) << child;
                continue;
            }
            ++shownLinks;
            ASSERT_NE(rule, nullptr) << child;
            EXPECT_FALSE(rule->targetFilters.empty()) << child;
            EXPECT_NE(std::string(link->GetString("label", "")), "") << child;
        }
    }
    // Keeps the loop from passing when definitions go missing or their links are no longer marked
    // as used.
    EXPECT_GT(shownLinks, 100);

    TQelObjRef door = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    TQelObjRef item = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    // Door and item are alike except for this flag, which is what command 117 tells apart in the
    // cases below.
    item.SetBool(XmlId::ObjectIsItem, true, 0);
    TQelObjRef hero =
        game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    // Made under the part in its own link field, as a text shown by the part would be.
    TQelObjRef text = game.CreateObject(TableId::Texts, part, XmlId::ActionPartLink, false);
    TQelObjRef value =
        game.CreateObject(TableId::Values, game.GetGameObject(), XmlId::GameConfigValues, false);
    // Belongs to the door, so command 19 has to accept an animation and refuse the object that
    // owns it.
    TQelObjRef swing = game.CreateObject(TableId::Animations, door, XmlId::ObjectAnimations, false);
    // Accepted and refused targets stand side by side: command 19 takes an animation or a
    // character but no object, and 69 takes the value through both links. The targets are pointers
    // to the objects above, which must outlive the table.
    const struct {
        int32_t command;
        int32_t field;
        const TQelObjRef* target;
        bool valid;
    } cases[] = {
        {23, XmlId::ActionPartLink, &text, true},    {23, XmlId::ActionPartLink, &door, false},
        {23, XmlId::ActionPartAltLink, &hero, true}, {23, XmlId::ActionPartAltLink, &text, false},
        {10, XmlId::ActionPartLink, &door, true},    {10, XmlId::ActionPartLink, &hall, false},
        {10, XmlId::ActionPartAltLink, &hero, true}, {19, XmlId::ActionPartLink, &swing, true},
        {19, XmlId::ActionPartLink, &hero, true},    {19, XmlId::ActionPartLink, &door, false},
        {117, XmlId::ActionPartLink, &item, true},   {117, XmlId::ActionPartLink, &door, false},
        {69, XmlId::ActionPartLink, &value, true},   {69, XmlId::ActionPartAltLink, &value, true},
        {69, XmlId::ActionPartLink, &hero, false},   {30, XmlId::ActionPartLink, &value, true},
        {14, XmlId::ActionPartLink, &door, false},   {24, XmlId::ActionPartLink, &door, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " " + std::to_string(c.field));
        // Set anew for each case, since the previous case or the loop over the definitions left
        // another command in the part.
        part.SetInt(XmlId::ActionPartCommand, c.command, 0);
        EXPECT_EQ(IsValidLinkTarget(part, c.field, *c.target), c.valid);
    }
    // A text shown by the part is made under it; the characters come first for a speaker, so an
    // empty speaker reads as the current character.
    part.SetInt(XmlId::ActionPartCommand, 23, 0);
    EXPECT_TRUE(FindValidLinkRule(part, XmlId::ActionPartLink)->parentLink);
    // The order of the target filters counts here, not just their presence, so sorting them in the
    // file would change the result.
    EXPECT_EQ(FindValidLinkRule(part, XmlId::ActionPartAltLink)->targetFilters.front().GetTableID(),
              TableId::Characters);
    part.SetInt(XmlId::ActionPartCommand, 19, 0);
    // The whole map is compared, so an extra table fails as surely as a missing one.
    EXPECT_EQ(GetValidTargetTables(part, XmlId::ActionPartLink),
              (std::unordered_map<int32_t, bool>{{TableId::Animations, true}, {TableId::Characters, true}}));
    // TearDown clears the rules but not these shared documents, so they are emptied here.
    ActionPartDocument().clear();
    ActionPartTemplates().clear();
}

} // namespace
