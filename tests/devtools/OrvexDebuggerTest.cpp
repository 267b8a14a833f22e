// Orvex stops against the test peer on units run by the interpreter: breakpoints by the script
// object's reference text, pause and steps with Orvex depths, the report's frames with each
// call's variables, value texts, LVAL without an answer, and value texts of hostile memory.
// The peer queues its commands before the script runs; each stop takes them in order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devtools/BreakpointTable.h"
#include "devtools/DebuggerSession.h"
#include "devtools/OrvexDebugger.h"
#include "devtools/OrvexValueText.h"
#include "devtools/ScriptStops.h"
#include "platform/TDebuggerLink.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "tests/devtools/DebuggerTestPeer.h"
#include "tests/devtools/StopReportReader.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// The reference text of the script object the units below are marked with.
const char kScript[] = "(10,5)";

// Add's body is lines 3 and 4; Run calls it on line 8.
const char kCallSource[] = "class Main {\n"
                           "  static int Add(int a, int b) {\n"
                           "    int sum = a + b;\n"
                           "    return sum;\n"
                           "  }\n"
                           "  static int Run() {\n"
                           "    int x = 1;\n"
                           "    int y = Add(x, 2);\n"
                           "    return y + 1;\n"
                           "  }\n"
                           "}\n";

// Every named function of the unit is defined by the script object (10,5), as the game's
// compile driver marks them.
void MarkScript(CompiledUnit& unit) {
    // Entries of the class list can be null, so each is tested before its tree is walked.
    for (auto& cls : unit.result.classes)
        if (cls)
            cls->Walk(nullptr, [](INode*, INode* node) {
                // The kind test must come before the casts below: static_cast checks nothing, and
                // a node of another kind would be written to as if it were a FunctionDef.
                if (node->nodeKind != NodeKind::FunctionDef) return;
                // Table 10 and id 5 must agree with kScript: the tests set breakpoints and compare
                // frame sources with that text, so changing one side alone makes the breakpoints
                // miss.
                static_cast<FunctionDef*>(node)->scriptTable = 10;
                static_cast<FunctionDef*>(node)->scriptId = 5;
            });
}

// Connects a peer and installs the line hook around each test. A test sets its breakpoints and
// queues the peer's commands first, then calls Run, and only afterwards reads what was sent,
// because the script runs on the test's own thread.
class OrvexDebuggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDebuggerSession();
        // A failed ASSERT leaves SetUp at once, so the hook is not installed without a link and
        // the test body is skipped; TearDown still runs.
        ASSERT_TRUE(peer.ConnectLink());
        InstallOrvexLineHook();
    }
    // The hook goes first, so that no line event can arrive while the link and the session are
    // being taken down.
    void TearDown() override {
        RemoveOrvexLineHook();
        TDebuggerLink::Disconnect();
        ResetDebuggerSession();
    }

    // Compiles the source, marks it and returns what the script's Main.Run returns, or -1 when it
    // does not compile. EXPECT with an explicit return is used because gtest's ASSERT macros only
    // work in functions returning void.
    int64_t Run(const char* source) {
        CompiledUnit unit(source, true);
        EXPECT_TRUE(unit.compiled) << source;
        if (!unit.compiled) return -1;
        // Has to happen between compiling and running: the definitions exist only after the first,
        // and the hook needs the marks during the second.
        MarkScript(unit);
        return unit.Run("Main", "Run");
    }
    // Parses every LSTA message into a report and checks that an LBRK follows it directly. Other
    // messages are skipped, and an LSTA at the very end of the list counts as a failure.
    std::vector<StopReport> Stops(const std::vector<DebuggerMessage>& messages) {
        std::vector<StopReport> stops;
        for (size_t i = 0; i < messages.size(); ++i) {
            if (messages[i].code != "LSTA") continue;
            stops.push_back(ReadStopReport(messages[i].payload));
            EXPECT_TRUE(stops.back().complete) << messages[i].payload;
            EXPECT_TRUE(i + 1 < messages.size() && messages[i + 1].code == "LBRK");
        }
        return stops;
    }

    DebuggerTestPeer peer;
};

