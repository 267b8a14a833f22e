// Every member of string, wstring and char, and the range functions on arrays, called in the form
// the library's tables give it: an instance member on a value, a static one through its class, a
// constructor by its type, a property read from a value. Each call prints one line, on machine
// code and interpreted alike.
#include <gtest/gtest.h>

#include <string>

#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// A label for the failure trace; the test does not compare it with the script. The form really
// used is the one spelled out in statements and printed, so a new row has to write the call to
// match: "a".Add("b") for an instance member, string.Join(...) for a static one, string(['h',
// 'i']) for a constructor and "abc".Len for a property.
enum class Form { Instance, Static, Constructor, Property };

// One call and the line it must print. A member that returns its result is called inside printed,
// with statements left empty. One that changes its object is called in statements, and the
// variable is printed afterwards: string s = "ac"; s.Insert(1, "b"); then s, which gives abc.
// Overloads have a row each under the same name, such as Add with a string and Add with a char.
// Rows are filled by position, so the order of the fields matters.
struct Member {
    // Used with name for the trace and the test's name, not to build the script. GoogleTest
    // accepts only letters, digits and underscores in test names, so both must keep to these.
    const char* cls;
    const char* name;
    Form form;
    const char* statements; // of Run, before the line printed (may be empty)
    // Placed as it is between the brackets of Debug.Print, so numbers, booleans and wstrings are
    // first turned into a string with ToString. Results that may be empty or have blanks at their
    // ends are put between [ and ]: trimming " x " prints [x], and a cleaned-up string prints [].
    const char* printed;    // the string expression printed
    // Without the line end, which the test adds. Some values show a rule: 1...3 includes its end,
    // so Hello gives ell, while 2..<5 leaves it out and gives 2,3,4. The range of abc prints as
    // (0,2,1), and 2 is the last index, not the length. LastIndexOf from 4 in abcabc skips the c
    // at 5 and finds the one at 2. 'a' plus ' ' is 97 + 32 = 129, so a char's Int does not turn
    // negative above 127. The two bytes of \xC3\xA9 are one character in a wstring and two in a
    // string. Shuffled has no fixed order, so its row checks the length alone.
    const char* line;       // what it prints
};

using F = Form;

