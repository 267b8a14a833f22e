// Strings, text forms, Parse, Math and Debug.Print in small units compiled through the driver,
// each run as machine code and interpreted: the same result and the same log lines, and no
// string buffer or script object left behind (the leak checker sees every run).
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include <unistd.h>

#include "tests/platform/CommandOutput.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

struct Case {
    const char* name;
    const char* body;  // members of class Main, with a static entry Main.Run
    int64_t expected;  // Run's result
    const char* lines; // what Run prints with Debug.Print, one line each
};

const Case Cases[] = {
    {"Length", "static int Run() { string s = \"Hello\"; return s.Len; }", 5, ""},
    {"Concatenation",
     "static int Run() { string s = \"ab\" + \"cd\"; s += \"e\"; s = s + s; Debug.Print(s); return s.Len; }",
     10, "abcdeabcde\n"},
    {"SubstringTakesACount",
     "static int Run() { Debug.Print(\"Hello\".Substring(1, 3)); Debug.Print(\"Hello\".Substring(2, -1)); "
     "Debug.Print(\"[\" + \"Hello\".Substring(9, 1) + \"]\"); return 0; }",
     0, "ell\nllo\n[]\n"},
    {"Replace",
     "static int Run() { Debug.Print(\"aaa\".Replace(\"a\", \"aa\")); Debug.Print(\"abab\".Replace(\"ab\", "
     "\"b\")); "
     "Debug.Print(\"abc\".Replace(\"\", \"x\")); Debug.Print(\"abc\".Replace(\"c\", \"\")); return 0; }",
     0, "aaaaaa\nbb\nabc\nab\n"},
    {"Slices",
     "static int Run() { string h = \"Hello\"; Debug.Print(h[1...3]); Debug.Print(h[1..<3]); "
     "Debug.Print(h[-3...-1]); Debug.Print(h[...1]); Debug.Print(\"[\" + h[3...1] + h[9...] + \"]\"); "
     "Debug.Print(h[2...]); h[1...3] = \"ipp\"; Debug.Print(h); h[...0] = \"W\"; Debug.Print(h); "
     "h[3...] = \"\"; Debug.Print(h); return h.Len; }",
     3, "ell\nel\nllo\nHe\n[]\nllo\nHippo\nWippo\nWip\n"},
    {"StringArrays",
     "static int Run() { string[] names = [\"ab\", \"c\"]; string[] more = new string[](3); "
     "more[0] = names[0] + names[1]; more[2] = \"z\"; more[1] += \"y\"; Debug.Print(more[0] + more[1] + "
     "more[2]); "
     "names[1] = more[0]; return names[1].Len * 10 + more.Len; }",
     33, "abcyz\n"},
    // The empty value stored lets the old text go; a copy sharing that text keeps it.
    {"DefaultAndNewEmptyStringsStored",
     "static string kept; static int Run() { string[] names = [\"ab\", \"cde\"]; kept = names[1]; "
     "names[1] = default(string); names[0] = new string(); string s = kept; kept = default(string); "
     "Debug.Print(s + \"|\" + names[0] + names[1] + kept + \"|\"); "
     "return s.Len * 100 + names[0].Len + names[1].Len + kept.Len; }",
     300, "cde||\n"},
    {"SwitchOverStrings",
     "static int Pick(string s) { switch (s) { case \"a\": return 1; case \"b\", \"cd\": return 2; "
     "default: return 3; } return 0; } "
     "static int Run() { string cd = \"c\"; cd += \"d\"; return Pick(\"a\") * 100 + Pick(cd) * 10 + "
     "Pick(\"\"); }",
     123, ""},
    {"Search",
     "static int Run() { string s = \"abcabc\"; return s.IndexOf(\"c\") * 1000 + s.LastIndexOf(\"c\") * 100 "
     "+ "
     "(\"abc\".IndexOf(\"x\") + 1) * 10 + s.IndexOf(\"a\", 1); }",
     2503, ""},
    {"SearchBounds",
     "static int Run() { string s = \"abcabc\"; int n = 0; if (s.IndexOf(\"a\", -1) == -1) { n += 1; } "
     "if (s.IndexOf(\"a\", 7) == -1) { n += 10; } if (s.LastIndexOf(\"a\", 2) == 0) { n += 100; } "
     "if (s.LastIndexOf(\"a\", -5) == 3) { n += 1000; } return n; }",
     1111, ""},
    {"StartsEndsContains",
     "static int Run() { string s = \"Hello\"; int n = 0; if (s.StartsWith(\"He\")) { n += 1; } "
     "if (s.EndsWith(\"llo\")) { n += 10; } if (!s.EndsWith(\"xHello\")) { n += 100; } "
     "if (s.Contains(\"ell\") && s.Contains(\"\")) { n += 1000; } return n; }",
     1111, ""},
    {"BytesOfUtf8", "static int Run() { string e = \"é\"; return e.Len * 1000 + e[0]; }", 1939, ""},
    {"CharAppendedAsOneCodeUnit",
     "static int Run() { string e = \"é\"; string s = \"\"; s += e[0]; Debug.Print(s.HexString); "
     "string t = \"a\" + 'b'; Debug.Print(t); return s.Len; }",
     3, "EFBF83\nab\n"},
    {"ElementStore", "static int Run() { string s = \"cat\"; s[0] = 'b'; Debug.Print(s); return 0; }", 0,
     "bat\n"},
    {"Case",
     "static int Run() { Debug.Print(\"AbZ\".Uppercased); Debug.Print(\"AbZ\".Lowercased); return 0; }", 0,
     "ABZ\nabz\n"},
    {"Hex",
     "static int Run() { Debug.Print(\"ab\".HexString); Debug.Print(string.FromHexString(\"6162\")); "
     "Debug.Print(\"[\" + string.FromHexString(\"6a\") + string.FromHexString(\"616\") + \"]\"); return 0; }",
     0, "6162\nab\n[]\n"},
    {"Base64",
     "static int Run() { Debug.Print(\"abc\".Base64); Debug.Print(string.FromBase64(\"YWJj\")); "
     "Debug.Print(string.FromBase64(\"YW*Jj\")); return 0; }",
     0, "YWJj\nabc\na\n"},
    {"Digests",
     "static int Run() { Debug.Print(\"abc\".MD5); Debug.Print(\"\".MD5); Debug.Print(\"message "
     "digest\".MD5); "
     "Debug.Print(\"abc\".Sha1); "
     "Debug.Print(\"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq\".Sha1); return 0; }",
     0,
     "900150983cd24fb0d6963f7d28e17f72\nd41d8cd98f00b204e9800998ecf8427e\nf96b697d7cb7938d525a2f31aaf161d0\n"
     "a9993e364706816aba3e25717850c26c9cd0d89d\n84983e441c3bd26ebaae4aa1f95129e5e54670f1\n"},
    {"Comparisons",
     "static int Run() { int n = 0; if (\"abc\" < \"abd\") { n += 1; } if (\"ab\" < \"abc\") { n += 10; } "
     "if (\"abc\" >= \"abc\") { n += 100; } if (\"abc\" == \"ab\" + \"c\") { n += 1000; } "
     "if (\"abc\" != \"abd\") { n += 10000; } if (\"b\" > \"abc\") { n += 100000; } return n; }",
     111111, ""},
    {"InsertRemoveInPlace",
     "static int Run() { string s = \"Hlo\"; s.Insert(1, \"el\"); Debug.Print(s); s.Insert(5, \"!\"); "
     "Debug.Print(s); s.Remove(1, 2); Debug.Print(s); s.Remove(2, 99); Debug.Print(s); s.Remove(1, -1); "
     "Debug.Print(s); s.Insert(1, s); Debug.Print(s); return 0; }",
     0, "Hello\nHello!\nHlo!\nHl\nH\nHH\n"},
    {"TrimAndResize",
     "static int Run() { string s = \" \\ta b \\n\"; Debug.Print(\"[\" + s.Trimmed + \"]\"); s.Trim(); "
     "Debug.Print(\"[\" + s + \"]\"); string r = \"ab\"; r.Resize(4); Debug.Print(r.HexString); "
     "r.Resize(1); Debug.Print(r); return r.Len; }",
     1, "[a b]\n[a b]\n61620000\na\n"},
    {"Reverse", "static int Run() { Debug.Print(\"abc\".Reverse()); return 0; }", 0, "cba\n"},
    {"Split",
     "static string Pieces(string text, string separator) { string[] p = text.Split(separator); "
     "return \"${p.Len}:\" + string.Join(\"|\", p); } "
     "static int Run() { Debug.Print(Pieces(\"a,b,,c\", \",\")); Debug.Print(Pieces(\"a,\", \",\")); "
     "Debug.Print(Pieces(\",a\", \",\")); Debug.Print(Pieces(\"a--b\", \"--\")); "
     "Debug.Print(Pieces(\"\", \",\")); Debug.Print(Pieces(\"ab\", \"\")); Debug.Print(Pieces(\"abc\", "
     "\"x\")); "
     "return \"x,y\".Split(\",\")[1].Len; }",
     1, "4:a|b||c\n1:a\n2:|a\n2:a|-b\n0:\n2:|\n1:abc\n"},
    {"SplitAtBothEnds",
     "static string Pieces(string text, string separator) { string[] p = text.Split(separator); "
     "return \"${p.Len}:\" + string.Join(\"|\", p); } "
     "static int Run() { Debug.Print(Pieces(\",a,\", \",\")); Debug.Print(Pieces(\",,\", \",\")); "
     "Debug.Print(Pieces(\"--a--\", \"--\")); return 0; }",
     0, "2:|a\n2:|\n3:|-a|-\n"},
    {"JoinStringsAndChars",
     "static int Run() { string[] none = new string[](0); string[] one = [\"ab\"]; "
     "Debug.Print(\"[\" + string.Join(\",\", none) + string.Join(\",\", one) + \"]\"); "
     "Debug.Print(string.Join(\", \", [\"x\", \"\", \"z\"])); char[] c = new char[](3); c[0] = 'a'; "
     "c[1] = \"\xC3\xA9\".ToCharArray()[0]; c[2] = 'b'; string j = string.Join(\"-\", c); Debug.Print(j); "
     "return j.Len; }",
     6, "[ab]\nx, , z\na-\xC3\xA9-b\n"},
    // Only the six ASCII white-space characters are trimmed: a no-break space (U+00A0) and an
    // ideographic space (U+3000) stay; a null array joins to the empty text.
    {"TrimKeepsUnicodeSpacesAndNullJoins",
     "static int Run() { string s = \"\v\xC2\xA0 a\f\r\xE3\x80\x80 \r\"; Debug.Print(s.Trimmed.HexString); "
     "string w = \" \\t\\n\v\f\r\"; w.Trim(); string[] none = null; char[] no = null; "
     "Debug.Print(\"[\" + w + string.Join(\",\", none) + string.Join(\",\", no) + \"]\"); return w.Len; }",
     0, "C2A020610C0DE38080\n[]\n"},
    {"ToCharArrayGivesUtf16Units",
     "static int Run() { char[] e = \"\xC3\xA9x\".ToCharArray(); char[] pair = "
     "\"\xF0\x9F\x98\x80\".ToCharArray(); "
     "Debug.Print(\"${e.Len} ${e[0].Int} ${e[1].Int} ${pair.Len} ${pair[0].Int} ${pair[1].Int}\"); "
     "return \"\".ToCharArray().Len; }",
     0, "2 233 120 2 55357 56832\n"},
    {"StringsFromCharsAndAddresses",
     "static int Run() { char[] units = \"\xC3\xA9\xF0\x9F\x98\x80!\".ToCharArray(); string back = "
     "string(units); "
     "Debug.Print(back); char[] none = null; Debug.Print(\"[\" + string(none) + string(new char[](0)) + "
     "\"]\"); "
     "char[] hi = new char[](2); hi[0] = char(104); hi[1] = char(0x10069); Debug.Print(string(hi)); "
     "Debug.Print(string(back.ToCharArray().IntPtr).Len.ToString()); IntPtr zero = hi.IntPtr; "
     "return back.Len * 100 + units.Len; }",
     704, "\xC3\xA9\xF0\x9F\x98\x80!\n[]\nhi\n1\n"},
    {"Interpolation",
     "static int Run() { int x = 5; float f = 2.5; bool b = true; string n = \"Ann\"; "
     "Debug.Print(\"x=${x} f=$f b=${b} n=$n!\"); Debug.Print(\"${x|04d}|${f|.2f}|${x|x}|$$\"); return 0; }",
     0, "x=5 f=2.5 b=true n=Ann!\n0005|2.50|5|$\n"},
    {"NumbersAsText",
     "static int Run() { int m = int.MinValue; long l = long.MinValue; Debug.Print(m.ToString()); "
     "Debug.Print(l.ToString()); float f = 0.1; Debug.Print(f.ToString()); double d = 1e20d; "
     "Debug.Print(d.ToString()); double t = 1.0d / 3.0d; Debug.Print(t.ToString()); "
     "bool no = false; Debug.Print(no.ToString()); char c = 'A'; Debug.Print(c.ToString()); return c.Int; }",
     65, "-2147483648\n-9223372036854775808\n0.1\n1e+20\n0.333333\nfalse\nA\n"},
    {"FormatsMatchTheValue",
     "static int Run() { int i = 255; long l = 9000000000L; float f = 1.5; "
     "Debug.Print(\"[\" + i.ToString(\"%s\") + \"]\"); Debug.Print(\"[\" + i.ToString(\"%d %d\") + \"]\"); "
     "Debug.Print(i.ToString(\"%X\")); Debug.Print(i.ToString(\"%%d%5d\")); "
     "Debug.Print(\"[\" + i.ToString(\"%f\") + \"]\"); Debug.Print(l.ToString(\"%d\")); "
     "Debug.Print(l.ToString(\"%ld\")); Debug.Print(f.ToString(\"%.3f\")); "
     "Debug.Print(\"[\" + f.ToString(\"%d\") + \"]\"); Debug.Print(\"[\" + i.ToString(\"%n\") + \"]\"); "
     "Debug.Print(\"[\" + i.ToString(\"%*d\") + \"]\"); return 0; }",
     0, "[]\n[]\nFF\n%d  255\n[]\n9000000000\n9000000000\n1.500\n[]\n[]\n[]\n"},
    {"Parse",
     "static int Run() { return int.Parse(\"0x1F\") * 10000 + int.Parse(\"010\") * 1000 + "
     "int.Parse(\"12abc\") * 10 "
     "+ int.Parse(\"abc\"); }",
     318120, ""},
    {"ParseSaturatesAndReadsReals",
     "static int Run() { int n = 0; if (int.Parse(\"99999999999\") == int.MaxValue) { n += 1; } "
     "if (int.Parse(\"-99999999999\") == int.MinValue) { n += 10; } if (long.Parse(\"0x10\") == 16L) { n += "
     "100; } "
     "if (float.Parse(\"2.5x\") == 2.5) { n += 1000; } return n; }",
     1111, ""},
    {"Math",
     "static int Run() { int n = Math.Clamp(5, 3, 1) * 100 + Math.Clamp(0, 3, 1) * 10 + Math.Clamp(2, 3, 1); "
     "float m = Math.MapRangeClamped(5.0, 0.0, 10.0, 0.0, 100.0) + Math.MapRangeClamped(15.0, 0.0, 10.0, "
     "0.0, 100.0); "
     "if (Math.Abs(-2147483647 - 1) == -2147483647 - 1) { n += 1000; } "
     "return n + int(m) * 10000 + Math.Max(2, 7) * 10000000 + int(Math.Sqrt(16.0d)) * 100000000; }",
     471501312, ""},
    {"MathOfReals",
     "static int Run() { Debug.Print(Math.Pi.ToString()); Debug.Print(Math.Floor(-1.5).ToString()); "
     "Debug.Print(Math.Pow(2.0d, 10.0d).ToString()); Debug.Print(Math.Lerp(0.0, 10.0, 0.25).ToString()); "
     "Debug.Print(Math.Clamp(7.5, 5.0, 1.0).ToString()); int s = 0; if (Math.Sign(0.0)) { s += 1; } "
     "if (!Math.Sign(-0.5)) { s += 10; } return s; }",
     11, "3.14159\n-2\n1024\n2.5\n5\n"},
    {"ParametersAreCopies",
     "static string Shout(string s) { s.Trim(); string t = s; t += \"!\"; return t.Uppercased; } "
     "static int Run() { string a = \"hi\"; string b = Shout(a); Debug.Print(a); Debug.Print(b); "
     "Debug.Print(Shout(Shout(\"x\"))); string p = \" p \"; Shout(p); Debug.Print(\"[\" + p + \"]\"); return "
     "0; }",
     0, "hi\nHI!\nX!!\n[ p ]\n"},
    {"LoopsAndTernaries",
     "static string Pick(int i) { return i % 2 == 0 ? \"e\" : \"o\"; } "
     "static int Run() { string s = \"\"; for (int i = 0; i < 100; i++) { string piece = Pick(i); "
     "if (i == 98) { break; } s += piece; } Debug.Print(s.Substring(0, 6)); return s.Len; }",
     98, "eoeoeo\n"},
    {"ConditionsReleaseTheirTemporariesBothWays",
     "static string Name(int i) { return i == 2 ? \"Hall\" : \"Yard\"; } "
     "static int Run() { int h = 0; for (int i = 0; i < 4; i++) { if (Name(i) == \"Hall\") { h += 10; } "
     "while (Name(i) + \"!\" == \"Yard!\") { h += 1; break; } } return h; }",
     13, ""},
    {"ReturnFromInsideLoops",
     "static string Find(int k) { for (int i = 0; i < 10; i++) { string t = \"n\" + i.ToString(); "
     "if (i == k) { return t; } } return \"none\"; } "
     "static int Run() { Debug.Print(Find(3)); Debug.Print(Find(30)); return 0; }",
     0, "n3\nnone\n"},
};

