// The script editor: the Lua outline (against pcre2grep over real Lua files), highlight
// rules, spans and markers kept in step with edits, the gutter, zoom limits, line icons,
// markers under a point, and the calls into the language service.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EditTestSupport.h"
#include "gui/core/SkinManager.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/LuaOutlineSource.h"
#include "gui/widgets/ScriptEditor.h"
#include "tests/platform/CommandOutput.h"

namespace {

// Records the calls the editor makes.
class RecordingService : public LangInterface {
public:
    // Keeps a reference, so a test that swaps in another service still reads one continuous list.
    // The vector has to outlive the service.
    explicit RecordingService(std::vector<std::string>& log) : log(log) {}
    // Logs the position and returns a fixed reply, so a test can see that the answer reaches the
    // editor's caller unchanged.
    std::string GetNameAt(int32_t position) override {
        log.push_back("name " + std::to_string(position));
        return "answer";
    }
    void Reset() override { log.push_back("reset"); }
    void Analyse() override { log.push_back("analyse"); }
    void OnF11KeyUp() override { log.push_back("f11"); }
    void OnLeftButtonUp() override { log.push_back("left up"); }
    void Complete(uint32_t character) override { log.push_back("complete " + std::to_string(character)); }
    // Leaves no trace in the log, so the exact call lists compared below can't show whether it was
    // called.
    void SetScriptObject(TQuelvarineObject*) override {}
    void OnCaretMoved() override { log.push_back("caret"); }
    std::vector<std::string>& log;
};

// The second base is what makes the outline fill: the same text given to a plain RecordingService
// leaves the old entries in place. The recording base still logs the calls.
class LuaService : public RecordingService, public LuaOutlineSource {
public:
    using RecordingService::RecordingService;
};

class ScriptEditors : public WidgetTest {
protected:
    ScriptEditors() {
        editor = new ScriptEditor;
        Adopt(parent, editor);
        editor->SetRect({0, 0, 600, 200});
    }
    // Writes each entry as label, "@" and byte offset, in the provider's order. The provider is
    // used unchecked, so this must not be called once a list box has taken it down with it.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const FunctionEntry& entry : editor->GetFunctionProvider()->GetFunctions())
            labels.push_back(entry.label + "@" + std::to_string(entry.position));
        return labels;
    }

    Container parent{"parent"};
    ScriptEditor* editor;
    std::vector<std::string> calls;
};

TEST_F(ScriptEditors, TheOutlineListsDeclarationsBeforeAssignments) {
    editor->languageService = std::make_unique<LuaService>(calls);
    // The assignment stands first in the text yet comes last in the outline. The first line is 22
    // bytes long, so "function " puts a.b:c at 31 and its last part, c, at 35. The third line
    // starts at 44, and "local function " takes 15 bytes, which puts g at 59. A declaration loses
    // its "a.b:" prefix, while the assignment keeps "t." and points at the prefix.
    editor->ResetText("t.f = function(y) end\nfunction a.b:c(x) end\nlocal function g (p, q) end\n");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"c(x)@35", "g (p, q)@59", "t.f(y)@0"}));
    // Another service, or none, leaves the outline as it is.
    editor->languageService = std::make_unique<RecordingService>(calls);
    editor->ResetText("function z() end");
    EXPECT_EQ(Labels().size(), 3u);
}

TEST_F(ScriptEditors, SelectingAnOutlineRowMovesTheCaretToTheName) {
    editor->languageService = std::make_unique<LuaService>(calls);
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "x = 1\n";
    // Thirty lines of six bytes put this line at 180, and "function " adds nine, so the name
    // starts at 189. The row lies far below the 200 pixels of the editor, so reaching it has to
    // scroll.
    text += "function far() end\n";
    editor->ResetText(text);
    ListBox outline(editor->GetFunctionProvider());
    // Drops what ResetText logged, so that the final check sees the calls caused by the selection
    // alone.
    calls.clear();
    // The true asks for a notification, which is what carries the selected row through the shared
    // provider to the editor's caret.
    outline.ToggleSelection(0, true);
    EXPECT_EQ(editor->carets.size(), 1u);
    EXPECT_EQ(editor->carets[0].position, 30u * 6 + 9);
    EXPECT_EQ(editor->carets[0].selectionStart, editor->carets[0].selectionEnd);
    EXPECT_TRUE(editor->HasFocus());
    // Offsets go negative as the view moves down the text.
    EXPECT_LT(editor->GetScrollOffset().second, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"caret"});
    // The list dies first and takes the provider with it; the editor then owns nothing.
}

