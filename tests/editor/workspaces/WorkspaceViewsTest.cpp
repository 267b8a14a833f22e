// The scripts and shaders views on the recording graphics: a shader selected by navigation is
// compiled into its own compiled text, typing into a source goes through the command set and
// compiles again, and undo brings the source back; in a script, Control+F opens the find bar,
// typing counts the matches, F3 walks them, Escape closes the bar and drops its highlights,
// and a navigation text with "ldef:" searches for the name alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "data/model/TQuelvarineObject.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/TQelLink.h"
#include "editor/workspaces/ScriptsWorkspace.h"
#include "editor/workspaces/ScriptFieldEditor.h"
#include "editor/workspaces/ScriptFindBar.h"
#include "editor/workspaces/ShadersWorkspace.h"
#include "gui/core/SkinManager.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/WidgetCallbacks.h"
#include "platform/Event.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Small sources that compile as they stand, so a single stray letter is enough to make a compile
// fail.
const char kViewVertex[] = "attribute vec4 aPosition;\nvoid main() { gl_Position = aPosition; }\n";
const char kViewFragment[] = "void main() { gl_FragColor = vec4(1.0); }\n";

// The first component under root (depth first) that the test accepts.
Component* FindComponent(Component* root, const std::function<bool(Component*)>& test) {
    // A component is tested before its children, and children in their list order, so the
    // outermost match wins. Anything that is not a Container ends its branch, and null means that
    // nothing matched.
    if (test(root)) return root;
    if (auto* container = dynamic_cast<Container*>(root))
        for (Component* child : container->GetChildren())
            if (Component* found = FindComponent(child, test)) return found;
    return nullptr;
}

// The navigation member is handed to every view that a test opens, so Open must come before
// Navigate, and a test with two views navigates the first before it opens the second.
class WorkspaceViews : public ControlTest {
protected:
    // Creates the object under the game object through the given link field, which is where the
    // view's list looks for it.
    TQelObjRef NewObject(int32_t table, int32_t linkField, const char* name) {
        TQelObjRef object = game.CreateObject(table, game.GetGameObject(), linkField, false);
        object.SetName(TUtf8String(name));
        return object;
    }
    // The hooks are local to this call, but what they point to and capture belongs to the fixture,
    // so it is still there when the view reports a selection later.
    template <class Create> DockManager* Open(Create create) {
        WorkspaceHooks hooks;
        hooks.navigation = &navigation;
        hooks.objectSelected = [this](const TQelObjRef& object) { selected.push_back(object); };
        DockManager* view = Place(create(hooks));
        // The view needs a real size before its layout: the height check of the script editor
        // relies on these 800 units.
        view->SetRect({0, 0, 1200, 800});
        view->Layout();
        return view;
    }
    // The field in the editor's working form: the stored "<br/>" as a line break.
    static std::string Stored(const TQelObjRef& object, int32_t field) {
        // The text is a local copy, so turning every "<br/>" into a line break leaves the stored
        // field as it was.
        wxString text = object.GetString(field);
        text.Replace(u"<br/>", u"\n", true);
        return text.ToUtf8();
    }
    void Navigate(const TQelObjRef& object, const std::string& searchText = "") {
        navigation({object}, nullptr, searchText);
    }
    // Only for ids whose window is a ScrollPane holding a ScriptEditor, as "fs", "vs", "log" and
    // "output" are in the shaders view. A list window such as "shaders" does not fit.
    static ScriptEditor& Window(DockManager& view, const char* id) {
        return *dynamic_cast<ScriptEditor*>(dynamic_cast<ScrollPane*>(view.FindWindow(id))->GetContent());
    }

    WorkspaceNavigation navigation;
    // Gathers the reported objects in order, so a test can check that one navigation gives exactly
    // one report.
    std::vector<TQelObjRef> selected;
};

