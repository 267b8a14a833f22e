// Tests of field declaration: version windows, storage modes, slot layout and lookups.
#include "data/model/TDataGroup.h"

#include <gtest/gtest.h>

#include "DataTestProject.h"
#include "data/model/ValueOperations.h"

namespace {

// One row declares a single field and states what the group must report for it when a file of
// fileVersion is read by a program at version 209. A bound of -1 leaves that side of the window
// open. secondBlock and inFileVersion are compared only for rows with registered set, so they
// carry no meaning in the others.
struct LayoutCase {
    const char* name;
    int32_t storageMode;
    int32_t projectFrom, projectTo, saveFrom, saveTo;
    int32_t fileVersion;
    bool registered;
    bool secondBlock;
    bool inFileVersion;
};

} // namespace

// A field is registered when the file's version or the current one falls in its window. The window
// -1 to 99 accepts file version 50 but not 209, so the field exists for the old file alone and
// lands in the second block; with file version 209 it is not registered. In storage mode 2 the
// later start counts: with 21 and 100, version 50 is still too early.
TEST(TDataGroup, StorageModesAgainstVersionWindows) {
    const LayoutCase cases[] = {
        {"project field alive throughout", 0, 1, -1, -1, -1, 50, true, false, true},
        {"old field of an old file", 0, -1, 99, -1, -1, 50, true, true, true},
        {"old field, current window", 0, -1, 99, -1, -1, 209, false, false, false},
        {"new field, old file", 0, 100, -1, -1, -1, 50, true, false, false},
        {"savegame field uses its own range", 1, 1, 2, 150, -1, 50, true, false, false},
        {"both kinds take the later start", 2, 21, -1, 100, -1, 50, true, false, false},
        {"both kinds, open start", 2, -1, 80, 30, 90, 50, true, true, true},
        {"both kinds, window after both ends", 2, -1, 80, 30, 90, 209, false, false, false},
    };
    test::TestProject project;
    for (const LayoutCase& c : cases) {
        TDataGroup group(&project, 500, 7, 1, -1);
        // The windows are judged against these two versions, so they must be set before the field
        // is declared.
        group.Reset(c.fileVersion, 209);
        group.AddField(FieldDescriptor(600, eDataInt, c.storageMode, c.projectFrom, c.projectTo, c.saveFrom,
                                       c.saveTo, -2));
        const FieldDescriptor* field = group.FindField(600);
        // A mismatch ends the whole test here, not just the row. Rows that expect no field pass
        // this check with a null pointer, which is why the loop has to skip them next.
        ASSERT_EQ(field != nullptr, c.registered) << c.name;
        if (!field) continue;
        EXPECT_EQ(field->IsInSecondBlock(), c.secondBlock) << c.name;
        EXPECT_EQ(field->IsInFileVersion(), c.inFileVersion) << c.name;
        group.SelectFields(0, false, false);
        // A field has to satisfy both conditions to be selected: its window covers the file's
        // version, and it is stored in files of kind 0. A registered field can therefore still be
        // left out, as in the row for a new field and an old file.
        EXPECT_EQ(group.GetSelectedFields().size(), (c.inFileVersion && field->IsStoredIn(0)) ? 1u : 0u)
            << c.name;
    }
}