// Binary mode keeps the bytes as they are on disk, so outline offsets can be compared with them. A
// file that can't be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Each match of the pattern in the file, as pcre2grep's output template makes it.
std::vector<std::string> Grep(const std::string& pattern, const std::string& groups,
                              const std::string& path) {
    // A parameter list may run over several lines, so a newline can't mark the end of a match; the
    // template adds byte 1 for that. Single quotes keep the shell from expanding $1 and the like,
    // so neither pattern nor template may contain one, and the unquoted path must have no blanks.
    const std::string command = "pcre2grep -M -u -h -O '" + groups + "$x01' '" + pattern + "' " + path;
    std::vector<std::string> out;
    const std::string all = CommandOutput(command);
    // Each match ends in byte 1 and the newline the tool adds; the step of two skips both. Output
    // without that ending is ignored.
    for (size_t start = 0, end; (end = all.find("\x01\n", start)) != std::string::npos; start = end + 2)
        out.push_back(all.substr(start, end - start));
    return out;
}

// The name part of a label, before blanks and the parameter list.
std::string NamePart(const std::string& label) {
    // Without a parenthesis find gives npos and the whole label is taken. Blanks before the
    // parenthesis are then cut from the end, so "g (p, q)" gives "g".
    std::string name = label.substr(0, label.find('('));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\n'))
        name.pop_back();
    return name;
}

TEST_F(ScriptEditors, TheOutlineOfRealLuaFilesMatchesPcre2grep) {
    // Groups 3 to 6 are the name, the parenthesis, the parameters and the closing parenthesis; the
    // prefix in group 2 is left out of the expected text. In the assignment pattern the prefix is
    // group 1 and is kept, and group 3, the word function, is left out.
    const char* declaration = R"(\b(function)\s+([a-zA-Z_.:]+[.:])?([a-zA-Z_]\w*)\s*(\()([^)]*)(\)))";
    const char* assignment = R"(\b([a-zA-Z_.:]+[.:])?([a-zA-Z_]\w*)\s*=\s*(function)\s*(\()([^)]*)(\)))";
    editor->languageService = std::make_unique<LuaService>(calls);
    int compared = 0;
    for (const char* path : {"/usr/share/lua/5.4/pl/List.lua", "/usr/share/lua/5.4/pl/stringx.lua",
                             "/usr/share/lua/5.4/pl/class.lua", "/usr/share/lua/5.4/luarocks/fs/unix.lua",
                             "/usr/share/lua/5.4/luarocks/util.lua"}) {
        const std::string text = ReadFile(path);
        // A missing file is skipped here but still fails the test, because the count at the end
        // must reach five.
        if (text.empty()) continue;
        editor->ResetText(text);
        // pcre2grep cannot print the blanks between a declared name and its parameters.
        std::vector<std::string> expected = Grep(declaration, "$3$4$5$6", path);
        const std::vector<std::string> assigned = Grep(assignment, "$1$2$4$5$6", path);
        // Declarations first, then assignments, the order in which the outline lists them; the
        // comparison below is by position.
        expected.insert(expected.end(), assigned.begin(), assigned.end());
        std::vector<std::string> ours;
        for (const FunctionEntry& entry : editor->GetFunctionProvider()->GetFunctions()) {
            const std::string name = NamePart(entry.label);
            // The stored position must be the byte where the label's name begins, whatever the
            // label looks like after it.
            EXPECT_EQ(text.compare(size_t(entry.position), name.size(), name), 0) << entry.label;
            // Joins the name straight to its parenthesis, dropping the blanks between them that
            // the expected text lacks too.
            ours.push_back(name + entry.label.substr(entry.label.find('(')));
        }
        EXPECT_EQ(ours, expected) << path;
        EXPECT_FALSE(ours.empty()) << path;
        ++compared;
    }
    EXPECT_EQ(compared, 5);
}

TEST_F(ScriptEditors, RulesColourTheEarliestMatchAndDropOverlaps) {
    SkinManager skins;
    // The colours are set before ResetText because the spans it makes already carry them: 0x11
    // shows up as 17 and 0x22 as 34.
    skins.SetScriptColor(u"keyword", 0x11);
    skins.SetScriptColor(u"name", 0x22);
    editor->highlightRules = {{"local|end", "keyword"}, {"[a-z]+", "name"}, {"(", "name"}};
    editor->ResetText("local x end");
    std::vector<std::string> spans;
    for (const HighlightSpan& span : editor->spans)
        spans.push_back(std::to_string(span.start) + "-" + std::to_string(span.end) + ":" +
                        std::to_string(span.color));
    // "local" (keyword, first rule) keeps 0-5; "x" is a name; "end" ties at 8 and the
    // earlier rule wins. The pattern that does not compile adds nothing.
    EXPECT_EQ(spans, (std::vector<std::string>{"0-5:17", "6-7:34", "8-11:17"}));
    // Touching matches: only the first stays.
    EXPECT_EQ(editor->spans.size(), 3u);
    std::vector<HighlightSpan> touching{
        {0, 3, 1, -1, nullptr}, {3, 5, 2, -1, nullptr}, {6, 7, 3, -1, nullptr}};
    // Ends are exclusive, so 0-3 and 3-5 share no byte, yet the second is dropped for starting
    // where the first ends. 6-7 leaves a gap and stays.
    MergeHighlightSpans(touching);
    ASSERT_EQ(touching.size(), 2u);
    EXPECT_EQ(touching[1].color, 3u);
}