// Units with classes: strings in fields, results through method tables, objects' text forms.
const Case ObjectCases[] = {
    {"StringFields",
     "class Door { string name = \"door\"; string note; Door(string n) { name = name + \":\" + n; } "
     "  string Describe() { return name + note; } } "
     "class Main { static int Run() { Door d = new Door(\"red\"); d.note = \"!\"; d.note += \"?\"; "
     "Debug.Print(d.Describe()); Debug.Print(d.name); return d.name.Len; } }",
     8, "door:red!?\ndoor:red\n"},
    {"VirtualAndInterfaceStringResults",
     "interface INamed { string Name(); } "
     "class Animal : INamed { virtual string Sound() { return \"...\"; } string Name() { return \"animal\"; "
     "} } "
     "class Dog : Animal { override string Sound() { return \"woof\"; } } "
     "class Main { static int Run() { Animal a = new Dog(); INamed n = a; Debug.Print(a.Sound() + \" \" + "
     "n.Name()); "
     "return 0; } }",
     0, "woof animal\n"},
    {"EnumTextForm",
     "enum Mood { Calm, Angry } "
     "class Main { static int Run() { Mood m = Mood.Angry; Debug.Print(m.ToString()); "
     "Debug.Print(\"${Mood.Calm.ToString()}\"); return 0; } }",
     0, "1\n0\n"},
    {"EnumTextFormOfNegativeValues",
     "enum Depth { Deep = 0x80000000, Low = 0xFFFFFFFB, Next } "
     "class Main { static int Run() { Debug.Print(Depth.Deep.ToString()); Depth d = Depth.Low; "
     "Debug.Print(\"${d}|${Depth.Next}\"); return 0; } }",
     0, "-2147483648\n-5|-4\n"},
    {"EnumValueByName",
     "enum Mood { Calm, Angry = 7 } "
     "class Main { static int Run() { Mood m = Mood.Index(\"Angry\"); string calm = \"Ca\"; calm += \"lm\"; "
     "Debug.Print(Mood.Index(\"angry\").ToString()); "
     "return (m == Mood.Angry ? 100 : 0) + (Mood.Index(calm) == Mood.Calm ? 10 : 0); } }",
     110, "-1\n"},
    {"DebugLogsWhatEnumerablesOfStringsYield",
     "class Words : Enumerable<string> { override Enumerator<string> GetEnumerator() { "
     "string[] w = [\"x\", \"yz\"]; return w.GetEnumerator(); } } "
     "class Main { static int Run() { Debug([\"a\", \"\", \"b\"]); Debug(new Words()); Debug(null); "
     "int[] n = [1]; Debug(n); Debug(new Main()); Debug.Print(\"end\"); return 0; } }",
     0, "a\n\nb\nx\nyz\nend\n"},
    {"ObjectTextForms",
     "class Door { } "
     "class Main { static int Run() { Door none = null; Debug.Print(none.ToString()); "
     "Debug.Print(\"n=${none}\"); "
     "Door d = new Door(); string t = d.ToString(); int[] a = new int[](2); string u = \"$a\"; "
     "if (t.StartsWith(\"{Door:\") && t.EndsWith(\"}\")) { Debug.Print(\"door\"); } "
     "if (u.StartsWith(\"{\") && u.EndsWith(\"}\")) { Debug.Print(\"array\"); } return 0; } }",
     0, "{object:null}\nn={object:null}\ndoor\narray\n"},
};