TEST_F(WorkspaceViews, ShaderEditsCompileIntoTheirShaderAndUndo) {
    TQelObjRef shader = NewObject(TableId::Shaders, XmlId::GameShaderLinks, "Tint");
    shader.SetString(XmlId::ShaderFS, Utf8ToWxString(kViewFragment), TQuelvarineObject::kStoreAndNotify);
    shader.SetString(XmlId::ShaderVS, Utf8ToWxString(kViewVertex), TQuelvarineObject::kStoreAndNotify);
    DockManager* view = Open(CreateShadersWorkspace);
    Navigate(shader);
    EXPECT_EQ(selected, std::vector<TQelObjRef>{shader});
    ScriptEditor& fragment = Window(*view, "fs");
    EXPECT_EQ(fragment.GetText(), kViewFragment);
    EXPECT_EQ(Window(*view, "vs").GetText(), kViewVertex);
    EXPECT_TRUE(Window(*view, "log").GetText().starts_with("Success compiling for glsl"))
        << Window(*view, "log").GetText();
    EXPECT_TRUE(Window(*view, "output").GetText().starts_with("//gl_100\n"));
    // Kept as the baseline: the failed compile, and the compile after the undo, must both leave
    // this text in the shader.
    const wxString compiled = shader.GetString(XmlId::ShaderCompiled);
    EXPECT_TRUE(compiled.ToUtf8().starts_with("QSCBIN"));

    // A stray letter after the closing brace: one textUpdate, a failed compile that keeps the
    // stored program.
    fragment.carets.assign(1, TextBox::Caret{uint64_t(fragment.GetText().size()), 0, 0, 0});
    // Start and end of the selection both move to the caret, so typing inserts at the end of the
    // text and replaces nothing.
    fragment.carets[0].selectionStart = fragment.carets[0].selectionEnd = fragment.carets[0].position;
    const int32_t commands = Queue().Count();
    TypeText(fragment, "x");
    EXPECT_EQ(Queue().Count(), commands + 1);
    EXPECT_TRUE(History().back().starts_with("textUpdate(VShaderFS,")) << History().back();
    // The object takes the new source even though it does not compile; only the compiled text is
    // held back.
    EXPECT_EQ(Stored(shader, XmlId::ShaderFS), std::string(kViewFragment) + "x");
    EXPECT_FALSE(Window(*view, "log").GetText().starts_with("Success")) << Window(*view, "log").GetText();
    EXPECT_EQ(shader.GetString(XmlId::ShaderCompiled), compiled);

    // Undo gives the source back to the object and the editor.
    ASSERT_TRUE(Queue().Undo());
    // The editor is compared only after this flush. A test that reads just the object after an
    // undo, as the one for the definition box does, has no need of it.
    FlushLinkNotifications();
    EXPECT_EQ(Stored(shader, XmlId::ShaderFS), kViewFragment);
    EXPECT_EQ(fragment.GetText(), kViewFragment);
    // The log reports success again, so the undo has compiled the restored source as well as put
    // it back.
    EXPECT_TRUE(Window(*view, "log").GetText().starts_with("Success compiling for glsl"));
    EXPECT_EQ(shader.GetString(XmlId::ShaderCompiled), compiled);
    ASSERT_TRUE(Queue().Redo());
    FlushLinkNotifications();
    EXPECT_EQ(fragment.GetText(), std::string(kViewFragment) + "x");
}

// Every colour that the shader editors highlight by is one the shipped skin names: a missing
// one draws its text black on the dark background ("#ifdef" unreadable).
TEST_F(WorkspaceViews, TheShippedSkinColoursEverySpanTheShaderEditorsHighlight) {
    SkinManager skins;
    // Loads the skin from the source tree, so the test fails when a colour is missing from the
    // skin itself.
    skins.SetSkinDirectory(QEL_SOURCE_DIR "/skins/0/");
    skins.LoadSkin();
    DockManager* view = Open(CreateShadersWorkspace);
    for (const char* id : {"fs", "vs"}) {
        const ScriptEditor& editor = Window(*view, id);
        // Without this check an editor with no rules would pass, because the loop below would have
        // nothing to test.
        ASSERT_FALSE(editor.highlightRules.empty()) << id;
        // A colour of 0 counts as a name that the skin does not know.
        for (const HighlightRule& rule : editor.highlightRules)
            EXPECT_NE(skins.GetScriptColor(Utf8ToWxString(std::string(rule.colorName))), 0u)
                << id << ": \"" << rule.colorName << "\"";
    }
}