TEST_F(ScriptEditors, PatternsStillMatchTextThatIsNotValidUtf8) {
    editor->highlightRules = {{"foo", "name"}};
    // The literals are split because a hex escape takes in every hex digit after it, and the f of
    // foo is one. The cases are a byte UTF-8 never uses, a lead byte with no continuation, an
    // encoded surrogate, and valid text for comparison.
    for (const char* text : {"\xFF"
                             "foo",
                             "a\xC3"
                             "foo",
                             "\xED\xA0\x80"
                             "foo",
                             "ok \xE2\x82\xAC foo"}) {
        editor->ResetText(text);
        ASSERT_EQ(editor->spans.size(), 1u) << text;
        // Cutting the original text at the span's start must give foo, so offsets count the bytes
        // of the text as given, bad ones included.
        EXPECT_EQ(editor->GetText().substr(editor->spans[0].start, 3), "foo");
    }
    EXPECT_TRUE(IsValidUtf8("ok \xE2\x82\xAC"));
    // In turn: two overlong forms of a slash, a code point above U+10FFFF, a surrogate, and a
    // three-byte character cut short.
    for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xF4\x90\x80\x80", "\xED\xA0\x80", "\xE2\x82"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}

TEST_F(ScriptEditors, EditsShiftSpansAndMarkers) {
    editor->ResetText("abcdefghij");
    editor->spans = {{2, 4, 1, -1, nullptr}, {6, 9, 2, -1, nullptr}};
    editor->markers = {{5, 8, 3, 0, "m"}};
    editor->carets[0] = {1, 1, 1, 0};
    // Two bytes go in at 1, ahead of everything, so the spans become 4-6 and 8-11 and the marker
    // 7-10.
    TypeText(*editor, "XY");
    EXPECT_EQ(editor->spans[0].start, 4u);
    EXPECT_EQ(editor->markers[0].end, 10u);
    // Removing bytes 3 to 8 pulls what lay inside the removal onto its start.
    editor->carets[0] = {3, 3, 8, 0};
    // Deletes the selection 3 to 8. The span 4-6 lies inside it and collapses to 3-3; 8-11 starts
    // at its end and moves down five to 3-6; the marker 7-10 loses its first byte and becomes 3-5.
    SendKey(*editor, kKeyDelete);
    EXPECT_EQ(editor->spans[0].start, 3u);
    EXPECT_EQ(editor->spans[0].end, 3u);
    EXPECT_EQ(editor->spans[1].start, 3u);
    EXPECT_EQ(editor->spans[1].end, 6u);
    EXPECT_EQ(editor->markers[0].start, 3u);
}

TEST_F(ScriptEditors, TheGutterGrowsWithTheLineCountAndDrawsNumbers) {
    editor->ResetText("a\nb\nc");
    // Room for the digits plus one more letter, and 30 fixed pixels.
    EXPECT_EQ(editor->GetTextLeftOffset(), 2 * kAdvance + 30);
    editor->ResetText(std::string(10, '\n'));
    EXPECT_EQ(editor->GetTextLeftOffset(), 3 * kAdvance + 30);
    // Nine line breaks still get the one-digit gutter and ten the wider one. Going back also shows
    // that the gutter shrinks.
    editor->ResetText(std::string(9, '\n'));
    EXPECT_EQ(editor->GetTextLeftOffset(), 2 * kAdvance + 30);
    editor->ResetText("x\ny\nz");
    auto& log = InstallBlockFonts();
    log.clear();
    DrawAt(*editor);
    const int32_t left = 2 * kAdvance + 30;
    EXPECT_EQ(log, (std::vector<std::string>{"text " + std::to_string(left - 2 * kAdvance) + " 2 1",
                                             "text " + std::to_string(left) + " 2 x\n",
                                             "text " + std::to_string(left - 2 * kAdvance) + " 16 2",
                                             "text " + std::to_string(left) + " 16 y\n",
                                             "text " + std::to_string(left - 2 * kAdvance) + " 30 3",
                                             "text " + std::to_string(left) + " 30 z"}));
}

TEST_F(ScriptEditors, MarkersUnderlineEachRowTheyCoverAndAnswerHovers) {
    // 45 pixels after the gutter of 44: the rows are "aaaa ", "bbbb " and "cccc".
    editor->SetRect({0, 0, 44 + 45, 200});
    editor->ResetText("aaaa bbbb cccc");
    ASSERT_EQ(editor->GetRows().size(), 3u);
    editor->markers = {{2, 12, 0xFF, 1, "underlined"}};
    graphics.calls.clear();
    DrawAt(*editor);
    std::vector<std::string> underlines;
    // Picks the underlines out of all fills by their height of 4 and the marker's colour, 0xFF,
    // printed as 255.
    for (const std::string& call : graphics.calls)
        if (call.rfind("fill", 0) == 0 && call.find(" 4 255 ") != std::string::npos)
            underlines.push_back(call);
    // One marker over bytes 2 to 12 gives a piece per row. The first starts two letters in, at 44
    // + 14 = 58, and covers three letters, the blank included; the second covers all five; the
    // last covers bytes 10 and 11, 14 pixels wide.
    EXPECT_EQ(underlines,
              (std::vector<std::string>{"fill 58 12 21 4 255 1.000000", "fill 44 26 35 4 255 1.000000",
                                        "fill 44 40 14 4 255 1.000000"}));
    // The second row starts at byte 5, so its column 1 is byte 6, inside the second marker, and
    // column 3 is byte 8, its exclusive end.
    editor->markers = {{2, 4, 1, 0, "first"}, {6, 8, 2, 0, "second"}};
    // The text starts after the gutter.
    const auto at = [&](int32_t row, int32_t column) {
        return editor->GetMarkerTextAt(44 + column * kAdvance + 1, row * kLineHeight + 2);
    };
    EXPECT_EQ(at(0, 2), "first");
    EXPECT_EQ(at(0, 3), "first");
    EXPECT_EQ(at(0, 4), "");
    EXPECT_EQ(at(1, 1), "second");
    EXPECT_EQ(at(1, 3), "");
}

TEST_F(ScriptEditors, ZoomStaysWithinItsLimitsAndResetsTheText) {
    CodeFontPath() = "code.ttf";
    std::vector<int32_t> sizes;
    editor->fontSizeHook = [&](int32_t size) { sizes.push_back(size); };
    // Set so that the zoom below has an icon to clear.
    editor->SetLineIcon(0, "bp.png");
    // Hands back HandleEvent's result: false means the editor left the wheel event alone, as it
    // does without Control and at either size limit.
    const auto wheel = [&](uint32_t type, bool control) {
        Event event(type);
        event.control = control;
        return editor->HandleEvent(&event);
    };
    EXPECT_FALSE(wheel(kEventWheelUp, false));
    EXPECT_TRUE(wheel(kEventWheelUp, true));
    EXPECT_EQ(editor->GetFontSize(), 17);
    EXPECT_TRUE(editor->GetLineIcons().empty());
    while (editor->GetFontSize() < 100)
        wheel(kEventWheelUp, true);
    EXPECT_FALSE(wheel(kEventWheelUp, true));
    while (editor->GetFontSize() > 6)
        wheel(kEventWheelDown, true);
    EXPECT_FALSE(wheel(kEventWheelDown, true));
    EXPECT_FALSE(wheel(kEventWheelDown, false));
    EXPECT_EQ(sizes.front(), 17);
    EXPECT_EQ(sizes.back(), 6);
    // Growing from 16 reports 17 to 100, 84 sizes; shrinking reports 99 down to 6, 94 sizes. The
    // refused steps at the limits report nothing.
    EXPECT_EQ(sizes.size(), size_t(84 + 94));
}

TEST_F(ScriptEditors, LineIconsFillTwoSlotsPerRecord) {
    editor->SetLineIcon(4, "a.png");
    editor->SetLineIcon(1, "b.png");
    editor->SetLineIcon(4, "c.png");
    editor->SetLineIcon(4, "d.png");
    const std::vector<LineIcons>& icons = editor->GetLineIcons();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0].line, 1);
    EXPECT_EQ(icons[1].second, "c.png");
    EXPECT_EQ(icons[2].first, "d.png");
    // Empties one slot, and the record stays because c.png still fills the other, without moving
    // up. Removing d.png next leaves its record with no icon, and the record goes.
    editor->RemoveLineIcon("a.png");
    editor->RemoveLineIcon("d.png");
    ASSERT_EQ(editor->GetLineIcons().size(), 2u);
    EXPECT_EQ(editor->GetLineIcons()[1].second, "c.png");
    // An empty name clears the icons of every line.
    editor->RemoveLineIcon("");
    EXPECT_TRUE(editor->GetLineIcons().empty());
}