// A copy shares its original's text until one of them changes: the place a string came from
// changing while a call runs leaves the argument as it was, and a changed copy leaves the others.
const Case SharedTextCases[] = {
    // Short literals appended in a loop, growing the buffer, to strings that share it and to one
    // that has none yet: the copies keep their texts.
    {"ShortLiteralsAppendedInALoopLeaveTheCopies",
     "class Main { static int Run() { string s; string kept = \"\"; "
     "  for (int i = 0; i < 40; i++) { s += \"ab\"; if (i == 3) { kept = s; } s += \"c\"; } "
     "  string t = kept; t += \"12345678\"; t += \"9\"; "
     "  Debug.Print(kept); Debug.Print(t); Debug.Print(s.Substring(114, 6)); return s.Len; } }",
     120, "abcabcabcab\nabcabcabcab123456789\nabcabc\n"},
    {"CalleeReplacesTheCallersStatic",
     "class Main { static string held; "
     "  static int Take(string s) { held = \"other\"; held += \" and more text\"; Debug.Print(s); return "
     "s.Len; } "
     "  static int Run() { held = \"first\"; held += \"!\"; int n = Take(held); Debug.Print(held); return n; "
     "} }",
     6, "first!\nother and more text\n"},
    {"AFunctionTheCalleeCallsAppendsToTheCallersField",
     "class Door { string name; } "
     "class Main { static Door door; "
     "  static void Grow() { for (int i = 0; i < 20; i++) { door.name += \"long tail \"; } door.name[0] = "
     "'X'; } "
     "  static int Take(string s) { Grow(); Debug.Print(s); return s.Len; } "
     "  static int Run() { door = new Door(); door.name = \"door\"; int n = Take(door.name); "
     "    Debug.Print(door.name.Substring(0, 6)); return n; } }",
     4, "door\nXoorlo\n"},
    {"CalleeReleasesTheArrayHoldingTheArgument",
     "class Main { static string[] names; "
     "  static int Take(string s) { names[0] = \"gone\"; names = null; Debug.Print(s); return s.Len; } "
     "  static int Run() { names = new string[](2); int seven = 7; names[0] = \"key\" + seven.ToString(); "
     "return Take(names[0]); } }",
     4, "key7\n"},
    {"ArgumentAndRefToOneVariable",
     "class Main { "
     "  static int Take(string s, ref string t) { t += \"xyz\"; t.Remove(0, 2); t[0] = 'Q'; Debug.Print(s); "
     "    Debug.Print(t); return s.Len; } "
     "  static int Run() { string v = \"abc\"; v += \"d\"; int n = Take(v, ref v); Debug.Print(v); return n; "
     "} }",
     4, "abcd\nQdxyz\nQdxyz\n"},
    {"CalleeEditsItsOwnParameter",
     "class Main { "
     "  static void Edit(string s) { s.Insert(1, \"--\"); s.Remove(0, 1); s.Trim(); s.Resize(3); "
     "    s.Insert(3, \"!\"); Debug.Print(s); } "
     "  static int Run() { string v = \"hello\"; Edit(v); Debug.Print(v); return v.Len; } }",
     5, "--e!\nhello\n"},
    {"CopiesEditedInPlaceLeaveEachOther",
     "class Main { static int Run() { string a = \" abc \"; a += \"d\"; string b = a; string c = b; "
     "  b.Trim(); c[1] = 'X'; string d = a; d.Remove(0, 2); string e = a; e.Resize(9); "
     "  Debug.Print(\"[\" + a + \"][\" + b + \"][\" + c + \"][\" + d + \"]\"); "
     "  return a.Len * 100 + e.Len * 10 + (e == a ? 1 : 0); } }",
     690, "[ abc d][abc d][ Xbc d][bc d]\n"},
    {"StructCopiesOwnTheirStrings",
     "struct Label { string text; int n; } "
     "class Main { static int Run() { Label a; a.text = \"left\"; Label b = a; b.text += \"!\"; "
     "  Label[] all = new Label[](1); all[0] = a; a.text[0] = 'L'; "
     "  Debug.Print(a.text + \" \" + b.text + \" \" + all[0].text); return 0; } }",
     0, "Left left! left\n"},
    {"ClosureChangesTheCapturedStringDuringTheCall",
     "class Box { string v; } "
     "class Main { static int Take(string s, Func<int, int> f) { f(0); Debug.Print(s); return s.Len; } "
     "  static int Change(Box b, int x) { b.v = \"changed\"; return x; } "
     "  static int Run() { Box box = new Box(); box.v = \"kept\"; "
     "    Func<int, int> change = [box] (int x) => Main.Change(box, x); "
     "    int n = Take(box.v, change); Debug.Print(box.v); return n; } }",
     4, "kept\nchanged\n"},
};

