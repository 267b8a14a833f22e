// What the controls write, read by the stock lua5.4: every text a control puts in a command
// string decodes to the original, control bytes and dictionary words included.
#include <clocale>
#include <cstdio>
#include <fstream>

#include "ControlTestGame.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "tests/platform/CommandOutput.h"

namespace {

// The fixture turns the undo history into a script and lets an external interpreter evaluate it,
// so the quoting is checked by a real Lua parser and not by the editor's own reader. Stub
// functions print the values they are handed, and the tests compare that output with the texts
// typed into the controls.
class ControlCommandTexts : public ControlTest {
protected:
    // The values the stock interpreter hands to setValue and setName, one per line.
    std::string RunInStockLua(const std::vector<std::string>& commands) {
        const std::string script = folder.Os("stub.lua");
        std::ofstream out(script, std::ios::binary);
        // The metatable makes an undefined global such as VAnimationModelName yield its own name
        // instead of nil. Each printed value ends in a NUL byte, so values with control characters
        // in them can still be told apart.
        out << "setmetatable(_G, {__index = function(_, name) return name end})\n"
               "function setValue(field, value, object) io.write(tostring(value), '\\0') end\n"
               "function setName(object, name) io.write(name, '\\0') end\n";
        for (const std::string& command : commands)
            out << command << "\n";
        // Closing flushes the buffered script to disk before the interpreter opens it.
        out.close();
        const CommandResult run = RunAndCapture("lua5.4 " + script);
        EXPECT_EQ(run.status, 0);
        return run.output;
    }
};

TEST_F(ControlCommandTexts, TypedTextsComeThroughTheStockInterpreter) {
    if (std::system("lua5.4 -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "lua5.4 is not installed";
    std::vector<std::string> texts = {"it's",       "back\\slash", "a]]b]=]",      "cr\rlf",  "tab\tbell\a",
                                      "esc\x1b[0m", "del\x7f",     "Dörte 日本 😀", "100%s %d"};
    // Without the file the loop adds nothing and the nine fixed texts fail the size check below.
    std::ifstream dictionary("/usr/share/dict/words");
    for (std::string word; std::getline(dictionary, word) && texts.size() < 40;)
        if (word.find('\'') != std::string::npos) texts.push_back(word);
    ASSERT_GT(texts.size(), 20u) << "the word list of wamerican is missing";

    QelTextCtrl* model = Place(new QelTextCtrl);
    model->SetObject(animation, kModel);
    // Bound with field -1 this control edits the object's name and writes setName, while the model
    // control writes setValue. Each text therefore yields two commands, in the order that the
    // expected string follows.
    QelTextCtrl* name = Place(new QelTextCtrl);
    name->SetObject(key, -1);
    std::string expected;
    for (const std::string& text : texts) {
        model->SetText(text);
        model->OnWidgetChanged();
        name->SetText(text);
        name->OnWidgetChanged();
        // The text box shows line breaks as "\n"; the field stores "<br/>".
        std::string stored = text;
        for (size_t at; (at = stored.find('\n')) != std::string::npos;)
            stored.replace(at, 1, "<br/>");
        // The NUL is added as a character, since a "\0" string literal would append nothing.
        expected += stored + '\0' + text + '\0';
    }
    EXPECT_EQ(RunInStockLua(History()), expected);
    EXPECT_EQ(WxStringToUtf8(animation.GetString(kModel)), texts.back());
}

TEST_F(ControlCommandTexts, NumbersIgnoreACommaDecimalLocale) {
    // Copied into a string because a later setlocale call may overwrite the storage behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no comma-decimal locale here";
    QelTextCtrl* scale = Place(new QelTextCtrl);
    scale->SetObject(door, XmlId::ObjectScale);
    scale->SetText("2.5");
    scale->OnWidgetChanged();
    // Restored before the checks, after the command was written under the comma locale. A "2,5"
    // there would have read as two arguments.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_FLOAT_EQ(door.GetFloat(XmlId::ObjectScale), 2.5f);
    EXPECT_EQ(History().back(), "setValue(VObjectScale,2.5," + Ref(door) + ")");
}

} // namespace
