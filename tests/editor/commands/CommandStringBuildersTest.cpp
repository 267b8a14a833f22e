// The setValue builders and their escaping: hostile texts, numbers and lists written by every
// builder arrive in the fields exactly, run by the editor's Lua state and by the stock lua5.4
// against a stub that prints what it was given.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/TQelLink.h"
#include "script/commands/TCommand.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Adds only a way to see the text a builder made. The Exec calls give the tests nothing back, so
// they read the command from the queue entry at the current index, and most assertions print it on
// failure.
class CommandStringBuildersTest : public EditorCommandTest {
protected:
    // The command text the last builder call left in the history.
    std::string LastCommandText() { return WxStringToUtf8(Queue().GetText(Queue().GetCurrentIndex())); }
};

// Keeps the first 200 words of the list and, after those, just the words that contain an
// apostrophe, so the sample stays small but rich in quotes. If the file can't be opened the loop
// never runs and the result is empty; HostileText copes with that, and the first test asserts
// against it.
std::vector<std::string> DictionaryWords() {
    std::vector<std::string> words;
    std::ifstream in("/usr/share/dict/words");
    for (std::string word; std::getline(in, word);)
        if (word.find('\'') != std::string::npos || words.size() < 200) words.push_back(word);
    return words;
}

// Texts of words with apostrophes, the characters that end strings or chunks, format
// directives and multi-byte UTF-8.
std::string HostileText(std::mt19937& random, const std::vector<std::string>& words) {
    // The piece "\\0" is two characters, a backslash and the digit zero, and not the real NUL that
    // is added further down. The last piece closes a quoted string and a call, ends the process
    // and comments out the rest of its line, so a missed escape would end the whole test run.
    static const char* const pieces[] = {
        "\\", "'", "%", "%s", "\r", "\n", "\\0", "]]", "Dör", "日本", "😀", "\"", "')os.exit(1)--"};
    std::string text;
    const int count = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < count; ++i) {
        // About half of the pieces are words, and of the others one in five is a NUL followed by a
        // digit. The digit matters because a Lua decimal escape takes up to three digits: a NUL
        // written as \0 before 7 would be read as \07, one character instead of two. Testing for
        // an empty list first keeps the modulo below from dividing by zero.
        if (random() % 2 && !words.empty())
            text += words[random() % words.size()];
        else if (random() % 5 == 0)
            text += std::string(1, '\0') + "7"; // a digit after NUL must not join its escape
        else
            text += pieces[random() % std::size(pieces)];
    }
    return text;
}

std::string StoredText(const TQelObjRef& object, int32_t field) {
    return object.GetUtf8String(field).ToStdString();
}

// A project text ends at its first NUL (as its files do); the chunk still runs.
std::string Storable(const std::string& text) {
    // Without a NUL, find gives npos and substr returns the whole text; a text that starts with
    // NUL gives an empty string.
    return text.substr(0, text.find('\0'));
}