// clang-format off
const Member Members[] = {
    {"string", "Init", F::Constructor, "", "\"[\" + string() + \"]\"", "[]"},
    {"string", "Init", F::Constructor, "", "string(['h', 'i'])", "hi"},
    {"string", "Init", F::Constructor, "string s = \"abc\";", "string(s.IntPtr)", "abc"},
    {"string", "ToCharArray", F::Static, "", "string.ToCharArray(\"ab\").Len.ToString()", "2"},
    {"string", "CleanUp", F::Instance, "string s = \"abc\"; s.CleanUp();", "\"[\" + s + \"]\"", "[]"},
    {"string", "Clone", F::Instance, "", "\"ab\".Clone()", "ab"},
    {"string", "Assign", F::Instance, "string s = \"x\"; s.Assign(\"yz\");", "s", "yz"},
    {"string", "AddAssign", F::Instance, "string s = \"x\"; s.AddAssign(\"y\");", "s", "xy"},
    {"string", "AddAssign", F::Instance, "string s = \"x\"; s.AddAssign('z');", "s", "xz"},
    {"string", "Add", F::Instance, "", "\"a\".Add(\"b\")", "ab"},
    {"string", "Add", F::Instance, "", "\"a\".Add('b')", "ab"},
    {"string", "Eq", F::Instance, "", "\"a\".Eq(\"a\").ToString()", "true"},
    {"string", "Neq", F::Instance, "", "\"a\".Neq(\"a\").ToString()", "false"},
    {"string", "Index", F::Instance, "", "\"AB\".Index(1).ToString()", "B"},
    {"string", "Newindex", F::Instance, "string s = \"ab\"; s.Newindex(0, 'x');", "s", "xb"},
    {"string", "Index", F::Instance, "", "\"Hello\".Index(1...3)", "ell"},
    {"string", "Newindex", F::Instance, "string s = \"Hello\"; s.Newindex(1...3, \"ipp\");", "s", "Hippo"},
    {"string", "Reverse", F::Instance, "", "\"abc\".Reverse()", "cba"},
    {"string", "Substring", F::Instance, "", "\"Hello\".Substring(1, 3)", "ell"},
    {"string", "Contains", F::Instance, "", "\"abc\".Contains(\"b\").ToString()", "true"},
    {"string", "IndexOf", F::Instance, "", "\"abcabc\".IndexOf(\"c\").ToString()", "2"},
    {"string", "IndexOf", F::Instance, "", "\"abcabc\".IndexOf(\"c\", 3).ToString()", "5"},
    {"string", "LastIndexOf", F::Instance, "", "\"abcabc\".LastIndexOf(\"c\").ToString()", "5"},
    {"string", "LastIndexOf", F::Instance, "", "\"abcabc\".LastIndexOf(\"c\", 4).ToString()", "2"},
    {"string", "StartsWith", F::Instance, "", "\"abc\".StartsWith(\"ab\").ToString()", "true"},
    {"string", "EndsWith", F::Instance, "", "\"abc\".EndsWith(\"ab\").ToString()", "false"},
    {"string", "Insert", F::Instance, "string s = \"ac\"; s.Insert(1, \"b\");", "s", "abc"},
    {"string", "Remove", F::Instance, "string s = \"abcd\"; s.Remove(1, 2);", "s", "ad"},
    {"string", "Replace", F::Instance, "", "\"abab\".Replace(\"ab\", \"b\")", "bb"},
    {"string", "FromHexString", F::Instance, "", "\"6162\".FromHexString()", "ab"},
    {"string", "Trim", F::Static, "string s = \" x \"; string.Trim(s);", "\"[\" + s + \"]\"", "[x]"},
    {"string", "Split", F::Static, "", "string.Split(\"a,b\", \",\")[1]", "b"},
    {"string", "Join", F::Static, "", "string.Join(\"-\", [\"a\", \"b\"])", "a-b"},
    {"string", "Join", F::Static, "", "string.Join(\"-\", ['a', 'b'])", "a-b"},
    {"string", "FromBase64", F::Instance, "", "\"YWJj\".FromBase64()", "abc"},
    {"string", "Le", F::Instance, "", "\"abc\".Le(\"abd\").ToString()", "true"},
    {"string", "Leq", F::Instance, "", "\"abc\".Leq(\"ab\").ToString()", "false"},
    {"string", "Ge", F::Instance, "", "\"ab\".Ge(\"abc\").ToString()", "false"},
    {"string", "Geq", F::Instance, "", "\"abc\".Geq(\"abc\").ToString()", "true"},
    {"string", "Resize", F::Instance, "string s = \"ab\"; s.Resize(4);", "s.Len.ToString()", "4"},
    {"string", "Len", F::Property, "", "\"abc\".Len.ToString()", "3"},
    {"string", "Range", F::Property, "", "\"abc\".Range.ToString()", "(0,2,1)"},
    {"string", "Sha1", F::Property, "", "\"abc\".Sha1", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"string", "MD5", F::Property, "", "\"abc\".MD5", "900150983cd24fb0d6963f7d28e17f72"},
    {"string", "Base64", F::Property, "", "\"abc\".Base64", "YWJj"},
    {"string", "Uppercased", F::Property, "", "\"AbZ\".Uppercased", "ABZ"},
    {"string", "Lowercased", F::Property, "", "\"AbZ\".Lowercased", "abz"},
    {"string", "HexString", F::Property, "", "\"ab\".HexString", "6162"},
    {"string", "Trimmed", F::Property, "", "\"[\" + \" x \".Trimmed + \"]\"", "[x]"},
    {"string", "IntPtr", F::Property, "string s = \"ab\";", "string(s.IntPtr) + string(s.IntPtr)", "abab"},

    {"wstring", "Init", F::Constructor, "", "\"[\" + wstring().ToString() + \"]\"", "[]"},
    {"wstring", "Init", F::Constructor, "", "wstring(['h', 'i']).ToString()", "hi"},
    {"wstring", "Init", F::Constructor, "", "wstring(\"hi\").ToString()", "hi"},
    {"wstring", "ToCharArray", F::Static, "", "wstring.ToCharArray(L\"ab\").Len.ToString()", "2"},
    {"wstring", "CleanUp", F::Instance, "wstring w = L\"abc\"; w.CleanUp();", "\"[\" + w.ToString() + \"]\"", "[]"},
    {"wstring", "Clone", F::Instance, "wstring w = L\"x\"; w.Clone(L\"ab\");", "w.ToString()", "ab"},
    {"wstring", "Assign", F::Instance, "wstring w = L\"x\"; w.Assign(L\"yz\");", "w.ToString()", "yz"},
    {"wstring", "AddAssign", F::Instance, "wstring w = L\"x\"; w.AddAssign(L\"y\");", "w.ToString()", "xy"},
    {"wstring", "AddAssign", F::Instance, "wstring w = L\"x\"; w.AddAssign(\"y\");", "w.ToString()", "xy"},
    {"wstring", "AddAssign", F::Instance, "wstring w = L\"x\"; w.AddAssign('z');", "w.ToString()", "xz"},
    {"wstring", "Add", F::Instance, "", "L\"a\".Add(L\"b\").ToString()", "ab"},
    {"wstring", "Add", F::Instance, "", "L\"a\".Add('b').ToString()", "ab"},
    {"wstring", "Eq", F::Instance, "", "L\"a\".Eq(L\"a\").ToString()", "true"},
    {"wstring", "Neq", F::Instance, "", "L\"a\".Neq(L\"a\").ToString()", "false"},
    {"wstring", "Index", F::Instance, "", "L\"AB\".Index(1).ToString()", "B"},
    {"wstring", "Newindex", F::Instance, "wstring w = L\"ab\"; w.Newindex(0, 'x');", "w.ToString()", "xb"},
    {"wstring", "Index", F::Instance, "", "L\"Hello\".Index(1...3).ToString()", "ell"},
    {"wstring", "Newindex", F::Instance, "wstring w = L\"Hello\"; w.Newindex(1...3, L\"ipp\");", "w.ToString()",
     "Hippo"},
    {"wstring", "Reverse", F::Instance, "", "L\"abc\".Reverse().ToString()", "cba"},
    {"wstring", "Substring", F::Instance, "", "L\"Hello\".Substring(1, 3).ToString()", "ell"},
    {"wstring", "Contains", F::Instance, "", "L\"abc\".Contains(L\"b\").ToString()", "true"},
    {"wstring", "IndexOf", F::Instance, "", "L\"abcabc\".IndexOf(L\"c\").ToString()", "2"},
    {"wstring", "IndexOf", F::Instance, "", "L\"abcabc\".IndexOf(L\"c\", 3).ToString()", "5"},
    {"wstring", "LastIndexOf", F::Instance, "", "L\"abcabc\".LastIndexOf(L\"c\").ToString()", "5"},
    {"wstring", "LastIndexOf", F::Instance, "", "L\"abcabc\".LastIndexOf(L\"c\", 4).ToString()", "2"},
    {"wstring", "StartsWith", F::Instance, "", "L\"abc\".StartsWith(L\"ab\").ToString()", "true"},
    {"wstring", "EndsWith", F::Instance, "", "L\"abc\".EndsWith(L\"bc\").ToString()", "true"},
    {"wstring", "Insert", F::Instance, "wstring w = L\"ac\"; w.Insert(1, L\"b\");", "w.ToString()", "abc"},
    {"wstring", "Remove", F::Instance, "wstring w = L\"abcd\"; w.Remove(1, 2);", "w.ToString()", "ad"},
    {"wstring", "Replace", F::Instance, "", "L\"aaa\".Replace(L\"a\", L\"aa\").ToString()", "aaaaaa"},
    {"wstring", "Trim", F::Static, "wstring w = L\" x \"; wstring.Trim(w);", "\"[\" + w.ToString() + \"]\"", "[x]"},
    {"wstring", "Split", F::Static, "", "wstring.Split(L\"a,b\", L\",\")[1].ToString()", "b"},
    {"wstring", "Join", F::Static, "", "wstring.Join(L\"-\", [L\"a\", L\"b\"]).ToString()", "a-b"},
    {"wstring", "Join", F::Static, "", "wstring.Join(L\"-\", ['a', 'b']).ToString()", "a-b"},
    {"wstring", "Le", F::Instance, "", "L\"abc\".Le(L\"abd\").ToString()", "true"},
    {"wstring", "Leq", F::Instance, "", "L\"abc\".Leq(L\"ab\").ToString()", "false"},
    {"wstring", "Ge", F::Instance, "", "L\"abd\".Ge(L\"abc\").ToString()", "true"},
    {"wstring", "Geq", F::Instance, "", "L\"ab\".Geq(L\"abc\").ToString()", "false"},
    {"wstring", "ToString", F::Instance, "", "L\"\xC3\xA9\".ToString().Len.ToString()", "2"},
    {"wstring", "Len", F::Property, "", "L\"\xC3\xA9\".Len.ToString()", "1"},
    {"wstring", "Range", F::Property, "", "L\"abc\".Range.ToString()", "(0,2,1)"},
    {"wstring", "Uppercased", F::Property, "", "L\"AbZ\".Uppercased.ToString()", "ABZ"},
    {"wstring", "Lowercased", F::Property, "", "L\"AbZ\".Lowercased.ToString()", "abz"},
    {"wstring", "Trimmed", F::Property, "", "\"[\" + L\" x \".Trimmed.ToString() + \"]\"", "[x]"},

    {"char", "Init", F::Constructor, "", "char().Int.ToString()", "0"},
    {"char", "Init", F::Constructor, "", "char(65).ToString()", "A"},
    {"char", "Add", F::Instance, "", "'a'.Add(' ').Int.ToString()", "129"},
    {"char", "Sub", F::Instance, "", "'a'.Sub('A').Int.ToString()", "32"},
    {"char", "Eq", F::Instance, "", "'a'.Eq('a').ToString()", "true"},
    {"char", "Neq", F::Instance, "", "'a'.Neq('a').ToString()", "false"},
    {"char", "ToString", F::Instance, "", "'A'.ToString()", "A"},
    {"char", "Int", F::Property, "", "'A'.Int.ToString()", "65"},

    {"range", "ToArray", F::Static, "", "string.Join(\",\", range.ToArray(2..<5).Select(i => i.ToString()).ToArray())",
     "2,3,4"},
    {"range", "Shuffled", F::Static, "", "range.Shuffled(1...10).Len.ToString()", "10"},
};
// clang-format on

