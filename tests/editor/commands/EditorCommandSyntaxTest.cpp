// The syntax records of all editor commands: arguments, mandatory counts, flags, and that no
// record is refused by the framework while it is built.
#include <gtest/gtest.h>

#include "editor/commands/EditorCommandSyntax.h"
#include "script/commands/TArgSyntax.h"
#include "tests/platform/LogRecorder.h"

namespace {

TEST(EditorCommandSyntaxTest, EveryCommandHasItsRecord) {
    // One row for each command, to be kept in step with its record. The number of documented
    // arguments is listed apart because it can be lower than the number of arguments: textUpdate
    // takes six and documents five, and the cfg commands document none.
    const struct {
        const char* name;
        int32_t arguments;
        int32_t mandatory;
        std::vector<const char16_t*> flags; // long names
        int32_t docs;
    } records[] = {
        {"addLink", 3, 2, {u"flush"}, 3},
        {"changeOrder", 2, 1, {u"amount", u"flush"}, 2},
        {"clearValue", 2, 1, {u"flush"}, 2},
        {"copyObjects", 1, 1, {}, 1},
        {"copyValue", 2, 2, {}, 2},
        {"createObject", 3, 1, {u"name", u"flush"}, 3},
        {"deleteObject", 1, 1, {u"flush"}, 1},
        {"duplicateObject", 2, 2, {u"flush"}, 2},
        {"getString", 1, 1, {}, 1},
        {"insertValue", 3, 2, {u"index", u"flush"}, 3},
        {"moveObject", 4, 3, {}, 0},
        {"pasteObjects", 3, 1, {u"flush"}, 2},
        {"pasteObjectsFromString", 4, 2, {u"flush"}, 3},
        {"pasteValue", 2, 2, {}, 2},
        {"removeLink", 3, 2, {u"flush"}, 3},
        {"removeValue", 2, 1, {u"index", u"flush"}, 2},
        {"selectObject", 1, 1, {u"flush"}, 1},
        {"setName", 2, 2, {u"flush"}, 2},
        {"setValue", 3, 2, {u"index", u"flush"}, 2},
        {"textUpdate", 6, 6, {u"index"}, 5},
        {"cfgRead", 1, 1, {}, 0},
        {"cfgString", 2, 1, {}, 0},
        {"cfgBool", 2, 1, {}, 0},
        {"cfgInt", 2, 1, {}, 0},
    };
    LogRecorder log(LOG_WARNING);
    for (const auto& record : records) {
        TArgSyntax syntax;
        // Stops at the first command without a record, since the counts of an unbuilt syntax would
        // tell nothing.
        ASSERT_TRUE(BuildEditorCommandSyntax(record.name, syntax)) << record.name;
        EXPECT_EQ(syntax.GetArgumentCount(), record.arguments) << record.name;
        EXPECT_EQ(syntax.GetMandatoryCount(), record.mandatory) << record.name;
        EXPECT_EQ(syntax.GetArgumentDocCount(), record.docs) << record.name;
        EXPECT_EQ(syntax.GetFlagCount(), record.flags.size()) << record.name;
        // Turns the long name into the short one in place and back again. Getting the same name
        // shows that the two forms belong together; with the count checked above, a flag too many
        // or too few is noticed as well.
        for (const char16_t* flag : record.flags) {
            wxString name = flag;
            ASSERT_TRUE(syntax.GetShortFlagName(name)) << record.name;
            EXPECT_TRUE(syntax.GetLongFlagName(name)) << record.name;
            EXPECT_EQ(name, flag) << record.name;
        }
    }
    // Checked once after all records are built, so a warning from any of them fails the test.
    EXPECT_TRUE(log.Lines().empty());
    TArgSyntax unknown;
    // A name without an editor record has to give false, so that a caller can tell it from a
    // command without arguments.
    EXPECT_FALSE(BuildEditorCommandSyntax("getTime", unknown));
}

} // namespace
