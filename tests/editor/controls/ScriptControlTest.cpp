// The script field control: one textUpdate per edit, a page's write only when the script
// changed, the caret after undo and redo, breakpoints kept, marked and saved, and the project
// searches and status hints of the word under the pointer.
#include <filesystem>

#include "ControlTestGame.h"
#include "data/game/GameTableIds.h"
#include "editor/controls/QelScriptCtrl.h"
#include "editor/debugger/EditorBreakpoints.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/MenuPanel.h"
#include "lua/ObjectPaths.h"
#include "script/services/LuaLangInterface.h"

namespace {

// Binds QelScriptCtrl to one script object and compares three views of an edit: the text in the
// control, the string in the object and the commands in the history. The script holds two lines,
// joined by a break tag when stored and by a newline when shown. Tests type, run commands or send
// pointer events, and where a change comes from a command or from undo they flush the link
// notifications before they look at the control again.
class ScriptControl : public ControlTest {
protected:
    // The base set-up runs first because the script is created in its game.
    void SetUp() override {
        ControlTest::SetUp();
        script = game.CreateObject(TableId::Scripts, game.GetGameObject(), XmlId::GameScriptLinks, false);
        script.SetString(XmlId::ScriptScript, TUtf8String("local x = 1<br/>return x"), 0);
    }
    // Returns the raw stored form, so a line break reads as a break tag here while GetText gives a
    // newline.
    std::string Stored() const { return script.GetString(XmlId::ScriptScript).ToUtf8(); }
    // Replaces all carets with a single one that selects from..to and stands at its end; equal
    // values select nothing.
    static void PlaceCaret(TextBox& box, uint64_t from, uint64_t to) {
        box.carets.assign(1, TextBox::Caret{to, from, to, 0});
    }

