/*
 * Joins a font list, a property page and a canvas through selection contexts, so that choosing a
 * row in the list is what drives the other two. The canvas carries one pinned tool that works on
 * the font's letter field, with the font's sprite as background. Outside navigation selects a row
 * in the list and leaves the rest to the same connections.
 */
#include "editor/workspaces/FontsWorkspace.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/properties/EditorFontProperties.h"
#include "editor/workspaces/WorkspaceLayoutLoad.h"
#include "editor/workspaces/WorkspaceObjectList.h"
#include "gui/core/AlignSizer.h"

const char* const kFontsDefaultLayout = "180:fonts,<290:[settings],center}}";

FontsWorkspace::FontsWorkspace(const WorkspaceHooks& workspaceHooks) : hooks(workspaceHooks) {
    fonts = CreateWorkspaceObjectList("\\eGame\\VGameFontLinks\\eFonts", true);
    auto* centre = new Container("");
    auto* column = new AlignSizer;
    column->vertical = 1;
    centre->SetSizer(column);
    canvas = new TToolBox;
    // The workspace owns this context itself, and the list's context is later given a plain
    // pointer to it, so it has to exist before the connections below are made.
    canvasSelection = std::make_unique<SelectionContext>(canvas);
    column->Add(canvas, 1, 0);
    SetCenter(centre);

    fontTool = CreateTool(u"FontTool", canvas);
    fontTool->name = u"FontsTool";
    fontTool->pinned = true;
    fontTool->SetFilter(TQelObjFilter(GetEditorGame(), "\\eFonts"));
    // The tool is bound to its field before it joins the canvas.
    fontTool->Init(0, XmlId::FontLetters, u"", {});
    canvas->SetBackgroundField(XmlId::FontSprite);
    canvas->AddTool(fontTool, true, true);

    fontPage = new EditorFontProperties;
    RegisterWindow("fonts", GetLanguageText("Fonts"), fonts);
    RegisterWindow("settings", GetLanguageText("FontProperties"), fontPage);
    ConnectWorkspaceLayout(*this, hooks, kFontsDefaultLayout, false);
    // Both connections start at the list's context: the page and the canvas are siblings that
    // follow the list, not each other.
    fonts->GetSelectionContext(0)->Connect(fontPage->GetSelectionContext(0), false, true);
    fonts->GetSelectionContext(0)->Connect(canvasSelection.get(), false, true);
    if (hooks.navigation)
        *hooks.navigation = [this](const std::vector<TQelObjRef>& path, TreeViewItem*, const std::string&) {
            Navigate(path);
        };
    // The callback runs after the constructor, so it reads the member copy of the hooks and not
    // the parameter.
    fonts->GetList()->objectSelectedCallbacks.push_back([this](const TQelObjRef& object) {
        if (!object.IsEmpty() && hooks.objectSelected) hooks.objectSelected(object);
    });
}

// The canvas's context leaves its network before the list and page go.
FontsWorkspace::~FontsWorkspace() {
    canvasSelection.reset();
}

void FontsWorkspace::Navigate(const std::vector<TQelObjRef>& fromObject) {
    // The font is the outermost entry, hence the last; an empty path or one that ends in another
    // table changes nothing.
    if (fromObject.empty() || fromObject.back().GetId().table != TableId::Fonts) return;
    fonts->GetList()->SelectObject(fromObject.back());
}

DockManager* CreateFontsWorkspace(const WorkspaceHooks& hooks) {
    return new FontsWorkspace(hooks);
}