TEST_F(ScriptEditors, OccurrencesOverlapAndAnEmptyNeedleClears) {
    editor->ResetText("aaa");
    // The search goes on one byte after each hit, not after its end, so "aa" is found at 0 and at
    // 1.
    editor->HighlightOccurrences("aa");
    ASSERT_EQ(editor->GetOccurrenceSpans().size(), 2u);
    EXPECT_EQ(editor->GetOccurrenceSpans()[1].start, 1u);
    EXPECT_EQ(editor->GetOccurrenceSpans()[1].color, 0xFF00u);
    editor->HighlightOccurrences("");
    EXPECT_TRUE(editor->GetOccurrenceSpans().empty());
}

TEST_F(ScriptEditors, TheServiceHearsOfAnalysisTypingKeysAndNames) {
    editor->languageService = std::make_unique<RecordingService>(calls);
    editor->ResetText("ab");
    EXPECT_EQ(calls, (std::vector<std::string>{"reset", "analyse"}));
    calls.clear();
    // Writing the caret directly logs nothing, so the caret call below comes from the typing.
    editor->carets[0] = {2, 2, 2, 0};
    TypeUnit(*editor, 'c');
    // The order matters: the text is analysed and the caret reported before completion is asked
    // for, with the character's code, 99 for c.
    EXPECT_EQ(calls, (std::vector<std::string>{"analyse", "caret", "complete 99"}));
    calls.clear();
    // Ten past F1 is F11, and the service is told on the key's release.
    SendKey(*editor, kKeyF1 + 10, {}, kEventKeyUp);
    Send(*editor, kEventLeftUp);
    EXPECT_EQ(calls, (std::vector<std::string>{"f11", "left up"}));
    EXPECT_EQ(editor->GetNameAtPoint(44 + kAdvance, 2), "answer");
    // A filter that refuses stops the editor.
    editor->eventFilter = [](Event*) { return false; };
    EXPECT_FALSE(TypeUnit(*editor, 'd'));
    EXPECT_EQ(editor->GetText(), "abc");
}