TEST_F(WorkspaceViews, TwoShaderViewsKeepTheirOwnShaders) {
    TQelObjRef first = NewObject(TableId::Shaders, XmlId::GameShaderLinks, "First");
    TQelObjRef second = NewObject(TableId::Shaders, XmlId::GameShaderLinks, "Second");
    // Both shaders get the same two sources, so any difference found later comes from the typing.
    for (TQelObjRef* shader : {&first, &second}) {
        shader->SetString(XmlId::ShaderFS, Utf8ToWxString(kViewFragment), TQuelvarineObject::kStoreAndNotify);
        shader->SetString(XmlId::ShaderVS, Utf8ToWxString(kViewVertex), TQuelvarineObject::kStoreAndNotify);
    }
    DockManager* one = Open(CreateShadersWorkspace);
    Navigate(first);
    WorkspaceNavigation firstNavigation = navigation;
    DockManager* two = Open(CreateShadersWorkspace);
    Navigate(second);
    // The baseline for the shader that nobody edits.
    const wxString secondCompiled = second.GetString(XmlId::ShaderCompiled);

    ScriptEditor& fragment = Window(*one, "fs");
    fragment.carets.assign(1, TextBox::Caret{0, 0, 0, 0});
    // A comment line at the start keeps the source valid, so the first view compiles successfully.
    // That is the case in which a compiled text could end up in the wrong shader.
    TypeText(fragment, "//\n");
    EXPECT_EQ(Stored(first, XmlId::ShaderFS), std::string("//\n") + kViewFragment);
    EXPECT_EQ(Stored(second, XmlId::ShaderFS), kViewFragment);
    EXPECT_EQ(second.GetString(XmlId::ShaderCompiled), secondCompiled);
    EXPECT_EQ(Window(*two, "fs").GetText(), kViewFragment);
}

// A new project has no script and no shader: each view's list offers the add button, which makes
// one in the game's list and selects it, and one undo takes it back.
TEST_F(WorkspaceViews, TheScriptAndShaderListsAddAndUndoTheirObjects) {
    // Each row names a view's factory, its list window, the game's link field for the new object
    // and the field whose editor is typed into.
    const struct {
        DockManager* (*create)(const WorkspaceHooks&);
        const char* window;
        int32_t linkField;
        int32_t sourceField;
    } views[] = {{CreateScriptsWorkspace, "scripts", XmlId::GameScriptLinks, XmlId::ScriptScript},
                 {CreateShadersWorkspace, "shaders", XmlId::GameShaderLinks, XmlId::ShaderFS}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.window);
        DockManager* dock = Open(view.create);
        auto* list = dynamic_cast<QelObjectList*>(dock->FindWindow(view.window));
        ASSERT_NE(list, nullptr);
        // The queue position before anything is added. Both undo steps together must lead back to
        // it.
        const int32_t step = Queue().GetCurrentIndex();
        // Runs the add button's callbacks directly, so the test does not depend on where the
        // toolbar draws the button.
        RunClickCallbacks(list->GetToolbar()->GetButtonCallbacks(list->GetAddButton()));
        FlushLinkNotifications();
        std::vector<TQelObjRef> objects;
        game.GetGameObject().GetLinksSorted(view.linkField, objects);
        ASSERT_EQ(objects.size(), 1u);
        TQelObjRef chosen;
        EXPECT_TRUE(list->GetList()->GetSelectedObject(chosen));
        EXPECT_EQ(chosen, objects[0]);
        // Matching on the field matters in the shaders view, where a search by type alone could
        // return the editor of the other source.
        auto* source = dynamic_cast<ScriptFieldEditor*>(FindComponent(dock, [&](Component* c) {
            auto* editor = dynamic_cast<ScriptFieldEditor*>(c);
            return editor && editor->GetField() == view.sourceField;
        }));
        ASSERT_NE(source, nullptr);
        source->carets.assign(1, TextBox::Caret{0, 0, 0, 0});
        // Typing one letter adds a second command after the creation, and it shows that the editor
        // is bound to the new object.
        TypeText(*source, "x");
        ASSERT_FALSE(source->GetText().empty());
        // The first undo takes back the typed letter, the second the creation of the object.
        ASSERT_TRUE(Queue().Undo());
        ASSERT_TRUE(Queue().Undo());
        FlushLinkNotifications();
        EXPECT_EQ(game.GetGameObject().GetListCount(view.linkField), 0);
        // The editor lets go of the deleted object: no greyed source stays behind.
        EXPECT_TRUE(source->GetObject().IsEmpty());
        EXPECT_EQ(source->GetText(), "");
        // Only the shaders view has these two windows, and they must be emptied along with the
        // source.
        if (view.sourceField == XmlId::ShaderFS) {
            for (const char* window : {"log", "output"})
                EXPECT_EQ(Window(*dock, window).GetText(), "") << window;
        }
        EXPECT_EQ(Queue().GetCurrentIndex(), step);
    }
}

