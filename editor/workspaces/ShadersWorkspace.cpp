/*
 * Builds the shader tab as a DockManager that carries its own editors and compile state, and wires
 * them together with callbacks. Picking a shader in the list loads its two sources through
 * SelectShader and then compiles them together; a typed edit or a reload goes straight to
 * CompileAndShow. That function hands both texts to ShaderWorkspaceState and spreads the result
 * over the log, report and output windows. The selecting flag keeps a half-loaded pair of sources
 * from being compiled. Windows and callbacks are in place before the layout is loaded.
 */
#include "editor/workspaces/ShadersWorkspace.h"

#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/workspaces/ScriptFieldEditor.h"
#include "editor/workspaces/ShaderWorkspaceState.h"
#include "editor/workspaces/WorkspaceObjectList.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/ScrollPane.h"

namespace {

// The names under "tabs" are the ids given to RegisterWindow in CreateShadersWorkspace; renaming
// one means changing both places.
constexpr const char* kShadersDefaultLayout =
    R"({"hierarchy":[{"subContainer":[{"staticSizing":true,"prefSize":180,"tabs":["shaders"]},)"
    R"({"hierarchy":true,"vertical":true,"subContainer":[{"prefSize":2,"tabs":["fs","vs"]},)"
    R"({"prefSize":1,"tabs":["log"]}]},)"
    R"({"staticSizing":true,"prefSize":360,"alignment":1,"tabs":["output","vsinst","psinst"]}]}]})";

const HighlightRule kShaderSyntaxRules[] = {
    {"(//[^\r\n]*)", "comment"},
    {"(\"[^\"]*\")", "string"},
    {R"((?<![\d.])\s0x[a-fA-F\d]+|\b\d+(\.\d+)?([eE]-?\d+)?|\.\d+([eE]-?\d+)?)", "numeric"},
    {R"(\+|-|%|\*|\/|\^|==?|~=|<=?|>=?|(?<!\.)\.{2}(?!\.))", "operator"},
    {R"(\b(break|do|else|for|if|elseif|return|then|repeat|while|until|end|main|precision|lowp|highp|mediump|uniform|attribute|varying)\b)",
     "keyword"},
    {R"(\b(float|vec2|vec3|vec4|mat2|mat3|mat4|int|sampler2D|gl_Position|gl_FragColor|void)\b)", "type"},
    {R"(#(ifdef|ifndef|if|endif|else|elseif|define)\b)", "macro"},
    {R"((\(|\)|\[|\]|\{|\}))", "field"},
};

// The docking manager with the view's editors and its own shader, which it releases when the
// tab discards the view.
struct ShadersView : DockManager {
    ~ShadersView() override { state.Release(); }

    // CreateShadersWorkspace fills these pointers before it attaches the callbacks, which use them
    // without a null check.
    QelObjListCtrl* list = nullptr;
    ScriptFieldEditor* fragment = nullptr;
    ScriptFieldEditor* vertex = nullptr;
    ScriptEditor* output = nullptr;
    ScriptEditor* log = nullptr;
    ScriptEditor* vertexReport = nullptr;
    ScriptEditor* pixelReport = nullptr;
    ShaderWorkspaceState state;
    // While a shader is being loaded into both editors.
    bool selecting = false;
};

// Keeps the scroll position across the new text.
void ShowShaderText(ScriptEditor& editor, const std::string& text, std::vector<HighlightSpan> runs = {}) {
    // The offset has to be read before ResetText replaces the text it belongs to.
    ScrollPane* pane = editor.GetScrollPane();
    const auto [x, y] = pane ? pane->GetScrollOffset() : editor.GetScrollOffset();
    editor.ResetText(text);
    if (pane) pane->ScrollTo(x, y);
    // Assigned even without runs, so that colours of the previous text don't lie over the new one.
    editor.spans = std::move(runs);
}

void CompileAndShow(ShadersView& view) {
    // During SelectShader the state already points to the new shader while one editor may still
    // hold the old source. Compiling then could store a mixed program in the new shader.
    if (view.selecting) return;
    // The shader is gone: nothing is compiled and nothing of it stays shown.
    if (view.fragment->GetObject().IsEmpty()) {
        view.state.SetShader(TQelObjRef());
        for (ScriptEditor* window : {view.log, view.output, view.vertexReport, view.pixelReport})
            ShowShaderText(*window, std::string());
        return;
    }
    // Both sources are read from the editors on every call, so it doesn't matter which of the two
    // changed.
    ShaderCompileDisplay display = view.state.Compile(view.fragment->GetText(), view.vertex->GetText());
    ShowShaderText(*view.log, display.log);
    // Without a new report for the stage, its window keeps the text it had.
    if (display.hasPixelReport)
        ShowShaderText(*view.pixelReport, display.pixelReport.text, std::move(display.pixelReport.runs));
    if (display.hasVertexReport)
        ShowShaderText(*view.vertexReport, display.vertexReport.text, std::move(display.vertexReport.runs));
    ShowShaderText(*view.output, display.output);
}

// The state takes the shader first, because the compile started at the end stores its result in
// whatever shader the state holds.
void SelectShader(ShadersView& view, const WorkspaceHooks& hooks, const TQelObjRef& shader) {
    view.state.SetShader(shader);
    view.selecting = true;
    view.fragment->SetObject(shader, XmlId::ShaderFS);
    view.vertex->SetObject(shader, XmlId::ShaderVS);
    view.selecting = false;
    // Started by hand because the flag held back compiles during loading. The callbacks of one
    // editor are enough, as CompileAndShow reads both; the flag must be down again by now or it
    // would return at once.
    RunClickCallbacks(view.fragment->textChangedCallbacks);
    if (hooks.objectSelected) hooks.objectSelected(shader);
}

} // namespace