TEST_F(ScriptEditors, TheOutlineProviderOutlivesWhicheverOwnerDiesLast) {
    // The editor dies first: the list box is left without a provider.
    ListBox outline;
    {
        // Not adopted by the parent, so the test can delete it by hand while the list box still
        // uses its provider.
        auto* early = new ScriptEditor;
        early->languageService = std::make_unique<LuaService>(calls);
        early->ResetText("function f() end");
        outline.SetDataProvider(early->GetFunctionProvider());
        delete early;
    }
    EXPECT_EQ(outline.GetDataProvider(), nullptr);
    // The list box dies first: the editor no longer holds the provider.
    { ListBox shortLived(editor->GetFunctionProvider()); }
    EXPECT_EQ(editor->GetFunctionProvider(), nullptr);
    editor->languageService = std::make_unique<LuaService>(calls);
    // With the provider gone, a Lua service has no outline to fill; the step passes by running
    // through without touching the dead one.
    editor->ResetText("function g() end");
}

TEST_F(ScriptEditors, OccurrencesAndSpansAreDrawnOverTheRows) {
    SkinManager skins;
    skins.SetScriptColor(u"foreground", 0x77);
    editor->ResetText("abab");
    // Set after ResetText, which works out spans of its own from the rules.
    editor->spans = {{1, 2, 0x55, -1, nullptr}};
    editor->HighlightOccurrences("ab");
    auto& log = InstallBlockFonts();
    log.clear();
    graphics.calls.clear();
    DrawAt(*editor);
    // The row is drawn in three parts: before the span, the span, after it.
    EXPECT_EQ(log, (std::vector<std::string>{"text 30 2 1", "text 44 2 a", "text 51 2 b", "text 58 2 ab"}));
    std::vector<std::string> occurrences;
    // Finds the boxes by the occurrence colour, 0xFF00 printed as 65280, and the opacity after it.
    // The first 16 characters hold just the position and size, since both x values have two
    // digits.
    for (const std::string& call : graphics.calls)
        if (call.find(" 65280 0.6") != std::string::npos) occurrences.push_back(call.substr(0, 16));
    EXPECT_EQ(occurrences, (std::vector<std::string>{"fill 44 0 14 14 ", "fill 58 0 14 14 "}));
}

} // namespace