TEST_F(OrvexDebuggerTest, BreakpointsStopByTheScriptsReferenceAndEachDuplicateStops) {
    Breakpoints().AddFromPayload("(10,5);3;(10,5);3;(10,6);8;(10,5);9;(10,5);0");
    for (int i = 0; i < 3; ++i)
        peer.Send("LCON");
    EXPECT_EQ(Run(kCallSource), 4);
    std::vector<int> lines;
    // -100 marks a report without frames, so the comparison below fails instead of frames[0] being
    // read from an empty list.
    for (const StopReport& stop : Stops(peer.ReadUntilQuiet()))
        lines.push_back(stop.frames.empty() ? -100 : stop.frames[0].line);
    EXPECT_EQ(lines, (std::vector<int>{3, 3, 9}));
}

TEST_F(OrvexDebuggerTest, TheReportListsTheCallsInnermostFirstWithTheirVariables) {
    Breakpoints().Add(kScript, 4);
    peer.Send("LCON");
    Run(kCallSource);
    const std::vector<StopReport> stops = Stops(peer.ReadUntilQuiet());
    ASSERT_EQ(stops.size(), 1u);
    const StopReport& stop = stops[0];
    EXPECT_EQ(stop.message, "");
    ASSERT_EQ(stop.frames.size(), 2u);
    EXPECT_EQ(stop.frames[0].source, kScript);
    EXPECT_EQ(stop.frames[0].function, "Main::Add(int, int)");
    EXPECT_EQ(stop.frames[0].line, 4);
    EXPECT_TRUE(stop.frames[0].upvalues.empty());
    EXPECT_EQ(stop.frames[1].function, "Main::Run()");
    EXPECT_EQ(stop.frames[1].line, 8); // where Run called Add
    const struct {
        size_t frame;
        const char* name;
        const char* value;
    } kVariables[] = {{0, "a", "1"}, {0, "b", "2"}, {0, "sum", "3"}, {1, "x", "1"}, {1, "y", "0"}};
    for (const auto& v : kVariables) {
        const StopReportVariable found = FindVariable(stop.frames[v.frame].locals, v.name);
        EXPECT_EQ(found.value, v.value) << v.name;
        EXPECT_EQ(found.type, int(TypeKind::Int)) << v.name;
    }
    // Parameters first, then the locals as defined.
    ASSERT_EQ(stop.frames[0].locals.size(), 3u);
    EXPECT_EQ(stop.frames[0].locals[2].name, "sum");
}