// A one-line script still gets the editor's whole height, and a long one scrolls by the wheel.
TEST_F(WorkspaceViews, TheScriptEditorFillsTheViewAndScrollsByTheWheel) {
    TQelObjRef shortScript = NewObject(TableId::Scripts, XmlId::GameScriptLinks, "Short");
    shortScript.SetString(XmlId::ScriptScript, wxString(u"x = 1"), TQuelvarineObject::kStoreAndNotify);
    TQelObjRef longScript = NewObject(TableId::Scripts, XmlId::GameScriptLinks, "Long");
    wxString lines;
    // Line breaks are stored as "<br/>", so this makes 300 lines, far more than a view 800 high
    // can show.
    for (int i = 0; i < 300; ++i) lines += u"x = 1<br/>";
    longScript.SetString(XmlId::ScriptScript, lines, TQuelvarineObject::kStoreAndNotify);
    DockManager* view = Open(CreateScriptsWorkspace);
    auto* editor = dynamic_cast<ScriptEditor*>(
        FindComponent(view, [](Component* c) { return dynamic_cast<ScriptEditor*>(c); }));
    ASSERT_NE(editor, nullptr);
    Navigate(shortScript);
    view->Layout();
    // One line of text would need only a fraction of this. More than 600 of the view's 800 shows
    // that the editor is stretched to the room it has.
    EXPECT_GT(editor->GetRect().height, 600.0f);

    Navigate(longScript);
    view->Layout();
    ScrollPane* pane = editor->GetScrollPane();
    ASSERT_NE(pane, nullptr);
    // The event goes straight to the pane around the editor. A wheel value of -1 must move the
    // content up, which makes the vertical offset negative.
    Event wheel(kEventWheelDown, pane);
    wheel.wheel = -1;
    pane->HandleEvent(&wheel);
    EXPECT_LT(editor->GetScrollOffset().second, 0);
}

// The definition box shows and writes the script's integer type: ticked for a definition script
// (1), and a click there makes it an execution script (0) in one undoable step.
TEST_F(WorkspaceViews, TheDefinitionBoxShowsAndWritesTheScriptType) {
    TQelObjRef definition = NewObject(TableId::Scripts, XmlId::GameScriptLinks, "Definitions");
    definition.SetInt(XmlId::ScriptType, 1, TQuelvarineObject::kStoreAndNotify);
    TQelObjRef execution = NewObject(TableId::Scripts, XmlId::GameScriptLinks, "Run");
    execution.SetInt(XmlId::ScriptType, 0, TQuelvarineObject::kStoreAndNotify);
    DockManager* view = Open(CreateScriptsWorkspace);
    auto* box = dynamic_cast<QelCheckBox*>(
        FindComponent(view, [](Component* c) { return dynamic_cast<QelCheckBox*>(c); }));
    ASSERT_NE(box, nullptr);
    // The unticked case comes first, so the box has to change when the second script is selected
    // and cannot pass on one fixed state.
    Navigate(execution);
    EXPECT_FALSE(box->IsChecked());
    Navigate(definition);
    EXPECT_TRUE(box->IsChecked());
    // Releasing the space bar works the box as a click does: the type goes from 1 to 0.
    SendKey(*box, kKeySpace, {}, kEventKeyUp);
    EXPECT_EQ(definition.GetInt(XmlId::ScriptType), 0);
    // The recorded command names the field, the new value and the object, so a write to the wrong
    // script would show here.
    EXPECT_EQ(History().back(), "setValue(VScriptType,0," + Ref(definition) + ")");
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(definition.GetInt(XmlId::ScriptType), 1);
}

