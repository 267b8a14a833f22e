// The settings commands: typed reads, defaults written for missing keys, stored types.
#include <gtest/gtest.h>

#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

class ConfigCommandsTest : public EditorCommandTest {};

TEST_F(ConfigCommandsTest, DefaultsAreStoredAsIntEntriesAtOnce) {
    EXPECT_EQ(Eval("math.type(cfgInt('Settings/FontSize',12))"), "integer");
    EXPECT_EQ(settings.GetType(u"Settings/FontSize"), 3);
    // Saved with the first write: a fresh read of the file sees it.
    int32_t stored = 0;
    EXPECT_TRUE(TIniFile(folder.Engine("qeleditor.ini")).ReadInt(u"Settings/FontSize", stored));
    EXPECT_EQ(stored, 12);
    // The 12 stored by the first call wins over the new default of 20.
    EXPECT_EQ(Eval("cfgInt('Settings/FontSize',20)"), "12");

    // A bool default is stored as an integer, so the untyped read gives 1 and not true. An entry
    // written with WriteBool does read as true, as the next test shows.
    EXPECT_EQ(Eval("cfgBool('A/B',true)"), "true");
    EXPECT_EQ(Eval("math.type(cfgRead('A/B'))"), "integer");
    EXPECT_EQ(Eval("cfgRead('A/B')"), "1");
    EXPECT_EQ(Eval("cfgString('S/T','Bob\\'s')"), "Bob's");
    EXPECT_EQ(settings.GetType(u"S/T"), 1);
}

TEST_F(ConfigCommandsTest, ValuesReadInTheirStoredOrAskedType) {
    settings.WriteFloat(u"F/Point", 0.1);
    settings.WriteInt(u"I/Seven", 7);
    settings.WriteInt(u"I/Zero", 0);
    settings.WriteBool(u"B/Yes", true);
    settings.Write(u"T/Name", u"Hall");
    // The long number is the float nearest to 0.1 widened to a double, so the value passes through
    // single precision, while the text form has six decimals. The zero entry shows that a stored
    // value beats the default even when it is false.
    const struct {
        const char* expression;
        const char* result;
    } cases[] = {
        {"cfgRead('F/Point') == 0.10000000149011612", "true"},
        {"cfgString('F/Point')", "0.100000"},
        {"cfgString('I/Seven')", "7"},
        {"cfgString('B/Yes')", "1"},
        {"cfgRead('B/Yes')", "true"},
        {"cfgRead('T/Name')", "Hall"},
        {"cfgBool('I/Seven')", "true"},
        {"cfgBool('I/Zero', true)", "false"},
        {"cfgInt('B/Yes')", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.expression), c.result) << c.expression;
}

TEST_F(ConfigCommandsTest, MissingKeysFail) {
    LogRecorder log(LOG_WARNING);
    // Without a default a missing key is an error, and the untyped read also logs the key it could
    // not find.
    EXPECT_EQ(Eval("cfgRead('No/Key')"), "error: Failed to execute command cfgRead");
    EXPECT_EQ(log.Lines().front(), "Can't read key of unknown type: No/Key");
    EXPECT_EQ(Eval("cfgInt('No/Key')"), "error: Failed to execute command cfgInt");
    EXPECT_EQ(Eval("cfgString('No/Key')"), "error: Failed to execute command cfgString");
    // A text entry is no int or bool entry.
    settings.Write(u"T/Name", u"Hall");
    EXPECT_EQ(Eval("cfgBool('T/Name')"), "error: Failed to execute command cfgBool");
    // The failed reads must not have created the key as a read with a default does.
    EXPECT_EQ(settings.GetType(u"No/Key"), 0);
}

} // namespace