const char* FormName(Form form) {
    // There is no default, so a compiler with switch warnings on can point out a form added
    // without a case here.
    switch (form) {
    case Form::Instance:
        return "Instance";
    case Form::Static:
        return "Static";
    case Form::Constructor:
        return "Constructor";
    case Form::Property:
        return "Property";
    }
    // Reached if the value matches none of the cases, so the function returns a valid string on
    // every path.
    return "";
}

// The parameter is a table row, not a mode as in the DemoScriptTest suites; the test calls RunBoth
// instead of being instantiated for false and true.
class MemberForm : public testing::TestWithParam<Member> {
protected:
    // The library has to be there before a script that uses its classes is compiled.
    void SetUp() override { DemoLibrary::Game(); }
};

TEST_P(MemberForm, IsCalledInItsForm) {
    const Member& m = GetParam();
    // RunBoth reports failures from its own lines, so the trace adds which member was being
    // tested, for example string.Add (Instance). Overloads share this text; the index in the
    // test's name tells them apart.
    SCOPED_TRACE(std::string(m.cls) + "." + m.name + " (" + FormName(m.form) + ")");
    // Wraps the row in a whole program. For the Insert row the body of Run becomes string s =
    // "ac"; s.Insert(1, "b"); Debug.Print(s); return 0; and the expected values are the result 0
    // and the output "abc" with a line end. The leading std::string makes each + join text; two
    // plain literals could not be added. Statements must end with their own semicolon, because
    // none is put between them and Debug.Print.
    RunBoth(std::string("class Main { static int Run() { ") + m.statements + " Debug.Print(" + m.printed +
                "); return 0; } }",
            0, std::string(m.line) + "\n");
}

// Makes a separate test of each row, so one failing member does not hide the others and can be run
// alone with a filter.
INSTANTIATE_TEST_SUITE_P(Tables, MemberForm, testing::ValuesIn(Members),
                         [](const testing::TestParamInfo<Member>& info) {
                             // Names must be unique within the suite, and class and member repeat
                             // for overloads, so the row's index is added: the first three rows
                             // become string_Init_0, string_Init_1 and string_Init_2. A row
                             // inserted in the middle shifts the numbers of those after it, so
                             // filters that name a test by its number then have to change; a row
                             // added at the end leaves the others as they are.
                             return std::string(info.param.cls) + "_" + info.param.name + "_" +
                                    std::to_string(info.index);
                         });

} // namespace