TEST_F(CommandStringBuildersTest, HostileTextsArriveByteEqual) {
    const std::vector<std::string> words = DictionaryWords();
    ASSERT_FALSE(words.empty()) << "the word list of wamerican is missing";
    // The fixed seed repeats the same picks on each run with the same word list, so a failing
    // round can be reproduced.
    std::mt19937 random(75);
    const TQelObjRef condition = game.CreateObject(TableId::Conditions, door, XmlId::ObjectConditions, false);
    for (int round = 0; round < 300; ++round) {
        const std::string text = HostileText(random, words);
        const wxString wide = Utf8ToWxString(text);
        ExecSetValueString(animation, XmlId::AnimationModelName, wide, 0, wxString());
        ASSERT_EQ(StoredText(animation, XmlId::AnimationModelName), Storable(text)) << LastCommandText();

        // Built from a begin and an end pointer, so bytes after a NUL are part of the element
        // handed to the builder. The second element shows that the list goes on correctly after
        // such a text and that %s is not taken as a format directive.
        TStringList list{TUtf8String(text.data(), text.data() + text.size()), TUtf8String("100%s")};
        ExecSetValueStringList(condition, XmlId::ConditionSettings, list, 0, wxString());
        TStringList stored;
        condition.GetStringList(XmlId::ConditionSettings, stored);
        // Must stop the test on failure, as the next two lines index into the list.
        ASSERT_EQ(stored.size(), 2u) << LastCommandText();
        EXPECT_EQ(stored[0].ToStdString(), Storable(text));
        EXPECT_EQ(stored[1].ToStdString(), "100%s");
    }
    // Elements carry no terminating zero into the command text.
    ExecSetValueStringList(condition, XmlId::ConditionSettings, {TUtf8String("a"), TUtf8String("b'c")}, 0,
                           wxString());
    // In the C++ literal b\\'c stands for b\'c in the Lua text. A zero byte before a closing quote
    // would break the match.
    EXPECT_NE(LastCommandText().find("(VConditionSettings,{'a','b\\'c'},"), std::string::npos)
        << LastCommandText();
}

TEST_F(CommandStringBuildersTest, NumbersAndShapesArriveExactly) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-1e6f, 1e6f);
    for (int round = 0; round < 100; ++round) {
        // Odd rounds take values up to a million, even rounds scale them down to at most about
        // 1e-6. A drawn 250000 becomes 2.5e-7, which a fixed six decimals would write as zero.
        const float value = round % 2 ? spread(random) : spread(random) * 1e-12f;
        ExecSetValueFloat(door, XmlId::ObjectScale, value, 0, wxString());
        // Compared for exact equality, so the command text has to carry enough digits to give back
        // the same float.
        ASSERT_EQ(door.GetFloat(XmlId::ObjectScale), value) << LastCommandText();
        const TFloatList steps{value, 1e-7f, 0.1f};
        ExecSetValueFloatList(animation, XmlId::AnimationWalkSteps, steps, 0, wxString());
        TFloatList stored;
        animation.GetFloatList(XmlId::AnimationWalkSteps, stored);
        ASSERT_EQ(stored, steps) << LastCommandText();
    }
    ExecSetValueInt(animation, XmlId::AnimationNumberOfLoops, -2147483647, 0, wxString());
    EXPECT_EQ(animation.GetInt(XmlId::AnimationNumberOfLoops), -2147483647);
    ExecSetValueBool(animation, XmlId::AnimationLoopRandom, true, 0, wxString());
    EXPECT_TRUE(animation.GetBool(XmlId::AnimationLoopRandom));
    ExecSetValuePoint(door, XmlId::ObjectPosition, wxPoint(-3, 4), 0, wxString());
    EXPECT_EQ(door.GetPoint(XmlId::ObjectPosition).x, -3);
    ExecSetValueRect(game.GetGameObject(), XmlId::GameActionTextRect, TRect(1, 2, 3, 4), 0, wxString());
    EXPECT_EQ(game.GetGameObject().GetRect(XmlId::GameActionTextRect).height, 4);
    // An empty list has to appear as {} in the text, since the stored field alone would not show
    // how it was written. The full comparison also pins the order of field, value and object.
    ExecSetValueIntList(animation, XmlId::AnimationPauses, {}, 0, wxString());
    EXPECT_EQ(LastCommandText(), "setValue(VAnimationPauses,{}," + Ref(animation) + ")");
    ExecSetValueIntList(animation, XmlId::AnimationPauses, {1, -2}, 0, wxString());
    TIntList pauses;
    animation.GetIntList(XmlId::AnimationPauses, pauses);
    EXPECT_EQ(pauses, (TIntList{1, -2}));
    ExecSetValueLink(animation, XmlId::AnimationAction, key, 0, wxString());
    EXPECT_EQ(animation.GetLink(XmlId::AnimationAction).GetId(), key.GetId());
    // An unset reference is a valid value: it empties the link that the call before it set.
    ExecSetValueLink(animation, XmlId::AnimationAction, TQelObjRef(), 0, wxString());
    EXPECT_TRUE(animation.GetLink(XmlId::AnimationAction).IsEmpty());
    // The path gets two treatments: its backslash becomes a forward slash and its apostrophe is
    // escaped, so models\it's.glb is written as 'models/it\'s.glb'.
    ExecSetValuePath(animation, XmlId::AnimationModelFile, u"models\\it's.glb", 0, wxString());
    EXPECT_EQ(LastCommandText(), "setValue(VAnimationModelFile,'models/it\\'s.glb'," + Ref(animation) + ")");
}