TEST_F(OrvexDebuggerTest, StepOverAStepAndStepOutCountTheInterpretersDepth) {
    // Each case sets one breakpoint, and the stop there takes the step command; the stop that the
    // step leads to takes the LCON. Both lists therefore have two entries, the breakpoint's own
    // stop first.
    const struct {
        const char* name;
        int breakpoint;
        std::vector<const char*> commands; // then LCON
        std::vector<int> lines;            // frame 0's line at each stop
        std::vector<size_t> depths;        // frames at each stop
    } kCases[] = {
        // Over the call on line 8: the next line of Run, never inside Add.
        {"step over a call", 8, {"LSTO"}, {8, 9}, {1, 1}},
        {"step over in Add", 3, {"LSTO"}, {3, 4}, {2, 2}},
        // Out of Add: the first line change once it has returned.
        {"step out", 3, {"LRET"}, {3, 9}, {2, 1}},
        // A step on the calling line stops at Add's first line.
        {"step into", 8, {"LSTP"}, {8, 3}, {1, 2}},
        // The step at the last line of Add ends back in Run.
        {"step over a return", 4, {"LSTO"}, {4, 9}, {2, 1}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, not for each case, so the previous case's breakpoint
        // would otherwise still stop the script and use up a command.
        Breakpoints().Clear();
        Breakpoints().Add(kScript, c.breakpoint);
        for (const char* command : c.commands)
            peer.Send(command);
        peer.Send("LCON");
        // Add(1, 2) is 3 and Run returns 3 + 1: stopping and stepping must not change the script's
        // result.
        EXPECT_EQ(Run(kCallSource), 4);
        std::vector<int> lines;
        std::vector<size_t> depths;
        for (const StopReport& stop : Stops(peer.ReadUntilQuiet())) {
            lines.push_back(stop.frames.empty() ? -100 : stop.frames[0].line);
            depths.push_back(stop.frames.size());
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(depths, c.depths);
    }
}

TEST_F(OrvexDebuggerTest, APauseStopsAtTheNextLineAndEndsWithTheHookNamesFrame) {
    SetCurrentHookName("MainLoop");
    // Set before the script starts, so its first line event is the one that stops. Only Run has
    // been entered then, which leaves one script frame plus the one for the hook name.
    StopState().pauseRequested = true;
    peer.Send("LCON");
    Run(kCallSource);
    const std::vector<DebuggerMessage> messages = peer.ReadUntilQuiet();
    const std::vector<StopReport> stops = Stops(messages);
    ASSERT_EQ(stops.size(), 1u);
    ASSERT_EQ(stops[0].frames.size(), 2u);
    EXPECT_EQ(stops[0].frames[0].function, "Main::Run()");
    EXPECT_EQ(stops[0].frames[1].source, "#MainLoop");
    EXPECT_EQ(stops[0].frames[1].line, -1);
    // Compares the raw bytes of the last frame: the 9 characters of "#MainLoop", an empty function
    // name, line -1, then an empty upvalue block and an empty local block, each written as length
    // 0.
    EXPECT_NE(messages[0].payload.find("9;#MainLoop;0;;-1;0;;0;;"), std::string::npos);
}

TEST_F(OrvexDebuggerTest, LineZeroNeverStopsAndNoStopWithoutALink) {
    MIR_context_t context = MirSession::Get().Context();
    StopState().pauseRequested = true;
    OrvexLineHook(context, 0);
    EXPECT_TRUE(peer.ReadUntilQuiet(50).empty());
    EXPECT_EQ(StopState().eventCounter, 1);
    EXPECT_TRUE(StopState().pauseRequested);
    TDebuggerLink::Disconnect();
    // The pause is still pending here, but without a link the call only records the event: the
    // counter goes to 2 and the current line becomes 5.
    OrvexLineHook(context, 5);
    EXPECT_EQ(StopState().eventCounter, 2);
    EXPECT_EQ(StopState().currentLine, 5);
}

TEST_F(OrvexDebuggerTest, LValIsParsedButNeverAnswered) {
    Breakpoints().Add(kScript, 9);
    // A valid expression, a malformed one and an LSRC with a meaningless payload are all taken
    // within the same stop. None of them may resume the script or add a message; only the LCON
    // ends the stop.
    peer.Send("LVAL", "1+1");
    peer.Send("LVAL", "class { (");
    peer.Send("LSRC", "garbage");
    peer.Send("LCON");
    EXPECT_EQ(Run(kCallSource), 4);
    std::vector<std::string> codes;
    for (const DebuggerMessage& message : peer.ReadUntilQuiet())
        codes.push_back(message.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"LSTA", "LBRK"}));
}

TEST_F(OrvexDebuggerTest, VariablesOfManyKindsReadAsTheirTexts) {
    const char kValues[] = "class Node { Node next; int value; }\n"
                           "class Main {\n"
                           "  static int Run() {\n"
                           "    int[] many = new int[](25);\n"
                           "    for (int i = 0; i < 25; i++) { many[i] = i; }\n"
                           "    Node none = null;\n"
                           "    bool yes = true;\n"
                           "    Node self = new Node();\n"
                           "    self.value = 7;\n"
                           "    self.next = self;\n"
                           "    string text = \"hi\";\n"
                           "    double half = 0.5d;\n"
                           "    float wide = 1.5;\n"
                           "    long big = 3000000000L;\n"
                           "    self.next = null;\n"
                           "    return 0;\n"
                           "  }\n"
                           "}\n";
    Breakpoints().Add(kScript, 15);
    peer.Send("LCON");
    EXPECT_EQ(Run(kValues), 0);
    const std::vector<StopReport> stops = Stops(peer.ReadUntilQuiet());
    ASSERT_EQ(stops.size(), 1u);
    ASSERT_FALSE(stops[0].frames.empty());
    const std::vector<StopReportVariable>& locals = stops[0].frames[0].locals;
    // The array has 25 elements, of which the first 20 are written before the dots. The float
    // carries six decimals while the double is written as short as it goes, and 3000000000 would
    // not fit a 32-bit int.
    const struct {
        const char* name;
        TypeKind kind;
        const char* value;
    } kCases[] = {
        {"many", TypeKind::Array,
         "int[25] {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, ...}"},
        {"none", TypeKind::Class, "null"},
        {"yes", TypeKind::Bool, "true"},
        // The object refers to itself: shown once, then by its name only.
        {"self", TypeKind::Class, "Node { next = Node {...}, value = 7 }"},
        {"text", TypeKind::String, "hi"},
        {"half", TypeKind::Double, "0.5"},
        {"wide", TypeKind::Float, "1.500000"},
        {"big", TypeKind::Long, "3000000000"},
    };
    for (const auto& c : kCases) {
        const StopReportVariable found = FindVariable(locals, c.name);
        EXPECT_EQ(found.value, c.value) << c.name;
        EXPECT_EQ(found.type, int(c.kind)) << c.name;
    }
}