DockManager* CreateShadersWorkspace(const WorkspaceHooks& hooks) {
    auto* view = new ShadersView;
    DockManager* docks = view;
    QelObjectList* shaders = CreateWorkspaceObjectList("\\eGame\\VGameShaderLinks\\eShaders", true);
    view->list = shaders->GetList();
    docks->RegisterWindow("shaders", GetLanguageText("#Shaders"), shaders);

    view->fragment = new ScriptFieldEditor;
    view->vertex = new ScriptFieldEditor;
    view->output = new ScriptEditor;
    view->log = new ScriptEditor;
    view->vertexReport = new ScriptEditor;
    view->pixelReport = new ScriptEditor;
    docks->RegisterWindow("fs", GetLanguageText("#FS"), new ScrollPane(view->fragment));
    docks->RegisterWindow("vs", GetLanguageText("#VS"), new ScrollPane(view->vertex));
    docks->RegisterWindow("output", GetLanguageText("#Output"), new ScrollPane(view->output));
    docks->RegisterWindow("log", GetLanguageText("#Log"), new ScrollPane(view->log));
    docks->RegisterWindow("vsinst", "VS Instr", new ScrollPane(view->vertexReport));
    docks->RegisterWindow("psinst", "PS Instr", new ScrollPane(view->pixelReport));
    // The casts give the braced list a single element type, without which it would not compile.
    // The two report editors are left out: they get their colours as spans from the parsed report.
    for (ScriptEditor* editor : {static_cast<ScriptEditor*>(view->fragment),
                                 static_cast<ScriptEditor*>(view->vertex), view->output, view->log})
        editor->highlightRules.assign(std::begin(kShaderSyntaxRules), std::end(kShaderSyntaxRules));

    ShadersView* raw = view;
    // The hooks are copied into the callback, since it runs after this function has returned and
    // the reference may no longer be valid.
    view->list->objectSelectedCallbacks.push_back(
        [raw, hooks](const TQelObjRef& shader) { SelectShader(*raw, hooks, shader); });
    view->fragment->textChangedCallbacks.push_back([raw] { CompileAndShow(*raw); });
    view->vertex->textChangedCallbacks.push_back([raw] { CompileAndShow(*raw); });
    // A source changed elsewhere (an undo) is compiled as a typed edit is.
    view->fragment->reloadedCallbacks.push_back([raw] { CompileAndShow(*raw); });
    view->vertex->reloadedCallbacks.push_back([raw] { CompileAndShow(*raw); });
    if (hooks.navigation)
        *hooks.navigation = [raw](const std::vector<TQelObjRef>& path, TreeViewItem*, const std::string&) {
            if (!path.empty() && path.back().GetId().table == TableId::Shaders)
                raw->list->SelectObject(path.back());
        };
    if (hooks.saveLayout)
        docks->layoutListeners.push_back([docks, save = hooks.saveLayout] { save(docks->SaveLayout()); });
    // Loaded last, when every window the default layout names has been registered.
    docks->LoadLayout(hooks.storedLayout.empty() ? kShadersDefaultLayout : hooks.storedLayout);
    return docks;
}