TEST_F(CommandStringBuildersTest, LinkSettersWriteTheLinkedField) {
    TQelLink link(door, XmlId::ObjectDirection);
    link.SetValueInt(6, 1, u"Turn");
    EXPECT_EQ(door.GetInt(XmlId::ObjectDirection), 6);
    // This is the first command the test queues, hence index 0. The 1 and the text passed to the
    // setter have to come out as its group mark and description.
    EXPECT_EQ(Queue().GetCommand(0)->GetGroupMark(), 1);
    EXPECT_EQ(WxStringToUtf8(Queue().GetCommand(0)->GetDescription()), "Turn");
}

TEST_F(CommandStringBuildersTest, RenamesGoThroughSetNameEscaped) {
    // Replaces the global setName in the editor's Lua state with a stub that keeps its arguments,
    // so the name can be checked as Lua received it, before a project field cuts it at a NUL.
    ASSERT_EQ(luaL_dostring(state, "function setName(object, name) renamed = {object, name} end"), LUA_OK);
    // The NUL is appended as a character because a plain literal would end there. The 1 after it
    // checks again that a digit does not join the escape.
    const std::string name = std::string("Bob's room\\') os.exit(1) --\n\r") + '\0' + "1";
    ExecSetName(door, Utf8ToWxString(name), TCommand::kNoMark, wxString());
    lua_getglobal(state, "renamed");
    ASSERT_TRUE(lua_istable(state, -1));
    lua_rawgeti(state, -1, 2);
    size_t length = 0;
    // Asks for the length too, as the name holds a NUL and can't be measured as a C string.
    const char* received = lua_tolstring(state, -1, &length);
    EXPECT_EQ(std::string(received, length), name);
    // Comes after the comparison: once the values are popped, Lua no longer guarantees the pointer
    // it returned.
    lua_settop(state, 0);
}

// The stock interpreter reads the same strings: a stub prints the value it was given.
TEST_F(CommandStringBuildersTest, StockLuaReadsTheSameStrings) {
    if (std::system("lua5.4 -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "lua5.4 is not installed";
    std::mt19937 random(3);
    const std::vector<std::string> words = DictionaryWords();
    for (int round = 0; round < 20; ++round) {
        const std::string text = HostileText(random, words);
        ExecSetValueString(animation, XmlId::AnimationModelName, Utf8ToWxString(text), 0, wxString());
        const std::string script = folder.Os("stub.lua");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the interpreter opens it. The metatable makes unknown globals such as
        // VAnimationModelName evaluate to their own names, and io.write adds no newline that would
        // upset the comparison.
        std::ofstream(script, std::ios::binary)
            << "setmetatable(_G, {__index = function(_, name) return name end})\n"
               "function setValue(field, value, object) io.write(value) end\n"
            << LastCommandText() << "\n";
        const CommandResult run = RunAndCapture("lua5.4 " + script);
        EXPECT_EQ(run.status, 0) << LastCommandText();
        // The whole text is expected, also what follows a NUL, because no project field is
        // involved here.
        EXPECT_EQ(run.output, text) << LastCommandText();
    }
}

} // namespace