TEST_F(OrvexDebuggerTest, AFunctionLiteralsFrameIsNamedByItsNodeInItsDefinitionsScript) {
    const char kLiteral[] = "class Main {\n"
                            "  static int Twice(FuncPtr<int, int> f, int x) { return f(f(x)); }\n"
                            "  static int Run() {\n"
                            "    FuncPtr<int, int> square = (int v) =>\n"
                            "      v * v;\n"
                            "    return Twice(square, 3);\n"
                            "  }\n"
                            "}\n";
    Breakpoints().Add(kScript, 5);
    peer.Send("LCON");
    peer.Send("LCON");
    EXPECT_EQ(Run(kLiteral), 81);
    const std::vector<StopReport> stops = Stops(peer.ReadUntilQuiet());
    ASSERT_EQ(stops.size(), 2u);
    ASSERT_EQ(stops[0].frames.size(), 3u);
    // MarkScript marks only FunctionDef nodes, so this checks that the literal's frame still
    // reports the script of the definition around it.
    EXPECT_EQ(stops[0].frames[0].source, kScript);
    // rfind with position 0 tests for a prefix; whatever follows "FunctionNode" in the name is
    // left open.
    EXPECT_EQ(stops[0].frames[0].function.rfind("FunctionNode", 0), 0u) << stops[0].frames[0].function;
    EXPECT_EQ(FindVariable(stops[0].frames[0].locals, "v").value, "3");
    EXPECT_EQ(FindVariable(stops[1].frames[0].locals, "v").value, "9");
    EXPECT_EQ(stops[0].frames[1].function, "Main::Twice(FuncPtr<int,int>, int)");
}

// Value texts straight from memory: scalars by kind, and heap objects only through the
// allocator's records.
class OrvexValueTextTest : public ::testing::Test {
protected:
    // Tracking has to be on before a test allocates, since only recorded objects are read; it is
    // switched off again so that other tests are unaffected.
    void SetUp() override { TrackScriptObjects(true); }
    void TearDown() override { TrackScriptObjects(false); }
};