// The parts of the find bar are found by type and position in the component tree, so the tests
// need no ids for them.
class ScriptFindBarView : public WorkspaceViews {
protected:
    void SetUp() override {
        WorkspaceViews::SetUp();
        script = NewObject(TableId::Scripts, XmlId::GameScriptLinks, "Main");
        // The name occurs twice in small letters and once in capitals, so a count of 3 shows that
        // the search ignores case.
        script.SetString(XmlId::ScriptScript, wxString(u"local aaa = 1\nb = aaa\nc = AAA\n"),
                         TQuelvarineObject::kStoreAndNotify);
        view = Open(CreateScriptsWorkspace);
        Navigate(script);
        editor = dynamic_cast<ScriptEditor*>(
            FindComponent(view, [](Component* c) { return dynamic_cast<ScriptEditor*>(c); }));
        // A ScriptEditor also passes the TextBox test, so it is excluded; otherwise the search
        // could return the script's own editor.
        searchBox = dynamic_cast<TextBox*>(FindComponent(
            view, [](Component* c) { return dynamic_cast<TextBox*>(c) && !dynamic_cast<ScriptEditor*>(c); }));
        // The counter is the label that shares the search box's parent. The box must be found
        // first, because this test reads its parent.
        counter = dynamic_cast<Label*>(FindComponent(view, [this](Component* c) {
            return dynamic_cast<Label*>(c) && c->GetParent() == searchBox->GetParent();
        }));
        ASSERT_TRUE(editor && searchBox && counter);
    }
    // The search box's parent is the bar itself, so its visibility stands for the whole bar.
    bool FindBarShown() const { return searchBox->GetParent()->IsVisible(); }
    // The editor's spans are filtered by the find bar's own colour, so spans of other colours do
    // not count.
    size_t Highlights() const {
        return std::count_if(editor->spans.begin(), editor->spans.end(), [](const HighlightSpan& span) {
            return span.color == ScriptFindBar::kHighlightColour;
        });
    }

    TQelObjRef script;
    DockManager* view = nullptr;
    ScriptEditor* editor = nullptr;
    TextBox* searchBox = nullptr;
    Label* counter = nullptr;
};

TEST_F(ScriptFindBarView, ControlFTypeF3AndEscape) {
    EXPECT_EQ(editor->GetText(), "local aaa = 1\nb = aaa\nc = AAA\n");
    EXPECT_FALSE(FindBarShown());
    // Five keys after A is F.
    SendKey(*editor, kKeyA + 5, kControl);
    EXPECT_TRUE(FindBarShown());
    EXPECT_TRUE(searchBox->HasFocus());

    TypeText(*searchBox, "aa");
    // Matches may overlap: each of the three runs of three letters holds "aa" at two positions,
    // which makes 6.
    EXPECT_EQ(Highlights(), 6u);
    EXPECT_EQ(counter->GetText(), "1/6");
    TypeText(*searchBox, "a");
    EXPECT_EQ(Highlights(), 3u);
    // The first F3 after typing lands on match 1 and does not skip to 2; the fourth press wraps
    // from the last match to the first.
    const char* walk[] = {"1/3", "2/3", "3/3", "1/3"};
    for (const char* expected : walk) {
        SendKey(*searchBox, kKeyF1 + 2);
        EXPECT_EQ(counter->GetText(), expected);
    }
    // The first match selected again after wrapping.
    EXPECT_EQ(editor->carets[0].selectionStart, 6u);
    EXPECT_EQ(editor->carets[0].position, 9u);

    SendKey(*searchBox, kKeyEscape);
    EXPECT_FALSE(FindBarShown());
    // Closing the bar must also remove its spans, give the focus back to the editor and leave the
    // script's text untouched.
    EXPECT_EQ(Highlights(), 0u);
    EXPECT_TRUE(editor->HasFocus());
    EXPECT_EQ(editor->GetText(), "local aaa = 1\nb = aaa\nc = AAA\n");
}

TEST_F(ScriptFindBarView, NavigationSearchesTheNameWithoutItsPrefix) {
    // The prefix must not reach the search box. The capitals still find all three matches, and the
    // hidden bar opens without a key press.
    Navigate(script, "ldef:AAA");
    EXPECT_EQ(searchBox->GetText(), "AAA");
    EXPECT_TRUE(FindBarShown());
    EXPECT_EQ(counter->GetText(), "1/3");
}

TEST_F(ScriptFindBarView, ScriptEditsAreUndoable) {
    editor->carets.assign(1, TextBox::Caret{0, 0, 0, 0});
    TypeText(*editor, "-- ");
    EXPECT_EQ(Stored(script, XmlId::ScriptScript), "-- local aaa = 1\nb = aaa\nc = AAA\n");
    // Each of the three typed characters is a command of its own, and nothing else has been
    // recorded, so three undo steps restore the script.
    EXPECT_EQ(History().size(), 3u);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(Stored(script, XmlId::ScriptScript), "local aaa = 1\nb = aaa\nc = AAA\n");
    EXPECT_EQ(editor->GetText(), "local aaa = 1\nb = aaa\nc = AAA\n");
}

} // namespace