// Offsets in the main block may not depend on the file's version. Field 601 sits among the others
// in the declaration but exists only up to version 99, so it must not push 602 and its followers
// to other offsets.
TEST(TDataGroup, MainOffsetsStayAcrossWindowsAndSlotsAreAligned) {
    test::TestProject project;
    TDataGroup group(&project, 500, 7, 1, -1);
    // Both calls declare the same list on the same group, so Reset has to drop the earlier
    // declarations; otherwise 601 would still be found after the second call.
    const auto declare = [&](int32_t fileVersion) {
        group.Reset(fileVersion, 209);
        group.AddField(FieldDescriptor(600, eDataBool, 1, -1));
        group.AddField(FieldDescriptor(601, eDataString, -1, 99));
        group.AddField(FieldDescriptor(602, eDataBool, 1, -1));
        group.AddField(FieldDescriptor(603, eDataSprite, 1, -1));
        group.AddField(FieldDescriptor(604, eDataInt, 1, -1));
        group.AddField(FieldDescriptor(605, eDataLinkList, 1, -1));
    };
    declare(50);
    std::vector<int32_t> oldOffsets;
    for (const FieldDescriptor& field : group.GetFields()) {
        EXPECT_EQ(field.GetOffset() % GetDataValueAlignment(field.GetType()), 0) << field.GetId();
        // Offsets in the second block count from that block's own start, as the 0 expected for 601
        // shows, so they are kept out of the comparison.
        if (!field.IsInSecondBlock()) oldOffsets.push_back(field.GetOffset());
    }
    EXPECT_EQ(group.FindField(601)->GetOffset(), 0);
    EXPECT_GT(group.GetSecondSize(), 0u);
    declare(209);
    EXPECT_EQ(group.FindField(601), nullptr);
    EXPECT_EQ(group.GetSecondSize(), 0u);
    std::vector<int32_t> newOffsets;
    for (const FieldDescriptor& field : group.GetFields())
        newOffsets.push_back(field.GetOffset());
    // Comparing the vectors checks number and order too: five main offsets from each pass, since
    // 601 is left out of the first and absent from the second.
    EXPECT_EQ(oldOffsets, newOffsets);
}

// A field id has meaning only together with its table. The item group answers -1 for the scene's
// integer field, and ids outside the declared range give null from FindField, while GetField
// returns a descriptor whose id is -1.
TEST(TDataGroup, LookupsRespectTheOwningTable) {
    test::TestProject project;
    TDataGroup* scenes = project.GetDataGroup(test::kSceneTable);
    TDataGroup* items = project.GetDataGroup(test::kItemTable);
    EXPECT_EQ(scenes->GetFieldType(test::kInt, false), eDataInt);
    EXPECT_EQ(items->GetFieldType(test::kInt, false), -1);
    EXPECT_EQ(items->GetField(test::kInt).GetId(), -1);
    EXPECT_EQ(items->FindField(5000), nullptr);
    EXPECT_EQ(items->FindField(-3), nullptr);
    EXPECT_EQ(scenes->GetLinkTargetTable(test::kItems), test::kItemTable);
    // A field that is no link gives -2, because -1 is itself the id of a table.
    EXPECT_EQ(scenes->GetLinkTargetTable(test::kInt), -2);
    // An unknown table id still yields a group, one without fields, so the result can be
    // dereferenced without a null check.
    EXPECT_EQ(project.GetDataGroup(44)->GetFields().size(), 0u);
    EXPECT_EQ(project.GetDataGroup(-1)->GetTableId(), -1);
}

TEST(TDataGroup, SelectionByKindAndLinks) {
    test::TestProject project;
    TDataGroup group(&project, 500, 7, 0, 1, -1, -1, -1);
    group.Reset(209, 209);
    group.AddField(FieldDescriptor(600, eDataInt, 1, -1));
    group.AddField(FieldDescriptor(601, eDataLink, 2, 1, -1));
    // Neither field belongs to kind 1, so nothing is selected. With kind 0 and the second argument
    // set, the link 601 stays and the integer 600 drops out.
    group.SelectFields(1, false, false);
    EXPECT_TRUE(group.GetSelectedFields().empty());
    group.SelectFields(0, true, false);
    ASSERT_EQ(group.GetSelectedFields().size(), 1u);
    EXPECT_EQ(group.GetSelectedFields()[0]->GetId(), 601);
}

// The checks change one property at a time. The writer's initial version already lies in the
// window that starts at 150, so switching to a savegame alone turns the answer; version 140 then
// falls below the start.
TEST(TDataGroup, TableExistsInFileByKindAndVersion) {
    test::TestProject project;
    TDataGroup savegameOnly(&project, 500, 7, 1, -1, -1, 150, -1);
    test::RecordingWriter writer;
    EXPECT_FALSE(savegameOnly.IsInFile(writer));
    writer.savegame = true;
    EXPECT_TRUE(savegameOnly.IsInFile(writer));
    writer.version = 140;
    EXPECT_FALSE(savegameOnly.IsInFile(writer));
}