TEST_F(OrvexValueTextTest, ScalarsByKind) {
    // Bool reads true for 1 but false for 2. The Int row keeps only the low 32 bits, read as
    // signed, and the Long row is 2^32, which would read as 0 if cut to 32 bits. IntPtr is written
    // in hexadecimal, and a kind outside the known ones gives an empty text.
    const struct {
        TypeKind kind;
        uint64_t bits;
        const char* text;
    } kCases[] = {
        {TypeKind::Bool, 1, "true"},
        {TypeKind::Bool, 2, "false"},
        {TypeKind::Int, 0xFFFFFFFBull, "-5"},
        {TypeKind::Char, 65, "65"},
        {TypeKind::Byte, 200, "200"},
        {TypeKind::Long, 0x100000000ull, "4294967296"},
        {TypeKind::FuncPtr, 0, "null"},
        {TypeKind::IntPtr, 0xabcull, "abc"},
        {TypeKind::Class, 0, "null"},
        {TypeKind::Any, 1, "?"},
        {TypeKind::Void, 1, "?"},
        {TypeKind(30), 1, ""},
    };
    for (const auto& c : kCases) {
        // Every value sits in a full eight-byte slot, so a read of any scalar's width stays inside
        // it; narrower kinds find their value in the low bytes, which relies on a little-endian
        // machine.
        uint64_t slot = c.bits;
        EXPECT_EQ(OrvexValueText(bpType(c.kind), &slot), c.text) << int(c.kind);
    }
    const double d = 1e300;
    EXPECT_EQ(OrvexValueText(bpType(TypeKind::Double), &d), "1e+300");
    const float f = 1e30f;
    // 1e30 has no exact float, so the later digits differ from zeros; only the first eight are
    // compared.
    EXPECT_EQ(OrvexValueText(bpType(TypeKind::Float), &f).substr(0, 8), "10000000"); // %f in full
    // Just the first two of the four integers, start and end, appear in the text.
    const int32_t range[4] = {3, 9, 1, 0};
    EXPECT_EQ(OrvexValueText(bpType(TypeKind::Range), range), "3..9");
    // Here the pointer to the value is itself null, not the string it would lead to.
    EXPECT_EQ(OrvexValueText(bpType(TypeKind::String), nullptr), "null");
}

TEST_F(OrvexValueTextTest, HeapObjectsAreReadOnlyWhenTheAllocatorKnowsThem) {
    ClassDef cls;
    cls.isArrayClass = 1;
    cls.elementType = IntType;
    TypeLocator locator{};
    locator.cls = &cls;
    // The object's first word will point at table[1], so the locator is found one entry before the
    // address the object holds.
    void* table[2] = {&locator, reinterpret_cast<void*>(&DestroyValueArray)};
    // An array whose count claims far more than its allocation holds.
    const uint64_t bytes = ArrayElementsOffset + 3 * sizeof(int32_t);
    auto* array = static_cast<char*>(AllocateScriptObject(bytes));
    ASSERT_NE(array, nullptr);
    // The third word is the element count, set to 1000000 although the allocation has room for
    // three.
    const uint64_t header[3] = {reinterpret_cast<uint64_t>(&table[1]), 1, 1000000};
    std::memcpy(array, header, sizeof header);
    const int32_t elements[3] = {4, 5, 6};
    std::memcpy(array + ArrayElementsOffset, elements, sizeof elements);
    const bpType arrayType(TypeKind::Array);
    // The dots come after three elements, not twenty: reading ends where the recorded allocation
    // ends, whatever the count claims.
    EXPECT_EQ(OrvexValueText(arrayType, &array), "int[1000000] {4, 5, 6, ...}");
    // An address inside the array names it too.
    char* inside = array + 8;
    EXPECT_EQ(OrvexValueText(arrayType, &inside), "int[1000000] {4, 5, 6, ...}");
    // Not yet constructed: no table to read.
    std::memset(array, 0, 8);
    EXPECT_EQ(OrvexValueText(arrayType, &array), "object");
    // A record that names no class, or an offset no part has.
    std::memcpy(array, header, sizeof header);
    // The header is valid again, so each "object" below is due to the one locator field changed
    // before it.
    locator.offset = 1024;
    EXPECT_EQ(OrvexValueText(arrayType, &array), "object");
    locator.offset = 0;
    locator.cls = nullptr;
    EXPECT_EQ(OrvexValueText(arrayType, &array), "object");
    // With the locator whole again, the "object" expected after the release can only come from the
    // allocator's records.
    locator.cls = &cls;
    ReleaseScriptObject(array);
    // Memory the allocator never gave out, or took back, is never read.
    EXPECT_EQ(OrvexValueText(arrayType, &array), "object");
    // Readable memory that the allocator never handed out, so the refusal cannot depend on a
    // failed read.
    uint64_t stackWord = 0x1234;
    char* stack = reinterpret_cast<char*>(&stackWord);
    EXPECT_EQ(OrvexValueText(arrayType, &stack), "object");
    // An address this low is normally not mapped, so reading through it would crash the test
    // rather than fail it.
    char* wild = reinterpret_cast<char*>(uintptr_t(0x10));
    EXPECT_EQ(OrvexValueText(bpType(TypeKind::Class), &wild), "object");
}

} // namespace