class StringTable : public ::testing::TestWithParam<Case> {};

TEST_P(StringTable, NativeAndInterpretedAgree) {
    const Case& c = GetParam();
    RunBoth(std::string("class Main { ") + c.body + " }", c.expected, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Programs, StringTable, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

class ObjectStrings : public ::testing::TestWithParam<Case> {};

TEST_P(ObjectStrings, NativeAndInterpretedAgree) {
    const Case& c = GetParam();
    RunBoth(c.body, c.expected, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Programs, ObjectStrings, ::testing::ValuesIn(ObjectCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

class SharedText : public ::testing::TestWithParam<Case> {};

TEST_P(SharedText, NativeAndInterpretedAgree) {
    const Case& c = GetParam();
    RunBoth(c.body, c.expected, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Programs, SharedText, ::testing::ValuesIn(SharedTextCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The first word of a coreutils tool's output for the file.
std::string ToolOutput(const std::string& command, const std::string& file) {
    const std::string text = CommandOutput(command + " " + file);
    return text.substr(0, text.find_first_of(" \n"));
}

TEST(StringDigests, MatchCoreutilsOnRandomBytesOfEveryPaddingLength) {
    std::mt19937 random(56);
    for (const int length : {0, 1, 2, 3, 4, 5, 63, 64, 65, 200}) {
        std::string bytes, hex;
        for (int i = 0; i < length; ++i) {
            bytes += static_cast<char>(random() & 0xFF);
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(bytes.back()));
            hex += pair;
        }
        char path[] = "/tmp/qel_digest_XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
        const std::string expected = ToolOutput("md5sum", path) + "\n" + ToolOutput("sha1sum", path) + "\n" +
                                     ToolOutput("base64 -w0", path) + "\n" + hex + "\n";
        std::remove(path);
        RunBoth("class Main { static int Run() { string s = string.FromHexString(\"" + hex +
                    "\"); Debug.Print(s.MD5); Debug.Print(s.Sha1); Debug.Print(s.Base64); "
                    "Debug.Print(string.FromBase64(s.Base64).HexString); return s.Len; } }",
                length, expected);
    }
    // Decoding stops at the first character outside the alphabet or at the padding.
    RunBoth("class Main { static int Run() { Debug.Print(string.FromBase64(\"YWJj*ZGVm\")); "
            "Debug.Print(string.FromBase64(\"YWI=ZGVm\")); Debug.Print(\"[\" + string.FromBase64(\"!\") + "
            "\"]\"); "
            "return 0; } }",
            0, "abc\nab\n[]\n");
}

// Positions outside the string fail the call with the range check; the program goes on, and the
// strings of every frame the failure leaves are freed (the leak checker sees them).
TEST(StringFailures, PositionsOutsideTheStringFailTheCall) {
    const char* const source =
        "class Main {\n"
        "  static int Index() { string s = \"abc\"; return s[3]; }\n"
        "  static int Negative() { string s = \"abc\"; return s[-1]; }\n"
        "  static int Store() { string s = \"abc\"; s[3] = 'x'; return 1; }\n"
        "  static int Insert() { string s = \"abc\"; s.Insert(4, \"x\"); return 1; }\n"
        "  static int Remove() { string s = \"abc\"; s.Remove(-1, 1); return 1; }\n"
        "  static int Resize() { string s = \"abc\"; s.Resize(-1); return 1; }\n"
        "  static int Deep(string s) { string t = s + \"x\"; return t[99]; }\n"
        "  static int Nested() { string a = \"abc\"; for (int i = 0; i < 3; i++) { "
        "string b = a + i.ToString(); if (i == 2) { return Deep(b + \"y\"); } } return 1; }\n"
        "  static int Slice() { string s = \"abc\"; s[2...1] = \"x\"; return 1; }\n"
        "  static int Fine() { string s = \"abc\"; s.Insert(3, \"d\"); return s.Len; }\n"
        "}\n";
    for (const bool interpreted : {false, true}) {
        CompiledUnit unit(source, interpreted);
        ASSERT_TRUE(unit.compiled);
        for (const char* entry :
             {"Index", "Negative", "Store", "Insert", "Remove", "Resize", "Nested", "Slice"}) {
            CapturedLog log;
            EXPECT_EQ(unit.Run("Main", entry), 0) << entry;
            EXPECT_NE(log.Text().find("rangecheck fail"), std::string::npos) << entry << ": " << log.Text();
        }
        EXPECT_EQ(unit.Run("Main", "Fine"), 4);
    }
}

TEST(DebugPrint, WritesNothingBelowTheInfoLevel) {
    for (const bool interpreted : {false, true}) {
        CompiledUnit unit("class Main { static int Run() { Debug.Print(\"quiet\"); return 1; } }",
                          interpreted);
        ASSERT_TRUE(unit.compiled);
        for (const int level : {0, 1}) {
            CapturedLog log(level);
            EXPECT_EQ(unit.Run("Main", "Run"), 1);
            EXPECT_EQ(log.Text(), "");
        }
    }
}

} // namespace
