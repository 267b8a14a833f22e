// The game's field declarations taken as data: which fields each group holds in which file
// version, where their values live, and that re-declaring is stable.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"

namespace {

// The field ids each group declares in some version, from the list of the game's names.
const std::vector<std::pair<int32_t, std::vector<int32_t>>> kDeclaredIds = {
    {TableId::Game,
     {
         117, 118, 120, 121, 124, 125, 126, 215, 224, 234, 244, 246, 247, 259, 303, 304, 305, 306, 318, 337,
         349, 358, 368, 369, 370, 377, 378, 379, 380, 381, 385, 386, 448, 468, 469, 470, 471, 472, 473, 474,
         475, 476, 477, 478, 479, 480, 481, 482, 483, 484, 485, 486, 487, 537, 547, 548, 549, 556, 561, 562,
         563, 565, 578, 579, 582, 583, 588, 589, 590, 592, 593, 610, 611, 615, 616, 617, 618, 619, 620, 621,
         622, 627, 628, 629, 630, 631, 633, 642, 643, 646, 651, 661, 662, 667, 668, 669, 670, 671, 682, 683,
         685, 686, 687, 689, 690, 699, 700, 701, 702, 717, 730, 731, 732, 733, 735, 736, 737, 738, 739, 740,
         743, 745, 755, 758, 759, 763, 764, 766, 767, 768, 780, 781, 782, 787, 788, 790, 803, 804, 818, 819,
         820, 826, 834, 835, 840, 841, 843, 851, 852, 853, 854, 856, 857, 863, 877, 880, 890, 891, 911, 912,
         913, 914, 915, 918, 924, 926, 927, 928, 935, 936, 937, 938, 950, 951, 955, 956, 959,
     }},
    {TableId::Characters,
     {
         271, 272, 275, 276, 277, 278, 279, 280, 281, 282, 283, 311, 331, 334, 456, 457, 458, 459,
         460, 461, 462, 463, 464, 502, 503, 504, 505, 506, 507, 508, 511, 512, 513, 515, 517, 553,
         554, 555, 564, 566, 581, 585, 595, 596, 597, 598, 599, 663, 664, 734, 749, 793, 795, 801,
         839, 855, 907, 919, 920, 932, 933, 941, 942, 943, 944, 945, 946, 952, 960,
     }},
    {TableId::Interfaces,
     {
         138, 140, 238, 298, 302, 314, 319, 320, 324, 325, 388, 389, 452, 453,
         586, 587, 603, 604, 605, 606, 607, 608, 609, 659, 688, 789, 802, 908,
     }},
    {TableId::Buttons,
     {
         153, 229, 295, 296, 297, 336, 342, 343, 387, 454, 455, 543, 544, 545, 546, 567,
         584, 612, 613, 796, 797, 798, 799, 800, 814, 815, 882, 883, 884, 888, 906, 916,
     }},
    {TableId::Fonts,
     {
         143, 248, 249, 250, 540, 623, 634, 635, 703, 769, 770,
         771, 772, 773, 774, 775, 776, 777, 778, 934, 947,
     }},
    {TableId::Scenes,
     {
         132, 133, 136, 232, 236, 292, 293, 315, 316, 322, 323, 330, 332, 335, 348, 364,
         365, 441, 550, 568, 594, 640, 641, 681, 765, 794, 838, 879, 892, 905, 929, 930,
     }},
    {TableId::Points,
     {
         145,
         146,
         147,
     }},
    {TableId::Objects,
     {
         169, 170, 171, 172, 174, 175, 176, 222, 251, 329, 333, 339, 341, 350, 359, 384, 467, 538, 539,
         600, 601, 602, 665, 666, 779, 783, 784, 785, 786, 791, 792, 812, 813, 846, 847, 848, 902, 910,
     }},
    {TableId::Actions,
     {
         159,
         160,
         161,
         162,
         948,
     }},
    {TableId::ActionParts,
     {
         179,
         180,
         181,
         242,
         290,
         291,
         591,
         654,
         909,
     }},
    {TableId::Animations,
     {
         184, 185, 186, 187, 188, 189, 190, 235, 284, 285, 338, 344, 360,
         366, 367, 576, 656, 726, 727, 760, 808, 809, 811, 849, 940,
     }},
    {TableId::Conditions,
     {
         193,
         194,
         195,
         196,
         197,
         198,
         199,
         200,
         844,
         845,
         939,
     }},
    {TableId::Dialogs,
     {
         202,
         825,
     }},
    {TableId::DialogParts,
     {
         204,
         205,
         206,
         219,
         286,
         287,
         288,
         289,
         317,
         465,
         466,
         614,
         655,
         885,
         886,
         887,
         921,
     }},
    {TableId::Sprites,
     {
         237,
     }},
    {TableId::Texts,
     {
         253,
         761,
     }},
    {TableId::Cursors,
     {
         239,
         240,
         241,
         647,
         648,
     }},
    {TableId::CommentSets,
     {
         264,
         557,
     }},
    {TableId::Outfits,
     {
         267, 268, 269, 270, 321, 383, 708, 709, 710, 711, 712, 713, 714, 715, 716, 718, 719, 720,
         721, 722, 723, 724, 725, 728, 729, 750, 751, 752, 753, 754, 756, 757, 762, 807, 810, 867,
     }},
    {TableId::Languages, {}},
    {TableId::TextLanguages,
     {
         256,
         257,
         258,
     }},
    {TableId::Values,
     {
         328,
         345,
         346,
         347,
         376,
         632,
         805,
     }},
    {TableId::Loadings,
     {
         353,
         355,
         356,
         357,
     }},
    {TableId::Particles,
     {
         392, 393, 394, 395, 396, 397, 398, 399, 400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410,
         411, 412, 413, 414, 415, 416, 417, 418, 419, 420, 421, 422, 423, 424, 425, 426, 427, 428, 429,
         430, 431, 432, 433, 434, 435, 436, 437, 438, 439, 443, 444, 445, 741, 742, 746, 747, 748,
     }},
    {TableId::ParticleContainers,
     {
         442,
         446,
         447,
         451,
         806,
         824,
         931,
     }},
    {TableId::ActiveTexts,
     {
         521,
         522,
         523,
         524,
         525,
         526,
         527,
         528,
         529,
         530,
         624,
         684,
         744,
     }},
    {TableId::ActiveActions,
     {
         488,
         489,
         490,
         491,
         492,
         625,
         842,
     }},
    {TableId::ActiveAnimations,
     {
         493,
         494,
         495,
         496,
         497,
         499,
         500,
         501,
         541,
         542,
         577,
         580,
         626,
         644,
         645,
         691,
     }},
    {TableId::CommentSetEntries,
     {
         559,
         560,
     }},
    {TableId::AnimationFrames,
     {
         571,
         572,
         573,
         574,
         575,
     }},
    {TableId::WaySystems,
     {
         638,
         639,
         953,
     }},
    {TableId::Scripts,
     {
         652,
         653,
     }},
    {TableId::InterfaceClasses,
     {
         660,
     }},
    {TableId::ActionAreas,
     {
         674,
         675,
         949,
     }},
    {TableId::AreaActions,
     {
         678,
         679,
         680,
         957,
         958,
     }},
    {TableId::ScriptVariables,
     {
         694,
         695,
         696,
         697,
         698,
     }},
    {TableId::Models,
     {
         706,
         707,
     }},
    {TableId::Shaders,
     {
         821,
         822,
         823,
     }},
    {TableId::AudioBusses,
     {
         829,
         830,
         831,
         836,
         837,
         850,
         881,
         954,
     }},
    {TableId::Events,
     {
         864,
         865,
         866,
     }},
    {TableId::Plugins,
     {
         860,
         861,
         862,
         917,
     }},
    {TableId::BlockContainers,
     {
         870,
         903,
         904,
         922,
         923,
     }},
    {TableId::Blocks,
     {
         873,
         874,
         875,
         876,
         878,
         889,
     }},
    {TableId::Curves,
     {
         895,
         896,
     }},
    {TableId::Components,
     {
         899,
         900,
         901,
         925,
     }},
};

// Lists the group ids that the tests walk through: the game object's group, put in front by hand,
// then every table id from 0 to kGameTableCount - 1. A table added below that count is covered
// without a change here.
std::vector<int32_t> AllGroups() {
    std::vector<int32_t> groups{TableId::Game};
    for (int32_t table = 0; table < TableId::kGameTableCount; ++table)
        groups.push_back(table);
    return groups;
}

// What fixes a value's place in the main block: which field it is, how it is stored and where it
// starts. If any of the three changes, the layout counts as different.
struct Slot {
    int32_t id;
    int32_t type;
    int32_t offset;
    // Member by member comparison, which the vectors and pairs of slots need for the equality
    // checks below.
    bool operator==(const Slot&) const = default;
};

// The main-block fields of a group in declaration order, and the block size.
std::pair<std::vector<Slot>, uint32_t> MainLayout(TDataGroup& group) {
    // The slots are copied out of the descriptors, so a layout taken under one file version can
    // still be compared after another has been selected. Fields of the second block are left out,
    // as that block holds the old fields that come and go with the version.
    std::vector<Slot> slots;
    for (const FieldDescriptor& field : group.GetFields())
        if (!field.IsInSecondBlock()) slots.push_back({field.id, field.type, field.offset});
    // The size is compared along with the slots, so a block that grows behind its last field is
    // noticed too.
    return {slots, group.GetMainSize()};
}

// How a field stands in the selected file version. Absent has no descriptor at all. Current lies
// in the main block and is held by files of that version, CurrentNotInFile lies in the main block
// but is not in such files, and Old lies in the second block.
enum class State { Absent, Current, CurrentNotInFile, Old };

// Answers for whatever version is selected at the moment, so the caller has to select the wanted
// one first.
State StateOf(TQuelvarineGame& game, int32_t table, int32_t field) {
    const FieldDescriptor* descriptor = game.GetDataGroup(table)->FindField(field);
    if (!descriptor) return State::Absent;
    // The block is tested before the file flag, so a field in the second block counts as Old
    // whatever its flag says.
    if (descriptor->IsInSecondBlock()) return State::Old;
    return descriptor->IsInFileVersion() ? State::Current : State::CurrentNotInFile;
}

// Each test gets a game of its own, so a version selected or an index entry changed in one test
// does not reach the next. A new game starts with version 209 selected, which the layout and index
// tests build on.
class GameSchemaTest : public ::testing::Test {
protected:
    TQuelvarineGame game;
};

TEST_F(GameSchemaTest, EveryGroupDeclaresExactlyItsNamedFieldsAcrossAllVersions) {
    // Collects, for each group, the union of the field ids met in any version. No single version
    // has them all: the texts of characters, for example, exist in version 31 but not in 32.
    std::map<int32_t, std::set<int32_t>> seen;
    // Every version is visited, both ends included, because a field may live for only a few
    // versions and would be missed by a sample.
    for (int32_t version = 1; version <= 209; ++version) {
        game.SelectFileVersion(version);
        for (int32_t table : AllGroups())
            for (const FieldDescriptor& field : game.GetDataGroup(table)->GetFields()) {
                seen[table].insert(field.id);
                // The index is looked up by field id alone, so an id may belong to one group only.
                // The entry must be marked present while the field is declared and must name the
                // group that declares it.
                const FieldIndexEntry* entry = game.GetFieldIndexEntry(field.id);
                // Checks the pointer before the flag, and stops the test if either fails, since
                // the next line reads through the entry.
                ASSERT_TRUE(entry && entry->present) << field.id;
                EXPECT_EQ(entry->tableId, table) << field.id;
            }
    }
    // Sets are compared, so the order of the ids in the list does not matter, while a missing or
    // an extra id fails. A table without fields matches an empty row. Only tables with a row are
    // compared, so a new table needs one here.
    for (const auto& [table, ids] : kDeclaredIds)
        EXPECT_EQ(seen[table], std::set<int32_t>(ids.begin(), ids.end())) << "table " << table;
}

TEST_F(GameSchemaTest, FieldsFollowTheirVersionRanges) {
    using namespace XmlId;
    struct Case {
        int32_t version;
        int32_t table;
        int32_t field;
        State state;
    };
    // Many rows sit on both sides of a change. In version 47 the comment sets' elements are Old
    // and their entries CurrentNotInFile; in 48 the elements are Absent and the entries Current.
    // The new field thus has its place in the main block while older files are read, before files
    // hold it. Rows with the same version but different fields show that changes do not all fall
    // together.
    const Case cases[] = {
        {1, TableId::Characters, CharacterTexts, State::Absent},
        {1, TableId::Characters, CharacterName, State::CurrentNotInFile},
        {1, TableId::Animations, AnimationOppositeDirection, State::Old},
        {1, TableId::Values, ValueCurrent, State::Absent},
        {1, TableId::TextLanguages, TextLanguageText, State::Current},
        {31, TableId::Characters, CharacterTexts, State::Old},
        {32, TableId::Characters, CharacterTexts, State::Absent},
        {47, TableId::CommentSets, CommentSetElements, State::Old},
        {47, TableId::CommentSets, CommentSetEntries, State::CurrentNotInFile},
        {47, TableId::Characters, CharacterName, State::Current},
        {48, TableId::CommentSets, CommentSetElements, State::Absent},
        {48, TableId::CommentSets, CommentSetEntries, State::Current},
        {98, TableId::Cursors, CursorSpritesActive, State::Old},
        {98, TableId::Buttons, ButtonAction, State::Old},
        {98, TableId::Values, ValueCurrent, State::Absent},
        {99, TableId::Cursors, CursorSpritesActive, State::Absent},
        {99, TableId::Cursors, CursorHotspot, State::Old},
        {99, TableId::Buttons, ButtonAction, State::Old},
        // A field kept in both file kinds exists from the later of its two first versions.
        {99, TableId::Interfaces, InterfaceActive, State::Absent},
        {99, TableId::Game, GameRightMouseClick, State::Absent},
        {99, TableId::ActiveTexts, TextSpeaker, State::Old},
        {99, TableId::ActiveTexts, TextOwner, State::CurrentNotInFile},
        {142, TableId::Game, GameModelLinks, State::Old},
        {142, TableId::Objects, ObjectParticleSystem, State::Old},
        {142, TableId::Buttons, ButtonAction, State::Absent},
        {142, TableId::Characters, CharacterActionDestPosition, State::CurrentNotInFile},
        {142, TableId::ActiveTexts, TextSpeaker, State::Absent},
        {143, TableId::Game, GameModelLinks, State::Old},
        {150, TableId::Game, GameModelLinks, State::Absent},
        {150, TableId::Game, GameRightMouseClick, State::Old},
        {150, TableId::Game, GameVideoSubtitleFont, State::CurrentNotInFile},
        {150, TableId::Characters, CharacterActionDestPosition, State::Current},
        {164, TableId::Texts, TextAll, State::Old},
        {164, TableId::Game, GameVideoSubtitleFont, State::Current},
        {164, TableId::Outfits, OutfitWalkCycleCurve, State::Absent},
        {165, TableId::Texts, TextAll, State::Old},
        {165, TableId::Texts, TextTextLanguages, State::CurrentNotInFile},
        {170, TableId::Texts, TextAll, State::Absent},
        {170, TableId::Texts, TextTextLanguages, State::Current},
        {170, TableId::Game, GameRightMouseClick, State::Old},
        {170, TableId::Characters, CharacterWaySystem, State::Old},
        {170, TableId::Conditions, ConditionCondition1, State::Old},
        {170, TableId::Conditions, ConditionConditions, State::CurrentNotInFile},
        {170, TableId::Shaders, ShaderFS, State::CurrentNotInFile},
        {171, TableId::Game, GameRightMouseClick, State::Absent},
        {209, TableId::Characters, CharacterTexts, State::Absent},
        {209, TableId::Characters, CharacterWaySystem, State::Absent},
        {209, TableId::Conditions, ConditionCondition1, State::Absent},
        {209, TableId::Objects, ObjectParticleSystem, State::Absent},
        {209, TableId::Shaders, ShaderFS, State::Current},
        {209, TableId::Characters, CharacterSelectable, State::Current},
    };
    // Each row selects its own version, so rows do not depend on their order and a new one can go
    // anywhere.
    for (const Case& c : cases) {
        game.SelectFileVersion(c.version);
        // A mismatch does not stop the loop, so one run shows every row that is wrong, with its
        // field, table and version.
        EXPECT_EQ(StateOf(game, c.table, c.field), c.state)
            << "field " << c.field << " of table " << c.table << " in version " << c.version;
    }
}

TEST_F(GameSchemaTest, MainBlockLayoutIsTheSameForEveryVersionFrom99) {
    // The reference layouts come from the new game, before any other version is selected, so they
    // are those of version 209.
    std::map<int32_t, std::pair<std::vector<Slot>, uint32_t>> current;
    for (int32_t table : AllGroups())
        current[table] = MainLayout(*game.GetDataGroup(table));
    // Covers 99 to 209, both included. Within this range a field may enter or leave the second
    // block or the files, but the main block must keep the same fields, types, offsets and size.
    // Earlier versions are not held to this.
    for (int32_t version = 99; version <= 209; ++version) {
        game.SelectFileVersion(version);
        // Stops at the first difference: one moved field would shift those behind it and repeat
        // the failure for version after version.
        for (int32_t table : AllGroups())
            ASSERT_EQ(MainLayout(*game.GetDataGroup(table)), current[table])
                << "table " << table << " in version " << version;
    }
    // And back again.
    game.SelectFileVersion(209);
    // Makes sure the way back really took place, so that the checks below look at version 209 and
    // not at one selected earlier.
    EXPECT_EQ(game.GetSelectedFileVersion(), 209);
    for (int32_t table : AllGroups()) {
        EXPECT_EQ(MainLayout(*game.GetDataGroup(table)), current[table]);
        // The newest version has no old fields, so its second block must shrink back to nothing.
        // Version 99, for example, still keeps the cursor hotspot there, and a size left over from
        // such a version would show here.
        EXPECT_EQ(game.GetDataGroup(table)->GetSecondSize(), 0u);
    }
}

TEST_F(GameSchemaTest, RedeclaringAVersionGivesTheSameFields) {
    // Copies everything the test cares about for each field of each group, including its block and
    // whether files hold it. The result owns its values, so the first snapshot stays as it was
    // while the fields are declared again. Unlike MainLayout it takes in the second block too.
    auto snapshot = [this] {
        std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, bool, bool>> fields;
        for (int32_t table : AllGroups())
            for (const FieldDescriptor& f : game.GetDataGroup(table)->GetFields())
                fields.emplace_back(table, f.id, f.type, f.offset, f.IsInSecondBlock(), f.IsInFileVersion());
        return fields;
    };
    // Mostly pairs on both sides of a change, such as 47 and 48 or 170 and 171, along with the
    // oldest and the newest version.
    for (int32_t version : {1, 47, 48, 98, 99, 142, 143, 150, 164, 165, 170, 171, 209}) {
        game.SelectFileVersion(version);
        const auto first = snapshot();
        // Another version has to come in between, because selecting the one already selected does
        // nothing and the second snapshot would then prove nothing. The detour is 209 for all
        // versions but 209 itself, which goes by way of 150.
        game.SelectFileVersion(version == 209 ? 150 : 209);
        game.SelectFileVersion(version);
        // The order of the fields counts as well as their content, since the snapshots are
        // compared as lists.
        EXPECT_EQ(snapshot(), first) << "version " << version;
    }
}

TEST_F(GameSchemaTest, SelectingTheSelectedVersionChangesNothing) {
    // The entry is held by pointer through all the selections below, so the test also relies on
    // the index staying in place when fields are declared again.
    FieldIndexEntry* entry = game.GetFieldIndexEntry(XmlId::CharacterName);
    ASSERT_TRUE(entry && entry->present);
    // Clearing the flag by hand leaves a mark: declaring the fields sets it to 1 again, so the
    // mark tells whether that happened.
    entry->present = 0;
    // Version 209 is already selected, so the call must return without declaring anything and the
    // mark must still be there.
    game.SelectFileVersion(209);
    EXPECT_EQ(entry->present, 0);
    // Going to 150 and back forces the fields to be declared again. Character names exist in 209,
    // so the flag must be 1 once more, which also shows that the mark above could have been wiped.
    game.SelectFileVersion(150);
    game.SelectFileVersion(209);
    EXPECT_EQ(entry->present, 1);
}

TEST_F(GameSchemaTest, FieldIndexHas961EntriesAndTagsSavegameOnlyTables) {
    // Ids index the table directly from 0, and the highest one declared is 960, so 961 entries are
    // needed. A field with a higher id needs a larger index and a new number here.
    EXPECT_EQ(game.GetFieldIndexSize(), 961);
    // The fields of script variables are looked up with nothing but their id, and each entry must
    // still lead back to their table.
    for (int32_t id :
         {XmlId::ScriptVariableKeyType, XmlId::ScriptVariableValueType, XmlId::ScriptVariableItems})
        EXPECT_EQ(game.GetFieldIndexEntry(id)->tableId, TableId::ScriptVariables);
    // A link field that names its target answers with that table's id: a character's items are
    // objects.
    EXPECT_EQ(game.GetDataGroup(TableId::Characters)->GetLinkTargetTable(XmlId::CharacterItems),
              TableId::Objects);
    // The first scene gives -2, which is no table id, although a scene is what gets linked there.
    // Code that asks for a target table has to expect this answer.
    EXPECT_EQ(game.GetDataGroup(TableId::Game)->GetLinkTargetTable(XmlId::GameFirstScene), -2);
    // The containers field of the game object is a list of strings and not a link list, so its
    // entries are text.
    EXPECT_EQ(game.GetDataGroup(TableId::Game)->GetFieldType(XmlId::GameContainers, false), eDataStringList);
}

} // namespace
