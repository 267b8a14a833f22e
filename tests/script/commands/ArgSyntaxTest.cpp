// Syntax records: the builder's checks and messages, flag names, docs, and the log and HTML
// forms (the HTML of the two built-in commands byte for byte).
#include <gtest/gtest.h>

#include "lua/TScriptValue.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TArgSyntax.h"
#include "tests/platform/LogRecorder.h"
#include "tests/script/commands/CommandTestGame.h"

namespace {

// Fills syntax records by hand and checks what they accept, what they log on a refusal and how
// they print themselves. Arguments and flags are added first and docs afterwards, because a doc is
// attached to something already defined. WriteHtml and DumpToLog then show the combined state of a
// record, so their exact texts also test the pairing of docs. Most tests need just a local record;
// the one for the built-in commands uses the game fixture and looks the records up in the
// registry.
TEST(ArgSyntaxTest, MandatoryAfterOptionalStaysOptional) {
    TArgSyntax syntax;
    LogRecorder log;
    EXPECT_TRUE(syntax.AddArgument(TScriptValue::kInt, false));
    EXPECT_TRUE(syntax.AddArgument(TScriptValue::kString, true));
    EXPECT_EQ(syntax.GetArgumentCount(), 2);
    EXPECT_EQ(syntax.GetMandatoryCount(), 0);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{
                  "Can't add mandatory argument after optional argument (argument added as optional)."});
}

// A flag needs both names, a short one of up to 3 characters and a long one of at least 4. The
// refused calls break one rule each: no long name, a short name of 4 characters, a long name of 3,
// and a short name already taken. Each refusal logs one line, so the log also shows the order.
TEST(ArgSyntaxTest, FlagNameRules) {
    TArgSyntax syntax;
    LogRecorder log;
    EXPECT_TRUE(syntax.AddFlag(u"clr", u"clear", TScriptValue::kBool, false));
    EXPECT_FALSE(syntax.AddFlag(u"x", u"", TScriptValue::kBool, false));
    EXPECT_FALSE(syntax.AddFlag(u"abcd", u"long name", TScriptValue::kBool, false));
    EXPECT_FALSE(syntax.AddFlag(u"a", u"abc", TScriptValue::kBool, false));
    EXPECT_FALSE(syntax.AddFlag(u"clr", u"colour", TScriptValue::kInt, false));
    const std::string german =
        "TArgSyntax::AddFlag Der Kurzname darf max. 3 Zeichen, der Langname muss mind. 4 Zeichen lang sein.";
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "TArgSyntax::AddFlag You must specify both short and long name for the flag.",
                               german, german, "The flag \"colour\" already exists."}));
    // A reused long name points the long-name map at the newer flag; the older stays reachable.
    EXPECT_TRUE(syntax.AddFlag(u"cl", u"clear", TScriptValue::kInt, false));
    // The string is both input and output: a name that is found is replaced by its counterpart,
    // while an unknown one such as zz is left as it was.
    wxString name = u"clear";
    EXPECT_TRUE(syntax.GetShortFlagName(name));
    EXPECT_EQ(name, u"cl");
    name = u"clr";
    EXPECT_TRUE(syntax.GetLongFlagName(name));
    EXPECT_EQ(name, u"clear");
    name = u"zz";
    EXPECT_FALSE(syntax.GetLongFlagName(name));
    EXPECT_EQ(name, u"zz");
}