    TQelObjRef script;
};

TEST_F(ScriptControl, EachEditIsOneTextUpdate) {
    QelScriptCtrl* control = Place(new QelScriptCtrl);
    control->SetObject(script, XmlId::ScriptScript);
    EXPECT_EQ(control->GetText(), "local x = 1\nreturn x");
    const std::string head = "textUpdate(VScriptScript," + Ref(script) + ",";
    // The edits build on one another, so the positions refer to the text left by the previous row.
    // After the inserted 'a' the line reads "locaal x = 1"; deleting 5 to 7 takes "l " out and
    // leaves "locaax = 1"; the quote then goes to the front and the newline right behind it.
    const struct {
        uint64_t from, to;
        uint32_t unit; // 0: the Delete key
        // The tail of the expected command: the text, true for a removal, the position and the
        // length.
        const char* command;
    } edits[] = {
        {3, 3, 'a', "'a',false,3,1)"},
        {5, 7, 0, "'l ',true,5,2)"},
        {0, 0, '\'', "'\\'',false,0,1)"},
        {1, 1, 13, "'\\n',false,1,1)"},
    };
    for (const auto& edit : edits) {
        PlaceCaret(*control, edit.from, edit.to);
        if (edit.unit)
            TypeUnit(*control, edit.unit);
        else
            SendKey(*control, kKeyDelete);
        EXPECT_EQ(History().back(), head + edit.command);
    }
    // Four edits leave four commands, so typing here is not folded as it is in a text field.
    EXPECT_EQ(Queue().Count(), 4);
    // The break typed last counted as one character in its command, although it is stored as a
    // five-character tag.
    EXPECT_EQ(Stored(), "'<br/>locaax = 1<br/>return x");
    EXPECT_EQ(control->GetText(), "'\nlocaax = 1\nreturn x");
}

TEST_F(ScriptControl, APagesWriteRunsOnlyForAChangedScriptAndDropsCarriageReturns) {
    QelScriptCtrl* control = Place(new QelScriptCtrl);
    control->SetObject(script, XmlId::ScriptScript);
    // The control still shows what it read, so this write must leave the queue empty.
    control->WriteValue();
    EXPECT_EQ(Queue().Count(), 0);
    // The new text differs from the script, so the next write runs. The carriage return is dropped
    // and the newline becomes a break tag.
    control->ResetText("a\r\nb");
    control->WriteValue();
    EXPECT_EQ(History(), std::vector<std::string>{"setValue(VScriptScript,'a<br/>b'," + Ref(script) + ")"});

    // The capture has to exist before the binding, since SetObject itself logs the unsupported
    // field type.
    LogFileCapture log;
    control->SetObject(script, XmlId::ScriptType);
    EXPECT_TRUE(log.Contains("QelScriptCtrl doesn't support type"));
}

TEST_F(ScriptControl, UndoAndRedoPutTheCaretWhereTheChangeHappened) {
    // Ten digits stand before "end", so the insertion point is offset 10 and four inserted
    // characters move the caret to 14.
    script.SetString(XmlId::ScriptScript, TUtf8String("0123456789end"), 0);
    QelScriptCtrl* control = Place(new QelScriptCtrl);
    control->SetObject(script, XmlId::ScriptScript);
    ASSERT_TRUE(Run("textUpdate(VScriptScript," + Ref(script) + ",'abcd',false,10,4)"));
    // The command changed the object without going through the control; the flush delivers the
    // change before the caret is read. Undo and redo below need the same.
    FlushLinkNotifications();
    EXPECT_EQ(control->carets[0].position, 14u);
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(control->GetText(), "0123456789end");
    EXPECT_EQ(control->carets[0].position, 10u);
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_EQ(control->carets[0].position, 14u);
}

TEST_F(ScriptControl, BreakpointsAreToggledMarkedAndSavedWithTheProject) {
    const wxString project = folder.Engine("game.qed");
    // Ties the breakpoints to this project path; the toggle below saves to the same path with
    // ".breakpoints" appended.
    LoadEditorBreakpoints(project);
    QelScriptCtrl* control = Place(new QelScriptCtrl);
    control->SetObject(script, XmlId::ScriptScript);
    const std::string name = WxStringToUtf8(GetObjectIdText(script));
    control->ToggleBreakpoint(2);
    ASSERT_EQ(EditorBreakpoints().size(), 1u);
    EXPECT_EQ(EditorBreakpoints()[0].name, name);
    EXPECT_EQ(EditorBreakpoints()[0].lines, std::vector<int32_t>{2});
    ASSERT_EQ(control->GetLineIcons().size(), 1u);
    EXPECT_EQ(control->GetLineIcons()[0].line, 1);
    EXPECT_EQ(control->GetLineIcons()[0].first, "breakpoint.png");
    // A marker of the skin's folder, drawn at the line's top.
    EXPECT_TRUE(
        std::filesystem::is_regular_file(QEL_SOURCE_DIR "/skins/0/" + control->GetLineIcons()[0].first));
    // Nothing saves explicitly: the toggle alone has written the file, which ends with an
    // additional CR LF.
    EXPECT_EQ(ReadBytes(folder.Os("game.qed.breakpoints")),
              FormatBreakpointFile(EditorBreakpoints()) + "\r\n");

    // The second toggle removes the line but leaves the script's entry in the list, now with no
    // lines.
    control->ToggleBreakpoint(2);
    EXPECT_TRUE(EditorBreakpoints()[0].lines.empty());
    for (const auto& icons : control->GetLineIcons())
        EXPECT_NE(icons.first, "breakpoint.png");
    // The list is shared beyond this test, so it is emptied for the tests that follow.
    EditorBreakpoints().clear();
}

// Ctrl+click searches the definition of the word under the pointer, the right button offers
// its references and definition, and a move names it in the status row.
TEST_F(ScriptControl, TheWordUnderThePointerIsSearchedInTheProject) {
    // The menu opens as the top layer of a root container, so this test builds its own root.
    BaseContainer root;
    root.SetRect({0, 0, 800, 600});
    auto* control = new QelScriptCtrl;
    Adopt(root, control);
    control->SetRect({0, 0, 600, 400});
    control->languageService = std::make_unique<LuaLangInterface>(control, nullptr, &game);
    control->SetObject(script, XmlId::ScriptScript);
    control->Layout();
    // A point over the name "x" of the second line, and one over white space.
    int32_t wordX = -1, wordY = -1, blankX = -1, blankY = -1;
    // Searches for the points instead of fixing pixel positions, which would depend on the font.
    // The name "x" also occurs in the first line, hence the check for line index 1. The first
    // point without a name met on the way serves as the blank one.
    for (int32_t y = 1; y < 60 && wordX < 0; y += 2)
        for (int32_t x = int32_t(QelScriptCtrl::kMarginWidth) + 1; x < 400 && wordX < 0; ++x) {
            const std::string name = control->GetNameAtPoint(x, y);
            if (name == "x" && control->GetLineAt(control->PositionAt(x, y)) == 1) wordX = x, wordY = y;
            if (name.empty() && blankX < 0) blankX = x, blankY = y;
        }
    ASSERT_GE(wordX, 0) << "no point shows the name";
    ASSERT_GE(blankX, 0);
    std::vector<std::string> queries, hints;
    // Both hooks are static and capture local vectors by reference, so they are cleared again
    // before the test ends.
    QelScriptCtrl::ProjectSearch() = [&](const std::string& query) { queries.push_back(query); };
    QelScriptCtrl::StatusHint() = [&](const std::string& text) { hints.push_back(text); };
    const auto send = [&](uint32_t type, int32_t x, int32_t y, bool control, bool shift) {
        Event event(type);
        event.x = x, event.y = y;
        event.control = control, event.shift = shift;
        root.GetChildren().front()->HandleEvent(&event);
    };

    send(kEventLeftUp, wordX, wordY, true, true);
    send(kEventLeftUp, wordX, wordY, false, false);
    send(kEventLeftUp, blankX, blankY, true, false);
    EXPECT_TRUE(queries.empty()) << "Ctrl+Shift, a plain click and white space search nothing";
    send(kEventLeftUp, wordX, wordY, true, false);
    EXPECT_EQ(queries, std::vector<std::string>{"ldef:x"});

    send(kEventRightUp, blankX, blankY, false, false);
    EXPECT_EQ(root.GetTopLayer(), nullptr) << "no menu over white space";
    send(kEventRightUp, wordX, wordY, false, false);
    auto* panel = dynamic_cast<MenuPanel*>(root.GetTopLayer());
    ASSERT_NE(panel, nullptr);
    const auto& items = panel->owner->GetItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].entry->GetLabel(), "x");
    EXPECT_FALSE(items[0].entry->IsEnabled());
    // The first entry is only a disabled heading; the second asks for the references and the third
    // for the definition.
    RunClickCallbacks(items[1].callbacks);
    RunClickCallbacks(items[2].callbacks);
    EXPECT_EQ(queries, (std::vector<std::string>{"ldef:x", "lref:x", "ldef:x"}));

    // A hint is the name followed by a space, so moving to a blank point sends a lone space in
    // place of the old name.
    send(kEventMouseMove, wordX, wordY, false, false);
    send(kEventMouseMove, blankX, blankY, false, false);
    EXPECT_EQ(hints, (std::vector<std::string>{"x ", " "}));
    QelScriptCtrl::ProjectSearch() = nullptr;
    QelScriptCtrl::StatusHint() = nullptr;
    // Closes what the right click opened while the root still exists.
    root.CloseAllMenus();
}

} // namespace
