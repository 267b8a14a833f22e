// The fast parser builds the generated parser's tree, context for context (class, labels,
// children, start and stop tokens, parents), or gives up: over the Orvex sources of the tree,
// the grammar's case list and a table of snippets that reach every rule, every alternative and
// the inputs that fit two of them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "antlr4-runtime.h"
#include "bench/GeneratedUnits.h"
#include "script/grammar/ArenaTokenFactory.h"
#include "script/grammar/CachedParserSimulator.h"
#include "script/grammar/LexAllTokens.h"
#include "script/grammar/ParseArena.h"
#include "script/grammar/TTokenStream.h"
#include "script/grammar/Utf8CharStream.h"
#include "script/orvex/OrvexFastParser.h"
#include "script/orvex/OrvexLexer.h"
#include "script/orvex/OrvexParser.h"

namespace {

using P = OrvexParser;
// Compares two Orvex parsers by turning their trees into text. A script is lexed once into a
// shared token list; where the fast parser builds a tree from it, the generated parser reads the
// same tokens and the two dumps must match. A dump holds context classes, rule and token indexes,
// labels and marks for wrong parent links, but no addresses, so trees from separate parsers
// compare as strings. An empty text from Fast means that it gave up, which the tests treat as an
// answer of its own. The constant is the nesting bound given to both parsers.
constexpr int kMaxRuleDepth = 600;

// An underscore stands for a missing token, such as an optional label that was not matched.
std::string TokenIndex(const antlr4::Token* token) {
    return token ? std::to_string(token->getTokenIndex()) : "_";
}

// A label as the token's index, or the labelled context's place among the children.
std::string LabelText(antlr4::ParserRuleContext*, antlr4::Token* token) {
    // The owner is not needed here; the parameter gives both overloads the same call shape, so
    // Labelled can pass either kind of label and let its type choose.
    return TokenIndex(token);
}
// Compares by identity and writes the position, since addresses differ between the two trees. A
// labelled context that is set but is not a child shows up as "elsewhere" instead of passing
// unseen.
std::string LabelText(antlr4::ParserRuleContext* owner, antlr4::ParserRuleContext* labelled) {
    if (!labelled) return "_";
    for (size_t i = 0; i < owner->children.size(); ++i)
        if (owner->children[i] == labelled) return "#" + std::to_string(i);
    return "elsewhere";
}

using LabelDump = std::pair<std::type_index, std::function<std::string(antlr4::ParserRuleContext*)>>;

// Pairs a context class with a function that writes its labels in the order given. The fold puts a
// space before each one, so the labels left, op and right may give " #0 5 #2": child 0, token 5,
// child 2. At least one field is needed, as a fold over + has no value for an empty pack.
template <class C, class... Fields> LabelDump Labelled(Fields C::*... fields) {
    return {typeid(C), [fields...](antlr4::ParserRuleContext* ctx) {
                // Valid because the table is looked up by the exact dynamic type, so the context
                // is a C.
                auto* typed = static_cast<C*>(ctx);
                return ((" " + LabelText(ctx, typed->*fields)) + ...);
            }};
}

// Keyed by context class and built once, at the first call. A class without an entry is dumped
// without labels, so a label added to the grammar is compared only after it is listed here.
const std::map<std::type_index, std::function<std::string(antlr4::ParserRuleContext*)>>& LabelDumps() {
    static const std::map<std::type_index, std::function<std::string(antlr4::ParserRuleContext*)>> dumps = {
        Labelled<P::EnumDefContext>(&P::EnumDefContext::name, &P::EnumDefContext::values),
        Labelled<P::EnumValueContext>(&P::EnumValueContext::name),
        Labelled<P::StructDefContext>(&P::StructDefContext::name, &P::StructDefContext::tpl),
        Labelled<P::ClassDefContext>(&P::ClassDefContext::isSealed, &P::ClassDefContext::name,
                                     &P::ClassDefContext::tpl, &P::ClassDefContext::bases),
        Labelled<P::InterfaceDefContext>(&P::InterfaceDefContext::name, &P::InterfaceDefContext::tpl),
        Labelled<P::ExtensionDefContext>(&P::ExtensionDefContext::name, &P::ExtensionDefContext::tpl),
        Labelled<P::IfunctionContext>(&P::IfunctionContext::rettype, &P::IfunctionContext::name),
        Labelled<P::VariableContext>(&P::VariableContext::isStatic, &P::VariableContext::isOutlet,
                                     &P::VariableContext::isUnowned, &P::VariableContext::isWeak),
        Labelled<P::IclassfieldContext>(&P::IclassfieldContext::setter),
        Labelled<P::ClassfieldContext>(&P::ClassfieldContext::isVirtual, &P::ClassfieldContext::isOverride,
                                       &P::ClassfieldContext::isStatic, &P::ClassfieldContext::arrowBody,
                                       &P::ClassfieldContext::getterExp, &P::ClassfieldContext::getterBlock,
                                       &P::ClassfieldContext::setter, &P::ClassfieldContext::setterBlock,
                                       &P::ClassfieldContext::initial),
        Labelled<P::FunctionContext>(&P::FunctionContext::isVirtual, &P::FunctionContext::isOverride,
                                     &P::FunctionContext::isStatic, &P::FunctionContext::isRef,
                                     &P::FunctionContext::rettype, &P::FunctionContext::name),
        Labelled<P::TplfunctionContext>(&P::TplfunctionContext::isStatic, &P::TplfunctionContext::rettype,
                                        &P::TplfunctionContext::name, &P::TplfunctionContext::tpl),
        Labelled<P::ConstructorContext>(&P::ConstructorContext::name, &P::ConstructorContext::dtorName,
                                        &P::ConstructorContext::isStatic),
        Labelled<P::SubconstructorContext>(&P::SubconstructorContext::name, &P::SubconstructorContext::args),
        Labelled<P::ParamContext>(&P::ParamContext::isRef),
        Labelled<P::TypeContext>(&P::TypeContext::isRef),
        Labelled<P::ReturnContext>(&P::ReturnContext::isYield),
        Labelled<P::SwitchContext>(&P::SwitchContext::value, &P::SwitchContext::caseItem),
        Labelled<P::BreakContext>(&P::BreakContext::isYield),
        Labelled<P::ForContext>(&P::ForContext::cond),
        Labelled<P::OuterfunctioncallContext>(&P::OuterfunctioncallContext::postStat,
                                              &P::OuterfunctioncallContext::value),
        Labelled<P::IfContext>(&P::IfContext::cond, &P::IfContext::thenBlock, &P::IfContext::elseBlock),
        Labelled<P::PostOpContext>(&P::PostOpContext::target),
        Labelled<P::ElseifContext>(&P::ElseifContext::cond, &P::ElseifContext::body),
        Labelled<P::T_case_valueContext>(&P::T_case_valueContext::enumName,
                                         &P::T_case_valueContext::valueName),
        Labelled<P::EMulDivContext>(&P::EMulDivContext::left, &P::EMulDivContext::op,
                                    &P::EMulDivContext::right),
        Labelled<P::EBitAndContext>(&P::EBitAndContext::left, &P::EBitAndContext::right),
        Labelled<P::EOrContext>(&P::EOrContext::left, &P::EOrContext::right),
        Labelled<P::EIsContext>(&P::EIsContext::left, &P::EIsContext::target, &P::EIsContext::binding),
        Labelled<P::EOptionalContext>(&P::EOptionalContext::left, &P::EOptionalContext::right),
        Labelled<P::EAsContext>(&P::EAsContext::left, &P::EAsContext::target, &P::EAsContext::binding),
        Labelled<P::ERangeContext>(&P::ERangeContext::left, &P::ERangeContext::op, &P::ERangeContext::right),
        Labelled<P::ECompContext>(&P::ECompContext::left, &P::ECompContext::right),
        Labelled<P::EBitXorContext>(&P::EBitXorContext::left, &P::EBitXorContext::right),
        Labelled<P::ETernaryContext>(&P::ETernaryContext::cond, &P::ETernaryContext::whenTrue,
                                     &P::ETernaryContext::whenFalse),
        Labelled<P::EBitOrContext>(&P::EBitOrContext::left, &P::EBitOrContext::right),
        Labelled<P::EAddSubContext>(&P::EAddSubContext::left, &P::EAddSubContext::op,
                                    &P::EAddSubContext::right),
        Labelled<P::EAndContext>(&P::EAndContext::left, &P::EAndContext::right),
        Labelled<P::EUnaryPostContext>(&P::EUnaryPostContext::operand),
        Labelled<P::EUnaryContext>(&P::EUnaryContext::operand),
        Labelled<P::EBitShiftContext>(&P::EBitShiftContext::left, &P::EBitShiftContext::op,
                                      &P::EBitShiftContext::right),
        Labelled<P::ENewContext>(&P::ENewContext::newType),
        Labelled<P::FvarContext>(&P::FvarContext::name),
        Labelled<P::EOptChainContext>(&P::EOptChainContext::name),
        Labelled<P::IndexNameOrVarContext>(&P::IndexNameOrVarContext::name),
        Labelled<P::CaptureContext>(&P::CaptureContext::isUnowned, &P::CaptureContext::isWeak),
        Labelled<P::FieldContext>(&P::FieldContext::key, &P::FieldContext::value),
    };
    return dumps;
}

// Appends the subtree in prefix form. The expected parent is passed down from the caller, and a
// link that points elsewhere leaves the mark !parent, so a difference in links becomes a
// difference in text.
void DumpInto(antlr4::tree::ParseTree* tree, antlr4::tree::ParseTree* parent, std::string& out) {
    if (tree->parent != parent) out += " !parent";
    auto* ctx = dynamic_cast<antlr4::ParserRuleContext*>(tree);
    if (!ctx) {
        out += " " + TokenIndex(static_cast<antlr4::tree::TerminalNode*>(tree)->getSymbol());
        return;
    }
    // Both class and rule index are written, since the labelled alternatives of one rule share the
    // index but have classes of their own. The class name's spelling depends on the compiler,
    // which does not matter as both dumps come from the same run.
    out += std::string(" (") + typeid(*ctx).name() + " " + std::to_string(ctx->getRuleIndex()) + " " +
           TokenIndex(ctx->start) + "-" + TokenIndex(ctx->stop);
    if (const auto found = LabelDumps().find(typeid(*ctx)); found != LabelDumps().end())
        out += " [" + found->second(ctx) + " ]";
    // Recurses once per tree level, so a long sum, which nests to the left, goes about as deep as
    // it has operators.
    for (antlr4::tree::ParseTree* child : ctx->children)
        DumpInto(child, ctx, out);
    out += ")";
}

// The root must have no parent. For a root that exists the text is never empty, which lets an
// empty string stand for a parse that was given up.
std::string Dump(antlr4::ParserRuleContext* root) {
    std::string out;
    DumpInto(root, nullptr, out);
    return out;
}

// The text's tokens, as the parse makes them.
struct Lexed {
    explicit Lexed(const std::string& text) : input(text), lexer(&input) {
        // Set before the first token is made; otherwise the tokens would come from the lexer's
        // default factory.
        lexer.setTokenFactory(&factory);
        // Otherwise the default listener would print lexical errors to the console.
        lexer.removeErrorListeners();
        list = LexAllTokens(lexer);
    }
    // Declared first, so it is built before the factory, stream, lexer and token list and
    // destroyed after them.
    ParseArena arena;
    ArenaTokenFactory factory;
    Utf8CharStream input;
    OrvexLexer lexer;
    // Read by several streams in turn, so token indexes mean the same in each dump.
    TTokenStream::TokenList list;
};

struct Outcome {
    std::string tree; // the dump; empty when the fast parser gave up
    bool accepted = false;
};

// The generated parser's tree as the compile gets it: SLL prediction, then LL.
Outcome Generated(Lexed& lexed, bool block) {
    TTokenStream tokens(lexed.list, &lexed.lexer);
    OrvexParser parser(&tokens);
    parser.removeErrorListeners();
    // Past this depth the parse is stopped by NestingTooDeep, caught at the end, rather than going
    // on to use up the stack.
    parser.GuardStack(kMaxRuleDepth);
    CachedParserSimulator::Install(parser);
    // Fetched after Install, so that the prediction mode is set on the simulator the parser will
    // use.
    auto* simulator = parser.getInterpreter<antlr4::atn::ParserATNSimulator>();
    // SLL is the quicker mode but can report an error in text that full LL accepts, so a failure
    // here is not final.
    simulator->setPredictionMode(antlr4::atn::PredictionMode::SLL);
    // Throws ParseCancellationException at the first error instead of repairing it, so a tree
    // returned from this pass has no errors.
    parser.setErrorHandler(std::make_shared<antlr4::BailErrorStrategy>());
    const auto run = [&]() -> antlr4::ParserRuleContext* {
        if (block) return parser.blockEof();
        return parser.compileUnit();
    };
    try {
        try {
            // The tree is dumped at once, because the parser owns its contexts and frees them when
            // it is reset or destroyed.
            return Outcome{Dump(run()), true};
        } catch (const antlr4::ParseCancellationException&) {
        }
        // Goes back to the first token and clears the error count, so the second pass starts
        // afresh.
        parser.reset();
        simulator->setPredictionMode(antlr4::atn::PredictionMode::LL);
        // Recovers from errors and goes on, so this pass can yield a tree even for broken text;
        // the error count then decides whether it was accepted.
        parser.setErrorHandler(std::make_shared<antlr4::DefaultErrorStrategy>());
        std::string tree = Dump(run());
        return Outcome{tree, parser.getNumberOfSyntaxErrors() == 0};
    } catch (const NestingTooDeep&) {
        // Cannot be mistaken for a dump, which starts with a space, nor for the empty text of the
        // fast parser.
        return Outcome{"refused", false};
    }
}

// Runs the fast parser on a fresh stream over the shared tokens and returns its dump, or an empty
// string when it returns null. The text is made while the parser objects are still alive.
std::string Fast(Lexed& lexed, bool block, int maxRuleDepth = kMaxRuleDepth) {
    TTokenStream tokens(lexed.list, &lexed.lexer);
    OrvexParser host(&tokens);
    OrvexFastParser fast(tokens, host, maxRuleDepth);
    antlr4::ParserRuleContext* root = block ? static_cast<antlr4::ParserRuleContext*>(fast.blockEof())
                                            : static_cast<antlr4::ParserRuleContext*>(fast.compileUnit());
    return root ? Dump(root) : std::string();
}

// Compares the two parsers on one text; true when the fast parser built the tree.
bool BuildsTheSameTree(const std::string& text, bool block) {
    Lexed lexed(text);
    const std::string fast = Fast(lexed, block);
    // Giving up is decided here, before the generated parser runs, so a false says nothing about
    // whether the text is valid.
    if (fast.empty()) return false;
    const Outcome generated = Generated(lexed, block);
    // A mismatch is recorded as a failure but the result is still true; it tells only that the
    // fast parser built a tree.
    EXPECT_TRUE(generated.accepted) << "the fast parser took text with errors";
    EXPECT_EQ(fast, generated.tree);
    return true;
}

// Paths start two levels above the test data directory. Binary mode keeps the bytes as they are,
// line endings included. A file that cannot be opened reads as an empty string.
std::string SourceFile(const std::string& path) {
    std::ifstream in(std::string(QEL_TEST_DATA) + "/../../" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OrvexFastParser, BuildsTheGeneratedTreeOfTheTreesSources) {
    // Valid units: the fast parser takes each whole.
    const struct {
        const char* path;
        bool block;
    } units[] = {{"script/orvex/stdlib/Coroutines.oq", false}, {"script/orvex/stdlib/List.oq", false},
                 {"script/orvex/stdlib/Map.oq", false},        {"script/orvex/stdlib/Sequences.oq", false},
                 {"games/demo/hall_behaviour.oq", false},      {"games/demo/hall_visit.oq", true},
                 {"tests/data/orvex/sample.oq", false},        {"tests/data/orvex/units/sample.oq", false}};
    for (const auto& unit : units) {
        SCOPED_TRACE(unit.path);
        const std::string text = SourceFile(unit.path);
        // An empty unit is valid and would pass the comparison, so a file that was not found has
        // to be caught first.
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(BuildsTheSameTree(text, unit.block));
    }
}

// The script corpus holds broken text and nesting deeper than the parse allows, which the fast
// parser leaves to the generated one.
TEST(OrvexFastParser, BuildsTheGeneratedTreeOfTheScriptCorpus) {
    const struct {
        const char* name;
        bool block;
        bool taken;
    } corpus[] = {{"block", true, true},       {"sample", false, true},       {"long-sum", false, true},
                  {"broken", false, false},    {"deep-blocks", false, false}, {"deep-brackets", false, false},
                  {"prefix-run", false, false}};
    for (const auto& file : corpus) {
        SCOPED_TRACE(file.name);
        const std::string text =
            SourceFile(std::string("tests/data/orvex/orvex-script-corpus/") + file.name + ".oq");
        // Both ways are checked: a file expected to be left must be given up on, and a file
        // expected to be taken must match.
        EXPECT_EQ(BuildsTheSameTree(text, file.block), file.taken);
    }
}

// A unit cut between two top-level members, or two of a class, its later part built by a parser
// of its own, joins into the tree that one parser builds; a unit without such a cut, or a part
// that does not end where the other begins, is not split.
TEST(OrvexFastParser, JoinsAUnitParsedInTwoParts) {
    int lines = 0;
    const std::string generated = GeneratedOrvexUnit(lines); // its first three classes
    const struct {
        std::string text;
        bool split, inClass;
    } units[] = {
        {SourceFile("script/orvex/stdlib/Coroutines.oq"), true, false},
        {SourceFile("script/orvex/stdlib/List.oq"), true, true},
        {SourceFile("script/orvex/stdlib/Map.oq"), true, true},
        {SourceFile("script/orvex/stdlib/Sequences.oq"), true, false},
        {SourceFile("tests/data/orvex/sample.oq"), true, true},
        {generated.substr(0, generated.find("class Gen3")), true, true}, // inside the second class
        {generated.substr(0, generated.find("class Gen2")), true, false},
        {"enum E { A } class B { int F() { return 1; } }", true, false},
        {"class A { int F() { return 1; } int G() { return 2; } string S() { return \"${F()}\"; } }", true, true},
        {"class A { A() { } int x; int[] a; } class B { }", true, true},
        {"class A { int x; }", false, false},
        {"class A { void F() { } }", false, false},
        // Not after a body: a method's parameters, a block in a method, an interface, a struct.
        {"class A { int F(int a) { if (a > 0) { return 1; } return 2; } }", false, false},
        {"interface I { void F(); void G(); } struct S { int x; int y; }", true, false},
    };
    for (const auto& unit : units) {
        SCOPED_TRACE(unit.text.substr(0, 60));
        Lexed lexed(unit.text);
        TTokenStream tokens(lexed.list, &lexed.lexer);
        const OrvexFastParser::Split split = OrvexFastParser::SplitPoint(tokens, 0);
        // A position of 0 means that no place to cut was found.
        ASSERT_EQ(split.at != 0, unit.split);
        if (!split.at) continue;
        EXPECT_EQ(split.inClass, unit.inClass);
        // With a second argument above the number of visible tokens no cut is offered, even in a
        // unit that has one.
        EXPECT_EQ(OrvexFastParser::SplitPoint(tokens, tokens.VisibleTypes().size() + 1).at, 0u);
        OrvexParser first(&tokens), second(&tokens);
        OrvexFastParser later(tokens, second, kMaxRuleDepth), earlier(tokens, first, kMaxRuleDepth);
        // The earlier part's parser makes the unit and gets the later part's members through the
        // callback; both receive the same split, so one ends where the other begins.
        antlr4::ParserRuleContext* joined =
            earlier.compileUnit(split, [&] { return later.members(split); });
        ASSERT_NE(joined, nullptr);
        // Compared with the unsplit fast parse, which other tests tie to the generated parser.
        EXPECT_EQ(Dump(joined), Fast(lexed, false));
    }
    // Where either part gives up there is no unit.
    for (const char* text : {"class A { void F() { } } class B { void G() { x = ; } }",
                             "class A { void F() { x = ; } } class B { void G() { } }",
                             "class A { void F() { x = ; } void G() { } void H() { } }",
                             "class A { void F() { } void G() { } void H() { x = ; } }",
                             "class A { void F() { } } enum", "class A { void F() { } } class B { void G() { }"}) {
        SCOPED_TRACE(text);
        Lexed lexed(text);
        TTokenStream tokens(lexed.list, &lexed.lexer);
        const OrvexFastParser::Split split = OrvexFastParser::SplitPoint(tokens, 0);
        // A cut must exist, or the null result below would not test the joining.
        ASSERT_NE(split.at, 0u);
        OrvexParser first(&tokens), second(&tokens);
        OrvexFastParser later(tokens, second, kMaxRuleDepth), earlier(tokens, first, kMaxRuleDepth);
        EXPECT_EQ(earlier.compileUnit(split, [&] { return later.members(split); }), nullptr);
    }
}

// The grammar's own list of accepted and refused snippets; an expression is tried as the value
// of an assignment.
TEST(OrvexFastParser, AgreesOnTheGrammarCases) {
    std::istringstream lines(SourceFile("tests/data/orvex/grammar_cases.txt"));
    int taken = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string entry, verdict;
        // Skips blank lines, comment lines and lines without a second field. The verdict is only
        // read past; the generated parser's own run decides what counts as accepted.
        if (!(fields >> entry >> verdict) || entry[0] == '#') continue;
        std::string source;
        std::getline(fields, source);
        // Set from the entry name before the text is wrapped: an exp case becomes the assignment x
        // = source; and is parsed as a block.
        const bool block = entry != "compileUnit";
        if (entry == "exp")
            source = "x = " + source + ";";
        else if (entry != "compileUnit" && entry != "blockEof")
            continue;
        SCOPED_TRACE(entry + " " + source);
        Lexed lexed(source);
        const std::string fast = Fast(lexed, block);
        const Outcome generated = Generated(lexed, block);
        // The demand is one-sided: text with errors must be given up on, while giving up on valid
        // text is allowed and just not counted.
        if (!generated.accepted) {
            EXPECT_EQ(fast, "") << "the fast parser took text with errors";
        }
        if (!fast.empty()) {
            EXPECT_EQ(fast, generated.tree);
            ++taken;
        }
    }
    // Keeps the test from passing when the fast parser gives up on nearly everything, or when the
    // case file reads as empty.
    EXPECT_GT(taken, 120);
}

// Text that the fast parser takes (true) or leaves to the generated parser (false): every rule
// and alternative, and the inputs that fit two alternatives.
TEST(OrvexFastParser, BuildsTheGeneratedTreeOfEachConstruct) {
    // A false in taken covers two kinds of text: text that fits two alternatives, such as x = a.b
    // < c, d > e;, and text with errors. In both the fast parser must give up without a tree.
    const struct {
        const char* text;
        bool block;
        bool taken;
    } cases[] = {
        // Type definitions and members.
        {"", false, true},
        {"/* a comment first */ enum E { A, B = 2, C = 0x3 }", false, true},
        {"struct S<T, U> { int x; static outlet weak T[] y = null, z; }", false, true},
        {"sealed class A<T> : B<int, List<T>>, I { int x = 1, y(2, 3); var v = 4; unowned A a; }", false,
         true},
        {"class A { virtual int P => 1; override int Q { get => 2; set; } = 3; static int R { get { return "
         "1; } set { } } }",
         false, true},
        {"class A { int P { get; } int Q { get; set { x = value; } } }", false, true},
        {"class A { virtual ref int F(ref int a, List<int>[] b) { } static void G() { } override T H() { } }",
         false, true},
        {"class A { ref ref int F() { } }", false, true},
        {"class A { static T F<T, U>(T a) { } A(int a) : base(a), other(1, 2) { } ~A { } static { } }", false,
         true},
        {"interface I<T> { int F(T a); int P { get; } int Q { get; set; } }", false, true},
        {"extension E<T> { void F() { } T G<U>(U u) { } }", false, true},
        {"class A { T x(a, b); T y(List<int> c) { } }", false, true},
        // Statements.
        {"return; yield return 1; break; yield break; continue;", true, true},
        {"do { x++; } while x < 3; while (a) { } for i in 0..<n { } for (;;) { }", true, true},
        {"for (int i = 0, j = 1; i < n; i++) { } for (var i = 0; ; i += 2) { } for (; i < 3; f(i)) { }", true,
         true},
        {"for (; ; a.b[c] = 1) { } for (; ; a.b--) { }", true, true},
        {"if a { } else if b { } else if c { x(); } else { y(); }", true, true},
        {"switch x { case 1, 2: a(); b(); case 1.5: e(); case \"s\": f(); case 'c': g(); case E.V: c(); "
         "default: d(); }",
         true, true},
        {"switch x { default: default.y(); }", true, true},
        {"int x; List<int> y; int[] z; static int s; var v = 1; ref int r = a; a.b = 1; a.b(); a[1] += 2; "
         "a++; b--;",
         true, true},
        {"x %= 1; x <<= 1; x >>= 1; x &= 1; x |= 1; x ^= 1; x -= 1; x /= 1; x *= 1;", true, true},
        {"(a).b(); [1, 2].F(); [].F(); \"s\".F(); @\"v\".F(); 'c'.F(); /re/g.F(); default.F(); a?.b();", true,
         true},
        // Expressions and their precedence.
        {"x = null ?? false || true && 1 | 2 ^ 3 & 4 == 5 != 6 < 7 > 8 <= 9 >= 10 = 11 << 12 >> 13 + 14 - 15 "
         "* 16 / 17 % 18;",
         true, true},
        {"x = a ? b ? c : d : e ? f : g; x = a...b; x = a..<b; x = a..>b; x = a...; x = -a...; x = ~-!#a;",
         true, true},
        {"x = ...a; x = ..<a; x = ..>a; x = a... - b; x = a is T; x = a is List<T> t; x = a as T[] t;", true,
         true},
        {"x = 1.5 + 0x1p3 + 0x10 + 3L; x = ref a.b; x = a.b<int, T>(c); x = a.b < c; x = a.b<c> > d;", true,
         true},
        {"x = new T; x = new T(1, 2); x = new(); x = new T { a = 1, b = 2 }; x = new I { int n; void F() { } "
         "};",
         true, true},
        {"for v in new Bag() { s += v; } for v in new Bag { x = 1 } { }", true, true},
        {"x = [a: 1, b: 2,]; x = [:]; x = [1, 2, 3,]; x = [[1], [2]]; x = [a ? b : c, d]; x = [a ? b ? c : d "
         ": e : f, g: h];",
         true, true},
        // Lambdas against parenthesised expressions and arrays.
        {"x = y => y + 1; x = y => { return y; }; x = (int a, ref T b) => a; x = () { }; x = { return; };",
         true, true},
        {"x = [a, weak b!, unowned c] (int d) { }; x = [a] y => y; x = [a] { }; x = (a) + (b); x = [a, b];",
         true, true},
        {"x = f(y => y + 1, z); x = y => { } + 1; x = (a) + b;", true, true},
        {"x = (a) => b;", true, false},
        // Strings.
        {"x = \"a${b}c${d, e | x2}$f$$\\n\"; x = @\"a\"\"${b}\"; x = L\"${a}${-b}\"; x = @L\"\";", true,
         true},
        // Ambiguities left to the generated parser.
        {"x = a.b < c, d > e;", true, false},
        {"while a... { }", true, false},
        {"for i in a..< { n++; }", true, false},
        // Text with errors: the generated parser reports them.
        {"class A { int x }", false, false},
        {"x = ;", true, false},
        {"enum E { A, }", false, false},
        {"x = (1;", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BuildsTheSameTree(c.text, c.block), c.taken);
    }
}

// The one-function shape of the compile benchmark's generated unit, and nesting that the
// generated parser refuses: the fast parser gives up on it rather than accepting it.
TEST(OrvexFastParser, TakesTheBenchmarkShapeAndGivesUpOnDeepNesting) {
    // Twenty static methods, F0 to F19, in one class; the closing brace is added at the call.
    std::string unit = "class Gen0 {\n";
    for (int f = 0; f < 20; ++f)
        unit +=
            "  static int F" + std::to_string(f) +
            "(int a, int b) {\n    int x = a + 1;\n    int y = b * 3;\n    if (x > y) {\n      x = x - y;\n"
            "    } else {\n      y = y - x;\n    }\n    for (int i = 0; i < 4; i++) {\n      x += i * y;\n   "
            " }\n"
            "    while (x > 1000) {\n      x = x / 2;\n    }\n    int z = x % 7 + y % 5;\n    x = x ^ z;\n"
            "    return x + y;\n  }\n";
    EXPECT_TRUE(BuildsTheSameTree(unit + "}\n", false));

    std::string deep = "x = ";
    // 700 prefix operators nest one expression each, past the bound of 600. The spaces keep two
    // minus signs from being read as one -- token.
    for (int i = 0; i < 700; ++i)
        deep += "- ";
    deep += "1;";
    Lexed lexed(deep);
    EXPECT_EQ(Fast(lexed, true), "");
    EXPECT_EQ(Generated(lexed, true).tree, "refused");
    // Within the bound the same text is taken.
    EXPECT_NE(Fast(lexed, true, 100000), "");
}

} // namespace