TEST(ArgSyntaxTest, DocsPairWithArgumentsAndFlagsByEitherName) {
    TArgSyntax syntax;
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgument(TScriptValue::kBool, false);
    syntax.AddFlag(u"clr", u"clear", TScriptValue::kBool, false);
    syntax.AddFlag(u"v", u"volume", TScriptValue::kInt, false);
    // Argument docs carry no index and go to the arguments in the order they were added, so count
    // belongs to the int and loud to the bool.
    syntax.AddArgumentDoc(u"count", u"how many");
    syntax.AddArgumentDoc(u"loud", u"");
    LogRecorder log;
    // Both arguments have their doc by now, so a third is refused and the count stays at 2.
    syntax.AddArgumentDoc(u"third", u"");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Can't add doc, no undocumented arguments present"});
    EXPECT_EQ(syntax.GetArgumentDocCount(), 2);
    syntax.AddFlagDoc(u"clr", u"", u"yes|no", u"");
    syntax.AddFlagDoc(u"volume", u"", u"0..100", u"");
    // No flag has this name, and the HTML below shows no trace of the doc.
    syntax.AddFlagDoc(u"nothing", u"", u"never", u"");
    wxString html;
    syntax.WriteHtml(u"play", html);
    EXPECT_EQ(html.ToUtf8(),
              "<pre class=\"command-syntax\">play(count [, loud], {flags=1, \n    clear = yes|no, \n"
              "    volume = 0..100})</pre>\n");
    TArgDoc doc;
    EXPECT_TRUE(syntax.GetArgumentDoc(0, doc));
    EXPECT_EQ(doc.name, u"count");
    EXPECT_FALSE(syntax.GetArgumentDoc(2, doc));
    // Removing the first doc moves the later ones down, so loud is now at position 0. In the HTML
    // of the copy it stands first and without the brackets of an optional argument.
    EXPECT_TRUE(syntax.RemoveArgumentDoc(0));
    EXPECT_TRUE(syntax.GetArgumentDoc(0, doc));
    EXPECT_EQ(doc.name, u"loud");
    EXPECT_EQ(syntax.GetArgumentKind(2), -1);

    // The copy prints the flags with their docs too, so the copy constructor has to carry over all
    // of these parts.
    const TArgSyntax copy(syntax);
    wxString copied;
    copy.WriteHtml(u"play", copied);
    EXPECT_EQ(copied.ToUtf8(), "<pre class=\"command-syntax\">play(loud, {flags=1, \n    clear = yes|no, \n"
                               "    volume = 0..100})</pre>\n");
}

TEST(ArgSyntaxTest, LogListing) {
    TArgSyntax syntax;
    syntax.AddArgument(TScriptValue::kInt, true);
    syntax.AddArgument(TScriptValue::kBool, false);
    // The listing is written at info level, so the recorder has to be opened that far; the one at
    // warning level further down receives nothing.
    LogRecorder log(LOG_INFO);
    syntax.DumpToLog();
    // Flags are listed ahead of the arguments, even though this one is added last.
    syntax.AddFlag(u"r", u"reset", TScriptValue::kBool, false);
    syntax.DumpToLog();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"command-syntax:", " Arg[0]: int", " Arg[1]: bool",
                                                     "command-syntax:", " Flag: r\treset\ttype: bool",
                                                     " Arg[0]: int", " Arg[1]: bool"}));
    LogRecorder quiet(LOG_WARNING);
    syntax.DumpToLog();
    EXPECT_TRUE(quiet.Lines().empty());
}

using BuiltinSyntaxTest = CommandGameTest;

TEST_F(BuiltinSyntaxTest, HtmlOfGetObjectAndGetTime) {
    wxString html;
    // The name is passed with its length, 9 characters here and 7 below. WriteHtml appends to the
    // string, so both blocks end up in html one after the other.
    FindCommandSyntax("getObject", 9)->WriteHtml(u"getObject", html);
    FindCommandSyntax("getTime", 7)->WriteHtml(u"getTime", html);
    EXPECT_EQ(html.ToUtf8(),
              "<pre class=\"command-syntax\">getObject(path_or_tuple [, logWarning])</pre>\n"
              "<pre class=\"command-syntax\">getTime({flags=1, \n    reset = true|false})</pre>\n");
}

// A kind without a text, like 16, and numbers beyond the variant's 21 give an empty string, so a
// caller can pass such a number and gets nothing to print.
TEST(ArgSyntaxTest, TypeTexts) {
    EXPECT_EQ(TArgSyntax::GetTypeText(6).ToUtf8(), "\"string\"");
    EXPECT_EQ(TArgSyntax::GetTypeText(9).ToUtf8(), "\"object path\"|\"object id\"|object");
    EXPECT_EQ(TArgSyntax::GetTypeText(16).ToUtf8(), "");
    EXPECT_EQ(TArgSyntax::GetTypeText(21).ToUtf8(), "VARIANT");
    EXPECT_EQ(TArgSyntax::GetTypeText(22).ToUtf8(), "");
    EXPECT_EQ(TArgSyntax::GetTypeText(23).ToUtf8(), "");
}

} // namespace
